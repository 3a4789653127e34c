/*
 * Support for add-in tests: it places a built module in an AddIns folder, checks which symbols the
 * module shows, and sets the date clock to a fixed moment. The clock is shared by the whole
 * process, while the folders belong to the caller or the fixture.
 */
#include "addintest.h"

#include <platform/oledate.h>
#include <platform/paths.h>
#include <storecommon/addin.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace mailrules::test {

std::string installAddIn(const std::string& programDir, const std::string& file) {
    const std::string addIns = programDir + "AddIns/";
    std::filesystem::create_directories(addIns);
    // copy_file throws when the target exists, so a file can be installed once per folder.
    std::filesystem::copy_file(px::test::binDir() + "AddIns/" + file, addIns + file);
    return addIns;
}

void expectOnlyTheExports(px::Module& module, std::initializer_list<const char*> hidden) {
    namespace addin = px::addin;
    for (const char* name : {addin::kSupportsImport, addin::kSupportsAutomaticImport, addin::kSupportsExport,
                             addin::kGetImportNameAndDescription, addin::kGetExportNameAndDescription,
                             addin::kImport, addin::kAutomaticImport, addin::kAutomaticImportSaved})
        EXPECT_NE(module.symbol(name), nullptr) << name;
    // The shared rules are linked into every add-in: each keeps its own copy inside. Each
    // name is one the rules' library defines, so that a renamed function fails here rather
    // than pass unseen.
    const std::string rules = px::paths::readFile(MAILRULES_ARCHIVE).value_or("");
    // An unreadable archive counts as empty and ends the check here, before the hidden names are
    // looked up.
    ASSERT_FALSE(rules.empty()) << MAILRULES_ARCHIVE;
    for (const char* name : {"_ZN9mailrules10alertIndexEi", "_ZN9mailrules11kPhoneTypesE",
                             "_ZN9mailrules9ImportRun7confirmERKNS_9ImportKeyE"}) {
        // The added zero byte makes the match end where the symbol's name ends, so a longer name
        // with the same beginning does not count.
        EXPECT_NE(rules.find(std::string(name) + '\0'), std::string::npos) << "no longer in the rules: " << name;
        EXPECT_EQ(module.symbol(name), nullptr) << name;
    }
    for (const char* name : hidden) EXPECT_EQ(module.symbol(name), nullptr) << name;
}

namespace { namespace PX_UNIT_ID {
// Kept outside the class because the clock hook is a plain function without an object to read
// from. Two ClockAMinuteOn objects alive together would share it, and the first one destroyed
// unhooks both.
double standing = 0.0;
double standingClock() { return standing; }
}}  // namespace

ClockAMinuteOn::ClockAMinuteOn() {
    // OLE dates count in days, so a minute is 1/1440.
    PX_UNIT_ID::standing = px::oleNow() + 1.0 / (24 * 60);
    px::setOleClock(PX_UNIT_ID::standingClock);
}

ClockAMinuteOn::~ClockAMinuteOn() { px::setOleClock(nullptr); }

void AddInsFolderTest::SetUp() {
    TempFolderTest::SetUp();
    folder = dir().path() + "AddIns/";
    std::filesystem::create_directories(folder);
}

}  // namespace mailrules::test

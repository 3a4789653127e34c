// The entries as the program binds them: the plug-in file copied into a program folder of
// the test's own, so that its own folder (where the image goes) is that App folder.
#include "WorldImage.h"
#include "fixture.h"

#include <platform/module.h>
#include <platform/paths.h>

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace { namespace PX_UNIT_ID {

using ShowEntry = int (*)(const char*, void*);
using ProcessEntry = int (*)(const char*, void*);

// Each test gets its own copy of the plug-in, loaded through px::Module, and calls the two entries
// by the names it exports.
class Entries : public zonedial::test::ZonedialTest {
protected:
    void SetUp() override {
        ZonedialTest::SetUp();
        std::filesystem::copy_file(px::test::binDir() + "/App/Zonedial.so", appDir() + "Zonedial.so");
        // The module is asked for as "Zonedial.dll" although the file copied is Zonedial.so, so
        // the loader's handling of the name is covered too.
        ASSERT_TRUE(module.load(appDir(), "Zonedial.dll")) << module.error();
        show = module.entry<ShowEntry>("Show");
        process = module.entry<ProcessEntry>("ProcessData");
        ASSERT_TRUE(show && process);
    }
    // Has to stay loaded while the entries are used, since both pointers lead into its code.
    px::Module module;
    ShowEntry show = nullptr;
    ProcessEntry process = nullptr;
};

TEST_F(Entries, ProcessDataWritesTheImageThatOkWrites) {
    EXPECT_EQ(process(programDir().c_str(), nullptr), 1);
    zonedial::WorldImage expected;
    // Parsed from the fixture's text and not from the file, so the entry's own reading of the ini
    // is checked as well.
    expected.build(zonedial::Settings::parse(zonedial::test::kIni));
    EXPECT_EQ(dir().read("prog/App/World.db"), expected.bytes());
}

// The send prefers a database read back from the watch unless the Bandlet's own file
// was written after it: ProcessData at each start must not make the same image new.
TEST_F(Entries, ProcessDataLeavesTheSameImageAndItsTimeAlone) {
    const std::string image = appDir() + "World.db";
    ASSERT_EQ(process(programDir().c_str(), nullptr), 1);
    // A day back, so that a rewrite would show whatever the resolution of the file times.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(image, old);
    EXPECT_EQ(process(programDir().c_str(), nullptr), 1);
    EXPECT_EQ(std::filesystem::last_write_time(image), old);
    // Other settings give another image: written, and newer.
    std::string ini = dir().read("prog/App/Zonedial.ini");
    // 18 is the length of "IncludeCountries=0"; the new text is equally long.
    ini.replace(ini.find("IncludeCountries=0"), 18, "IncludeCountries=1");
    dir().write("prog/App/Zonedial.ini", ini);
    EXPECT_EQ(process(programDir().c_str(), nullptr), 1);
    EXPECT_GT(std::filesystem::last_write_time(image), old);
}

TEST_F(Entries, ProcessDataWithoutSettingsKeepsTheImage) {
    // A folder in place of the ini cannot be read as a file even by root, which permissions alone
    // would not ensure.
    struct Case {
        const char* what;
        std::function<void()> prepare;
    } cases[] = {
        {"missing", [&] { std::filesystem::remove(appDir() + "Zonedial.ini"); }},
        {"unreadable", [&] {
             std::filesystem::remove(appDir() + "Zonedial.ini");
             std::filesystem::create_directories(appDir() + "Zonedial.ini");
         }},
    };
    for (const Case& c : cases) {
        // Written anew for each case, so that one case cannot affect the next.
        dir().write("prog/App/World.db", "shipped image");
        c.prepare();
        EXPECT_EQ(process(programDir().c_str(), nullptr), 1) << c.what;
        EXPECT_EQ(dir().read("prog/App/World.db"), "shipped image") << c.what;
    }
}

TEST_F(Entries, ProcessDataNeverWritesOutsideItsFolder) {
    // The DB name leads up out of App to a file that exists, so a write through it would change
    // the contents checked below.
    dir().write("prog/App/World.app", "[Bandlet]\r\nDB=..\\Data\\phone.bin\r\n");
    dir().write("prog/Data/phone.bin", "contacts");
    EXPECT_EQ(process(programDir().c_str(), nullptr), 1);
    EXPECT_EQ(dir().read("prog/Data/phone.bin"), "contacts");
    // Without a DB name the target path would be the App folder itself, which has to remain a
    // folder.
    dir().write("prog/App/World.app", "[Other]\r\n");
    EXPECT_EQ(process(programDir().c_str(), nullptr), 1);
    EXPECT_FALSE(std::filesystem::is_regular_file(appDir()));
}

TEST_F(Entries, ShowRunsTheDialogAndAnswersItsResult) {
    const std::string ini = dir().read("prog/App/Zonedial.ini");
    // Queued first, because Show blocks in the dialog's modal loop until the button is clicked.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        static_cast<QAbstractButton*>(uikit::dialogItem(dialog, 2))->click();
    });
    // 2 is IDCANCEL, handed back as the dialog's result.
    EXPECT_EQ(show(programDir().c_str(), nullptr), 2);
    EXPECT_EQ(dir().read("prog/App/Zonedial.ini"), ini);
}

}}  // namespace
using PX_UNIT_ID::Entries;

/*
 * Gives tests a private environment and takes it down again. The fixture's setup creates the
 * folder first, since the program and config paths are built from it, then points the environment
 * at them and fixes the locale. Teardown undoes all of this. The environment, locale, file-size
 * limit and clock changed here are process-wide, so tests using them must not overlap in one
 * process.
 */
#include "testenv.h"

#include <platform/locale.h>
#include <platform/oledate.h>
#include <platform/paths.h>

#include <QLocale>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>

namespace px::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "pendix-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs tmpl's own writable buffer, and tmpl then
    // holds the real name.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = tmpl + "/";
}

TempDir::~TempDir() {
    // With an error code, a failed removal is ignored instead of throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& rel, const std::string& bytes) const {
    std::string full = path_ + rel;
    fs::create_directories(fs::path(full).parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
}

// A file that cannot be read gives an empty string, the same as an empty file.
std::string TempDir::read(const std::string& rel) const {
    return px::paths::readFile(path_ + rel).value_or(std::string());
}

void withFileSizeLimit(std::size_t limit, const std::function<void()>& fn) {
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit small = old;
    // Only the soft limit drops; the hard limit stays, so an unprivileged process may raise it
    // again afterwards.
    small.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &small);
    fn();
    setrlimit(RLIMIT_FSIZE, &old);
}

void TempFolderTest::SetUp() {
    dir_ = new TempDir();
    fs::create_directories(programDir());
    fs::create_directories(configDir());
    setenv("PENDIX_PROGRAM_DIR", programDir().c_str(), 1);
    setenv("PENDIX_CONFIG_DIR", configDir().c_str(), 1);
    LocaleInfo en;
    en.order = DateOrder::MonthDayYear;
    en.dateSeparator = "/";
    en.timeSeparator = ":";
    en.firstDayOfWeek = 6;
    en.hours24 = false;
    setFixedLocale(en);
}

void TempFolderTest::TearDown() {
    unsetenv("PENDIX_PROGRAM_DIR");
    unsetenv("PENDIX_CONFIG_DIR");
    resetLocale();
    delete dir_;
    dir_ = nullptr;
}

std::string binDir() {
    const char* b = std::getenv("PENDIX_TEST_BIN");
    return b ? px::paths::withSlash(b) : std::string();
}

std::vector<NamedLocale> everyLocale() {
    std::vector<NamedLocale> all;
    for (const QLocale& l : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory))
        all.push_back({l.name().toStdString(), localeInfo(l)});
    all.push_back({"C", localeInfo(QLocale::c())});
    return all;
}

namespace { namespace PX_UNIT_ID {
double countingNow = 0.0;
int countedReads = 0;
double countingClockNow() {
    // The count and time live outside the object because this function takes no arguments;
    // constructing another CountingClock resets both.
    ++countedReads;
    return countingNow;
}
}}  // namespace

CountingClock::CountingClock(double now) {
    PX_UNIT_ID::countingNow = now;
    PX_UNIT_ID::countedReads = 0;
    setOleClock(PX_UNIT_ID::countingClockNow);
}

CountingClock::~CountingClock() { setOleClock(nullptr); }

int CountingClock::reads() const { return PX_UNIT_ID::countedReads; }

}  // namespace px::test

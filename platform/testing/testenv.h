// Test support shared by every tests/ folder: a temporary folder that also becomes
// the program folder and the home of the per-user registry file, so no test touches
// the user's files.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <platform/locale.h>

namespace px::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // Path with a trailing '/'.
    const std::string& path() const { return path_; }
    std::string file(const std::string& rel) const { return path_ + rel; }
    // Writes bytes to rel (creating folders); returns the full path.
    std::string write(const std::string& rel, const std::string& bytes) const;
    std::string read(const std::string& rel) const;

private:
    std::string path_;
};

// Fixture: a fresh TempDir per test; PENDIX_PROGRAM_DIR points at dir() + "prog/",
// PENDIX_CONFIG_DIR at dir() + "config/", and a fixed English locale is installed.
class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const TempDir& dir() const { return *dir_; }
    std::string programDir() const { return dir_->path() + "prog/"; }
    std::string configDir() const { return dir_->path() + "config/"; }

private:
    TempDir* dir_ = nullptr;
};

// Runs fn while no file may grow past limit bytes, as on a full disk. SIGXFSZ is left
// as the program has it: a write past the limit must fail, not end the test.
void withFileSizeLimit(std::size_t limit, const std::function<void()>& fn);

// The conventions of every locale Qt knows, the C locale (a fresh Debian user's and
// every service's, LANG=C.UTF-8) among them, each with its name.
struct NamedLocale {
    std::string name;
    LocaleInfo info;
};
std::vector<NamedLocale> everyLocale();

// build/bin, where the built modules are (from the test environment).
std::string binDir();

// While it lives, oleNow() stands at `now` and every read of it is counted: a test
// shows that work done per record does not read the clock per record. One at a time.
class CountingClock {
public:
    explicit CountingClock(double now);
    ~CountingClock();
    CountingClock(const CountingClock&) = delete;
    CountingClock& operator=(const CountingClock&) = delete;
    int reads() const;
};

}  // namespace px::test

#include <platform/paths.h>

#include "testenv.h"

#include <cstdlib>
#include <optional>

using namespace px;

namespace { namespace PX_UNIT_ID {

class PathsTest : public test::TempFolderTest {};

TEST_F(PathsTest, ProgramFolderEndsWithSeparator) {
    EXPECT_EQ(paths::programFolder(), programDir());
    unsetenv("PENDIX_PROGRAM_DIR");
    std::string real = paths::programFolder();
    EXPECT_EQ(real.back(), '/');
    EXPECT_TRUE(paths::isDirectory(real));
}

TEST_F(PathsTest, JoinAcceptsBackslashes) {
    EXPECT_EQ(paths::join("/a/b", "App\\x.app"), "/a/b/App/x.app");
    EXPECT_EQ(paths::join("/a/b/", "\\Data"), "/a/b/Data");
    EXPECT_EQ(paths::withSlash("C\\x"), "C/x/");
    EXPECT_EQ(paths::fileName("a\\b\\Phone.dll"), "Phone.dll");
}

// Paths inside the program folder are stored relative to it and read back beside the
// program, wherever the folder was copied to; every other path is kept as it is.
TEST_F(PathsTest, PathsBesideTheProgramMoveWithIt) {
    const std::string prog = programDir();
    struct Case {
        std::string path;
        std::string stored;
    };
    const Case cases[] = {
        {prog + "Chrono Workouts", "Chrono Workouts"},
        {prog + "App/World.par", "App/World.par"},
        {prog, prog},                                   // the folder itself
        {prog.substr(0, prog.size() - 1) + "x/a", prog.substr(0, prog.size() - 1) + "x/a"},  // a name that only begins alike
        {"/home/user/Workouts", "/home/user/Workouts"},
        {"C:\\Program Files\\Workouts", "C:\\Program Files\\Workouts"},
        {"\\\\server\\share", "\\\\server\\share"},
        {"~/Workouts", "~/Workouts"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(paths::besideProgramStored(c.path), c.stored) << c.path;
        EXPECT_EQ(paths::besideProgramLoaded(c.stored), c.path) << c.stored;
    }
    setenv("PENDIX_PROGRAM_DIR", "/copy/of/bin/", 1);
    EXPECT_EQ(paths::besideProgramLoaded("Chrono Workouts"), "/copy/of/bin/Chrono Workouts");
    EXPECT_EQ(paths::besideProgramLoaded("App\\World.par"), "/copy/of/bin/App/World.par");
    setenv("PENDIX_PROGRAM_DIR", prog.c_str(), 1);
}

TEST_F(PathsTest, FindsFilesWithoutRegardToCase) {
    dir().write("App/WorldTime.APP", "x");
    dir().write("Sounds/one.sf", "x");
    dir().write("Sounds/Two.SF", "x");
    dir().write("Sounds/three.sfx", "x");
    EXPECT_EQ(paths::findNoCase(dir().path() + "App", "worldtime.app"), "WorldTime.APP");
    EXPECT_FALSE(paths::findNoCase(dir().path() + "App", "other.app"));
    EXPECT_EQ(paths::resolveNoCase(dir().path(), "app\\worldtime.app"), dir().path() + "App/WorldTime.APP");
    EXPECT_EQ(paths::list(dir().path() + "Sounds", "*.sf"), (std::vector<std::string>{"Two.SF", "one.sf"}));
    EXPECT_TRUE(paths::list(dir().path() + "missing", "*.*").empty());
    EXPECT_EQ(paths::onDisk(dir().path() + "App\\worldtime.app"), dir().path() + "App/WorldTime.APP");
    EXPECT_EQ(paths::onDisk(dir().path() + "App/none.app"), dir().path() + "App/none.app");
    EXPECT_EQ(paths::onDisk(""), "");
}

TEST(PathsPattern, WindowsWildcards) {
    struct Case { const char *pattern, *name; bool match; } cases[] = {
        {"*.dll", "Phone.DLL", true}, {"*.dll", "Phone.dll.bak", false}, {"up*.bin", "Up3.bin", true},
        {"up*.bin", "p3.bin", false}, {"?.sf", "a.sf", true}, {"?.sf", "ab.sf", false},
        {"*.*", "noext", true}, {"a*b*c", "aXbYbZc", true},
    };
    for (const auto& c : cases) EXPECT_EQ(paths::matchPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

}}  // namespace
using PX_UNIT_ID::PathsTest;

namespace { namespace PX_UNIT_ID {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST_F(PathsTest, PersonalFolderIsTheDocumentsFolderElseHome) {
    const std::string home = dir().path() + "home";
    ScopedEnv homeEnv("HOME", home);
    ScopedEnv configEnv("XDG_CONFIG_HOME", dir().path() + "xdg");
    dir().write("xdg/user-dirs.dirs", "# written by xdg-user-dirs-update\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    dir().write("home/.keep", "");
    // The documents folder named there does not exist (yet): the home folder.
    EXPECT_EQ(paths::personalFolder(), home + "/");
    dir().write("home/Papers/.keep", "");
    EXPECT_EQ(paths::personalFolder(), home + "/Papers/");
}

}}  // namespace

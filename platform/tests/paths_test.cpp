#include <platform/paths.h>

#include "testenv.h"

using namespace px;

namespace {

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

}  // namespace

#include <platform/ini.h>

#include "testenv.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <platform/paths.h>

using namespace px;

namespace {

class IniTest : public test::TempFolderTest {};

// One file exercising the read rules: case, blanks, quotes, duplicates, comments.
const char* kSample =
    "; comment line\r\n"
    "[Main]\r\n"
    "DataPath = C:\\Data\\ \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "Single='x'\r\n"
    "Half=\"open\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "Number=  42abc\r\n"
    "Negative=-17\r\n"
    "Word=abc\r\n"
    "NoEquals\r\n"
    "\r\n"
    "[main]\r\n"
    "Later=hidden\r\n"
    "[ Other ]\r\n"
    "Key=v\r\n";

TEST_F(IniTest, ReadRules) {
    std::string f = dir().write("a.ini", kSample);
    struct Case {
        const char *section, *key, *def;
        std::size_t buf;
        const char* want;
    } cases[] = {
        {"Main", "DataPath", "-", ini::kNoLimit, "C:\\Data\\"},  // trimmed both sides
        {"MAIN", "datapath", "-", ini::kNoLimit, "C:\\Data\\"},  // case-insensitive
        {"Main", "Quoted", "-", ini::kNoLimit, "  spaced  "},    // quotes removed, inside kept
        {"Main", "Single", "-", ini::kNoLimit, "x"},
        {"Main", "Half", "-", ini::kNoLimit, "\"open"},          // unmatched quote stays
        {"Main", "Dup", "-", ini::kNoLimit, "first"},            // first match wins
        {"Main", "Later", "-", ini::kNoLimit, "-"},              // second [main] never read
        {"Other", "Key", "-", ini::kNoLimit, "v"},               // blanks inside brackets
        {"Main", "Missing", "dflt", ini::kNoLimit, "dflt"},
        {"Nope", "Key", "dflt", ini::kNoLimit, "dflt"},
        {"Main", "NoEquals", "dflt", ini::kNoLimit, "dflt"},
        {"Main", "DataPath", "-", 4, "C:\\"},                    // buffer of 4 keeps 3 bytes
        {"Main", "DataPath", "-", 1, ""},
        {"Main", "DataPath", "-", 0, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini::getString(f, c.section, c.key, c.def, c.buf), c.want) << c.section << "/" << c.key;

    EXPECT_EQ(ini::getInt(f, "Main", "Number", 5), 42);
    EXPECT_EQ(ini::getInt(f, "Main", "Negative", 5), -17);
    EXPECT_EQ(ini::getInt(f, "Main", "Word", 5), 0);
    EXPECT_EQ(ini::getInt(f, "Main", "Missing", 5), 5);
    EXPECT_EQ(ini::getInt(dir().file("absent.ini"), "Main", "Number", 5), 5);
    EXPECT_EQ(ini::getString(dir().file("absent.ini"), "Main", "x", "d"), "d");

    EXPECT_EQ(ini::sectionNames(f), (std::vector<std::string>{"Main", "Other"}));
    EXPECT_EQ(ini::keyNames(f, "main"),
              (std::vector<std::string>{"DataPath", "Quoted", "Single", "Half", "dup", "Number",
                                        "Negative", "Word"}));
}

TEST_F(IniTest, WritesKeepEveryOtherLine) {
    std::string f = dir().write("b.ini",
                                "; keep me\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3\r\n");
    ASSERT_TRUE(ini::writeString(f, "a", "Y", "20"));      // replace in place, spelling of file kept
    ASSERT_TRUE(ini::writeString(f, "A", "new", "n"));     // appended after the section's last key
    ASSERT_TRUE(ini::writeString(f, "C", "k", "v"));       // new section at the end
    EXPECT_EQ(dir().read("b.ini"),
              "; keep me\r\n[A]\r\nx=1\r\ny=20\r\nnew=n\r\n\r\n[B]\r\nz=3\r\n[C]\r\nk=v\r\n");

    ASSERT_TRUE(ini::deleteKey(f, "A", "x"));
    ASSERT_TRUE(ini::deleteSection(f, "b"));
    EXPECT_EQ(dir().read("b.ini"), "; keep me\r\n[A]\r\ny=20\r\nnew=n\r\n\r\n[C]\r\nk=v\r\n");
}

TEST_F(IniTest, FirstWriteCreatesTheFile) {
    std::string f = dir().file("new.ini");
    ASSERT_TRUE(ini::writeString(f, "S", "k", "v"));
    EXPECT_EQ(dir().read("new.ini"), "[S]\r\nk=v\r\n");
    // A file with LF line ends keeps them.
    std::string g = dir().write("lf.ini", "[S]\nk=v\n");
    ASSERT_TRUE(ini::writeString(g, "S", "j", "w"));
    EXPECT_EQ(dir().read("lf.ini"), "[S]\nk=v\nj=w\n");
}

TEST_F(IniTest, WriteIntoMissingFolderFailsAndCreatesNothing) {
    EXPECT_FALSE(ini::writeString(dir().file("no/such/dir/x.ini"), "S", "k", "v"));
    EXPECT_FALSE(paths::exists(dir().file("no")));
}

// A file that is there but cannot be read is never replaced by one holding only the
// change. Root reads everything, so the write runs in a child as the user "nobody".
TEST_F(IniTest, UnreadableFileIsNotReplaced) {
    namespace fs = std::filesystem;
    const std::string folder = dir().path() + "w";
    const std::string f = dir().write("w/a.ini", "[A]\r\nkeep=1\r\n");
    const bool root = geteuid() == 0;
    fs::permissions(dir().path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder, fs::perms::all);
    fs::permissions(f, root ? fs::perms::none : fs::perms::owner_write);
    pid_t pid = fork();
    if (pid == 0) {
        if (root && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        const bool wrote = ini::writeString(f, "A", "new", "2");
        const bool deleted = ini::deleteKey(f, "A", "keep");
        _exit(wrote || deleted ? 1 : 0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir().read("w/a.ini"), "[A]\r\nkeep=1\r\n");
}

}  // namespace

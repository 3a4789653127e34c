#include <platform/ini.h>

#include "testenv.h"

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <platform/paths.h>

using namespace px;

namespace { namespace PX_UNIT_ID {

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

std::string fromHex(const std::string& hex) {
    std::string out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Files with stray carriage returns: every byte of a line the program does not change
// is written back, section names stay what they were across saves, and a key written
// into each section is found again.
TEST(IniRoundTrip, StrayCarriageReturnsSurviveSavesAndKeysAreFound) {
    const std::string cases[] = {
        // "[" LF LF "[" CR CR: two sections named "", the last line without a line end.
        fromHex("5b0a0a5b0d0d"),
        // A key line of high bytes, then a header with no ']' holding NUL and high bytes
        // and ending in CR CR without a line end.
        fromHex("0150506173653d8c8c8c8c8c0a5b4f7973d7d7d70100d7d7d7d7d7d7d7d7d7d7ffff65620d0d"),
        "[A]\r\r\nk=v\r\r\n",        // doubled CR before each line end
        "[A]\nk=v\r\n[B\r\n",        // mixed line ends, a header without ']'
        "[A\r",                      // a header ending in CR, nothing after
        "k=v\r",                     // a key before any section
        "[A]\r\n\r\r\n\r\n[B]\rx=1", // a line of a lone CR; CR inside a line
        "",
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(::testing::PrintToString(bytes));
        const ini::Document original = ini::Document::parse(bytes);
        EXPECT_EQ(original.serialize(), bytes);
        const std::vector<std::string> sections = original.sections();
        ini::Document d = original;
        for (int save = 0; save < 3; ++save) {
            for (const std::string& s : sections) d.set(s, "Written", "value " + std::to_string(save));
            d.set("New", "Written", "n");
            d = ini::Document::parse(d.serialize());
        }
        std::vector<std::string> expected = sections;
        if (d.sections().size() > sections.size()) expected.push_back("New");
        EXPECT_EQ(d.sections(), expected);
        for (const std::string& s : expected)
            EXPECT_EQ(d.value(s, "Written"), s == "New" && expected.size() > sections.size() ? "n" : "value 2") << s;
        // Every line of the original is still in the file, byte for byte, in order.
        const std::string after = d.serialize();
        std::size_t at = 0;
        for (std::size_t start = 0; start < bytes.size();) {
            std::size_t nl = bytes.find('\n', start);
            std::string line = bytes.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            at = after.find(line, at);
            ASSERT_NE(at, std::string::npos) << ::testing::PrintToString(line);
            at += line.size();
            start = nl == std::string::npos ? bytes.size() : nl + 1;
        }
    }
}

// The exact bytes a write gives: the old lines untouched, the new line with the
// file's line end.
TEST_F(IniTest, WriteAfterStrayCarriageReturnsKeepsTheirBytes) {
    struct Case {
        std::string before, section, key, value, after;
    };
    const Case cases[] = {
        // The header keeps its CR and gets a line end; the new key ends the file as the
        // header did.
        {"[A\r", "A", "k", "v", "[A\r\r\nk=v"},
        // CR CR LF lines stay so, save after save (they used to lose a CR each time).
        {"[A]\r\nx=1\r\r\n[B]\r\r\n", "A", "y", "2", "[A]\r\nx=1\r\r\ny=2\r\n[B]\r\r\n"},
        // An LF file with one CRLF line: only that line keeps its CRLF.
        {"[A]\nx=1\r\n", "A", "x", "5", "[A]\nx=5\r\n"},
        {"[A]\nx=1\n[B]\r\nz=3", "B", "w", "4", "[A]\nx=1\n[B]\r\nz=3\r\nw=4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.before));
        const std::string f = dir().write("cr.ini", c.before);
        ASSERT_TRUE(ini::writeString(f, c.section, c.key, c.value));
        EXPECT_EQ(dir().read("cr.ini"), c.after);
        ASSERT_TRUE(ini::writeString(f, c.section, c.key, c.value));
        EXPECT_EQ(dir().read("cr.ini"), c.after);
        EXPECT_EQ(ini::getString(f, c.section, c.key, "missing"), c.value);
    }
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

}}  // namespace
using PX_UNIT_ID::IniTest;

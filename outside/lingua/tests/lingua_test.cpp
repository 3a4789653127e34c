/*
 * Tests the string lookup, time formatting and version reading of CLingua in a temporary program
 * folder. The brand is switched by writing Default.ini there, and the same CLingua object then has
 * to follow the change. Expected texts are given as Windows-1252 bytes.
 */
#include <Lingua.h>

#include <platform/locale.h>
#include <testenv.h>

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

class LinguaTest : public px::test::TempFolderTest {
protected:
    // Replaces the whole file. It lands in the folder that the library takes as the program
    // folder.
    void setSkin(const std::string& skin) {
        dir().write("prog/Default.ini", "[Corestore]\r\nSkin=" + skin + "\r\n");
    }
    CLingua lingua;
};

TEST_F(LinguaTest, BrandDecidesTheIds) {
    struct Case {
        const char* skin;
        int title;
        std::string text;
    };
    // The order matters: the case without a file must come first, as a written Default.ini stays
    // for the later ones. The last case leaves the second brand in force for the checks after the
    // loop.
    const Case cases[] = {
        {nullptr, 10001, "Olvari Norvane USB"},  // no Default.ini
        {"Olvari", 10001, "Olvari Norvane USB"},
        {"pacefield", 10001, "Olvari Norvane USB"},  // compared exactly
        {"Pacefield", 10101, "Pacefield Stride_Log_Suite"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin ? c.skin : "none");
        if (c.skin) setSkin(c.skin);
        EXPECT_EQ(lingua.GetResID(10001), c.title);
        // 3000 is German, so this reads 13001 or 13101; the title is the same in each language.
        EXPECT_EQ(lingua.GetResString(10001, 3000), c.text);
        EXPECT_EQ(lingua.GetResID(50000), 50000);  // not a brand string
    }
    EXPECT_EQ(lingua.GetSkinName(), "Pacefield");
    EXPECT_EQ(lingua.GetDefaultEXEPath(), programDir());
}

TEST_F(LinguaTest, EveryStringInEveryLanguageForBothBrands) {
    LinguaInitDLL();
    for (int offset = 0; offset <= 4000; offset += 1000) {
        for (int brand : {0, 100}) {
            // 5 languages, 2 brands and 12 ids make 120 lookups, so a text left out of one
            // language row shows up here.
            for (int id = 10001; id <= 10012; ++id) {
                SCOPED_TRACE(id + brand + offset);
                EXPECT_FALSE(lingua.LoadString(id + brand + offset).empty());
            }
        }
    }
    EXPECT_EQ(lingua.LoadString(10011), "Olvari on the &Web");
    EXPECT_EQ(lingua.LoadString(10111), "Pacefield on the &Web");
    EXPECT_EQ(lingua.LoadString(11002), "\xC0 propos d'Olvari Norvane USB");  // Windows-1252
    EXPECT_EQ(lingua.LoadString(11102), "\xC0 propos de Pacefield Stride_Log_Suite");
    EXPECT_EQ(lingua.LoadString(10007), "\xA9 Olvari. All rights reserved.");
}

TEST_F(LinguaTest, FormatTimeFollowsTheLocale) {
    auto t = px::OleDateTime::fromParts(2003, 5, 2, 14, 5, 59);
    EXPECT_EQ(lingua.FormatTime(t), "2:05 PM");
    // Half past midnight checks that hour 0 is written as 12.
    EXPECT_EQ(lingua.FormatTime(px::OleDateTime::fromParts(2003, 5, 2, 0, 30)), "12:30 AM");
    px::LocaleInfo de;
    de.hours24 = true;
    de.timeSeparator = ".";
    px::setFixedLocale(de);
    EXPECT_EQ(lingua.FormatTime(t), "14.05");
    px::OleDateTime bad;
    bad.status = px::DateStatus::Invalid;
    // A date-time whose status is invalid has no parts to format.
    EXPECT_EQ(lingua.FormatTime(bad), "");
}

TEST_F(LinguaTest, VersionStampReadWithoutLoading) {
    // Uses the library's own built binary, so this also depends on the build having written the
    // stamp. The lower-case name below checks that case is ignored.
    const std::string lib = px::test::binDir() + "Lingua.so";
    EXPECT_EQ(lingua.GetVersionValue(lib, "FileVersion"), "1.0.0.0");
    EXPECT_EQ(lingua.GetVersionValue(lib, "productversion"), "1.0.0.0");
    EXPECT_EQ(lingua.GetVersionValue(lib, "Comments"), "");
    EXPECT_EQ(lingua.GetVersionValue(dir().path() + "missing.so", "FileVersion"), "");
    // Not an ELF file, and an ELF header whose section table lies past the end.
    dir().write("text.so", "just text");
    EXPECT_EQ(lingua.GetVersionValue(dir().file("text.so"), "FileVersion"), "");
    // The two bytes after the magic say 64-bit and little-endian. Entry size 64, three entries and
    // name index 1 pass the other header checks, so what turns the file away is the table offset
    // of 10000 in a file of 64 bytes.
    std::string elf("\x7F" "ELF\x02\x01\x01", 7);
    elf.resize(64, '\0');
    elf[40] = '\x10';
    elf[41] = '\x27';  // section headers at 10000
    elf[58] = 64;
    elf[60] = 3;
    elf[62] = 1;
    dir().write("short.so", elf);
    EXPECT_EQ(lingua.GetVersionValue(dir().file("short.so"), "FileVersion"), "");
}

}}  // namespace
using PX_UNIT_ID::LinguaTest;

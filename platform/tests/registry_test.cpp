#include <platform/language.h>
#include <platform/registry.h>

#include "testenv.h"

using namespace px;

namespace { namespace PX_UNIT_ID {

class RegistryTest : public test::TempFolderTest {};

TEST_F(RegistryTest, ValuesLiveInTheConfigFolder) {
    std::string key = registry::keyPath(registry::kMachine, "SOFTWARE\\Olvari\\Norvane USB");
    EXPECT_EQ(key, "HKEY_LOCAL_MACHINE\\SOFTWARE\\Olvari\\Norvane USB");
    EXPECT_FALSE(registry::keyExists(key));
    EXPECT_FALSE(registry::getString(key, "Language"));
    ASSERT_TRUE(registry::setString(key, "CommStat", "1"));
    EXPECT_TRUE(registry::keyExists("hkey_local_machine\\software\\olvari\\norvane usb"));
    EXPECT_EQ(registry::getString(key, "commstat"), "1");
    EXPECT_EQ(registry::filePath(), configDir() + "registry.ini");
    ASSERT_TRUE(registry::createKey(registry::keyPath(registry::kUser, "Software\\X")));
    EXPECT_TRUE(registry::keyExists("HKEY_CURRENT_USER\\Software\\X"));
}

// What an INI line cannot hold as it is goes into the file as hex bytes; everything
// reads back as it was given.
TEST_F(RegistryTest, ValuesAnIniLineCannotHoldAreWrittenAsHex) {
    const std::string key = registry::keyPath(registry::kMachine, "SOFTWARE\\Olvari\\Norvane USB");
    struct Case {
        std::string value;
        std::string line;  // as the file holds it
    } cases[] = {
        {std::string(1, '\0'), "CommStat=hex:00"},  // the transfer mark, off
        {"\x01", "CommStat=hex:01"},                // and on
        {"1", "CommStat=1"},                        // plain text stays plain
        {"", "CommStat="},
        {"a\r\nb", "CommStat=hex:61,0d,0a,62"},     // a line end inside
        {" pad ", "CommStat=hex:20,70,61,64,20"},    // blanks the reading would trim
        {"\"q\"", "CommStat=hex:22,71,22"},          // quotes the reading would take off
        {"hex:41", "CommStat=hex:68,65,78,3a,34,31"},  // a text that looks like the form
        {"caf\xe9 \"x\"", "CommStat=caf\xe9 \"x\""},  // inner quotes and 1252 letters are fine
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(registry::setString(key, "CommStat", c.value));
        const std::string file = dir().read("config/registry.ini");
        EXPECT_NE(file.find(c.line + "\r\n"), std::string::npos) << file;
        EXPECT_EQ(file.find('\0'), std::string::npos);
        EXPECT_EQ(registry::getString(key, "CommStat"), c.value);
    }
}

// A file an earlier version wrote with the raw byte still reads; so does the hex form
// in capitals, and a value that only starts like the form is taken as it stands.
TEST_F(RegistryTest, ReadsRawBytesAndEitherHexSpelling) {
    const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Olvari\\Norvane USB";
    dir().write("config/registry.ini", std::string("[") + key + "]\r\n"
                "Raw=\x01\r\n"  // the byte itself
                "RawNul=" + std::string(1, '\0') + "\r\n"
                "Upper=HEX:0A,FF\r\n"
                "Empty=hex:\r\n"
                "Odd=hex:1\r\n"
                "Words=hex: not bytes\r\n"
                "Trailing=hex:01,\r\n");
    struct Case {
        const char* name;
        std::string want;
    } cases[] = {
        {"Raw", "\x01"},           {"RawNul", std::string(1, '\0')}, {"Upper", "\n\xff"},
        {"Empty", ""},             {"Odd", "hex:1"},                  {"Words", "hex: not bytes"},
        {"Trailing", "hex:01,"},
    };
    for (const auto& c : cases) EXPECT_EQ(registry::getString(key, c.name), c.want) << c.name;
}

TEST_F(RegistryTest, LanguageNumber) {
    std::string key = registry::keyPath(registry::kMachine, brandSubKey(""));
    struct Case { const char* stored; const char* lang; int want; } cases[] = {
        {nullptr, "fr_FR.UTF-8", 1}, {nullptr, "es_ES", 2}, {nullptr, "de_DE.UTF-8", 3},
        {nullptr, "it_IT", 4},       {nullptr, "en_GB", 0}, {nullptr, "C", 0},
        {"3", "fr_FR", 3},           {"0", "de_DE", 0},     {"5", "fr_FR", 0},
        {"-1", "fr_FR", 0},          {"x", "fr_FR", 0},
    };
    for (const auto& c : cases) {
        registry::deleteValue(key, "Language");
        if (c.stored) registry::setString(key, "Language", c.stored);
        setenv("LANG", c.lang, 1);
        unsetenv("LC_ALL");
        unsetenv("LC_MESSAGES");
        EXPECT_EQ(languageNumber(""), c.want) << (c.stored ? c.stored : "-") << " " << c.lang;
    }
    EXPECT_EQ(languageOffset(""), 0);
    // The other brand has a key of its own.
    registry::setString(registry::keyPath(registry::kMachine, brandSubKey("Pacefield")), "Language", "2");
    EXPECT_EQ(languageNumber("Pacefield"), 2);
    EXPECT_EQ(brandSubKey("pacefield"), "SOFTWARE\\Olvari\\Norvane USB");  // exact spelling only
}

}}  // namespace
using PX_UNIT_ID::RegistryTest;

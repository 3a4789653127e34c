#include <platform/language.h>
#include <platform/registry.h>

#include "testenv.h"

using namespace px;

namespace {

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

}  // namespace

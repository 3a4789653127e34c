/*
 * Checks how world-time settings get from ini text into a Settings object and back into the file.
 * Two tests work on values alone: one pins how zone indexes match section names and minute
 * offsets, the other parses short texts from a table. The two file tests work in a temporary
 * program folder; one loads, changes and saves, then loads again into a second object. A zone's
 * index is its hour offset plus 11, so +0100 is zones[12].
 */
#include "ZoneSettings.h"

#include <testenv.h>

#include <platform/ini.h>

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

using zonedial::Settings;

TEST(ZoneSettings, SectionNamesAndComputerZone) {
    EXPECT_EQ(zonedial::sectionName(0), "-1100");
    EXPECT_EQ(zonedial::sectionName(10), "-0100");
    EXPECT_EQ(zonedial::sectionName(11), "+0000");
    EXPECT_EQ(zonedial::sectionName(23), "+1200");
    struct Case {
        int offsetMinutes;
        int zone;
    } cases[] = {{0, 11}, {60, 12}, {-300, 6}, {330, 16}, {-210, 8}, {720, 23}, {780, 23}, {-720, 0}, {-59, 11}};
    // Part hours are cut toward zero, not rounded down: -210 gives -3 + 11 = 8 and -59 gives 0 +
    // 11 = 11. Offsets past the ends are held there, so 780 gives 23 rather than 24 and -720 gives
    // 0 rather than -1.
    for (const Case& c : cases) EXPECT_EQ(zonedial::computerZone(c.offsetMinutes), c.zone) << c.offsetMinutes;
}

TEST(ZoneSettings, Reading) {
    struct Case {
        const char* what;
        const char* ini;
        int zone;
        std::size_t cities;
        const char* selectedName;
        int selectedMinutes;
        int defaultCity;
        int dst;
        int include;
    } cases[] = {
        {"name, minutes and flags", "[Zonedial]\nIncludeCountries=1\n[+0530]\n[+0500]\nC0=Karachi\nC1=Delhi, India*30\n"
         "SelectedCity=1\nDefaultCity=0\nDST=1\n", 16, 2, "Delhi, India", 30, 0, 1, 1},
        {"missing C2 ends the list", "[-0500]\nC0=New York\nC1=Lima, Peru\nC3=Bogota\n", 6, 2, "New York", 0, 0, 0, 0},
        {"empty C1 ends the list", "[-0500]\nC0=New York\nC1=\nC2=Lima\n", 6, 1, "New York", 0, 0, 0, 0},
        {"selected -1 is the first", "[+0100]\nC0=Paris\nC1=Rome\nSelectedCity=-1\n", 12, 2, "Paris", 0, 0, 0, 0},
        {"selected = count is the first", "[+0100]\nC0=Paris\nC1=Rome\nSelectedCity=2\n", 12, 2, "Paris", 0, 0, 0, 0},
        {"default out of range", "[+0100]\nC0=Paris\nC1=Rome\nDefaultCity=7\nSelectedCity=1\n", 12, 2, "Rome", 0, 0, 0, 0},
        {"no star: whole value, 0 minutes", "[+0100]\nC0=Paris, France 45\n", 12, 1, "Paris, France 45", 0, 0, 0, 0},
        {"leading comma", "[+0100]\nC0=,Somewhere*15\n", 12, 1, ",Somewhere", 15, 0, 0, 0},
        {"no cities", "[+0100]\nSelectedCity=3\nDST=1\n", 12, 0, "", 0, 0, 1, 0},
        // Sections later in the file than others are found all the same; -1200 is not a zone.
        {"-1200 never read", "[-1200]\nC0=Nowhere\n[-1100]\nC0=Midway\n", 0, 1, "Midway", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const Settings s = Settings::parse(c.ini);
        const zonedial::Zone& z = s.zones[c.zone];
        EXPECT_EQ(z.cities.size(), c.cities) << c.what;
        EXPECT_EQ(z.selectedName(), c.selectedName) << c.what;
        EXPECT_EQ(z.selectedMinutes(), c.selectedMinutes) << c.what;
        // An index past the list reads as 0: DefaultCity=7 with two cities must not come through
        // as 7.
        EXPECT_EQ(z.defaultCity, c.defaultCity) << c.what;
        EXPECT_EQ(z.dst, c.dst) << c.what;
        EXPECT_EQ(s.includeCountries, c.include) << c.what;
    }
    // A value is read as a 256-byte buffer holds it.
    const Settings longName = Settings::parse("[+0000]\nC0=" + std::string(400, 'x') + "\n");
    // 255 and not 256, because the buffer's last byte is the terminating null.
    EXPECT_EQ(longName.zones[11].selectedName().size(), 255u);
}

class SettingsFile : public px::test::TempFolderTest {};

TEST_F(SettingsFile, SaveKeepsEveryOtherLine) {
    const std::string ini = "; world time\r\n[Zonedial]\r\nIncludeCountries=0\r\n[+0100]\r\nC0=Paris*0\r\nC1=Rome\r\n"
                            "DefaultCity=1\r\n";
    dir().write("prog/App/Zonedial.ini", ini);
    Settings s;
    ASSERT_EQ(zonedial::loadSettings(programDir(), s), zonedial::LoadResult::Ok);
    s.includeCountries = 1;
    s.zones[12].selectedCity = 1;
    s.zones[12].dst = 1;
    std::string error;
    ASSERT_TRUE(zonedial::saveSettings(programDir(), s, &error)) << error;
    const std::string saved = dir().read("prog/App/Zonedial.ini");
    // The 13 characters take in the carriage return, so a save that changed the line ending would
    // fail here too.
    EXPECT_EQ(saved.substr(0, 13), "; world time\r");
    // City lines stay as written, with or without a star, and the keys the section lacked go after
    // its last line.
    EXPECT_NE(saved.find("C0=Paris*0\r\nC1=Rome\r\nDefaultCity=1\r\nSelectedCity=1\r\nDST=1\r\n"), std::string::npos);
    EXPECT_NE(saved.find("IncludeCountries=1"), std::string::npos);
    Settings back;
    ASSERT_EQ(zonedial::loadSettings(programDir(), back), zonedial::LoadResult::Ok);
    // Rome is C1, so this fails if SelectedCity was not read back: the fallback is the first city,
    // Paris.
    EXPECT_EQ(back.zones[12].selectedName(), "Rome");
    EXPECT_EQ(back.zones[12].dst, 1);
    // The file has no section for zone 0, so its selection stays at the default.
    EXPECT_EQ(back.zones[0].selectedCity, 0);
}

TEST_F(SettingsFile, MissingAndUnreadable) {
    Settings s;
    EXPECT_EQ(zonedial::loadSettings(programDir(), s), zonedial::LoadResult::Missing);
    // A folder in the file's place cannot be read and must not be replaced.
    dir().write("prog/App/Zonedial.ini/x", "");
    EXPECT_EQ(zonedial::loadSettings(programDir(), s), zonedial::LoadResult::Unreadable);
    std::string error;
    // The save has to fail and also fill the error text, which starts out empty.
    EXPECT_FALSE(zonedial::saveSettings(programDir(), s, &error));
    EXPECT_FALSE(error.empty());
}

}}  // namespace
using PX_UNIT_ID::SettingsFile;

/*
 * Checks the time zone page store against real files in a test data folder, and the platform
 * layer's reading of the computer's zone. The store tests start from hand-made bytes or from no
 * file, call LoadData or SaveData, then compare the pages, the file and the messages shown.
 * DaytimestoreTest fixes the computer's zone so that defaults come out the same on any machine.
 * SystemZoneTest sets the TZ variable instead and puts it back afterwards. Both settings outlast a
 * single call, so the fixtures or the tests must undo them.
 */
#include <daytimestore/Daytimestore.h>

#include <platform/locale.h>
#include <platform/timezone.h>
#include <storetesting.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

namespace { namespace PX_UNIT_ID {

using px::test::hex;

// Worked out by hand: New York in daylight saving time following the computer,
// London with the day-first date and 24 hours, Tokyo with the year-first date.
const std::string kGolden = hex(
    "01 00"                            // store version 1
    "03 00"                            // three pages
    "FF FF 01 00 09 00 \"CTimeZone\""  // new class CTimeZone, schema 1 (#1, object #2)
    "03 \"NYC\""                       //   label
    "08 00 00 00"                      //   zone 8: UTC-05:00
    "00 00 00 00"                      //   date format M-DD-YY
    "00 00 00 00"                      //   week starts on Sunday
    "00 00 00 00"                      //   12 hour
    "01 00 00 00"                      //   in daylight saving time
    "01 00 00 00"                      //   follows the computer
    "00 00 00 00"                      //   shows the day of week
    "01 80"                            // class #1 again (object #3)
    "03 \"LON\" 0E 00 00 00"           //   label, zone 14: UTC+00:00
    "01 00 00 00  01 00 00 00  01 00 00 00"  // D.MM.YY, Monday, 24 hour
    "00 00 00 00  00 00 00 00"         //   no daylight saving, not following
    "01 00 00 00"                      //   shows the week number
    "01 80"                            // class #1 again (object #4)
    "03 \"TYO\" 1D 00 00 00"           //   label, zone 29: UTC+09:00
    "02 00 00 00  01 00 00 00  01 00 00 00"  // YY-MM-DD, Monday, 24 hour
    "00 00 00 00  00 00 00 00  00 00 00 00");

// Store version (2), page count (2), class tag (6 bytes of header and the 9 letters of the class
// name, 15 in all), then the label's length byte and its three letters (4). The zone field
// therefore starts at byte 23. A label of another length in kGolden would move it.
constexpr std::size_t kFirstZoneAt = 2 + 2 + 15 + 4;  // the first page's zone field

class DaytimestoreTest : public px::test::StoreFolderTest {
protected:
    // The base fixture goes first, before the store library is initialised and the zone fixed.
    void SetUp() override {
        StoreFolderTest::SetUp();
        DaytimestoreInitDLL();
        // One hour ahead of UTC in standard time, two in daylight time, and now in daylight time.
        // Tests that fall back to defaults expect the standard offset, 60, not 120.
        px::tz::setFixedZone({60, 120, px::tz::ZoneState::Daylight});
    }
    // Undoes SetUp in reverse order. A fixed zone keeps answering until it is reset, so without
    // this it would reach later tests in the same process.
    void TearDown() override {
        px::tz::resetZone();
        StoreFolderTest::TearDown();
    }
};

TEST_F(DaytimestoreTest, WritesTheGoldenFileAndReadsEveryFieldBack) {
    // The store is filled without a LoadData first. Fields left alone here, such as London's
    // daylight saving, must default to 0 for the bytes to match.
    CDaytimestore store;
    store.SetDataPath(data);
    store.m_timeZone[0].m_strLabel = "NYC";
    store.m_timeZone[0].m_nZone = 8;
    store.m_timeZone[0].m_nDaylightSaving = 1;
    store.m_timeZone[0].m_nFollowSystem = 1;
    store.m_timeZone[1].m_strLabel = "LON";
    store.m_timeZone[1].m_nZone = 14;
    store.m_timeZone[1].m_nDateFormat = 1;
    store.m_timeZone[1].m_nFirstDayOfWeek = 1;
    store.m_timeZone[1].m_nTimeFormat = 1;
    store.m_timeZone[1].m_nWeekDisplay = 1;
    store.m_timeZone[2].m_strLabel = "TYO";
    store.m_timeZone[2].m_nZone = 29;
    store.m_timeZone[2].m_nDateFormat = 2;
    store.m_timeZone[2].m_nFirstDayOfWeek = 1;
    store.m_timeZone[2].m_nTimeFormat = 1;
    ASSERT_EQ(store.SaveData(), 1);
    // Comparing bytes catches what a round trip alone would miss: two fields swapped in both
    // writing and reading would still read back correctly.
    EXPECT_EQ(read("daytime.bin"), kGolden);

    // A second store object, so that the values checked below can come from the file and not from
    // what was set above.
    CDaytimestore back;
    back.SetDataPath(data);
    EXPECT_EQ(back.LoadData(0), 1);
    const CTimeZone& ny = back.m_timeZone[0];
    EXPECT_EQ(ny.m_strLabel, "NYC");
    EXPECT_EQ(ny.m_nZone, 8);
    EXPECT_EQ(ny.m_nDaylightSaving, 1);
    EXPECT_EQ(ny.m_nFollowSystem, 1);
    // The stored zone is an index into the zone list, not an offset: index 8 leads to -300
    // minutes. This page follows the computer, yet its stored zone survives although the fixed
    // zone is at 60.
    EXPECT_EQ(back.m_zoneList[ny.m_nZone].m_nOffset, -300);
    const CTimeZone& lon = back.m_timeZone[1];
    EXPECT_EQ(lon.m_strLabel, "LON");
    EXPECT_EQ(lon.m_nZone, 14);
    EXPECT_EQ(lon.m_nDateFormat, 1);
    EXPECT_EQ(lon.m_nFirstDayOfWeek, 1);
    EXPECT_EQ(lon.m_nTimeFormat, 1);
    EXPECT_EQ(lon.m_nDaylightSaving, 0);
    EXPECT_EQ(lon.m_nFollowSystem, 0);
    EXPECT_EQ(lon.m_nWeekDisplay, 1);
    const CTimeZone& tyo = back.m_timeZone[2];
    EXPECT_EQ(tyo.m_strLabel, "TYO");
    EXPECT_EQ(tyo.m_nZone, 29);
    EXPECT_EQ(tyo.m_nDateFormat, 2);
    EXPECT_EQ(back.m_zoneList[tyo.m_nZone].m_nOffset, 540);
    EXPECT_TRUE(messages.shown().empty());
}

// Stored files hold positions in this list, so inserting, removing or reordering entries would
// change the meaning of files already written. The fixed index checked at the end guards part of
// that.
TEST_F(DaytimestoreTest, ZoneListIsSortedUniqueAndWithinTheWorldsOffsets) {
    const auto& zones = CDaytimestore::StandardZones();
    ASSERT_GE(zones.size(), 30u);
    std::set<std::string> names, labels;
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const CTZEntry& z = zones[i];
        SCOPED_TRACE(z.m_strName);
        if (i > 0) {
            // Strictly less, so this proves both the ascending order and that no two entries share
            // an offset.
            EXPECT_LT(zones[i - 1].m_nOffset, z.m_nOffset);
        }
        EXPECT_GE(z.m_nOffset, -12 * 60);
        EXPECT_LE(z.m_nOffset, 14 * 60);
        EXPECT_EQ(z.m_nOffset % 15, 0);  // the watch carries quarter hours only
        // The second member of the insert result is false when the value was already in the set,
        // which is how a duplicate name or label shows up.
        EXPECT_TRUE(names.insert(z.m_strName).second);
        EXPECT_TRUE(labels.insert(z.m_strDefaultLabel).second);
        ASSERT_EQ(z.m_strDefaultLabel.size(), 3u);
        // The cast is needed because isupper is undefined for a negative char value other than
        // EOF.
        for (char c : z.m_strDefaultLabel) EXPECT_TRUE(std::isupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(zones.front().m_nOffset, -720);
    EXPECT_EQ(zones.back().m_nOffset, 840);
    EXPECT_EQ(zones[CDaytimestore::UtcZone()].m_nOffset, 0);
    // 330 minutes (UTC+05:30) sits at index 22, while 7 minutes belongs to no entry and gives -1.
    // Callers must check for that before indexing the list.
    EXPECT_EQ(CDaytimestore::FindZone(330), 22);
    EXPECT_EQ(CDaytimestore::FindZone(7), -1);
}

// With no file present, the first page takes the computer's zone and follows it, while the second
// and third get fixed offsets of 0 and -300. The date, week and time formats of all three come
// from the user's locale.
TEST_F(DaytimestoreTest, NewStoreFollowsTheComputersZoneAndTheUsersLocale) {
    struct Case {
        const char* what;
        px::tz::SystemZone zone;
        px::DateOrder order;
        int firstDay;
        bool hours24;
        int ownOffset, daylight, dateFormat, weekStart, timeFormat;
    };
    // The locale and the store count the first day differently: the locale's 6 (Sunday) becomes 0
    // and its 0 (Monday) becomes 1. Daylight is 1 just for the case whose zone is in daylight time
    // now; Sydney has a daylight offset of 660 but is in standard time, so it gets 600 and 0.
    const Case cases[] = {
        {"Paris in summer, US conventions", {60, 120, px::tz::ZoneState::Daylight},
         px::DateOrder::MonthDayYear, 6, false, 60, 1, 0, 0, 0},
        {"Mumbai, day first, Monday, 24 hours", {330, 330, px::tz::ZoneState::NoDaylight},
         px::DateOrder::DayMonthYear, 0, true, 330, 0, 1, 1, 1},
        {"Sydney in winter, year first", {600, 660, px::tz::ZoneState::Standard},
         px::DateOrder::YearMonthDay, 0, true, 600, 0, 2, 1, 1},
        {"an offset of no zone: UTC", {17, 17, px::tz::ZoneState::NoDaylight},
         px::DateOrder::MonthDayYear, 6, false, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous round's LoadData saved its new store at once. Left in place, that file
        // would be read back and LoadData would return 1 with the old settings.
        std::filesystem::remove(data + "/daytime.bin");
        px::tz::setFixedZone(c.zone);
        px::LocaleInfo locale;
        locale.order = c.order;
        locale.firstDayOfWeek = c.firstDay;
        locale.hours24 = c.hours24;
        // The zone and the locale must both be fixed before LoadData, since that is where the
        // defaults are worked out.
        px::setFixedLocale(locale);

        CDaytimestore store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(0), 0);
        const CTimeZone& own = store.m_timeZone[0];
        EXPECT_EQ(store.m_zoneList[own.m_nZone].m_nOffset, c.ownOffset);
        // The label of a new page is the default label of whichever zone was picked, so the
        // 17-minute case carries the UTC entry's label.
        EXPECT_EQ(own.m_strLabel, store.m_zoneList[own.m_nZone].m_strDefaultLabel);
        EXPECT_EQ(own.m_nFollowSystem, 1);
        EXPECT_EQ(own.m_nDaylightSaving, c.daylight);
        EXPECT_EQ(store.m_zoneList[store.m_timeZone[1].m_nZone].m_nOffset, 0);
        EXPECT_EQ(store.m_zoneList[store.m_timeZone[2].m_nZone].m_nOffset, -300);
        for (const CTimeZone& page : store.m_timeZone) {
            EXPECT_EQ(page.m_nDateFormat, c.dateFormat);
            EXPECT_EQ(page.m_nFirstDayOfWeek, c.weekStart);
            EXPECT_EQ(page.m_nTimeFormat, c.timeFormat);
            EXPECT_EQ(page.m_nWeekDisplay, 0);
        }
        EXPECT_EQ(store.m_timeZone[1].m_nFollowSystem, 0);
        EXPECT_NE(read("daytime.bin"), "<missing>");  // saved at once
    }
    EXPECT_TRUE(messages.shown().empty());
}

// An index outside the list would break later lookups in m_zoneList. The load still counts as a
// read (1): just the zone is replaced, and the label and the other pages stay.
TEST_F(DaytimestoreTest, StoredZoneOutsideTheListBecomesUtc) {
    for (int stored : {38, 1000, -1}) {
        std::string bytes = kGolden;
        // Writes the number low byte first, as the file holds it: 1000 is 0x3E8 and becomes E8 03
        // 00 00, and -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i)
            bytes[kFirstZoneAt + i] = static_cast<char>((stored >> (8 * i)) & 0xFF);
        write("daytime.bin", bytes);
        CDaytimestore store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(0), 1);
        EXPECT_EQ(store.m_timeZone[0].m_nZone, CDaytimestore::UtcZone()) << stored;
        EXPECT_EQ(store.m_timeZone[0].m_strLabel, "NYC");
        EXPECT_EQ(store.m_timeZone[2].m_nZone, 29);
    }
}

// A file that cannot be used is copied or moved byte for byte to the ".unreadable" name, one
// message is shown, and the store gets the same defaults as when no file exists.
TEST_F(DaytimestoreTest, UnreadableFilesAreKeptAsideAndDefaultsTaken) {
    std::string twoPages = kGolden;
    // Byte 2 is the low byte of the page count. The 34 bytes cut off next are the third page: a
    // class tag of 2, a label of 4 and seven numbers of 4 bytes. What remains is complete in
    // itself, so the count alone makes it unacceptable.
    twoPages[2] = 2;
    twoPages.resize(twoPages.size() - 34);  // a whole file of two pages
    // The truncated case ends inside the first page, one byte into its daylight saving field,
    // which starts at byte 39. The garbage case begins with a valid version word, so reading gets
    // past the version and must fail on what follows.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", kGolden.substr(0, 40)},
        {"two pages", twoPages},
        {"garbage", std::string("\x01\x00", 2) + std::string(62, '\xFF')},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        // A kept file or message from the round before could satisfy the checks below, so both are
        // cleared first.
        std::filesystem::remove(data + "/daytime.bin.unreadable");
        messages.clear();
        write("daytime.bin", bytes);
        CDaytimestore store;
        store.SetDataPath(data);
        // The language offset 4000 selects Italian, which the caption checked below confirms.
        EXPECT_EQ(store.LoadData(4000), 0);
        EXPECT_EQ(read("daytime.bin.unreadable"), bytes);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].caption, "Ora del giorno");
        EXPECT_EQ(store.m_zoneList[store.m_timeZone[0].m_nZone].m_nOffset, 60);
        EXPECT_EQ(store.m_timeZone[0].m_nFollowSystem, 1);
    }
}

TEST_F(DaytimestoreTest, FreeMemoryEmptiesTheZoneListOnly) {
    CDaytimestore store;
    store.SetDataPath(data);
    store.LoadData(0);
    EXPECT_EQ(store.m_zoneList.size(), CDaytimestore::StandardZones().size());
    // Copied before FreeMemory, so the later comparison does not depend on the store's own string
    // staying intact.
    const std::string label = store.m_timeZone[0].m_strLabel;
    store.FreeMemory();
    EXPECT_TRUE(store.m_zoneList.empty());
    EXPECT_EQ(store.m_timeZone[0].m_strLabel, label);
}

// The platform layer's reading of the computer's zone, with POSIX zone rules so that
// no zone database is needed.
class SystemZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The text is copied because the pointer from getenv may stop being valid once a test
        // calls setenv.
        if (const char* tz = std::getenv("TZ")) saved_ = tz, hadTz_ = true;
    }
    void TearDown() override {
        // A variable that was unset must be removed again, since an empty TZ is not the same as
        // none. The tzset call then makes the C library drop the rules of the last test.
        if (hadTz_) setenv("TZ", saved_.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    // Noon UTC on the given day as seconds since 1970. timegm ignores TZ, so the moment is the
    // same whichever rule a test has set. The tm fields count years from 1900 and months from 0:
    // July 2031 is 131 and 6.
    static std::time_t utc(int year, int month, int day) {
        std::tm t{};
        t.tm_year = year - 1900;
        t.tm_mon = month - 1;
        t.tm_mday = day;
        t.tm_hour = 12;
        return timegm(&t);
    }
    std::string saved_;
    bool hadTz_ = false;
};

TEST_F(SystemZoneTest, StandardAndDaylightOffsetsAndTheCurrentState) {
    using px::tz::ZoneState;
    struct Case {
        const char* tz;
        int month;
        px::tz::SystemZone expected;
    };
    // POSIX rules give the hours to add to local time to reach UTC, so the sign is the reverse of
    // the expected offsets: EST5 is -300 and AEST-10 is 600. January and July lie well away from
    // the switch dates, and the southern rule swaps which of them is daylight time.
    const Case cases[] = {
        {"EST5EDT,M3.2.0,M11.1.0", 1, {-300, -240, ZoneState::Standard}},
        {"EST5EDT,M3.2.0,M11.1.0", 7, {-300, -240, ZoneState::Daylight}},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", 1, {600, 660, ZoneState::Daylight}},
        {"AEST-10AEDT,M10.1.0,M4.1.0/3", 7, {600, 660, ZoneState::Standard}},
        // Rules written with a negative saving (summer as standard time) still give
        // summer as the daylight time.
        {"IST-1GMT0,M10.5.0,M3.5.0/1", 7, {0, 60, ZoneState::Daylight}},
        {"IST-1GMT0,M10.5.0,M3.5.0/1", 1, {0, 60, ZoneState::Standard}},
        {"IST-5:30", 7, {330, 330, ZoneState::NoDaylight}},
        {"UTC0", 1, {0, 0, ZoneState::NoDaylight}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " month " + std::to_string(c.month));
        setenv("TZ", c.tz, 1);
        EXPECT_EQ(px::tz::systemZone(utc(2031, c.month, 15)), c.expected);
    }
}

// TZ is set to UTC first so that the two answers differ: -300 while the zone is fixed, 0 once it
// is reset. This fixture does not reset the zone itself, so the test has to.
TEST_F(SystemZoneTest, FixedZoneAnswersUntilReset) {
    setenv("TZ", "UTC0", 1);
    px::tz::setFixedZone({-300, -240, px::tz::ZoneState::Daylight});
    EXPECT_EQ(px::tz::systemZone().standardOffsetMinutes, -300);
    px::tz::resetZone();
    EXPECT_EQ(px::tz::systemZone().standardOffsetMinutes, 0);
}

TEST_F(DaytimestoreTest, EveryCutAndEveryDamagedByteIsHandled) {
    // The function builds a new store on each call, so pages left by one damaged file cannot hide
    // the effect of the next. Its result is that of LoadData: 1 read, 0 made anew.
    expectEveryCutAndDamagedByteHandled(kGolden, "daytime.bin", [&] {
        CDaytimestore store;
        store.SetDataPath(data);
        const int result = store.LoadData(0);
        return result;
    });
}

}}  // namespace
using PX_UNIT_ID::SystemZoneTest;
using PX_UNIT_ID::DaytimestoreTest;

// Builders of the timers, the chronograph and the time of day.
#include "fixture.h"

#include <chronostore/ChronoWorkout.h>

#include <chronostore/Chronostore.h>
#include <daytimestore/Daytimestore.h>
#include <repeaterstore/RepeaterData.h>
#include <timerstore/TimerData.h>

#include <platform/ini.h>
#include <platform/timezone.h>

namespace { namespace PX_UNIT_ID {

// Feeds hand-made stores to the transfer's builders for timers, chronograph and time of day, and
// compares the records that arrive in the recorder. The helpers make raw objects that go into a
// store's lists; Owned calls the store's FreeMemory on destruction, so a test that a failed ASSERT
// ends early still releases them. The recorder adds up what it gets, so tests with several cases
// reset it before each build. Some builders also write corrected values back into the store, which
// is why tests keep pointers to its objects or pages.
template <class Store>
struct Owned : Store {
    // The base depends on the template parameter, so without this-> the compiler would not look
    // for FreeMemory in it.
    ~Owned() override { this->FreeMemory(); }
};

// Values are stored as given, without a range check, so that tests can hand the builder times such
// as 75 minutes.
CTimer* timer(const std::string& label, int h, int m, int s, int action = 0, int halfway = 0) {
    auto* t = new CTimer;
    t->m_strMessage = label;
    t->m_nHours = h;
    t->m_nMinutes = m;
    t->m_nSeconds = s;
    t->m_nActionAtEnd = action;
    t->m_nHalfwayReminder = halfway;
    return t;
}

CTimerSet* timerSet(int selected, std::vector<CTimer*> timers) {
    auto* set = new CTimerSet;
    set->m_nSelected = selected;
    set->m_timerList = std::move(timers);
    return set;
}

class TimerBuilderTest : public TransferTest {
protected:
    void TearDown() override {
        // The fixed zone outlives the test that sets it; without this, later tests would run in
        // it.
        px::tz::resetZone();
        TransferTest::TearDown();
    }
};


TEST_F(TimerBuilderTest, CountdownTimersOfTheSelectedSetAreClampedInTheStoreToo) {
    PX_UNIT_ID::Owned<CTimerData> store;
    // Each part is limited by itself with no carry: 120, 75 and 80 become 99, 59 and 59. The set
    // holding this timer is the selected one, so "Other" in the first set is not sent.
    CTimer* big = PX_UNIT_ID::timer("Marathon training", 120, 75, 80, 5, 1);
    store.m_setList = {PX_UNIT_ID::timerSet(0, {PX_UNIT_ID::timer("Other", 0, 1, 0)}), PX_UNIT_ID::timerSet(1, {big, PX_UNIT_ID::timer("Tea", 0, 3, 0, 2)})};
    CMain* mode = addMode(kModeCountdownTimer);

    transfer->BuildCountdownTimers(7, mode, &store);

    const auto& got = recorder().timers;
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].slot, 7);
    EXPECT_EQ(got[0].r.ordinal, 0);
    EXPECT_EQ(got[0].text(), "Marathon ");  // the watch's nine characters
    EXPECT_EQ(got[0].r.hours, 99);
    EXPECT_EQ(got[0].r.minutes, 59);
    EXPECT_EQ(got[0].r.seconds, 59);
    EXPECT_EQ(got[0].r.setting1, 0u);  // action 5 is no action: Stop
    EXPECT_EQ(got[0].r.setting2, 0);
    EXPECT_EQ(got[0].r.setting3, 1);   // the halfway reminder
    EXPECT_EQ(got[1].r.ordinal, 1);
    EXPECT_EQ(got[1].r.setting1, 2u);
    // The store's record holds what was sent.
    EXPECT_EQ(big->m_nHours, 99);
    EXPECT_EQ(big->m_nMinutes, 59);
    EXPECT_EQ(big->m_nSeconds, 59);
    EXPECT_EQ(big->m_nActionAtEnd, 0);
    EXPECT_EQ(recorder().apps.at(0).type, 3);
}

TEST_F(TimerBuilderTest, WhichTimersGo) {
    CMain* mode = addMode(kModeCountdownTimer);
    {
        SCOPED_TRACE("no set selected: the last set");
        PX_UNIT_ID::Owned<CTimerData> store;
        store.m_setList = {PX_UNIT_ID::timerSet(0, {PX_UNIT_ID::timer("First", 0, 1, 0)}), PX_UNIT_ID::timerSet(0, {PX_UNIT_ID::timer("Last", 0, 2, 0)})};
        recorder().reset();
        transfer->BuildCountdownTimers(0, mode, &store);
        ASSERT_EQ(recorder().timers.size(), 1u);
        EXPECT_EQ(recorder().timers[0].text(), "Last");
    }
    {
        SCOPED_TRACE("101 timers: the first 100, numbered 0 to 99");
        PX_UNIT_ID::Owned<CTimerData> store;
        std::vector<CTimer*> many;
        for (int i = 0; i < 101; ++i) many.push_back(PX_UNIT_ID::timer("T" + std::to_string(i), 0, 1, 0));
        store.m_setList = {PX_UNIT_ID::timerSet(1, many)};
        recorder().reset();
        transfer->BuildCountdownTimers(0, mode, &store);
        // ASSERT, because back() on an empty list below would be undefined.
        ASSERT_EQ(recorder().timers.size(), 100u);
        EXPECT_EQ(recorder().timers.back().r.ordinal, 99);
        EXPECT_EQ(recorder().timers.back().text(), "T99");
    }
    {
        SCOPED_TRACE("no set: the application alone");
        PX_UNIT_ID::Owned<CTimerData> store;
        recorder().reset();
        transfer->BuildCountdownTimers(0, mode, &store);
        EXPECT_TRUE(recorder().timers.empty());
        // The application entry goes even when there is nothing to put in it.
        EXPECT_EQ(recorder().apps.size(), 1u);
    }
}

TEST_F(TimerBuilderTest, IntervalTimersTakeTheSetsMode) {
    CMain* mode = addMode(kModeIntervalTimer);
    // Pairs of the set's mode and the setting expected in the record: 1 and 2 pass unchanged,
    // while 0 and 7 both arrive as 0.
    for (const auto& [setMode, sent] : {std::pair{1, 1u}, {2, 2u}, {0, 0u}, {7, 0u}}) {
        SCOPED_TRACE(setMode);
        PX_UNIT_ID::Owned<CRepeaterData> store;
        auto* set = new CRepeaterSet;
        set->m_nSelected = 1;
        set->m_nActionAtEnd = setMode;
        auto* r = new CRepeater;
        r->m_strMessage = "Run";
        r->m_nHours = -3;  // never below 0
        r->m_nMinutes = 4;
        // One above the limit: it is cut to 59 and not carried, so the minutes stay 4.
        r->m_nSeconds = 61;
        r->m_nHalfwayReminder = 1;
        set->m_repeaterList = {r};
        store.m_setList = {set};
        recorder().reset();
        transfer->BuildIntervalTimers(2, mode, &store);
        ASSERT_EQ(recorder().intTimers.size(), 1u);
        const auto& t = recorder().intTimers[0];
        EXPECT_EQ(t.r.setting1, sent);
        EXPECT_EQ(t.r.setting2, 0);
        EXPECT_EQ(t.r.setting3, 1);
        EXPECT_EQ(t.r.hours, 0);
        EXPECT_EQ(t.r.minutes, 4);
        EXPECT_EQ(t.r.seconds, 59);
        EXPECT_EQ(recorder().apps.at(0).type, 4);
        EXPECT_EQ(recorder().apps.at(0).slot, 2);
    }
}

TEST_F(TimerBuilderTest, SynchroTimerIsAnApplicationAlone) {
    CMain* mode = addMode(kModeSynchroTimer);
    // Comes out as the password flag of the application entry.
    mode->m_nProtected = 1;
    transfer->BuildSynchro(9, mode);
    ASSERT_EQ(recorder().apps.size(), 1u);
    EXPECT_EQ(recorder().apps[0].type, 12);
    EXPECT_EQ(recorder().apps[0].slot, 9);
    EXPECT_EQ(recorder().apps[0].password, 1);
    // The full list of calls proves that no timer record went along with the entry.
    EXPECT_EQ(recorder().calls, std::vector<std::string>{"AddApp"});
}

TEST_F(TimerBuilderTest, ChronographSendsTheWorkoutsThatFitItsRecords) {
    CMain* mode = addMode(kModeChrono);
    CChronostore store;
    // The limit is this count plus one, so 4 workout records fit and 5 do not. It is all or
    // nothing: with 5, the list is not cut down to the first 4.
    store.m_nRecordCount = 3;
    store.m_nSecondValue = 7;
    for (int count : {5, 4}) {
        SCOPED_TRACE(count);
        CChronoWorkout keeper;
        keeper.SetDataPath(dataDir());
        for (int i = 0; i < count; ++i) {
            auto* r = new CChronoWorkoutItem;
            r->m_item.itemNumber = static_cast<int16_t>(i);
            r->m_item.workoutNumber = 1;
            r->m_item.kind = i == 0 ? 1 : 2;
            keeper.m_workouts.push_back(r);
        }
        // The builder is not handed the workouts, so they must be in the data folder before it
        // runs. The second round's save replaces the first one's five records.
        ASSERT_EQ(keeper.SaveData(), 1);
        recorder().reset();
        transfer->BuildChrono(0, mode, &store);
        // Both options go in either round, also when no workout record fits: the second value as
        // 72, then the record count as 62.
        EXPECT_EQ(recorder().setOptions,
                  (std::vector<std::tuple<int, int, int>>{{72, 7, 0}, {62, 3, 0}}));
        // Five records are more than the count plus one: none goes.
        ASSERT_EQ(recorder().chrono.size(), count == 5 ? 0u : 4u);
        for (std::size_t i = 0; i < recorder().chrono.size(); ++i)
            EXPECT_EQ(recorder().chrono[i].r.itemNumber, static_cast<int16_t>(i));
        EXPECT_EQ(recorder().apps.at(0).type, 2);
        EXPECT_EQ(recorder().apps.at(0).slot, 0);
    }
}

TEST_F(TimerBuilderTest, TimeOfDayRecords) {
    struct Case {
        const char* what;
        int offset;  // the zone's standard offset in minutes
        int daylight;
        int adjustment;
        // Seconds from UTC: the offset, plus 60 minutes in daylight saving, times 60, plus the
        // adjustment in seconds. For example (-300 + 60) * 60 = -14400.
        int timeValue;
        // The standard offset in quarter hours, with 0x80 added when it is negative and 0x40 in
        // daylight saving. -300 minutes are 20 quarters, 0x14, which gives 0x94, or 0xD4 in
        // daylight saving; the extra hour does not change the quarters.
        int offsetByte;
    };
    const Case cases[] = {
        {"UTC-5:00", -300, 0, 0, -18000, 0x94},
        {"UTC-5:00 in daylight saving", -300, 1, 0, -14400, 0xD4},
        {"UTC+5:30", 330, 0, 0, 19800, 0x16},
        {"UTC-3:30", -210, 0, 0, -12600, 0x8E},
        {"UTC+5:45", 345, 0, 0, 20700, 0x17},
        {"UTC with an adjustment of 30", 0, 0, 30, 30, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The builder gets the store alone and finds the adjustment in this file, so it is written
        // before the build. Zero is written too, so that no case depends on the one before.
        px::ini::writeString(programDir() + "ORBISK.INI", "Main", "DaytimeAdjustment",
                             std::to_string(c.adjustment));
        PX_UNIT_ID::Owned<CDaytimestore> store;
        // FindZone gives an index into the standard zones, so the store has to hold that same list
        // for the index to fit.
        store.m_zoneList = CDaytimestore::StandardZones();
        const int zone = CDaytimestore::FindZone(c.offset);
        ASSERT_GE(zone, 0);
        // All three pages get the same values, so the three records should differ in their
        // timeIndex alone.
        for (auto& page : store.m_timeZone) {
            page.m_strLabel = "NYC";
            page.m_nZone = zone;
            page.m_nDaylightSaving = c.daylight;
        }
        recorder().reset();
        transfer->BuildDaytime(&store);
        ASSERT_EQ(recorder().daytime.size(), 3u);
        for (int z = 0; z < 3; ++z) {
            const auto& d = recorder().daytime[z];
            EXPECT_EQ(d.r.timeIndex, z);
            EXPECT_EQ(d.text(), "NYC");
            EXPECT_EQ(d.r.timeValue, c.timeValue);
            EXPECT_EQ(d.r.offset, c.offsetByte);
            EXPECT_EQ(d.r.setting1, zone);
        }
    }
    EXPECT_TRUE(recorder().apps.empty());  // Time of Day has no slot
}

TEST_F(TimerBuilderTest, TimeOfDaySettingsAndTheSystemsDaylightSaving) {
    PX_UNIT_ID::Owned<CDaytimestore> store;
    store.m_zoneList = CDaytimestore::StandardZones();
    const int utc = CDaytimestore::UtcZone();
    struct Page {
        int dateFormat, timeFormat, follow, daylight, week, firstDay;
    };
    // The third page has values above 1 in the time format, week and first day columns, to show
    // what becomes of them.
    const Page pages[3] = {{1, 1, 1, 0, 1, 1}, {2, 0, 0, 1, 0, 0}, {0, 5, 0, 0, 3, 2}};
    for (int z = 0; z < 3; ++z) {
        CTimeZone& p = store.m_timeZone[z];
        p.m_nZone = utc;
        p.m_nDateFormat = pages[z].dateFormat;
        p.m_nTimeFormat = pages[z].timeFormat;
        p.m_nFollowSystem = pages[z].follow;
        p.m_nDaylightSaving = pages[z].daylight;
        p.m_nWeekDisplay = pages[z].week;
        p.m_nFirstDayOfWeek = pages[z].firstDay;
    }
    // Has to be set before the build, which looks at the system's state as it runs.
    px::tz::setFixedZone({0, 60, px::tz::ZoneState::Daylight});
    transfer->BuildDaytime(&store);
    const auto& d = recorder().daytime;
    ASSERT_EQ(d.size(), 3u);
    // Page 1 follows the system, which is in daylight saving now.
    EXPECT_EQ(store.m_timeZone[0].m_nDaylightSaving, 1);
    EXPECT_EQ(d[0].r.setting5, 1);
    // A standard offset of 0 and the 60 minutes of daylight saving: 60 * 60 = 3600.
    EXPECT_EQ(d[0].r.timeValue, 3600);
    // No quarter hours and no sign, just the daylight saving bit.
    EXPECT_EQ(d[0].r.offset, 0x40);
    struct Settings {
        int s2, s3, s4, s5, s6, s7;
    };
    // Date formats 1, 2 and 0 are sent as 0, 1 and 2. Time format, week display and first day
    // become 1 for any non-zero value here, so 5, 3 and 2 all arrive as 1. In s5, the first page
    // takes 1 from the system, while the other two do not follow it and keep their own 1 and 0.
    const Settings expected[3] = {{0, 1, 1, 1, 1, 1}, {1, 0, 0, 1, 0, 0}, {2, 1, 0, 0, 1, 1}};
    for (int z = 0; z < 3; ++z) {
        SCOPED_TRACE(z);
        EXPECT_EQ(d[z].r.setting2, expected[z].s2);
        EXPECT_EQ(d[z].r.setting3, expected[z].s3);
        EXPECT_EQ(d[z].r.setting4, expected[z].s4);
        EXPECT_EQ(d[z].r.setting5, expected[z].s5);
        EXPECT_EQ(d[z].r.setting6, expected[z].s6);
        EXPECT_EQ(d[z].r.setting7, expected[z].s7);
    }
}

}}  // namespace

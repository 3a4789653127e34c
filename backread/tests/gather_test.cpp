// Gathering: the items changed on the watch, the workouts and the contact groups.
#include <backread/Gather.h>

#include <chronostore/ChronoWorkout.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fstream>

namespace { namespace PX_UNIT_ID {

using backread::LapClock;

// A device link that answers from a script: each entry is the answer and, for
// LORX_OK, the record copied out. Past the script it answers `after` forever.
template <class Record>
struct ScriptedLink {
    // Records are handed out front first and removed as they go, so a script serves one reading
    // only.
    std::deque<std::pair<int, Record>> script;
    int after = LORX_NO_MORE_ITEMS;
    int calls = 0;
    // The cursor of every call in order, the last failing call included, so a test can check how
    // the list was walked.
    std::vector<int> cursors;

    // The returned function holds a pointer to this link, not a copy, so the link must outlive it
    // and must not be moved while it is in use.
    backread::ItemReader reader() {
        return [this](int, BYTE, void* out, int cursor) {
            ++calls;
            cursors.push_back(cursor);
            if (script.empty()) return after;
            auto [result, record] = script.front();
            script.pop_front();
            // The output buffer is written only for LORX_OK, so code that takes a record after
            // another answer finds nothing new in it. The copy is bytewise: a text pointer in the
            // record still points at the test's own text.
            if (result == LORX_OK) std::memcpy(out, &record, sizeof(Record));
            return result;
        };
    }
};

ALARM_ITEM alarm(const char* text, int modified) {
    ALARM_ITEM a{};
    a.message = const_cast<char*>(text);
    // Without a text the length is deliberately 5 and not 0, which gives a record whose length and
    // pointer contradict each other.
    a.messageLength = text ? static_cast<int>(std::strlen(text)) : 5;
    a.code1 = 3;
    a.hour = 7;
    a.minute = 30;
    a.modified = static_cast<BYTE>(modified);
    return a;
}

TEST(ModifiedItems, OnlyAnAnswerOfOkIsARecord) {
    // An answer other than "no more items" used to be taken as a record, and a link
    // answering 34 for ever gave an endless list.
    struct Case {
        int after;
    } cases[] = {{LORX_NO_MORE_ITEMS}, {LORX_NO_DEVICE}, {LORX_BAD_ARGUMENT}, {LORX_WATCH_TIMEOUT}};
    for (const Case& c : cases) {
        ScriptedLink<ALARM_ITEM> link;
        link.script = {{LORX_OK, alarm("Wake", 1)}, {LORX_OK, alarm("Run", 1)}};
        link.after = c.after;
        const auto items = backread::readModifiedAlarms(2, link.reader());
        ASSERT_EQ(items.size(), 2u) << c.after;
        EXPECT_STREQ(items[1].message, "Run");
        // Two records and the one answer that ends the list make three calls; a fourth would mean
        // that the reader asked again after being refused.
        EXPECT_EQ(link.calls, 3) << c.after;
        EXPECT_EQ(link.cursors, (std::vector<int>{LORX_CURSOR_FIRST_MODIFIED, LORX_CURSOR_NEXT_MODIFIED,
                                                  LORX_CURSOR_NEXT_MODIFIED}));
    }
}

TEST(ModifiedItems, UnchangedRecordsAndTextsWithoutPointersAreSafe) {
    ScriptedLink<ALARM_ITEM> link;
    // The unchanged record comes first on purpose: it has to be skipped without ending the
    // reading, or the second one would never be reached.
    link.script = {{LORX_OK, alarm("Same", 0)}, {LORX_OK, alarm(nullptr, 1)}};
    const auto items = backread::readModifiedAlarms(2, link.reader());
    ASSERT_EQ(items.size(), 1u);  // the unchanged record gives no item
    EXPECT_EQ(items[0].messageLength, 0);  // a length without a text is no text
    EXPECT_EQ(items[0].hour, 7);
}

// The device link library's own lists: what it was given with the modified flag set
// comes back, field by field, as the stores' import records.
class DeviceLists : public ::testing::Test {
protected:
    static constexpr BYTE kSlot = 4;
    // The lists belong to the library and not to the fixture, so items left in the slot would turn
    // up in the next test that reads it.
    void TearDown() override {
        for (int type : {LORX_ITEM_ALARM, LORX_ITEM_DATEBOOK, LORX_ITEM_NOTE})
            LorxRemoveAllItems(type, kSlot);
    }
};

TEST_F(DeviceLists, AppointmentsAndNotesBecomeImportRecords) {
    char lunch[] = "Lunch with Ann", call[] = "Call home", list[] = "Milk, bread";
    LORX_DATEBOOK_ITEM a{};
    a.ordinal = 1;
    a.message = call;
    a.date = 45300.5;
    a.kind = 1;
    // This one goes in with the modified flag still 0, so it must be missing from what is read
    // back below.
    ASSERT_EQ(LorxAddItem(LORX_ITEM_DATEBOOK, kSlot, &a), LORX_OK);
    // The same struct is used again: the date set above stays 45300.5, and only the fields
    // assigned from here on differ in the second appointment.
    a.ordinal = 2;
    a.message = lunch;
    a.kind = 3;
    a.code2 = 4;
    a.code3 = 2;
    a.modified = 1;
    ASSERT_EQ(LorxAddItem(LORX_ITEM_DATEBOOK, kSlot, &a), LORX_OK);
    LORX_NOTE_ITEM n{};
    n.ordinal = 9;
    n.text = list;
    n.orderFlag = 1;
    n.modified = 1;
    ASSERT_EQ(LorxAddItem(LORX_ITEM_NOTE, kSlot, &n), LORX_OK);

    const auto appointments = backread::readModifiedAppointments(kSlot, backread::deviceReader());
    ASSERT_EQ(appointments.size(), 1u);
    const _DATEBOOK_IMPORT_ITEM& got = appointments[0];
    EXPECT_EQ(got.ordinal, 2);
    // The text is built from pointer and length together. The test never set a message length, yet
    // all 14 characters are expected here.
    EXPECT_EQ(std::string(got.message, got.messageLength), "Lunch with Ann");
    EXPECT_DOUBLE_EQ(got.dateTime, 45300.5);
    // The next three checks pin the mapping of the codes: kind 3 becomes status, code2 4 becomes
    // recurrence and code3 2 becomes alert. Three different values make a mix-up show.
    EXPECT_EQ(got.status, 3);
    EXPECT_EQ(got.recurrence, 4);
    EXPECT_EQ(got.alert, 2);
    EXPECT_EQ(got.occurrence, 0.0);
    EXPECT_EQ(got.sourceId, nullptr);
    EXPECT_EQ(got.sourceIdLength, 0);

    const auto notes = backread::readModifiedNotes(kSlot, backread::deviceReader());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].ordinal, 9);
    EXPECT_EQ(std::string(notes[0].text, notes[0].textLength), "Milk, bread");
    EXPECT_EQ(notes[0].keyLength, 0);

    // The slot holds an appointment and a note by now, but lists are kept per item type, so asking
    // it for alarms gives nothing.
    EXPECT_TRUE(backread::readModifiedAlarms(kSlot, backread::deviceReader()).empty());
}

_PHONE_IMPORT_ITEM part(int partCount) {
    _PHONE_IMPORT_ITEM p{};
    p.partCount = partCount;
    return p;
}

// The first record of a group says how many records the group takes, and the counts of the others
// in it are not consulted. With {2, 9, 9} the first group takes two records, ignoring the 9 in the
// second; the last record asks for 9 but only itself is left, so the sizes are {2, 1}. A count of
// 0 or less takes one record, which keeps the gathering moving.
TEST(ContactGroups, EveryRecordIsTakenOnce) {
    // A count of 0 or less used to keep the gathering on the same record for ever.
    struct Case {
        const char* what;
        std::vector<int> counts;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {"one of three, one alone", {3, 3, 3, 1}, {3, 1}},
        {"count 0", {0, 2, 2}, {1, 2}},
        {"negative count", {-4, 1}, {1, 1}},
        {"count past the array", {2, 9, 9}, {2, 1}},
        {"last count past the end", {1, 5}, {1, 1}},
    };
    for (const Case& c : cases) {
        std::vector<_PHONE_IMPORT_ITEM> items;
        for (int n : c.counts) items.push_back(part(n));
        const auto groups = backread::groupContacts(items.data(), static_cast<int>(items.size()));
        std::vector<std::size_t> sizes;
        for (const auto& g : groups) sizes.push_back(g.size());
        EXPECT_EQ(sizes, c.sizes) << c.what;
    }
    // A null array gives no groups even when the count claims three records.
    EXPECT_TRUE(backread::groupContacts(nullptr, 3).empty());
}

TEST(LapTimes, BorrowFromTheCurrentTime) {
    struct Case {
        LapClock current, previous, lap;
    } cases[] = {
        {{0, 1, 0, 0}, {0, 0, 59, 50}, {0, 0, 0, 50}},      // hundredths borrow a second
        {{1, 0, 0, 10}, {0, 59, 59, 20}, {0, 0, 0, 90}},     // ... from the hours via 59:59
        {{1, 0, 5, 0}, {0, 10, 20, 0}, {0, 49, 45, 0}},      // seconds borrow via the hours
        {{2, 5, 30, 40}, {1, 2, 10, 20}, {1, 3, 20, 20}},    // no borrowing
        {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},          // nothing from 00:00:00
    };
    for (const Case& c : cases)
        EXPECT_EQ(backread::lapTime(c.current, c.previous), c.lap)
            << backread::listTime(c.current) << " - " << backread::listTime(c.previous);
    // The two formats differ in one character: the list puts a dot between minutes and seconds,
    // the file a colon. Both pad to two digits.
    EXPECT_EQ(backread::listTime({1, 2, 3, 49}), "01:02.03.49");
    EXPECT_EQ(backread::fileTime({1, 2, 3, 49}), "01:02:03.49");
}

// Builds one record as the watch sends it: kind 1 is the head of a workout, kind 2 one of its
// laps. The laps count has a meaning only in a head, the lap number and split only in a lap.
LORX_CHRONO_ITEM chrono(int workout, int kind, int lap, LapClock split, int laps = 0) {
    LORX_CHRONO_ITEM r{};
    r.workoutNumber = static_cast<std::uint16_t>(workout);
    r.kind = static_cast<BYTE>(kind);
    r.laps = static_cast<BYTE>(laps);
    // Only a head carries a start; 45300.25 is a day number with a quarter of a day added, so 6:00
    // in the morning.
    r.start = kind == 1 ? 45300.25 : 0.0;
    r.lapNumber = static_cast<BYTE>(lap);
    r.hours = static_cast<BYTE>(split.hours);
    r.minutes = static_cast<BYTE>(split.minutes);
    r.seconds = static_cast<BYTE>(split.seconds);
    r.hundredths = static_cast<BYTE>(split.hundredths);
    return r;
}

class Workouts : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // The base class has to set up first, as the data path is taken from its temporary folder.
        file.SetDataPath(dir().path());
    }
    CChronoWorkout file;
    px::ScriptedMessages messages;
};

TEST_F(Workouts, HeadsAndLapsAndTheFileOfTheLatestReadBack) {
    ScriptedLink<LORX_CHRONO_ITEM> link;
    // Workout 1 has both laps it announces, workout 2 has none, and workout 3 announces one that
    // never comes because the link breaks. The third must still be kept.
    link.script = {{LORX_OK, chrono(1, 1, 0, {}, 2)},
                   {LORX_OK, chrono(1, 2, 1, {0, 0, 59, 50})},
                   {LORX_OK, chrono(1, 2, 2, {0, 1, 0, 0})},
                   {LORX_OK, chrono(2, 1, 0, {}, 0)},
                   {LORX_OK, chrono(3, 1, 0, {}, 1)}};
    link.after = LORX_NO_DEVICE;  // a broken link ends the reading too
    const auto workouts = backread::readWorkouts(file, 0, link.reader());
    ASSERT_EQ(workouts.size(), 3u);
    EXPECT_EQ(workouts[0].laps.size(), 2u);
    // Splits run on from the start of the workout, so the total is the last split, 1:00.00, and
    // not the sum of 59.50 and 1:00.00.
    EXPECT_EQ(workouts[0].totalTime(), "00:01.00.00");
    EXPECT_TRUE(workouts[1].laps.empty());  // a head at once after a head
    EXPECT_EQ(workouts[1].totalTime(), "");
    EXPECT_EQ(link.cursors.front(), LORX_CURSOR_FIRST);
    EXPECT_EQ(link.cursors.back(), LORX_CURSOR_NEXT);

    // A second object loads from disk, which proves that the records were saved and not merely
    // held in memory.
    CChronoWorkout again;
    again.SetDataPath(dir().path());
    ASSERT_EQ(again.LoadData(0), 1);
    // The file keeps raw records and not workouts: three heads and two laps make five.
    EXPECT_EQ(again.m_workouts.size(), 5u);
    EXPECT_TRUE(file.m_workouts.empty());

    // A read-back without records leaves an empty file.
    ScriptedLink<LORX_CHRONO_ITEM> none;
    EXPECT_TRUE(backread::readWorkouts(file, 0, none.reader()).empty());
    CChronoWorkout empty;
    empty.SetDataPath(dir().path());
    ASSERT_EQ(empty.LoadData(0), 1);
    EXPECT_TRUE(empty.m_workouts.empty());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(Workouts, AtMostFiveThousandAndOneRecords) {
    ScriptedLink<LORX_CHRONO_ITEM> link;
    // One record more than the limit is scripted, and each is a head, so the number of workouts
    // equals the number of records taken.
    for (int i = 0; i < backread::kMaxChronoRecords + 1; ++i)
        link.script.push_back({LORX_OK, chrono(i, 1, 0, {})});
    EXPECT_EQ(backread::readWorkouts(file, 0, link.reader()).size(),
              static_cast<std::size_t>(backread::kMaxChronoRecords));
    // The limit itself must stop the reading: the extra record is not even asked for.
    EXPECT_EQ(link.calls, backread::kMaxChronoRecords);
}

TEST_F(Workouts, AnUnreadableFileIsSetAsideNotOverwritten) {
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end: 4 bytes and the 7 letters make 11.
    const std::string damaged("\x01\x00\x05\x00garbage", 11);
    dir().write(CChronoWorkout::kFileName, damaged);
    ScriptedLink<LORX_CHRONO_ITEM> link;
    link.script = {{LORX_OK, chrono(1, 1, 0, {})}};
    EXPECT_EQ(backread::readWorkouts(file, 0, link.reader()).size(), 1u);
    EXPECT_EQ(dir().read(std::string(CChronoWorkout::kFileName) + ".unreadable"), damaged);
    ASSERT_EQ(messages.shown().size(), 1u);  // the load's own warning, naming where the file went
    EXPECT_NE(messages.texts()[0].find(CChronoWorkout::kFileName + std::string(".unreadable")), std::string::npos);
    CChronoWorkout now;
    now.SetDataPath(dir().path());
    EXPECT_EQ(now.LoadData(0), 1);
    // The usual file name now holds only the new record, with nothing carried over from the
    // damaged file.
    EXPECT_EQ(now.m_workouts.size(), 1u);
}

}}  // namespace
using PX_UNIT_ID::Workouts;
using PX_UNIT_ID::DeviceLists;

// Item lists: adding, ordering, counting, fetching and removing, per type and slot.
#include "fixture.h"

#include "WatchText.h"

#include <platform/codec.h>
#include <platform/oledate.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

// Calendar fields in, OLE date out. The result is unwrapped with value(), so the callers pass only
// dates that exist. Seconds are accepted too, which lets a test show where the library drops them.
double date(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0)
{
    return px::makeOleDate(y, m, d, hh, mm, ss).value();
}

// The record borrows the text pointer, so the caller's Text must still be alive when the item is
// added. The length field is left at 0; the tests still fetch a length of 8 for "Wake up!", so the
// length comes from the text itself. A code1 of 0 makes the entry an unused one.
ALARM_ITEM alarm(uint16_t ordinal, char* text, int code1, BYTE modified = 0)
{
    ALARM_ITEM a{};
    a.ordinal = ordinal;
    a.message = text;
    a.code1 = code1;
    a.code2 = 2;
    a.hour = 7;
    a.minute = 45;
    a.modified = modified;
    return a;
}

// Reads the order through the public fetch instead of the node list. Starting with the first-item
// cursor makes the result independent of where an earlier fetch stopped, but the walk itself moves
// the slot's remembered cursor. The loop ends at the first result other than 0.
std::vector<int> alarmOrdinals(int slot)
{
    std::vector<int> out;
    ALARM_ITEM r{};
    for (int c = LORX_CURSOR_FIRST; LorxGetItem(LORX_ITEM_ALARM, slot, &r, c) == 0; c = LORX_CURSOR_NEXT)
        out.push_back(r.ordinal);
    return out;
}

// Per-slot lists exist for slots 0 to 13, so 14 is the first number refused and 13 the last one
// taken. The three types at the end have one table for the whole watch and take even slot 200.
TEST_F(LorcomTest, SlotsOutsideTheTablesAreRefusedAndNothingIsQueued)
{
    Text t("text");
    ALARM_ITEM a = alarm(1, t, 1);
    LORX_CHRONO_ITEM chrono{};
    LORX_TIMER_ITEM timer{};
    timer.label = t;
    LORX_DATEBOOK_ITEM appt{};
    appt.message = t;
    appt.kind = 1;
    LORX_NOTE_ITEM note{};
    note.text = t;
    OCCASION_ITEM occ{};
    occ.text = t;
    LORX_CONTACT_ITEM contact{};
    contact.name = t;
    contact.number = t;
    LORX_SCHEDULE_ITEM sched{};
    sched.name = t;
    sched.text = t;
    const std::pair<int, const void*> perSlot[] = {
        {LORX_ITEM_CHRONO, &chrono}, {LORX_ITEM_TIMER, &timer},   {LORX_ITEM_INTTIMER, &timer},
        {LORX_ITEM_ALARM, &a},       {LORX_ITEM_DATEBOOK, &appt}, {LORX_ITEM_NOTE, &note},
        {LORX_ITEM_OCCASION, &occ},  {LORX_ITEM_CONTACT, &contact}, {LORX_ITEM_SCHEDULE, &sched},
    };
    // Each type goes through the refusals first and gets one good add last. If a refused add had
    // been queued anyway, the counts read after the loop would not be exactly 1 in slot 13 and 0
    // elsewhere.
    for (auto [type, record] : perSlot) {
        for (int slot : {14, 100, 255}) {
            EXPECT_EQ(LorxAddItem(type, static_cast<BYTE>(slot), record), LORX_BAD_ARGUMENT)
                << type << "/" << slot;
            EXPECT_EQ(LorxRemoveAllItems(type, static_cast<BYTE>(slot)), LORX_BAD_ARGUMENT);
        }
        // Slot 13 is valid, so this refusal can only come from the null record.
        EXPECT_EQ(LorxAddItem(type, 13, nullptr), LORX_BAD_ARGUMENT);
        EXPECT_EQ(LorxAddItem(type, 13, record), LORX_OK) << type;
    }
    // These option codes give the length of one list in one slot. Later tests use 34 for schedule
    // entries, 36 for countdown timers, 37 for alarms, 51 for notes, 52 for contact entries and 53
    // for occasions.
    for (int16_t code : {34, 35, 36, 37, 50, 51, 52, 53}) {
        EXPECT_EQ(option(code, 13), 1) << code;
        for (int s = 0; s < 13; ++s)
            EXPECT_EQ(option(code, s), 0) << code;
    }

    // Time of day, options and sounds ignore the slot.
    LORX_DAYTIME_ITEM day{};
    day.label = t;
    LORX_OPTION_ITEM opt{};
    const BYTE tune[] = {0x47, 0xFF};
    LORX_SOUND_ITEM sound{0, 2, tune};
    EXPECT_EQ(LorxAddItem(LORX_ITEM_DAYTIME, 200, &day), 0);
    EXPECT_EQ(LorxAddItem(LORX_ITEM_OPTION, 200, &opt), 0);
    EXPECT_EQ(LorxAddItem(LORX_ITEM_SOUND, 200, &sound), 0);
    EXPECT_EQ(device().daytime().size(), 1u);
    EXPECT_TRUE(device().options().has_value());
    EXPECT_TRUE(device().sounds().has_value());

    // Numbers that name no item type are refused before the record matters: the alarm passed here
    // is valid, and so is slot 0.
    for (int type : {1, 12, 13, 17, -1, 99})
        EXPECT_EQ(LorxAddItem(type, 0, &a), LORX_BAD_ARGUMENT) << type;
}

TEST_F(LorcomTest, AlarmsAndNotesKeepUnusedEntriesAtTheEnd)
{
    Text t("a");
    // A used alarm goes in behind the used ones and before the first unused one, and an unused one
    // goes to the end. After 1 and 2 the list is 1, 2; alarm 3 then lands between them, 4 behind
    // 3, and 5 last, which gives 1, 3, 4, 2, 5.
    for (auto [ordinal, code] : {std::pair{1, 1}, {2, 0}, {3, 1}, {4, 3}, {5, 0}}) {
        ALARM_ITEM a = alarm(static_cast<uint16_t>(ordinal), t, code);
        ASSERT_EQ(LorxAddItem(LORX_ITEM_ALARM, 2, &a), 0);
    }
    EXPECT_EQ(alarmOrdinals(2), (std::vector<int>{1, 3, 4, 2, 5}));

    // For notes the order flag decides: 0 is unused. Note 1 comes first and is unused, so 2 and 3
    // both go in front of it, in the order they were added.
    for (auto [ordinal, flag] : {std::pair{1, 0}, {2, 1}, {3, 1}}) {
        LORX_NOTE_ITEM n{};
        n.ordinal = static_cast<uint16_t>(ordinal);
        n.text = t;
        n.orderFlag = static_cast<BYTE>(flag);
        ASSERT_EQ(LorxAddItem(LORX_ITEM_NOTE, 0, &n), 0);
    }
    std::vector<int> notes;
    LORX_NOTE_ITEM r{};
    for (int c = 0; LorxGetItem(LORX_ITEM_NOTE, 0, &r, c) == 0; c = 1)
        notes.push_back(r.ordinal);
    EXPECT_EQ(notes, (std::vector<int>{2, 3, 1}));
}

TEST_F(LorcomTest, AppointmentsGoByDateWithUnusedEntriesLast)
{
    Text t("m");
    struct Add {
        uint16_t ordinal;
        int kind;
        double when;
    };
    // Kind 0 marks an unused entry, so 2 and 6 go last although 2 has the oldest date of all.
    // Among the used ones 5 is earliest, then 3 and 4 share a date, then 1.
    const Add adds[] = {
        {1, 1, date(2024, 5, 2, 9)}, {2, 0, date(2002, 1, 1, 12)}, {3, 3, date(2024, 5, 1, 9)},
        {4, 1, date(2024, 5, 1, 9)}, {5, 1, date(2023, 1, 1)},     {6, 0, date(2030, 1, 1)},
    };
    for (const Add& a : adds) {
        ASSERT_EQ(LorxAddDatebookItem(1, a.ordinal, t, 1, a.when, a.kind, 0, 3, 0, 0), 0);
    }
    std::vector<int> order;
    LORX_DATEBOOK_ITEM r{};
    for (int c = 0; LorxGetItem(LORX_ITEM_DATEBOOK, 1, &r, c) == 0; c = 1)
        order.push_back(r.ordinal);
    // Equal dates keep the order they were added in.
    EXPECT_EQ(order, (std::vector<int>{5, 3, 4, 1, 2, 6}));
}

TEST_F(LorcomTest, OccasionsRecurringFirstThenByDateThenByType)
{
    Text t("o");
    struct Add {
        uint16_t ordinal;
        double when;
        int recurring, type;
        uint32_t ignoreYear;
    };
    // Recurring occasions compare by month and day without the year: 6 and 2 both fall on 1 July,
    // and 6 goes first because its type is lower, although its year is later. The others compare
    // by full date, so 5 of December 2023 precedes 3 and 1, which share a day and are ordered by
    // type.
    const Add adds[] = {
        {1, date(2024, 3, 5), 0, 1, 0}, {2, date(1990, 7, 1), 1, 2, 0},
        {3, date(2024, 3, 5), 0, 0, 0}, {4, date(1980, 2, 10), 1, 1, 0},
        {5, date(2023, 12, 1), 0, 2, 0}, {6, date(2000, 7, 1), 1, 1, 0},
        {7, date(2024, 1, 1), 0, 9, 1},  // ignoring the year makes it recurring
    };
    for (const Add& a : adds)
        ASSERT_EQ(LorxAddOccasionItem(4, a.ordinal, t, 1, a.when, a.recurring, a.type, a.ignoreYear, 0), 0);

    std::vector<int> order;
    for (const auto& o : device().slot(4).occasions.items)
        order.push_back(o.ordinal);
    EXPECT_EQ(order, (std::vector<int>{7, 4, 6, 2, 5, 3, 1}));
    // Entry 7 was given as not recurring with the year ignored. It is stored as recurring, with
    // 0x99 in both halves of the year, and keeps its month, so 1 January puts it at the head of
    // the recurring ones.
    const OccasionNode& ignoring = device().slot(4).occasions.items.front();
    EXPECT_EQ(ignoring.recurring, 1);
    EXPECT_EQ(ignoring.when.century, 0x99);
    EXPECT_EQ(ignoring.when.year, 0x99);
    EXPECT_EQ(ignoring.when.month, 0x01);
    EXPECT_EQ(ignoring.type, 0);  // type 9 is none of 1..4
    // The last entry is number 1 of 5 March 2024. Dates are held in BCD with the year split in
    // two, so 2024 becomes 0x20 and 0x24.
    const OccasionNode& last = device().slot(4).occasions.items.back();
    EXPECT_EQ(last.when.century, 0x20);
    EXPECT_EQ(last.when.year, 0x24);
    EXPECT_EQ(last.when.day, 0x05);
}

TEST_F(LorcomTest, SchedulesGoByNumberThenEntryOrDate)
{
    Text name("Gym"), shortName("Week"), text("Swim");
    struct Add {
        int group;
        uint32_t setType;
        int entry;
        double when;
        int day;
    };
    // The set type decides what orders the entries inside a group: type 2 goes by entry number,
    // the others by date. So group 1 puts entry 1 before entry 3 although 3 was added first, and
    // group 0 puts 1 June before 2 June.
    const Add adds[] = {
        {1, 2, 3, date(2024, 1, 1, 18, 30), 9}, {0, 1, 0, date(2024, 6, 2), 0},
        {1, 2, 1, date(2024, 1, 1, 7, 5), 2},   {0, 1, 0, date(2024, 6, 1), 0},
        {2, 3, 0, date(2024, 2, 1, 8), 0},
    };
    for (const Add& a : adds)
        ASSERT_EQ(LorxAddScheduleItem(6, a.group, name, 3, shortName, 4, a.setType, a.entry, text, 4,
                                      a.when, a.day),
                  0);
    std::vector<std::pair<int, int>> order;
    // The second number of each pair is whatever orders that entry: the entry number for set type
    // 2, else the day of the month, turned back from BCD. The last pair, 2 and 1, is group 2 on 1
    // February.
    for (const auto& e : device().slot(6).schedules.items)
        order.push_back({e.group, e.setType == 2 ? e.entryNumber : fromBcd(e.when.day)});
    EXPECT_EQ(order, (std::vector<std::pair<int, int>>{{0, 1}, {0, 2}, {1, 1}, {1, 3}, {2, 1}}));
    const auto& items = device().slot(6).schedules.items;
    // Index 3 is group 1, entry 3, added with day 9 and 18:30 on 1 January. Set type 2 keeps a
    // weekday and a time, so the calendar day of the date it was given is dropped to 0.
    const ScheduleNode& dayAndTime = *std::next(items.begin(), 3);
    EXPECT_EQ(dayAndTime.dayOfWeek, 7);  // 9 is cut to 7
    EXPECT_EQ(dayAndTime.when.hour, 0x18);
    EXPECT_EQ(dayAndTime.when.minute, 0x30);
    EXPECT_EQ(dayAndTime.when.day, 0);
    const ScheduleNode& dateOnly = items.front();
    EXPECT_EQ(dateOnly.when.month, 0x06);
    EXPECT_EQ(dateOnly.when.hour, 0);
    EXPECT_EQ(option(34, 6), 5);
    // Groups are counted apart from entries: five entries lie in the three groups 0, 1 and 2.
    EXPECT_EQ(device().slot(6).scheduleGroups, 3);
}

// Passing a limit is a warning and not a refusal: the item that goes over is stored and counted
// all the same. A caller that adds it again on this result would get it twice.
TEST_F(LorcomTest, CountLimitsKeepTheItemAndTellTheCaller)
{
    Text t("x");
    // Countdown timers: the 101st answers -9 and is kept.
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(LorxAddTimerItem(0, i, t, 1, 0, 1, 0, 0, 0, 0), 0);
    EXPECT_EQ(LorxAddTimerItem(0, 100, t, 1, 0, 1, 0, 0, 0, 0), LORX_LIMIT_PASSED);
    EXPECT_EQ(option(36, 0), 101);
    // Interval timers have a count of their own. With 101 countdown timers already in the slot,
    // the first interval timer still answers 0.
    EXPECT_EQ(LorxAddIntTimerItem(0, 0, t, 1, 0, 1, 0, 0, 0, 0), 0);

    // Schedules: 251 entries of one schedule, or 251 schedules.
    Text n("n");
    // All 250 entries belong to group 0 here, so only the limit on entries in one schedule can be
    // reached. The loop after it gives each entry a group of its own in another slot, so there
    // only the limit on the number of schedules can be.
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(LorxAddScheduleItem(1, 0, n, 1, n, 1, 2, i, t, 1, 0.0, 0), 0);
    EXPECT_EQ(LorxAddScheduleItem(1, 0, n, 1, n, 1, 2, 250, t, 1, 0.0, 0), LORX_LIMIT_PASSED);
    for (int i = 0; i < 250; ++i)
        ASSERT_EQ(LorxAddScheduleItem(2, i, n, 1, n, 1, 2, 0, t, 1, 0.0, 0), 0);
    EXPECT_EQ(LorxAddScheduleItem(2, 250, n, 1, n, 1, 2, 0, t, 1, 0.0, 0), LORX_LIMIT_PASSED);

    // Alarms, appointments and contacts answer -9 past 32768; notes and occasions
    // answer 0 and leave -9 as the library's last result.
    for (int i = 0; i < 32768; ++i) {
        // Three slots are filled side by side with 32768 items each, the largest count that still
        // answers 0. Every add up to there has to succeed, or the results below would not be about
        // the item one past the limit.
        ASSERT_EQ(LorxAddAlarmItem(3, i, t, 1, 1, 0, 1, 1, 0, 0), 0);
        ASSERT_EQ(LorxAddNoteItem(4, i, t, 1, 1), 0);
        ASSERT_EQ(LorxAddOccasionItem(5, i, t, 1, 0.0, 1, 1, 0, 0.0), 0);
    }
    EXPECT_EQ(option(38), 0);
    EXPECT_EQ(LorxAddAlarmItem(3, 1, t, 1, 1, 0, 1, 1, 0, 0), LORX_LIMIT_PASSED);
    EXPECT_EQ(LorxAddNoteItem(4, 1, t, 1, 1), 0);
    EXPECT_EQ(option(38), LORX_LIMIT_PASSED);
    // Cleared by hand, so that the result read after the next add comes from the occasion and is
    // not left over from the note before it.
    lorx::library().lastResult = 0;
    EXPECT_EQ(LorxAddOccasionItem(5, 1, t, 1, 0.0, 1, 1, 0, 0.0), 0);
    EXPECT_EQ(option(38), LORX_LIMIT_PASSED);
    // 32768 from the loop and one over it: each of the three lists kept the item that passed the
    // limit.
    EXPECT_EQ(option(37, 3), 32769);
    EXPECT_EQ(option(51, 4), 32769);
    EXPECT_EQ(option(53, 5), 32769);
}

// Timers are ordered by ordinal and not by the order of the adds: 2 is added first, yet 1 is at
// the front. Hours, minutes and seconds are turned into BCD, so 12 is stored as 0x12, while
// setting1 is kept as the plain number it was given.
TEST_F(LorcomTest, TimersKeepTheirTimesInBcd)
{
    Text label("Tea time is now");  // cut to 9 characters
    ASSERT_EQ(LorxAddTimerItem(0, 2, label, 15, 12, 34, 56, 0x10203, 1, 1), 0);
    // The last argument asks for setting3, but with 0 hours and 0 minutes it is stored as 0. The
    // timer before it has 12 hours and 34 minutes and keeps it.
    ASSERT_EQ(LorxAddTimerItem(0, 1, label, 15, 0, 0, 10, 2, 0, 1), 0);
    const auto& timers = device().slot(0).timers.items;
    ASSERT_EQ(timers.size(), 2u);
    const TimerNode& first = timers.front();
    EXPECT_EQ(first.ordinal, 1);
    EXPECT_EQ(first.seconds, 0x10);
    EXPECT_EQ(first.setting3, 0);  // kept only when hours or minutes are set
    const TimerNode& second = timers.back();
    EXPECT_EQ(second.hours, 0x12);
    EXPECT_EQ(second.minutes, 0x34);
    EXPECT_EQ(second.seconds, 0x56);
    EXPECT_EQ(second.setting1, 0x10203u);
    EXPECT_EQ(second.setting3, 1);
    EXPECT_EQ(second.label, EncodeWatchText("Tea time ", 9, EncodeMode::Plain));
}

TEST_F(LorcomTest, TextsAreCutToTheirFieldLengths)
{
    const std::string hundred(100, 'a');
    // One text fills the field to its last place and the other runs three characters over; both
    // must end at 100, so a text of exactly the limit loses nothing.
    Text exact(hundred), longer(hundred + "bcd"), zone("CEST");
    ASSERT_EQ(LorxAddAlarmItem(0, 1, exact, 100, 1, 0, 1, 1, 0, 0), 0);
    ASSERT_EQ(LorxAddAlarmItem(0, 2, longer, 103, 1, 0, 1, 1, 0, 0), 0);
    for (const auto& a : device().slot(0).alarms.items)
        EXPECT_EQ(a.message.length(), 100u);
    ASSERT_EQ(LorxAddDaytimeItem(0, 0, zone, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(device().daytime().items.front().label, EncodeWatchText("CES", 3, EncodeMode::Plain));

    Text shortName(std::string(20, 'S'));
    // The lengths passed for the two long texts are 1, yet the name is stored with 100 characters:
    // the text is read to its terminator and the field limit does the cutting. The short name has
    // its own limit of 14.
    ASSERT_EQ(LorxAddScheduleItem(0, 0, longer, 1, shortName, 20, 1, 0, longer, 1, 0.0, 0), 0);
    EXPECT_EQ(device().slot(0).schedules.items.front().shortName.size(), 14u);
    EXPECT_EQ(device().slot(0).schedules.items.front().name.size(), 100u);

    // A null text is an empty one.
    ASSERT_EQ(LorxAddNoteItem(0, 1, nullptr, 0, 1), 0);
    EXPECT_EQ(device().slot(0).notes.items.front().text.length(), 0u);
}

TEST_F(LorcomTest, ReadBackItemsAreFetchedWithCursorsAndConvertedOnce)
{
    Text a1("Wake up!"), a2("Gym"), a3("Lunch");
    // Items 2 and 3 carry the modified mark and item 1 does not, so the modified cursors must step
    // over the head of the list while the plain ones start at it.
    ALARM_ITEM items[] = {alarm(1, a1, 1, 0), alarm(2, a2, 3, 1), alarm(3, a3, 1, 1)};
    for (auto& it : items)
        ASSERT_EQ(LorxAddItem(LORX_ITEM_ALARM, 0, &it), 0);

    ALARM_ITEM r{};
    r.extra[0] = 99;
    ASSERT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, LORX_CURSOR_FIRST), 0);
    EXPECT_STREQ(r.message, "Wake up!");
    EXPECT_EQ(r.messageLength, 8);
    EXPECT_EQ(r.hour, 7);
    EXPECT_EQ(r.minute, 45);
    EXPECT_EQ(r.code2, 2);
    EXPECT_EQ(r.extra[0], 99u);  // not the library's to fill
    // The fetched record points at text the library holds, not at a buffer of the caller's. The
    // address is remembered to compare it with a later fetch of the same item.
    const char* first = r.message;

    // Cursor 2 and 3 walk the items changed on the watch.
    ASSERT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, LORX_CURSOR_FIRST_MODIFIED), 0);
    EXPECT_EQ(r.ordinal, 2);
    ASSERT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, LORX_CURSOR_NEXT_MODIFIED), 0);
    EXPECT_EQ(r.ordinal, 3);
    EXPECT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, LORX_CURSOR_NEXT_MODIFIED), LORX_NO_MORE_ITEMS);

    // A second fetch of the same item hands out the same text at the same place.
    ASSERT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, LORX_CURSOR_FIRST), 0);
    // Compares addresses and not characters: a fetch that converted the text again into new
    // storage would pass the text check below but fail here.
    EXPECT_EQ(r.message, first);
    EXPECT_STREQ(r.message, "Wake up!");
    EXPECT_EQ(device().slot(0).alarms.items.front().message.given, "Wake up!");

    // Past the last item: 18, then cursor 1 starts again at the head.
    EXPECT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, 1), 0);
    EXPECT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, 1), 0);
    EXPECT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, 1), LORX_NO_MORE_ITEMS);
    ASSERT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, 1), 0);
    EXPECT_EQ(r.ordinal, 1);

    // Removing the remembered item forgets the cursor rather than leave it dangling.
    ASSERT_EQ(LorxRemoveItem(LORX_ITEM_ALARM, 0, 1), 0);
    ASSERT_EQ(LorxGetItem(LORX_ITEM_ALARM, 0, &r, 1), 0);
    EXPECT_EQ(r.ordinal, 2);
    // Ordinal 1 went with the remove above, and a remove that finds nothing answers with an error,
    // not with 0.
    EXPECT_EQ(LorxRemoveItem(LORX_ITEM_ALARM, 0, 1), LORX_BAD_ARGUMENT);
}

TEST_F(LorcomTest, GetItemServesOnlyWhatTheWatchGivesBack)
{
    LORX_CHRONO_ITEM c{};
    EXPECT_EQ(LorxGetItem(LORX_ITEM_CHRONO, 0, &c, 0), LORX_NO_MORE_ITEMS);
    LORX_TIMER_ITEM t{};
    t.ordinal = 42;
    // For a type the watch does not give back, the fetch answers 0 but leaves the record as it
    // was, which the 42 shows. A result of 0 is therefore no proof that the record was filled, and
    // a loop that waits for another result would not end.
    EXPECT_EQ(LorxGetItem(LORX_ITEM_TIMER, 0, &t, 0), 0);
    EXPECT_EQ(t.ordinal, 42);
    for (int type : {0, 3, 4, 8, 9, 10, 11, 16})
        EXPECT_EQ(LorxGetItem(type, 0, &t, 0), 0) << type;
    // A slot out of range is reported here as the end of the list, unlike the adds, which call it
    // a bad argument. An unknown type and a null record are still bad arguments.
    EXPECT_EQ(LorxGetItem(LORX_ITEM_ALARM, 14, &t, 0), LORX_NO_MORE_ITEMS);
    EXPECT_EQ(LorxGetItem(1, 0, &t, 0), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxGetItem(LORX_ITEM_NOTE, 0, nullptr, 0), LORX_BAD_ARGUMENT);

    // Chronograph records come back as given, ordered by workout.
    const double start = date(2024, 2, 3, 6, 30);
    // The third argument is the workout number, which orders the list. Item 0 of workout 0 goes to
    // the front, although it is added second; items 2 and 1 share workout 1 and stay in the order
    // they were added, giving 0, 2, 1.
    ASSERT_EQ(LorxAddChronoItem(0, 2, 1, 2, 0, 0.0, 1, 0, 1, 2, 3), 0);
    ASSERT_EQ(LorxAddChronoItem(0, 0, 0, 1, 1, start, 0, 0, 0, 0, 0), 0);
    ASSERT_EQ(LorxAddChronoItem(0, 1, 1, 1, 1, start, 0, 0, 0, 0, 0), 0);
    int item = -1, workout = -1, kind = -1, laps = -1, lap = -1, h = -1, m = -1, s = -1, hs = -1, spare = -1;
    double when = 0;
    ASSERT_EQ(LorxGetChronoItem(0, &item, &workout, &kind, &laps, &when, &lap, &h, &m, &s, &hs, &spare, 0), 0);
    EXPECT_EQ(item, 0);
    EXPECT_EQ(when, start);
    ASSERT_EQ(LorxGetChronoItem(0, &item, &workout, &kind, &laps, &when, &lap, &h, &m, &s, &hs, &spare, 1), 0);
    EXPECT_EQ(item, 2);  // equal workout numbers keep the order they were added in
    ASSERT_EQ(LorxGetChronoItem(0, &item, &workout, &kind, &laps, &when, &lap, &h, &m, &s, &hs, &spare, 7), 0);
    EXPECT_EQ(item, 0);  // any other cursor starts at the head
}

TEST_F(LorcomTest, TypedGettersCopyIntoTheCallersBuffers)
{
    Text msg("Dentist"), note("Buy milk");
    ASSERT_EQ(LorxAddDatebookItem(0, 9, msg, 7, date(2024, 4, 5, 14, 30, 40), 3, 1, 4, 0, 0), 0);
    ASSERT_EQ(LorxAddNoteItem(0, 5, note, 8, 1), 0);
    ASSERT_EQ(LorxAddAlarmItem(0, 4, msg, 7, 3, 2, 23, 59, 0, 0), 0);

    char buffer[LORX_TEXT_MAX + 1];
    // Filled with a visible character, so that the string comparison below passes only if the
    // getter writes a terminator of its own. The note getter further down does not write one.
    std::memset(buffer, 'x', sizeof buffer);
    // The getters take the address of this pointer and copy into the buffer it points at. The
    // caller owns the buffer and must have it ready, large enough, before the call.
    char* text = buffer;
    int ordinal = 0, kind = 0, c2 = 0, c3 = 0, modified = -1;
    // The two extra values start at 5, so the 0.0 checked below is seen to be written by the call
    // and not left from the start.
    double when = 0, e1 = 5, e2 = 5;
    ASSERT_EQ(LorxGetDatebookItem(0, &ordinal, &text, &when, &kind, &c2, &c3, &e1, &e2, &modified, 0), 0);
    EXPECT_STREQ(buffer, "Dentist");
    EXPECT_EQ(ordinal, 9);
    EXPECT_EQ(when, date(2024, 4, 5, 14, 30));  // minutes only
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(c3, 4);
    EXPECT_EQ(modified, 0);
    EXPECT_EQ(e1, 0.0);

    // Zeroed first because the note getter copies only the characters; the terminator the
    // comparison needs is one of these zeros. With the buffer full of x again, the ninth character
    // read back is still an x.
    std::memset(buffer, 0, sizeof buffer);
    int flag = 0;
    ASSERT_EQ(LorxGetNoteItem(0, &ordinal, &text, &flag, &modified, 0), 0);
    EXPECT_STREQ(buffer, "Buy milk");
    std::memset(buffer, 'x', sizeof buffer);
    ASSERT_EQ(LorxGetNoteItem(0, &ordinal, &text, &flag, &modified, 0), 0);
    EXPECT_EQ(std::string(buffer, 9), "Buy milkx");  // no terminator

    int16_t shortOrdinal = 0;
    char hour = 0, minute = 0;
    ASSERT_EQ(LorxGetAlarmItem(0, &shortOrdinal, &text, &c2, &c3, &hour, &minute, &e1, &modified, 0), 0);
    EXPECT_EQ(hour, 23);
    EXPECT_EQ(minute, 59);
    // The variables are shared with the appointment getter. For an alarm the first of them
    // receives code1, which was added as 3.
    EXPECT_EQ(c2, 3);

    // Both ways of having no buffer give the same answer: a pointer that holds null, and no
    // pointer at all. It is the out-of-memory result, not the bad-argument one.
    char* none = nullptr;
    EXPECT_EQ(LorxGetAlarmItem(0, &shortOrdinal, &none, &c2, &c3, &hour, &minute, &e1, &modified, 0),
              LORX_OUT_OF_MEMORY);
    EXPECT_EQ(LorxGetNoteItem(0, &ordinal, nullptr, &flag, &modified, 0), LORX_OUT_OF_MEMORY);
    EXPECT_EQ(LorxGetDatebookItem(0, &ordinal, &none, &when, &kind, &c2, &c3, &e1, &e2, &modified, 0),
              LORX_OUT_OF_MEMORY);
}

TEST_F(LorcomTest, ContactExtensionsBecomeAnEntryOfTheirOwn)
{
    // The number is split at the "ext": what follows it, ". 12", becomes the entry in front, and
    // "12345678-" stays as the number itself, without the blank that stood before the "ext".
    Text name("Ann Lee"), label("W"), number("12345678- ext. 12");
    ASSERT_EQ(LorxAddContactItem(0, 7, name, 7, label, 1, number, 17, LORX_CONTACT_MARK_FIRST), 0);
    const auto& items = device().slot(0).contacts.items;
    ASSERT_EQ(items.size(), 2u);
    const ContactNode& ext = items.front();
    const ContactNode& main = items.back();
    EXPECT_EQ(ext.ordinal, 7);
    EXPECT_EQ(ext.flags, LORX_CONTACT_EXTENSION);
    EXPECT_EQ(ext.label[0], 101);
    EXPECT_EQ(ext.label[1], 10);
    EXPECT_EQ(ext.number(), "      . 12");  // the extension is kept uncleaned
    EXPECT_EQ(main.flags, LORX_CONTACT_MARK_FIRST | LORX_CONTACT_HAS_EXTENSION);
    EXPECT_EQ(main.label[0], 0x21 | 0x80);  // 'W' with its mark
    EXPECT_EQ(main.label[1], 0x0A | 0x80);  // blank, marked: the extension was split off
    // Numbers are stored with up to six blanks in front, fewer where the whole would pass 14
    // characters. These nine characters get five blanks, the four of the extension get six, and a
    // number of 13 gets one.
    EXPECT_EQ(main.number(), "     12345678-");
    EXPECT_EQ(main.name(), EncodeWatchText("Ann Lee", 100, EncodeMode::Plain));
    // Counts entries and not calls: the one add above made two. Both carry ordinal 7, so the
    // single remove below takes both, and the name leaves the index with the last of its entries.
    EXPECT_EQ(option(52, 0), 2);

    EXPECT_EQ(LorxRemoveItem(LORX_ITEM_CONTACT, 0, 7), 0);
    EXPECT_EQ(option(52, 0), 0);
    EXPECT_TRUE(device().slot(0).contacts.byName.empty());
    EXPECT_EQ(LorxRemoveItem(LORX_ITEM_CONTACT, 0, 7), LORX_BAD_ARGUMENT);
}

// One call makes the extension entry and its main number; they go in together, so a
// number added later in front of the contact's others keeps its extension before it.
TEST_F(LorcomTest, AnExtensionStaysRightBeforeItsNumber)
{
    Text name("Ann Lee"), h("H"), w("W"), home("555 4444"), work("12345678- ext. 12");
    ASSERT_EQ(LorxAddContactItem(0, 7, name, 7, h, 1, home, 8, 0), 0);
    ASSERT_EQ(LorxAddContactItem(0, 7, name, 7, w, 1, work, 17, 0), 0);
    std::vector<std::string> numbers;
    for (const auto& c : device().slot(0).contacts.items)
        numbers.emplace_back(c.number());
    // Both adds have the same name and ordinal, so the second goes in front of the first. Its two
    // entries move as a pair, extension then number, and the home number ends up last.
    EXPECT_EQ(numbers, (std::vector<std::string>{"      . 12", "     12345678-", "      555 4444"}));
}

TEST_F(LorcomTest, ContactNumbersKeepTheirOrderAndLongOnesOverflow)
{
    Text ann("Ann"), ANN("ANN"), bob("Bob"), h("H"), w("W");
    Text n1("555 1111"), n2("555 2222"), n3("555 3333"), kept("1-800-FLOWERS");
    // Without its blanks this number has 17 digits. The first 14 fill one entry and the last
    // three, 901, go into an overflow entry right behind it. Numbers that fit, like "555 1111",
    // keep their blank.
    Text longNumber("0049 30 1234567 8901");
    // Each contact's numbers last to first, as the program adds them: a number goes
    // before the first of the same name whose ordinal is not smaller.
    ASSERT_EQ(LorxAddContactItem(0, 5, ann, 3, w, 1, n2, 8, 0), 0);
    ASSERT_EQ(LorxAddContactItem(0, 5, ann, 3, h, 1, n1, 8, 0), 0);
    // An overflow entry stays behind the number it continues.
    ASSERT_EQ(LorxAddContactItem(0, 9, bob, 3, w, 1, longNumber, 20, 0), 0);
    ASSERT_EQ(LorxAddContactItem(0, 9, bob, 3, h, 1, n3, 8, 0), 0);
    // Same name without regard to case, lower ordinal: before the first of them.
    ASSERT_EQ(LorxAddContactItem(0, 3, ANN, 3, h, 1, kept, 13, LORX_CONTACT_KEEP_NUMBER), 0);

    std::vector<std::pair<int, std::string>> order;
    for (const auto& c : device().slot(0).contacts.items)
        order.push_back({c.ordinal, std::string(c.number())});
    const std::vector<std::pair<int, std::string>> expected = {
        {3, " 1-800-FLOWERS"}, {5, "      555 1111"}, {5, "      555 2222"},
        {9, "      555 3333"}, {9, "00493012345678"}, {9, "      901"},
    };
    EXPECT_EQ(order, expected);
    const ContactNode& keptNode = device().slot(0).contacts.items.front();
    EXPECT_EQ(keptNode.label[0] & 0x80, 0);
    // Each packed byte holds two characters, the first in the high half. The number begins with a
    // blank and 1, hence 0xA1; byte 3 holds the second dash and the F, and the F packs like a
    // blank, hence 0xBA.
    EXPECT_EQ(keptNode.packed[0], 0xA1);  // blank 1
    EXPECT_EQ(keptNode.packed[1], 0xB8);  // - 8; the letters are kept, and pack as blanks
    EXPECT_EQ(keptNode.packed[3], 0xBA);
}

// The place of every contact entry, whatever order the adds and removes come in: each
// add goes before the first entry of the same name (without regard to case) whose
// ordinal is not smaller, else last; a remove takes every entry of its ordinal. A plain
// list kept by those words is the reference.
TEST_F(LorcomTest, ContactEntriesTakeTheirPlacesInAnyOrderOfAddsAndRemoves)
{
    // Nine spellings but only five names once case is ignored: the two accented ones differ only
    // in the case of their first letter, and the empty text counts as a name too. Few names and 24
    // ordinals make equal names and equal ordinals frequent.
    const char* names[] = {"Ann", "ANN", "ann", "Bob", "bob", "\xC9mile", "\xE9mile", "Carl", ""};
    struct Entry {
        int ordinal;
        std::string name, number;
    };
    std::vector<Entry> expected;
    // Folds byte by byte in code page 1252, so 0xC9 and 0xE9 become the same letter. A plain ASCII
    // lowering would keep them apart, and the reference would then place those entries differently
    // from the list.
    const auto folded = [](const std::string& s) {
        std::string f = s;
        for (char& c : f)
            c = static_cast<char>(px::cp1252::toLower(static_cast<unsigned char>(c)));
        return f;
    };
    // A fixed seed, with the values reduced by a plain remainder, gives the same 600 steps on each
    // run, so the step number in a failure message is enough to find the case again.
    std::mt19937 random(7);
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        const int ordinal = static_cast<int>(random() % 24);
        // Of 20 values, 0 empties the list, 1 to 4 remove an ordinal and the other 15 add. Adds
        // outweigh removes, so the list grows between the clears.
        const int what = static_cast<int>(random() % 20);
        if (what == 0) {
            ASSERT_EQ(LorxRemoveAllItems(LORX_ITEM_CONTACT, 0), 0);
            expected.clear();
        } else if (what <= 4) {
            const auto gone = std::remove_if(expected.begin(), expected.end(),
                                             [&](const Entry& e) { return e.ordinal == ordinal; });
            // Taken before the erase, which makes the iterator invalid. It decides the expected
            // answer: a remove that matches no entry must be refused.
            const bool any = gone != expected.end();
            expected.erase(gone, expected.end());
            ASSERT_EQ(LorxRemoveItem(LORX_ITEM_CONTACT, 0, static_cast<uint16_t>(ordinal)), any ? 0 : LORX_BAD_ARGUMENT);
        } else {
            const std::string name = names[random() % std::size(names)];
            // The step number serves as the phone number, so each entry can be told from the
            // others even with equal name and ordinal. It has at most three digits, so it always
            // gets the full six blanks in front.
            const std::string number = std::to_string(step);
            Text n(name.c_str()), label("H"), digits(number.c_str());
            ASSERT_EQ(LorxAddContactItem(0, ordinal, n, static_cast<int>(name.size()), label, 1, digits,
                                         static_cast<int>(number.size()), 0),
                      0);
            // When no entry qualifies this is the end of the list, and the insert puts the new one
            // last. An equal ordinal counts as not smaller, so the newest of several equal entries
            // goes first.
            auto later = std::find_if(expected.begin(), expected.end(), [&](const Entry& e) {
                return folded(e.name) == folded(name) && e.ordinal >= ordinal;
            });
            expected.insert(later, {ordinal, name, "      " + number});
        }
        std::vector<std::string> got, want;
        // The name is compared in both its forms, as given and in watch codes, so an entry that
        // took the spelling or the codes of another with the same folded name would show up.
        for (const ContactNode& c : device().slot(0).contacts.items)
            got.push_back(std::to_string(c.ordinal) + "/" + std::string(c.givenName()) + "/" + std::string(c.number()) +
                          "/" + std::string(c.name()));
        for (const Entry& e : expected)
            want.push_back(std::to_string(e.ordinal) + "/" + e.name + "/" + e.number + "/" +
                           EncodeWatchText(e.name, 100, EncodeMode::Plain));
        ASSERT_EQ(got, want);
        ASSERT_EQ(option(52, 0), static_cast<int>(expected.size()));
    }
    // Emptied by removes, the list keeps no name behind.
    for (int ordinal = 0; ordinal < 24; ++ordinal)
        LorxRemoveItem(LORX_ITEM_CONTACT, 0, static_cast<uint16_t>(ordinal));
    EXPECT_EQ(option(52, 0), 0);
    EXPECT_TRUE(device().slot(0).contacts.byName.empty());
}

// The index of a list's names through a phone book's worth of names, and removes that
// take groups out of the middle of the table's runs: every name still there is found
// at its group, and none that went.
TEST(ContactGroups, FindsEveryNameLeftAfterRemoves)
{
    std::vector<std::string> keys;
    // The numbers are all different: 100003 is prime and i stays below it, so no two products
    // leave the same remainder. For i = 13 the product 102947 gives "name 2944". The largest
    // product, about 39.6 million, still fits an int.
    for (int i = 0; i < 5000; ++i)
        keys.push_back("name " + std::to_string(i * 7919 % 100003));
    ContactGroups groups;
    // Each group is labelled with the index of its key, so that the final pass can tell whether a
    // name leads to its own group and not merely to some group.
    for (std::size_t i = 0; i < keys.size(); ++i)
        groups[groups.findOrAdd(keys[i])].first = static_cast<ContactEntries::Index>(i);
    std::mt19937 random(11);
    std::vector<bool> gone(keys.size(), false);
    // A key drawn a second time is skipped, so at most 3000 names go and at least 2000 stay to be
    // looked up.
    for (int round = 0; round < 3000; ++round) {
        const std::size_t i = random() % keys.size();
        if (gone[i])
            continue;
        // The place is looked up afresh for each erase and not kept from an earlier one, since an
        // erase may change where the remaining names lie.
        const ContactGroups::Place place = groups.find(keys[i]);
        ASSERT_NE(place, ContactGroups::kNoPlace);
        groups.erase(place);
        gone[i] = true;
    }
    std::size_t left = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const ContactGroups::Place place = groups.find(keys[i]);
        if (gone[i]) {
            EXPECT_EQ(place, ContactGroups::kNoPlace) << keys[i];
        } else {
            ++left;
            // This has to stop the test, because the next line uses the place as an index.
            ASSERT_NE(place, ContactGroups::kNoPlace) << keys[i];
            EXPECT_EQ(groups[place].first, i) << keys[i];
            EXPECT_EQ(groups.findOrAdd(keys[i]), place);
        }
    }
    // The findOrAdd calls above were made only for names still present and must add nothing. Had
    // one of them made a second group, the size would now be larger than the number of names left.
    EXPECT_EQ(groups.size(), left);
}

TEST_F(LorcomTest, SoundsFillTheirThirtySixBytes)
{
    const BYTE ten[] = {0x47, 0x8F, 0x47, 0x8F, 0x47, 0x8F, 0x47, 0x8F, 0x47, 0xFF};
    // Neither tune contains the 0xFF that ends a tune. One fills all 36 bytes and the other is
    // four too long, which is refused and not cut.
    std::vector<BYTE> full(36, 0x47), tooLong(40, 0x47);
    EXPECT_EQ(LorxAddSoundItem(0, 0, 40, tooLong.data()), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxAddSoundItem(0, 9, 2, ten), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxAddSoundItem(0, -1, 2, ten), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxAddSoundItem(0, 0, -1, ten), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxAddSoundItem(0, 0, 3, nullptr), LORX_BAD_ARGUMENT);
    // The sound table comes into being with the first accepted tune; the five refused adds must
    // not have created it.
    EXPECT_FALSE(device().sounds().has_value());

    ASSERT_EQ(LorxAddSoundItem(0, 1, 36, full.data()), 0);
    ASSERT_EQ(LorxAddSoundItem(0, 2, 10, ten), 0);
    ASSERT_EQ(LorxAddSoundItem(0, 3, 4, ten), 0);
    // A reference into the device's own table, good only as long as that table exists. The checks
    // after the later add and the remove ask the device again.
    const auto& table = *device().sounds();
    EXPECT_EQ(table.lengths[1], 36);
    EXPECT_EQ(table.tunes[1][34], 0x47);
    // With no room for an end mark behind 36 bytes, the last one is overwritten by it, while byte
    // 34 keeps its note. The stored length stays 36.
    EXPECT_EQ(table.tunes[1][35], 0xFF);
    // This tune brings its own 0xFF as the tenth byte, so nothing is added to its length. The next
    // one is the same data cut to four bytes, which is why an end mark is counted on top.
    EXPECT_EQ(table.lengths[2], 10);
    EXPECT_EQ(table.lengths[3], 5);  // four bytes and the empty place after them
    EXPECT_EQ(table.lengths[0], 1);  // untouched sounds
    EXPECT_EQ(table.tunes[0][0], 0xFF);

    // A shorter tune replaces a longer one whole.
    ASSERT_EQ(LorxAddSoundItem(0, 1, 2, ten), 0);
    EXPECT_EQ(device().sounds()->lengths[1], 3);
    // Two bytes are copied and the end mark follows at index 2, so nothing of the 36-byte tune
    // before it is left to play on.
    EXPECT_EQ(device().sounds()->tunes[1][2], 0xFF);
    EXPECT_EQ(LorxRemoveAllItems(LORX_ITEM_SOUND, 99), 0);
    EXPECT_FALSE(device().sounds().has_value());
}

TEST_F(LorcomTest, OptionRecordIsReplacedAndItsTextNeverWritten)
{
    // A writable array and not a literal, so that the check after the call can show the caller's
    // characters were left alone.
    char password[] = "ab";
    ASSERT_EQ(LorxAddOptionItem(0, 1, 1, 30, 22, 0, 6, 10, 1, 0, 8, 20, 1, 'W', password, 2, 0), 0);
    EXPECT_STREQ(password, "ab");
    const OptionNode& o = *device().options();
    // Letters are numbered from 0x0B without regard to case, so a and b give 0x0B and 0x0C, and
    // the z further down gives 0x0B + 25 = 0x24.
    EXPECT_EQ(o.password[0], 0x0B);
    EXPECT_EQ(o.password[1], 0x0C);
    EXPECT_EQ(o.nightBcd[0], 0x30);
    EXPECT_EQ(o.nightBcd[1], 0x22);
    EXPECT_EQ(o.nightBcd[3], 0x06);
    EXPECT_EQ(o.chimeOffBcd, 0x20);
    EXPECT_EQ(o.values.charset, 'W');
    // The record keeps the two codes and drops the caller's pointer, so the password buffer need
    // not outlive the call.
    EXPECT_EQ(o.values.password, nullptr);

    char one[] = "z";
    ASSERT_EQ(LorxAddOptionItem(0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 'E', one, 1, 0), 0);
    EXPECT_EQ(device().options()->password[0], 0x24);
    // A password of one character is filled up with a blank, 0x0A, and the b of the earlier record
    // does not remain in the second place.
    EXPECT_EQ(device().options()->password[1], 0x0A);
    EXPECT_EQ(device().options()->values.charset, 'E');
}

}}  // namespace

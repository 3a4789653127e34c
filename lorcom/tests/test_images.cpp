// Database images: every layout byte for byte against images worked out by hand.
#include "image_helpers.h"

#include "Images.h"

#include <platform/paths.h>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

class ImageTest : public LorcomTest {
protected:
    Bytes build(int type, int slot = 3)
    {
        Bytes out;
        EXPECT_EQ(buildListImage(device(), type, slot, out), LORX_OK);
        return out;
    }

    void timer(int type, int ordinal, const char* label, int h, int m, int s, uint32_t setting1,
               int setting3)
    {
        Text t(label);
        LORX_TIMER_ITEM r{};
        r.ordinal = static_cast<int16_t>(ordinal);
        r.label = t;
        r.hours = static_cast<BYTE>(h);
        r.minutes = static_cast<BYTE>(m);
        r.seconds = static_cast<BYTE>(s);
        r.setting1 = setting1;
        r.setting3 = static_cast<BYTE>(setting3);
        ASSERT_EQ(LorxAddItem(type, 3, &r), LORX_OK);
    }

    void alarm(int ordinal, const char* text, int code1, int code2, int h, int m)
    {
        Text t(text);
        ASSERT_EQ(LorxAddAlarmItem(3, ordinal, t, 0, code1, code2, h, m, 0, 0), LORX_OK);
    }

    void appointment(int ordinal, const char* text, double date, int kind, int code2, int code3)
    {
        Text t(text);
        ASSERT_EQ(LorxAddDatebookItem(3, ordinal, t, 0, date, kind, code2, code3, 0, 0), LORX_OK);
    }

    void note(int ordinal, const char* text, int order)
    {
        Text t(text);
        ASSERT_EQ(LorxAddNoteItem(3, ordinal, t, 0, order), LORX_OK);
    }

    void chrono(int item, int workout, int kind, int laps, double start, int lap, int h, int m,
                int s, int hs)
    {
        ASSERT_EQ(LorxAddChronoItem(3, item, workout, kind, laps, start, lap, h, m, s, hs),
                  LORX_OK);
    }
};

// ------------------------------------------------------------------ chronograph

TEST_F(ImageTest, ChronographWithoutRecordsIs22BytesAllocatedAs64)
{
    ASSERT_EQ(LorxSetOption(LORX_OPT_CHRONO_VALUE, 0x1234, 3), LORX_OK);
    // Option 62 left at 0: no counter, no image; the builder itself still makes one.
    EXPECT_TRUE(build(LORX_ITEM_CHRONO).empty());
    Bytes out;
    ASSERT_EQ(buildChronoImage(device().slot(3), out), LORX_OK);
    EXPECT_EQ(hex(out), hex(image({
                            {0x40, 0x00},        // allocated 64
                            {0x16, 0x00},        // used 22 = 17 + 5 x (0 + 1)
                            {0x0C},              // format 12
                            {0x01, 0x00},        // c + 1 places
                            {0x05},              // record size
                            {0x34},              // option 72, low byte
                            {0x00, 0x01, 0x01, 0x01},  // empty list: 0, 1, c + 1, c + 1
                            {0x00, 0x00, 0x00, 0x00},  // no records, no last header
                        }, 64)));
}

TEST_F(ImageTest, ChronographWritesHeadersLapsAndTheFastestLap)
{
    ASSERT_EQ(LorxSetOption(LORX_OPT_CHRONO_RECORDS, 6, 3), LORX_OK);
    ASSERT_EQ(LorxSetOption(LORX_OPT_CHRONO_VALUE, 7, 3), LORX_OK);
    chrono(0, 0, 1, 2, oleDate(2024, 3, 9), 0, 0, 0, 0, 0);   // a Saturday
    chrono(1, 0, 2, 0, 0, 1, 0, 1, 30, 50);                    // split 1:30.50
    chrono(2, 0, 2, 0, 0, 2, 0, 2, 50, 25);                    // split 1:19.75, the fastest
    chrono(3, 1, 1, 1, oleDate(2024, 12, 25), 0, 0, 0, 0, 0);  // a Wednesday
    chrono(4, 1, 2, 0, 0, 1, 1, 0, 0, 0);
    EXPECT_EQ(hex(build(LORX_ITEM_CHRONO)),
              hex(image({
                  {0x40, 0x00},           // allocated 64
                  {0x34, 0x00},           // used 52 = 17 + 5 x 7
                  {0x0C, 0x07, 0x00, 0x05, 0x07},  // format, 7 places, record size, option 72
                  {0x00},                 // 5 records queued, fewer than c = 6
                  {0x01},
                  {0x02},                 // free places: 6 - 3 laps - 2 workouts + 1
                  {0x07},                 // c + 1
                  {0x05},                 // workouts + laps
                  {0x03},                 // index of the last header (laps precede it)
                  {0x05, 0x00},
                  {0x09, 0x63, 0x24, 0x02, 0x02},  // day 09, (7-1)x16 + 3, year 24, fastest 2, 2 laps
                  {0x50, 0x30, 0x01, 0x00, 0x01},  // hundredths, seconds, minutes, hours, lap 1
                  {0x25, 0x50, 0x02, 0x00, 0x02},
                  {0x25, 0x3C, 0x24, 0x01, 0x01},  // day 25, (4-1)x16 + 12, year 24, fastest 1, 1 lap
                  {0x00, 0x00, 0x00, 0x01, 0x01},  // 1:00:00.00, lap 1
              }, 64)));
}

// ----------------------------------------------------------------------- timers

TEST_F(ImageTest, CountdownTimersCarryTheirFlagBits)
{
    timer(LORX_ITEM_TIMER, 0, "Tea", 0, 0, 10, 2, 1);   // third setting dropped: no hours or minutes
    timer(LORX_ITEM_TIMER, 1, "Eggs", 0, 1, 0, 1, 1);
    timer(LORX_ITEM_TIMER, 2, "Run", 0, 0, 20, 0, 0);
    timer(LORX_ITEM_TIMER, 3, "Zero", 0, 0, 0, 0, 0);
    EXPECT_EQ(hex(build(LORX_ITEM_TIMER)),
              hex(image({
                  {0x40, 0x00, 0x3C, 0x00},  // allocated 64, used 60 = 8 + 4 x 13
                  {0x03, 0x04, 0x00, 0x0D},  // format 3, 4 timers, record size 13
                  // 0:00:10: action 2 | 0x20 | 0x10 (seconds 0x10 <= 0x14), no 0x08
                  {0x32, 0x10, 0x00, 0x00, 0x1E, 0x8F, 0x8B, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A},
                  // 0:01:00: action 1 | 0x04 (third setting 1), none of the short-timer bits
                  {0x05, 0x00, 0x01, 0x00, 0x0F, 0x91, 0x91, 0x9D, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A},
                  // 0:00:20: 0x20 only
                  {0x20, 0x20, 0x00, 0x00, 0x1C, 0x9F, 0x98, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A},
                  // 0:00:00: 0x20 | 0x10 | 0x08
                  {0x38, 0x00, 0x00, 0x00, 0x24, 0x8F, 0x9C, 0x99, 0x0A, 0x0A, 0x0A, 0x0A, 0x0A},
              }, 64)));
}

TEST_F(ImageTest, IntervalTimersStartFromZeroAfterTheSetByte)
{
    timer(LORX_ITEM_INTTIMER, 0, "Warm up", 0, 5, 0, 2, 1);
    timer(LORX_ITEM_INTTIMER, 1, "Sprint", 0, 0, 30, 2, 0);
    EXPECT_EQ(hex(build(LORX_ITEM_INTTIMER)),
              hex(image({
                  {0x40, 0x00, 0x23, 0x00},  // allocated 64, used 35 = 9 + 2 x 13
                  {0x04, 0x02, 0x00, 0x0D},  // format 4, 2 timers, record size 13
                  {0x02},                    // first setting of the first timer
                  {0x04, 0x00, 0x05, 0x00, 0x21, 0x8B, 0x9C, 0x97, 0x0A, 0x9F, 0x9A, 0x0A, 0x0A},
                  {0x20, 0x30, 0x00, 0x00, 0x1D, 0x9A, 0x9C, 0x93, 0x98, 0x9E, 0x0A, 0x0A, 0x0A},
              }, 64)));
}

// ----------------------------------------------------- alarms, appointments, notes

TEST_F(ImageTest, AlarmsFormAChainOfUsedAndAChainOfUnusedEntries)
{
    alarm(1, "Wake", 3, 1, 6, 30);
    alarm(3, "", 0, 0, 0, 0);
    alarm(2, "Gym", 1, 0, 18, 5);  // goes before the unused alarm
    EXPECT_EQ(hex(build(LORX_ITEM_ALARM)),
              hex(image({
                  {0x80, 0x00, 0x46, 0x00},  // allocated 128, used 70
                  {0x0A, 0x03, 0x00, 0x01, 0x00},  // format 10, 3 entries, 1 unused
                  {0x0F, 0x00, 0x23, 0x00, 0x36, 0x00},  // first used 15, last used 35, first unused 54
                  // @15: next 35, previous 0, length 4, flags 3 (code 3), code 1, 0, 06:30, ordinal 1
                  {0x23, 0x00, 0x00, 0x00, 0x04, 0x03, 0x01, 0x00, 0x30, 0x06, 0, 0, 0, 0, 0x01, 0x00},
                  {0x21, 0x8B, 0x95, 0x8F},  // "Wake"
                  // @35: next 0 (end of the used chain), previous 15, length 3, flags 1, 18:05
                  {0x00, 0x00, 0x0F, 0x00, 0x03, 0x01, 0x00, 0x00, 0x05, 0x18, 0, 0, 0, 0, 0x02, 0x00},
                  {0x11, 0xA3, 0x97},        // "Gym"
                  // @54: the unused chain, alone: next 0, previous 0, no text
                  {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0x03, 0x00},
              }, 128)));
}

TEST_F(ImageTest, AppointmentsCarryKindCodesAndBcdDate)
{
    appointment(10, "Dentist", oleDate(2024, 3, 5, 14, 30), 1, 2, 5);
    appointment(11, "Call", oleDate(2024, 1, 15, 9, 0), 3, 0, 1);  // earlier: goes first
    appointment(12, "", 0.0, 0, 0, 0);                              // a blank entry
    EXPECT_EQ(hex(build(LORX_ITEM_DATEBOOK)),
              hex(image({
                  {0x80, 0x00, 0x4A, 0x00},  // allocated 128, used 74
                  {0x0A, 0x03, 0x00, 0x01, 0x00},
                  {0x0F, 0x00, 0x23, 0x00, 0x3A, 0x00},  // 15, 35, 58
                  // @15: kind 3 -> flags 0x01 | 0x02 | 0x10; codes 0, 1; 09:00 15.01.2024; ordinal 11
                  {0x23, 0x00, 0x00, 0x00, 0x04, 0x13, 0x00, 0x01},
                  {0x00, 0x09, 0x15, 0x01, 0x24, 0x20, 0x0B, 0x00},
                  {0x0D, 0x8B, 0x96, 0x96},  // "Call"
                  // @35: kind 1 -> flags 0x11; codes 2, 5; 14:30 05.03.2024; ordinal 10
                  {0x00, 0x00, 0x0F, 0x00, 0x07, 0x11, 0x02, 0x05},
                  {0x30, 0x14, 0x05, 0x03, 0x24, 0x20, 0x0A, 0x00},
                  {0x0E, 0x8F, 0x98, 0x9E, 0x93, 0x9D, 0x9E},  // "Dentist"
                  // @58: kind 0 -> flags 0x10 only; date 0 is 30.12.1899 00:00
                  {0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00},
                  {0x00, 0x00, 0x30, 0x12, 0x99, 0x18, 0x0C, 0x00},
              }, 128)));
}

TEST_F(ImageTest, NotesAndAnEmptyList)
{
    Bytes empty;
    ASSERT_EQ(buildNoteImage(device().slot(3).notes, empty), LORX_OK);
    // Nine header bytes without the chain offsets.
    EXPECT_EQ(hex(empty), hex(image({{0x40, 0x00, 0x09, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00}}, 64)));

    note(7, "", 0);
    note(5, "Buy milk", 1);
    note(6, "Hi!", 1);
    EXPECT_EQ(hex(build(LORX_ITEM_NOTE)),
              hex(image({
                  {0x40, 0x00, 0x32, 0x00},  // allocated 64, used 50
                  {0x0A, 0x03, 0x00, 0x01, 0x00},
                  {0x0F, 0x00, 0x1F, 0x00, 0x2A, 0x00},  // 15, 31, 42
                  {0x1F, 0x00, 0x00, 0x00, 0x08, 0x01, 0x05, 0x00},  // next 31, length 8, in use, ordinal 5
                  {0x0C, 0x9F, 0xA3, 0x0A, 0x97, 0x93, 0x96, 0x95},  // "Buy milk"
                  {0x00, 0x00, 0x0F, 0x00, 0x03, 0x01, 0x06, 0x00},
                  {0x12, 0x93, 0x25},                                // "Hi!"
                  {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x00},  // unused, ordinal 7
              }, 64)));
}

// -------------------------------------------------------------------- occasions

TEST_F(ImageTest, OccasionsRecurringFirstWithOffsetTable)
{
    Text trip("Trip"), ann("Ann"), xmas("Xmas");
    ASSERT_EQ(LorxAddOccasionItem(3, 3, trip, 0, oleDate(2025, 8, 1), 0, 4, 0, 0), LORX_OK);
    ASSERT_EQ(LorxAddOccasionItem(3, 1, ann, 0, oleDate(1980, 6, 12), 1, 1, 0, 0), LORX_OK);
    ASSERT_EQ(LorxAddOccasionItem(3, 2, xmas, 0, oleDate(2000, 12, 25), 0, 3, 1, 0), LORX_OK);
    EXPECT_EQ(hex(build(LORX_ITEM_OCCASION)),
              hex(image({
                  {0x40, 0x00, 0x32, 0x00},  // allocated 64, used 50
                  {0x0A},
                  {0x03, 0x00, 0x01, 0x00, 0x02, 0x00},  // 3 occasions: 1 once, 2 recurring
                  {0x02, 0x00, 0x01, 0x00},              // n - 1, r - 1
                  {0x06, 0x00, 0x0F, 0x00, 0x19, 0x00},  // entries at 21, 30, 40, minus 15
                  // birthday (type 1) recurring: 0x01 | 0x10 | 0x20; 12.06.1980; "Ann"
                  {0x31, 0x12, 0x06, 0x80, 0x19, 0x03, 0x0B, 0x98, 0x98},
                  // type 3 ignoring the year: recurring, year bytes 00 21; "Xmas"
                  {0x13, 0x25, 0x12, 0x00, 0x21, 0x04, 0x22, 0x97, 0x8B, 0x9D},
                  // type 4 once: 01.08.2025; "Trip"
                  {0x04, 0x01, 0x08, 0x25, 0x20, 0x04, 0x1E, 0x9C, 0x93, 0x9A},
              }, 64)));
}

// --------------------------------------------------------------------- contacts

TEST_F(ImageTest, ContactsWriteTheNameOncePerRunAndAnOverflowLine)
{
    Text bob("Bob"), al("Al");
    Text ho("HO"), mo("MO"), wk("WK"), em("EM");
    Text n1("5551234"), n2("0123456789012345678"), n3("12345"), n4("911");
    // A contact's numbers are added last to first, as the program sends them.
    ASSERT_EQ(LorxAddContactItem(3, 1, bob, 0, wk, 0, n3, 0, LORX_CONTACT_KEEP_NUMBER), LORX_OK);
    // 19 digits: the display takes 14, the other 5 follow on an entry of their own.
    ASSERT_EQ(LorxAddContactItem(3, 1, bob, 0, mo, 0, n2, 0, LORX_CONTACT_MARK_FIRST), LORX_OK);
    ASSERT_EQ(LorxAddContactItem(3, 1, bob, 0, ho, 0, n1, 0, 0), LORX_OK);
    ASSERT_EQ(LorxAddContactItem(3, 2, al, 0, em, 0, n4, 0, 0), LORX_OK);
    EXPECT_EQ(hex(build(LORX_ITEM_CONTACT)),
              hex(image({
                  {0x80, 0x00, 0x4D, 0x00},  // allocated 128, used 77
                  {0x02, 0x05, 0x00},        // format 2, 5 numbers
                  {0x0A, 0x00, 0x18, 0x00, 0x23, 0x00, 0x2E, 0x00, 0x39, 0x00},  // 17, 31, 42, 53, 64 minus 7
                  // head of the run: label HO, six blanks then 5551234, repeat 0, "Bob"
                  {0x12, 0x19, 0xAA, 0xAA, 0xAA, 0x55, 0x51, 0x23, 0x4A, 0x00, 0x03, 0x0C, 0x99, 0x8C},
                  // MO with the mark bit on its first byte, 14 digits, repeat 1, no name
                  {0x97, 0x19, 0x01, 0x23, 0x45, 0x67, 0x89, 0x01, 0x23, 0x01, 0x00},
                  // the overflow line: the last 5 digits behind six blanks, repeat 2
                  {0x17, 0x19, 0xAA, 0xAA, 0xAA, 0x45, 0x67, 0x8A, 0xAA, 0x02, 0x00},
                  // WK kept as given, repeat 3
                  {0x21, 0x15, 0xAA, 0xAA, 0xAA, 0x12, 0x34, 0x5A, 0xAA, 0x03, 0x00},
                  // a new name starts a new run: EM 911, "Al"
                  {0x0F, 0x17, 0xAA, 0xAA, 0xAA, 0x91, 0x1A, 0xAA, 0xAA, 0x00, 0x02, 0x0B, 0x96},
              }, 128)));
}

// The program adds a contact's numbers from the last to the first, each with the
// contact's ordinal; the watch must show them first to last, with an extension right
// before the number it belongs to.
TEST_F(ImageTest, ContactNumbersComeOutFirstToLastWithTheirExtension)
{
    Text ann("Ann"), bob("Bob"), ho("HO"), wo("WO");
    Text home("555 1111"), work("555 2222"), withExtension("555 3333 x 12");
    ASSERT_EQ(LorxAddContactItem(3, 0, ann, 0, wo, 0, work, 0, 0), LORX_OK);
    ASSERT_EQ(LorxAddContactItem(3, 0, ann, 0, ho, 0, home, 0, 0), LORX_OK);
    ASSERT_EQ(LorxAddContactItem(3, 2, bob, 0, wo, 0, withExtension, 0, 0), LORX_OK);
    EXPECT_EQ(hex(build(LORX_ITEM_CONTACT)),
              hex(image({
                  {0x80, 0x00, 0x41, 0x00},  // allocated 128, used 65
                  {0x02, 0x04, 0x00},        // format 2, 4 numbers
                  {0x08, 0x00, 0x16, 0x00, 0x21, 0x00, 0x2F, 0x00},  // at 15, 29, 40, 54 minus 7
                  // Home first: HO, six blanks then 555 1111, repeat 0, "Ann"
                  {0x12, 0x19, 0xAA, 0xAA, 0xAA, 0x55, 0x5A, 0x11, 0x11, 0x00, 0x03, 0x0B, 0x98, 0x98},
                  // then Work: WO 555 2222, repeat 1
                  {0x21, 0x19, 0xAA, 0xAA, 0xAA, 0x55, 0x5A, 0x22, 0x22, 0x01, 0x00},
                  // the extension heads Bob's run: its label codes 101 and 10, "12" kept
                  // as given behind six blanks, "Bob"
                  {0x65, 0x0A, 0xAA, 0xAA, 0xAA, 0x12, 0xAA, 0xAA, 0xAA, 0x00, 0x03, 0x0C, 0x99, 0x8C},
                  // its main number: WO with the mark bit of a split-off extension on
                  // the label's second byte, 555 3333, repeat 1
                  {0x21, 0x99, 0xAA, 0xAA, 0xAA, 0x55, 0x5A, 0x33, 0x33, 0x01, 0x00},
              }, 128)));
}

TEST_F(ImageTest, ARunOfOneNameEndsAfter255Repeats)
{
    Text name("Ann"), label("HO"), number("1");
    for (int i = 0; i < 257; ++i)
        ASSERT_EQ(LorxAddContactItem(3, 1, name, 0, label, 0, number, 0, 0), LORX_OK);
    const Bytes out = build(LORX_ITEM_CONTACT);
    const auto entry = [&](int i) {
        const std::size_t at = 7 + static_cast<std::size_t>(out[7 + 2 * i] | (out[8 + 2 * i] << 8));
        return &out[at];
    };
    EXPECT_EQ(entry(0)[9], 0);    // head: repeat 0, name length 3
    EXPECT_EQ(entry(0)[10], 3);
    EXPECT_EQ(entry(255)[9], 255);
    EXPECT_EQ(entry(256)[9], 0);  // the 257th starts a new run with its name
    EXPECT_EQ(entry(256)[10], 3);
}

// -------------------------------------------------------------------- schedules

TEST_F(ImageTest, SchedulesOfADateAndTimeSet)
{
    Text gym("Gym"), exam("Exam"), shortName("Work"), run("Run"), swim("Swim"), maths("Maths");
    ASSERT_EQ(LorxAddScheduleItem(3, 2, exam, 0, shortName, 0, 3, 0, maths, 0,
                                  oleDate(2024, 6, 3, 9, 30), 0), LORX_OK);
    ASSERT_EQ(LorxAddScheduleItem(3, 1, gym, 0, shortName, 0, 3, 0, swim, 0,
                                  oleDate(2024, 5, 8, 18, 0), 0), LORX_OK);
    ASSERT_EQ(LorxAddScheduleItem(3, 1, gym, 0, shortName, 0, 3, 0, run, 0,
                                  oleDate(2024, 5, 6, 7, 15), 0), LORX_OK);
    EXPECT_EQ(hex(build(LORX_ITEM_SCHEDULE)),
              hex(image({
                  {0x80, 0x00, 0x5D, 0x00},  // allocated 128, used 93
                  {0x16, 0x02, 0x00, 0x03},  // format 22, 2 schedules, set type 3
                  {0x02, 0xF9, 0x02, 0xFA},
                  {0x04, 0x21, 0x99, 0x9C, 0x95, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // "Work" in 14 places
                  {0x04, 0x00, 0x28, 0x00},  // records at 31 and 67, minus 27
                  // @31: length 36 twice, name length + 3, 2 entries, "Gym", entry table
                  {0x24, 0x00, 0x24, 0x00, 0x06, 0x02, 0x00, 0x03, 0x11, 0xA3, 0x97},
                  {0x04, 0x00, 0x0E, 0x00},
                  // 07:15 06.05.24, Monday (1), "Run"
                  {0x15, 0x07, 0x06, 0x05, 0x24, 0x01, 0x03, 0x1C, 0x9F, 0x98},
                  // 18:00 08.05.24, Wednesday (3), "Swim"
                  {0x00, 0x18, 0x08, 0x05, 0x24, 0x03, 0x04, 0x1D, 0xA1, 0x93, 0x97},
                  // @67: length 26 twice, 1 entry, "Exam"
                  {0x1A, 0x00, 0x1A, 0x00, 0x07, 0x01, 0x00, 0x04, 0x0F, 0xA2, 0x8B, 0x97},
                  {0x02, 0x00},
                  // 09:30 03.06.24, Monday, "Maths"
                  {0x30, 0x09, 0x03, 0x06, 0x24, 0x01, 0x05, 0x17, 0x8B, 0x9E, 0x92, 0x9D},
              }, 128)));
}

TEST_F(ImageTest, SchedulesOfADayAndTimeSetCarryTheGivenDay)
{
    Text name("Class"), shortName("Week"), art("Art"), pe("PE");
    ASSERT_EQ(LorxAddScheduleItem(3, 1, name, 0, shortName, 0, 2, 1, pe, 0,
                                  oleDate(1899, 12, 30, 8, 0), 9), LORX_OK);  // day cut to 7
    ASSERT_EQ(LorxAddScheduleItem(3, 1, name, 0, shortName, 0, 2, 0, art, 0,
                                  oleDate(1899, 12, 30, 10, 45), 2), LORX_OK);
    EXPECT_EQ(hex(build(LORX_ITEM_SCHEDULE)),
              hex(image({
                  {0x80, 0x00, 0x41, 0x00},  // allocated 128, used 65
                  {0x16, 0x01, 0x00, 0x02, 0x02, 0xF9, 0x02, 0xFA},
                  {0x04, 0x21, 0x8F, 0x8F, 0x95, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // "Week"
                  {0x02, 0x00},              // record at 29
                  {0x24, 0x00, 0x24, 0x00, 0x08, 0x02, 0x00, 0x05, 0x0D, 0x96, 0x8B, 0x9D, 0x9D},
                  {0x04, 0x00, 0x0E, 0x00},
                  // 10:45, no date, day 2, "Art"
                  {0x45, 0x10, 0x00, 0x00, 0x00, 0x02, 0x03, 0x0B, 0x9C, 0x9E},
                  // 08:00, no date, day 7, "PE"
                  {0x00, 0x08, 0x00, 0x00, 0x00, 0x07, 0x02, 0x1A, 0x0F},
              }, 128)));
}

// ----------------------------------------------------------------------- sounds

TEST_F(ImageTest, SoundsTakeTheLongestSoundsLengthEach)
{
    const BYTE first[] = {0x10, 0x20, 0xFF};
    const BYTE fifth[] = {1, 2, 3, 4, 5};  // no end mark: one is added, length 6
    ASSERT_EQ(LorxAddSoundItem(0, 0, 3, first), LORX_OK);
    ASSERT_EQ(LorxAddSoundItem(0, 4, 5, fifth), LORX_OK);
    Bytes out;
    ASSERT_EQ(buildSoundsImage(*device().sounds(), out), LORX_OK);
    const std::initializer_list<int> silent = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(hex(out), hex(image({
                            {0x40, 0x00, 0x3E, 0x00},  // allocated 64, used 62 = 8 + 9 x 6
                            {0x03, 0x09, 0x00, 0x06},  // format 3, 9 sounds, 0, L = 6
                            {0x10, 0x20, 0xFF, 0xFF, 0xFF, 0xFF},
                            silent, silent, silent,
                            {0x01, 0x02, 0x03, 0x04, 0x05, 0xFF},
                            silent, silent, silent, silent,
                        }, 64)));
}

// ---------------------------------------------------------- limits, files, names

TEST_F(ImageTest, AnImageMayFillTheBufferButNotPassIt)
{
    // 15 + 290 x (8 + 100) + (8 + 81) = 31424 bytes exactly.
    const std::string hundred(100, 'x');
    for (int i = 0; i < 290; ++i)
        note(i, hundred.c_str(), 1);
    note(290, std::string(81, 'y').c_str(), 1);
    Bytes out;
    ASSERT_EQ(buildListImage(device(), LORX_ITEM_NOTE, 3, out), LORX_OK);
    EXPECT_EQ(out.size(), 31424u);
    EXPECT_EQ(imageAllocated(out), 31424);
    EXPECT_EQ(imageUsed(out), 31424);

    // One character more: -2, nothing handed out and no file written.
    ASSERT_EQ(LorxRemoveItem(LORX_ITEM_NOTE, 3, 290), LORX_OK);
    note(290, std::string(82, 'y').c_str(), 1);
    EXPECT_EQ(buildListImage(device(), LORX_ITEM_NOTE, 3, out), kImageTooLarge);
    EXPECT_TRUE(out.empty());

    ASSERT_EQ(LorxAddApp(LORX_ITEM_NOTE, 3, 0, "Notes"), LORX_OK);
    const std::string folder = library().dataFolder;
    EXPECT_EQ(buildEntryImage(device(), device().apps()[0], folder, out), kImageTooLarge);
    EXPECT_FALSE(px::paths::exists(px::paths::join(folder, "note3.bin")));
}

TEST_F(ImageTest, EntryImagesAreWrittenUnderTheirSlotNames)
{
    alarm(1, "Wake", 3, 1, 6, 30);
    const BYTE code[] = {0x06, 0x00, 0xC0, 0xDE, 0xC0, 0xDE, 0xEE};  // states 6 of 7 bytes
    const BYTE db[] = {0x04, 0x00, 0xDB, 0xDB};
    ASSERT_EQ(LorxAddApp(LORX_ITEM_ALARM, 3, 0, "Alarms"), LORX_OK);
    ASSERT_EQ(LorxAddAppExt(LORX_APP_BANDLET, 5, 0, "Zones", nullptr, 0, code, 7, db, 4), LORX_OK);
    ASSERT_EQ(LorxAddApp(LORX_ITEM_NOTE, 4, 0, "Notes"), LORX_OK);  // no notes: no image

    const std::string folder = library().dataFolder;
    const auto file = [&](const char* name) {
        return px::paths::readFile(px::paths::join(folder, name));
    };
    Bytes out;
    ASSERT_EQ(buildEntryImage(device(), device().apps()[0], folder, out), LORX_OK);
    EXPECT_EQ(out.size(), 64u);
    const auto alarmFile = file("alarm3.bin");
    ASSERT_TRUE(alarmFile);
    EXPECT_EQ(Bytes(alarmFile->begin(), alarmFile->end()), out);

    ASSERT_EQ(buildEntryImage(device(), device().apps()[1], folder, out), LORX_OK);
    EXPECT_EQ(out, Bytes(db, db + 4));
    EXPECT_EQ(*file("bandletdb5.bin"), std::string("\x04\x00\xDB\xDB", 4));
    EXPECT_EQ(*file("bandletcode5.bin"), std::string(reinterpret_cast<const char*>(code), 7));

    ASSERT_EQ(buildEntryImage(device(), device().apps()[2], folder, out), LORX_OK);
    EXPECT_TRUE(out.empty());
    EXPECT_FALSE(file("note4.bin"));

    // Without a folder nothing is written; with a folder that is gone, 7.
    ASSERT_EQ(buildEntryImage(device(), device().apps()[0], "", out), LORX_OK);
    EXPECT_EQ(buildEntryImage(device(), device().apps()[0], folder + "/gone", out),
              LORX_WRITE_FAILED);
    EXPECT_EQ(out.size(), 64u);
}

TEST_F(ImageTest, BaseNamesCarryTheSlot)
{
    const std::pair<int, const char*> cases[] = {
        {LORX_ITEM_CHRONO, "chrono4"},    {LORX_ITEM_TIMER, "timer4"},
        {LORX_ITEM_INTTIMER, "inttimer4"}, {LORX_ITEM_ALARM, "alarm4"},
        {LORX_ITEM_DATEBOOK, "datebook4"}, {LORX_ITEM_NOTE, "note4"},
        {LORX_ITEM_OPTION, "options4"},    {LORX_ITEM_OCCASION, "occasion4"},
        {LORX_ITEM_CONTACT, "contact4"},   {LORX_ITEM_SCHEDULE, "schedule4"},
        {LORX_APP_SYNCHRO, "synchro4"},    {LORX_APP_COUNTER, "counter4"},
        {LORX_APP_BANDLET, "bandletdb4"},  {LORX_ITEM_SOUND, ""},
    };
    for (const auto& [type, name] : cases)
        EXPECT_EQ(imageBaseName(type, 4), name) << type;
    EXPECT_EQ(codeImageBaseName(4), "bandletcode4");
}

}}  // namespace
using PX_UNIT_ID::ImageTest;

// Read-back parsing: images the PC built come back as the items they were built from,
// the watch's own texts and dates are read, and damaged images keep what could be read.
#include "image_helpers.h"

#include "Images.h"
#include "ReadBack.h"

#include <tuple>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

// The round-trip tests queue items in slot 3, turn them into an image with build() and parse that
// image into slot 7, so the items checked can only have come from the image. Tests that start from
// a handmade image parse it into slot 3 directly. The list helpers default to slot 3, so a round
// trip has to name slot 7.
class ReadBackTest : public LorcomTest {
protected:
    // Walks a list with the library's cursor: the first call uses `first`, later ones `first + 1`.
    // This relies on the "next" cursor value following its "first" value directly, for the plain
    // pair and the modified pair alike. A result other than LORX_OK ends the walk, so an error
    // looks like the end of the list and shows up as a wrong item count.
    template <typename Record>
    std::vector<Record> items(int type, int slot, int first = LORX_CURSOR_FIRST)
    {
        std::vector<Record> out;
        // One record serves all the calls, so a field that a call left unfilled would carry over
        // the value of the item before it.
        Record r{};
        for (int c = first; LorxGetItem(type, static_cast<BYTE>(slot), &r, c) == LORX_OK;
             c = first + 1)
            out.push_back(r);
        return out;
    }
    std::vector<LORX_NOTE_ITEM> notes(int slot = 3) { return items<LORX_NOTE_ITEM>(LORX_ITEM_NOTE, slot); }
    std::vector<ALARM_ITEM> alarms(int slot = 3) { return items<ALARM_ITEM>(LORX_ITEM_ALARM, slot); }
    std::vector<LORX_DATEBOOK_ITEM> appointments(int slot = 3)
    {
        return items<LORX_DATEBOOK_ITEM>(LORX_ITEM_DATEBOOK, slot);
    }
    std::vector<LORX_CHRONO_ITEM> chrono(int slot = 3)
    {
        return items<LORX_CHRONO_ITEM>(LORX_ITEM_CHRONO, slot);
    }

    Bytes build(int type, int slot = 3)
    {
        Bytes out;
        // EXPECT and not ASSERT, because a fatal googletest assertion cannot be used in a function
        // that returns a value. After a failure the test goes on with whatever `out` holds.
        EXPECT_EQ(buildListImage(device(), type, slot, out), LORX_OK);
        return out;
    }
};

// -------------------------------------------------------------------- round trips

TEST_F(ReadBackTest, AlarmsComeBackAsTheyWereSent)
{
    Text wake("Wake"), gym("Gym"), blank("");
    ASSERT_EQ(LorxAddAlarmItem(3, 1, wake, 0, 3, 1, 6, 30, 0, 0), LORX_OK);
    ASSERT_EQ(LorxAddAlarmItem(3, 2, gym, 0, 1, 4, 18, 5, 0, 0), LORX_OK);
    // First code 0 makes this alarm unused. It is sent with the others but must be missing from
    // the list that is read back.
    ASSERT_EQ(LorxAddAlarmItem(3, 3, blank, 0, 0, 0, 0, 0, 0, 0), LORX_OK);
    const Bytes img = build(LORX_ITEM_ALARM);

    bool damaged = false;
    EXPECT_EQ(parseAlarmImage(device(), 7, img.data(), img.size(), &damaged), LORX_OK);
    EXPECT_FALSE(damaged);
    const auto got = alarms(7);
    ASSERT_EQ(got.size(), 2u);  // the unused alarm is not part of the used chain
    EXPECT_EQ(got[0].ordinal, 1);
    EXPECT_STREQ(got[0].message, "Wake");
    EXPECT_EQ(std::tie(got[0].code1, got[0].code2, got[0].hour, got[0].minute, got[0].modified),
              std::make_tuple(3, 1, BYTE{6}, BYTE{30}, BYTE{0}));
    EXPECT_EQ(got[1].ordinal, 2);
    EXPECT_STREQ(got[1].message, "Gym");
    EXPECT_EQ(std::tie(got[1].code1, got[1].code2, got[1].hour, got[1].minute),
              std::make_tuple(1, 4, BYTE{18}, BYTE{5}));
}

// An alarm the wearer armed on the watch, byte by byte as the image layout gives it:
// first code 3 is flag bits 0 and 1, a change on the watch bit 2.
TEST_F(ReadBackTest, AnAlarmArmedOnTheWatchComesBackArmedAndChanged)
{
    const Bytes img = image({
        {0x40, 0x00, 0x22, 0x00,  // allocated 64, used 34
         0x0A,                    // list format
         0x01, 0x00,              // one entry
         0x00, 0x00,              // no unused entry
         0x0F, 0x00, 0x0F, 0x00,  // first and last used at 15
         0x00, 0x00},             // no unused chain
        {0x00, 0x00, 0x00, 0x00,  // @15: no next, no previous
         0x03,                    // message length 3 (two characters and the end)
         0x07,                    // in use, first code 3, changed on the watch
         0x01,                    // second code 1 (daily)
         0x00,
         0x45, 0x06,              // 06:45 in BCD: minute, then hour
         0x00, 0x00, 0x00, 0x00,
         0x02, 0x00},             // ordinal 2
        {0x1F, 0x1A, 0x68},       // "UP" in watch characters
    });
    bool damaged = false;
    // The result is not checked here; the flag and the list below tell how the parse went.
    parseAlarmImage(device(), 3, img.data(), img.size(), &damaged);
    EXPECT_FALSE(damaged);
    // Walking with the modified cursor proves two things at once: the alarm was read, and its
    // change bit became the modified mark. A plain walk would find it even without the mark.
    const auto got = items<ALARM_ITEM>(LORX_ITEM_ALARM, 3, LORX_CURSOR_FIRST_MODIFIED);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(std::tie(got[0].ordinal, got[0].code1, got[0].code2, got[0].hour, got[0].minute, got[0].modified),
              std::make_tuple(uint16_t{2}, 3, 1, BYTE{6}, BYTE{45}, BYTE{1}));
}

// The later appointment is added first and has the lower ordinal, so neither the order of adding
// nor the ordinals explain the order expected: 15 January (ordinal 11) comes before 5 March
// (ordinal 10).
TEST_F(ReadBackTest, AppointmentsComeBackWithTheirDates)
{
    Text dentist("Dentist"), call("Call");
    const double d1 = oleDate(2024, 3, 5, 14, 30), d2 = oleDate(2024, 1, 15, 9, 0);
    ASSERT_EQ(LorxAddDatebookItem(3, 10, dentist, 0, d1, 1, 2, 5, 0, 0), LORX_OK);
    ASSERT_EQ(LorxAddDatebookItem(3, 11, call, 0, d2, 3, 0, 1, 0, 0), LORX_OK);
    const Bytes img = build(LORX_ITEM_DATEBOOK);

    bool damaged = false;
    parseDatebookImage(device(), 7, img.data(), img.size(), &damaged);
    EXPECT_FALSE(damaged);
    const auto got = appointments(7);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].ordinal, 11);
    EXPECT_STREQ(got[0].message, "Call");
    EXPECT_EQ(std::tie(got[0].kind, got[0].code2, got[0].code3), std::make_tuple(3, 0, 1));
    // The date travels as separate day and time fields and is put together again as a double. A
    // time such as 14:30 is no exact binary fraction, so the comparison allows for rounding in the
    // last bits.
    EXPECT_DOUBLE_EQ(got[0].date, d2);
    EXPECT_EQ(got[1].ordinal, 10);
    EXPECT_STREQ(got[1].message, "Dentist");
    EXPECT_EQ(std::tie(got[1].kind, got[1].code2, got[1].code3), std::make_tuple(1, 2, 5));
    EXPECT_DOUBLE_EQ(got[1].date, d1);
}

TEST_F(ReadBackTest, NotesComeBackWholeAndInOrder)
{
    Text a("Buy milk"), b("Hi!"), none("");
    ASSERT_EQ(LorxAddNoteItem(3, 5, a, 0, 1), LORX_OK);
    ASSERT_EQ(LorxAddNoteItem(3, 6, b, 0, 1), LORX_OK);
    // An empty note with order flag 0. It must not come back, which is why two notes are expected
    // from three added.
    ASSERT_EQ(LorxAddNoteItem(3, 7, none, 0, 0), LORX_OK);
    const Bytes img = build(LORX_ITEM_NOTE);

    parseNoteImage(device(), 7, img.data(), img.size());
    const auto got = notes(7);
    ASSERT_EQ(got.size(), 2u);
    // The PC writes no end mark: every character comes back.
    EXPECT_EQ(std::string(got[0].text, static_cast<std::size_t>(got[0].textLength)), "Buy milk");
    // The string is made from the reported length, so a length that is one too short or too long
    // fails here even when the characters themselves are right.
    EXPECT_EQ(std::string(got[1].text, static_cast<std::size_t>(got[1].textLength)), "Hi!");
    EXPECT_EQ(std::tie(got[0].ordinal, got[0].orderFlag, got[0].modified),
              std::make_tuple(uint16_t{5}, BYTE{1}, BYTE{0}));
    EXPECT_EQ(got[1].ordinal, 6);
}

TEST_F(ReadBackTest, ChronographComesBackRecordByRecord)
{
    // Makes room for six records while five are added below, so the image also has an unused place
    // that must not come back as a record.
    ASSERT_EQ(LorxSetOption(LORX_OPT_CHRONO_RECORDS, 6, 3), LORX_OK);
    const double start1 = oleDate(2024, 3, 9), start2 = oleDate(2024, 12, 25);
    // A header is kind 1 and a lap kind 2. Workout 0 is a header announcing two laps and then laps
    // 1 (0:01:30.50) and 2 (0:02:50.25); workout 1 is a header announcing one lap and then that
    // lap, of exactly one hour.
    ASSERT_EQ(LorxAddChronoItem(3, 0, 0, 1, 2, start1, 0, 0, 0, 0, 0), LORX_OK);
    ASSERT_EQ(LorxAddChronoItem(3, 1, 0, 2, 0, 0, 1, 0, 1, 30, 50), LORX_OK);
    ASSERT_EQ(LorxAddChronoItem(3, 2, 0, 2, 0, 0, 2, 0, 2, 50, 25), LORX_OK);
    ASSERT_EQ(LorxAddChronoItem(3, 3, 1, 1, 1, start2, 0, 0, 0, 0, 0), LORX_OK);
    ASSERT_EQ(LorxAddChronoItem(3, 4, 1, 2, 0, 0, 1, 1, 0, 0, 0), LORX_OK);
    // The records are compared with what the library hands out for slot 3, not with the arguments
    // above, so both sides went through the same getter. It also brings in `spare`, which the
    // calls above do not set.
    const auto sent = chrono(3);
    const Bytes img = build(LORX_ITEM_CHRONO);

    bool damaged = false;
    parseChronoImage(device(), 7, img.data(), img.size(), &damaged);
    EXPECT_FALSE(damaged);
    const auto got = chrono(7);
    ASSERT_EQ(got.size(), sent.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].itemNumber, sent[i].itemNumber);
        EXPECT_EQ(got[i].workoutNumber, sent[i].workoutNumber);
        EXPECT_EQ(got[i].kind, sent[i].kind);
        EXPECT_EQ(got[i].laps, sent[i].laps);
        EXPECT_DOUBLE_EQ(got[i].start, sent[i].start);
        EXPECT_EQ(std::tie(got[i].lapNumber, got[i].hours, got[i].minutes, got[i].seconds,
                           got[i].hundredths, got[i].spare),
                  std::tie(sent[i].lapNumber, sent[i].hours, sent[i].minutes, sent[i].seconds,
                           sent[i].hundredths, sent[i].spare));
    }
}

// -------------------------------------------------------------------------- texts

TEST_F(ReadBackTest, TextsDropOneEndMarkOfTheWatch)
{
    const struct {
        Bytes codes;
        std::string text;
    } cases[] = {
        {{0x21, 0x8B, 0x95, 0x8F}, "Wake"},        // as the PC writes it
        {{0x21, 0x8B, 0x95, 0x8F, 0x68}, "Wake"},  // as the watch writes it
        {{0x21, 0x8B, 0x95, 0x8F, 0x68, 0x68}, "Wake "},  // only one mark is the end
        {{0x0B, 0x68, 0x0C}, "A B"},               // inside a text the mark shows as a blank
        {{0x68}, ""},
        {{}, ""},                                  // length byte 0: empty, not an underflow
    };
    // For the empty case data() may be a null pointer, so with length 0 the function must not
    // touch it.
    for (const auto& c : cases)
        EXPECT_EQ(readBackText(c.codes.data(), c.codes.size()), c.text) << hex(c.codes);
}

TEST_F(ReadBackTest, AnEntryAsTheWatchWritesItWithModifiedFlag)
{
    // An entry is eight bytes and then its text: next, previous, length, flags, ordinal. The first
    // text has length 3, end mark included, and would end at 15 + 8 + 3 = 26, yet the second entry
    // is at 27. The walk therefore has to follow the next offset and cannot work the position out
    // from the length. Notes carry the change mark in bit 1; alarms and appointments carry it in
    // bit 2, since bits 0 and 1 hold their kind.
    const Bytes img = image({
        {0x40, 0x00, 0x2A, 0x00, 0x0A, 0x02, 0x00, 0x00, 0x00},
        {0x0F, 0x00, 0x1B, 0x00, 0x00, 0x00},
        // @15: next 27, in use and changed on the watch (bits 0, 1), "Hi" with its end mark
        {0x1B, 0x00, 0x00, 0x00, 0x03, 0x03, 0x09, 0x00, 0x12, 0x93, 0x68, 0x00},
        // @27: last entry, in use, an empty text (length 0)
        {0x00, 0x00, 0x0F, 0x00, 0x00, 0x01, 0x0A, 0x00},
    });
    parseNoteImage(device(), 3, img.data(), img.size());
    const auto all = notes();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(std::string(all[0].text, static_cast<std::size_t>(all[0].textLength)), "Hi");
    EXPECT_EQ(all[1].textLength, 0);
    const auto modified = items<LORX_NOTE_ITEM>(LORX_ITEM_NOTE, 3, LORX_CURSOR_FIRST_MODIFIED);
    ASSERT_EQ(modified.size(), 1u);
    EXPECT_EQ(modified[0].ordinal, 9);
}

// ------------------------------------------------------------------------- walks

// Two notes at 15 and 26; the second entry's next offset is the case's.
Bytes twoNotes(int secondNext, int firstUsed = 15)
{
    // Offsets are stored low byte first, so 0x1234 becomes 34 12. The entries fill the image
    // exactly: 15 + 8 + 3 = 26 for the second, 26 + 8 + 2 = 36 for the end. If a text here changes
    // length, the offsets and the used length 0x24 must change with it.
    return image({
        {0x40, 0x00, 0x24, 0x00, 0x0A, 0x02, 0x00, 0x00, 0x00},
        {firstUsed & 0xFF, firstUsed >> 8, 0x1A, 0x00, 0x00, 0x00},
        {0x1A, 0x00, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x0B, 0x0C, 0x0D},  // @15 "ABC", next 26
        {secondNext & 0xFF, secondNext >> 8, 0x0F, 0x00, 0x02, 0x01, 0x02, 0x00, 0x0E, 0x0F},  // @26 "DE"
    });
}

TEST_F(ReadBackTest, DamagedChainsKeepTheEntriesReadBeforeTheDamage)
{
    // A next offset is judged after its entry has been taken, so a bad one in the second note
    // still leaves both. An overlong text (0x32 = 50 characters where one follows) costs the entry
    // itself. Offset 0 means the end of a chain and is no damage, even as the first used offset.
    // The 9-byte image announces no entries; the 11-byte one announces one but stops before the
    // last-used offset.
    const struct {
        const char* what;
        Bytes img;
        std::size_t kept;
        bool damaged;
    } cases[] = {
        {"sound chain", twoNotes(0), 2, false},
        {"loops back to the first entry", twoNotes(15), 2, true},
        {"points at itself", twoNotes(26), 2, true},
        {"points at the end of the image", twoNotes(36), 2, true},
        {"points far past the end", twoNotes(0x7000), 2, true},
        {"points into the header", twoNotes(5), 2, true},
        {"first used offset past the end", twoNotes(0, 0x1234), 0, true},
        {"first used offset 0: nothing in use", twoNotes(0, 0), 0, false},
        {"text longer than the image",
         image({{0x40, 0x00, 0x20, 0x00, 0x0A, 0x01, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x0F, 0x00, 0, 0},
                {0x00, 0x00, 0x00, 0x00, 0x32, 0x01, 0x01, 0x00, 0x0B}}),
         0, true},
        {"header cut short", image({{0x40, 0x00, 0x0C, 0x00, 0x0A, 0x01, 0x00, 0x00, 0x00, 0x0F, 0x00}}), 0,
         true},
        {"empty image of 9 bytes", image({{0x40, 0x00, 0x09, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00}}), 0,
         false},
        {"less than a header", image({{0x40, 0x00, 0x09}}), 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the slot, so that the count below is made up of this case's entries alone.
        ASSERT_EQ(LorxRemoveAllItems(LORX_ITEM_NOTE, 3), LORX_OK);
        bool damaged = false;
        // Damage does not make the parse fail: the result stays LORX_OK and the flag alone reports
        // it. A caller that leaves out the flag cannot tell a shortened list from a whole one.
        EXPECT_EQ(parseNoteImage(device(), 3, c.img.data(), c.img.size(), &damaged), LORX_OK);
        EXPECT_EQ(notes().size(), c.kept);
        EXPECT_EQ(damaged, c.damaged);
    }
}

TEST_F(ReadBackTest, AlarmAndAppointmentWalksStopAtALoopToo)
{
    // One entry whose next offset is its own.
    const Bytes img = image({
        {0x40, 0x00, 0x24, 0x00, 0x0A, 0x01, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x0F, 0x00, 0x00, 0x00},
        {0x0F, 0x00, 0x00, 0x00, 0x01, 0x11, 0x00, 0x00},    // next 15, length 1, kind 1
        {0x30, 0x08, 0x01, 0x02, 0x24, 0x20, 0x04, 0x00},    // 08:30 01.02.2024, ordinal 4
        {0x0B},                                             // "A"
    });
    bool damaged = false;
    // The same bytes serve both parsers, because alarms and appointments share the entry layout:
    // 16 bytes, then the text. Without loop detection the walk would read the entry at 15 for
    // ever; with it, the entry is kept once.
    parseAlarmImage(device(), 3, img.data(), img.size(), &damaged);
    EXPECT_TRUE(damaged);
    EXPECT_EQ(alarms().size(), 1u);
    // The alarm parse left the flag true. Without this reset the next check would pass whatever
    // the appointment parser did.
    damaged = false;
    parseDatebookImage(device(), 3, img.data(), img.size(), &damaged);
    EXPECT_TRUE(damaged);
    ASSERT_EQ(appointments().size(), 1u);
    EXPECT_DOUBLE_EQ(appointments()[0].date, oleDate(2024, 2, 1, 8, 30));
}

// ----------------------------------------------------------- entry kinds and flags

// An alarm or appointment image of two entries with the given flag bytes.
Bytes twoEntries(int flags1, int flags2)
{
    // Each entry takes 16 bytes and one character, so the second starts at 15 + 17 = 32 (0x20) and
    // the image ends at 49 (0x31). The dates are 10 June 2024 07:15 and 11 June 2024 12:00, with
    // ordinals 1 and 2. Tests rely on the first entry being the earlier one.
    return image({
        {0x40, 0x00, 0x31, 0x00, 0x0A, 0x02, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x20, 0x00, 0x00, 0x00},
        {0x20, 0x00, 0x00, 0x00, 0x01, flags1, 0x02, 0x03},  // @15: next 32, "A"
        {0x15, 0x07, 0x10, 0x06, 0x24, 0x20, 0x01, 0x00, 0x0B},
        {0x00, 0x00, 0x0F, 0x00, 0x01, flags2, 0x00, 0x00},  // @32: last, "B"
        {0x00, 0x12, 0x11, 0x06, 0x24, 0x20, 0x02, 0x00, 0x0C},
    });
}

TEST_F(ReadBackTest, KindsAndStopsOfAlarmsAndAppointments)
{
    // The kind is the low two bits of the flags: 0x13 gives 3, and 0x10 gives 0 although the byte
    // is not zero. An alarm of kind 0 ends the walk, so a used alarm behind it is not read. An
    // appointment of kind 0 is kept and the walk goes on, unless its change bit is set as in 0x04.
    // In the second case the unused appointment has the earlier date and still comes last.
    const struct {
        const char* what;
        int flags1, flags2;
        std::vector<int> alarmKinds, datebookKinds;
    } cases[] = {
        {"both in use", 0x13, 0x01, {3, 1}, {3, 1}},
        // Kind 0 is kept at the end of the list.
        {"first unused: alarms stop, appointments go on", 0x00, 0x01, {}, {1, 0}},
        {"first unused and changed: both stop", 0x04, 0x01, {}, {}},
        {"second unused", 0x01, 0x10, {1}, {1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LorxRemoveAllItems(LORX_ITEM_ALARM, 3);
        LorxRemoveAllItems(LORX_ITEM_DATEBOOK, 3);
        const Bytes img = twoEntries(c.flags1, c.flags2);
        parseAlarmImage(device(), 3, img.data(), img.size());
        parseDatebookImage(device(), 3, img.data(), img.size());
        std::vector<int> a, d;
        for (const auto& r : alarms())
            a.push_back(r.code1);
        for (const auto& r : appointments())
            d.push_back(r.kind);
        EXPECT_EQ(a, c.alarmKinds);
        EXPECT_EQ(d, c.datebookKinds);
    }
}

TEST_F(ReadBackTest, ChangedEntriesComeBackWithTheModifiedCursor)
{
    // 0x07 is kind 3 with the change bit, so the kind must come back as 3 and not 7. The first
    // entry, 0x01, must not appear under the modified cursor.
    const Bytes img = twoEntries(0x01, 0x07);  // the second changed on the watch (bit 2)
    parseAlarmImage(device(), 3, img.data(), img.size());
    parseDatebookImage(device(), 3, img.data(), img.size());
    const auto a = items<ALARM_ITEM>(LORX_ITEM_ALARM, 3, LORX_CURSOR_FIRST_MODIFIED);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].ordinal, 2);
    EXPECT_EQ(std::tie(a[0].hour, a[0].minute, a[0].modified),
              std::make_tuple(BYTE{12}, BYTE{0}, BYTE{1}));
    const auto d = items<LORX_DATEBOOK_ITEM>(LORX_ITEM_DATEBOOK, 3, LORX_CURSOR_FIRST_MODIFIED);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].ordinal, 2);
    EXPECT_EQ(d[0].kind, 3);
}

// -------------------------------------------------------------------------- dates

TEST_F(ReadBackTest, DatesThatMakeNoRealDayAreMarked)
{
    // The fields are BCD, so 0x24 is year 24 and not 36. 29 February passes for 2024 and fails for
    // 2023, which shows that the day is checked against the month and year together. In 0x1A the
    // low digit is 10, so it is no BCD number.
    const struct {
        const char* what;
        uint8_t century, year, month, day, hour, minute;
        bool valid;
    } cases[] = {
        {"a real moment", 0x20, 0x24, 0x02, 0x29, 0x23, 0x59, true},
        {"month 13", 0x20, 0x24, 0x13, 0x01, 0x00, 0x00, false},
        {"month 0", 0x20, 0x24, 0x00, 0x01, 0x00, 0x00, false},
        {"29 February of a common year", 0x20, 0x23, 0x02, 0x29, 0x00, 0x00, false},
        {"hour 24", 0x20, 0x24, 0x01, 0x01, 0x24, 0x00, false},
        {"minute 60", 0x20, 0x24, 0x01, 0x01, 0x00, 0x60, false},
        {"not BCD", 0x20, 0x24, 0x01, 0x1A, 0x00, 0x00, false},
        {"all cleared", 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, false},
        {"all 0xFF", 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, false},
    };
    for (const auto& c : cases) {
        const double d = readBackDate(c.century, c.year, c.month, c.day, c.hour, c.minute);
        EXPECT_EQ(d != LORX_NO_DATE, c.valid) << c.what;
        // The marker must also be refused when it is split into date fields, so that code which
        // does not compare with LORX_NO_DATE cannot turn it into a real day.
        EXPECT_EQ(px::splitOleDate(d).has_value(), c.valid) << c.what;
    }
}

TEST_F(ReadBackTest, AnAppointmentWithABadDateIsHandedOutWithTheMarker)
{
    Bytes img = twoEntries(0x01, 0x01);
    // The entry starts at 15; its month is byte 11, after eight bytes of head and links and then
    // minute, hour and day.
    img[15 + 11] = 0x13;  // month 13 in the first entry, which then sorts after the second
    parseDatebookImage(device(), 3, img.data(), img.size());

    char buffer[LORX_TEXT_MAX + 1] = {};
    char* message = buffer;
    double date = 12345.0;  // whatever the caller's variable held before
    ASSERT_EQ(LorxGetDatebookItem(3, nullptr, &message, &date, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, LORX_CURSOR_FIRST), LORX_OK);
    EXPECT_DOUBLE_EQ(date, oleDate(2024, 6, 11, 12, 0));
    // `date` now holds the first appointment's moment. The call must overwrite it with the marker,
    // or the caller would take the old date for this entry's.
    ASSERT_EQ(LorxGetDatebookItem(3, nullptr, &message, &date, nullptr, nullptr, nullptr, nullptr,
                                  nullptr, nullptr, LORX_CURSOR_NEXT), LORX_OK);
    EXPECT_STREQ(message, "A");
    EXPECT_EQ(date, LORX_NO_DATE);
}

// -------------------------------------------------------------------- chronograph

// A chronograph image with room for `places` records; bytes 11 and 12 as given.
Bytes chronoImage(int free, int places, std::initializer_list<std::initializer_list<int>> records)
{
    // The number of records in use is not stored; it is byte 12 less byte 11, so 6 places with 2
    // free means 4 records.
    Bytes img = image({{0x40, 0x00, 0x00, 0x00, 0x0C, places, 0x00, 0x05, 0x00},
                       {0x00, 0x01, free, places, 0, 0, 0, 0}});
    for (const auto& r : records)
        for (int v : r)
            img.push_back(static_cast<uint8_t>(v));
    // The header takes 17 bytes and a record 5, so 6 places give 47 bytes. Unused places are
    // filled with zeros. Passing more records than places would cut off the surplus.
    img.resize(17 + 5 * static_cast<std::size_t>(places), 0);
    return img;
}

TEST_F(ReadBackTest, ChronographWalksAndBounds)
{
    Bytes pastTheEnd = chronoImage(0, 2, {{0x09, 0x63, 0x24, 0x01, 0x00}, {0x09, 0x63, 0x24, 0x01, 0x00}});
    // Now 9 - 0 = 9 records are claimed where 27 bytes hold 2. The two that are there must be kept
    // and the image reported as damaged.
    pastTheEnd[12] = 9;  // 9 records in use, room for 2
    // The last byte of a header is its number of laps, and that count decides how the following
    // records are read. With 2, the next two are laps and the one after them is a header; with 0,
    // the very next one is a header. The free count of 7 out of 6 places gives -1 records, and 16
    // bytes are one short of the header.
    const struct {
        const char* what;
        Bytes img;
        std::vector<int> kinds;
        bool damaged;
    } cases[] = {
        {"header, two laps, header",
         chronoImage(2, 6, {{0x09, 0x63, 0x24, 0x01, 0x02}, {0x50, 0x30, 0x01, 0x00, 0x01},
                            {0x25, 0x50, 0x02, 0x00, 0x02}, {0x09, 0x63, 0x24, 0x01, 0x00}}),
         {1, 2, 2, 1}, false},
        // A workout without laps: the next record is a header, not a lap.
        {"zero-lap workout",
         chronoImage(3, 6, {{0x09, 0x63, 0x24, 0x01, 0x00}, {0x09, 0x63, 0x24, 0x01, 0x01},
                            {0x00, 0x00, 0x00, 0x01, 0x01}}),
         {1, 1, 2}, false},
        {"count below zero", chronoImage(7, 6, {{0x09, 0x63, 0x24, 0x01, 0x00}}), {}, true},
        {"count past the image", pastTheEnd, {1, 1}, true},
        {"shorter than the header", Bytes(16, 0), {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LorxRemoveAllItems(LORX_ITEM_CHRONO, 3);
        bool damaged = false;
        parseChronoImage(device(), 3, c.img.data(), c.img.size(), &damaged);
        std::vector<int> kinds;
        for (const auto& r : chrono())
            kinds.push_back(r.kind);
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(damaged, c.damaged);
    }
}

TEST_F(ReadBackTest, ChronographHeaderFields)
{
    // Header of 2 laps on 09.03.2024; the lap after it begins with a byte whose bit 2 is
    // set (the spare byte); the second header's date has month 15.
    const Bytes img = chronoImage(3, 6, {{0x09, 0x63, 0x24, 0x01, 0x01}, {0x04, 0x30, 0x01, 0x00, 0x01},
                                         {0x01, 0x6F, 0x24, 0x01, 0x00}});
    parseChronoImage(device(), 3, img.data(), img.size());
    const auto all = chrono();
    ASSERT_EQ(all.size(), 3u);
    // The lap count 1 is the header's own last byte, while `spare` is taken from the first byte of
    // the lap record that follows.
    EXPECT_EQ(std::tie(all[0].itemNumber, all[0].workoutNumber, all[0].laps, all[0].spare),
              std::make_tuple(int16_t{0}, uint16_t{0}, BYTE{1}, BYTE{1}));
    EXPECT_DOUBLE_EQ(all[0].start, oleDate(2024, 3, 9));
    // The byte 0x04 that gave the header its spare bit is still read in full as the lap's 4
    // hundredths.
    EXPECT_EQ(std::tie(all[1].itemNumber, all[1].lapNumber, all[1].minutes, all[1].seconds,
                       all[1].hundredths),
              std::make_tuple(int16_t{1}, BYTE{1}, BYTE{1}, BYTE{30}, BYTE{4}));
    // After its one announced lap the walk takes the third record as the header of workout 1. The
    // bad month costs that record its date but not its place in the list.
    EXPECT_EQ(all[2].workoutNumber, 1);
    EXPECT_EQ(all[2].start, LORX_NO_DATE);
}

// ------------------------------------------------------------------------ warning

TEST_F(ReadBackTest, TheDamageWarningBearsTheLibrarysCaption)
{
    LorxSetAppTitle("Organiser");
    warnDamagedDatabase(nullptr);
    // Fatal on purpose: the lines below index the first message, which would be out of range if
    // none was shown.
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].caption, "Organiser");
    EXPECT_EQ(messages->shown()[0].icon, px::MsgIcon::Warning);
    EXPECT_NE(messages->shown()[0].text.find("damaged"), std::string::npos);
}

}}  // namespace
using PX_UNIT_ID::ReadBackTest;

// Watch memory accounting: bytes in use (option 13) and percent (option 14).
#include "fixture.h"

#include <functional>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

// A periodic task adds its length unrounded, which makes any byte count exact.
void useExactly(int bytes)
{
    // The length is passed as a WORD, so bytes must not exceed 65535. An ASSERT in a helper ends
    // only the helper, not the calling test, which is why callers that need the exact count check
    // option 13 themselves or depend on this succeeding.
    std::vector<BYTE> task(static_cast<std::size_t>(bytes), 0);
    ASSERT_EQ(LorxAddPeriodicTask(static_cast<WORD>(bytes), task.data()), 0);
}

TEST_F(LorcomTest, BytesInUsePerKindOfData)
{
    struct Case {
        const char* what;
        std::function<void()> queue;
        int32_t bytes;
    };
    // The queue lambdas capture these texts by reference, so they must stay in scope until the
    // loop below has run.
    Text t49(std::string(49, 'm')), name10("Ann Miller"), t10("0123456789"), n("555 1234");
    Text group("Week"), entry("Swim"), label("H");
    // Apart from the Bandlet case, the expected sizes are multiples of 64 because each list is
    // rounded up to whole blocks. The Bandlet case is 1000 + 700 + 300 = 2000, which is no
    // multiple of 64 and so shows that those sizes are added as they stand.
    const Case cases[] = {
        {"nothing", [] {}, 0},
        {"one countdown timer", [&] { LorxAddTimerItem(0, 0, t10, 0, 0, 1, 0, 0, 0, 0); }, 64},
        {"57 countdown timers",
         [&] {
             for (int i = 0; i < 57; ++i)
                 LorxAddTimerItem(2, i, t10, 0, 0, 1, 0, 0, 0, 0);
         },
         768},
        {"one interval timer", [&] { LorxAddIntTimerItem(0, 0, t10, 0, 0, 1, 0, 0, 0, 0); }, 64},
        {"chronograph of 200 records", [] { LorxSetOption(62, 200, 0); }, 1024},
        {"chronograph of 8 records", [] { LorxSetOption(62, 8, 0); }, 64},
        {"alarm of 49 characters", [&] { LorxAddAlarmItem(1, 1, t49, 49, 1, 0, 1, 1, 0, 0); }, 128},
        {"appointment of 49 characters",
         [&] { LorxAddDatebookItem(1, 1, t49, 49, 0.0, 1, 0, 0, 0, 0); }, 128},
        {"note of 10 characters", [&] { LorxAddNoteItem(1, 1, t10, 10, 1); }, 64},
        {"occasion of 49 characters", [&] { LorxAddOccasionItem(1, 1, t49, 49, 0.0, 0, 1, 0, 0); }, 128},
        {"contact with three numbers",
         [&] {
             for (int i = 0; i < 3; ++i)
                 LorxAddContactItem(0, 1, name10, 10, label, 1, n, 8, 0);
         },
         64},
        // 27 + (4 + 8) + 2 x (4 + 9) = 65: two blocks.
        {"schedule with two entries",
         [&] {
             // Both calls name the same group, so its 4 + 8 bytes count once, while each entry
             // adds its own 4 + 9.
             LorxAddScheduleItem(0, 0, group, 4, group, 4, 1, 0, entry, 4, 0.0, 0);
             LorxAddScheduleItem(0, 0, group, 4, group, 4, 1, 1, entry, 4, 0.0, 0);
         },
         128},
        // A Bandlet counts the sizes its images state, the periodic task its length.
        {"Bandlet and periodic task",
         [] {
             std::vector<BYTE> code(1000, 0), db(700, 0), task(300, 0);
             // The size is stored low byte first: 0xE8 + 0x03 x 256 = 1000. It must match the
             // length passed below, and the data image works the same way with 0xBC + 0x02 x 256 =
             // 700.
             code[0] = 0xE8, code[1] = 0x03;  // 1000
             db[0] = 0xBC, db[1] = 0x02;      // 700
             LorxAddAppExt(17, 0, 0, "B", nullptr, 0, code.data(), 1000, db.data(), 700);
             LorxAddPeriodicTask(300, task.data());
         },
         2000},
        // Time of day, options and sounds take no room.
        {"time of day, options and sounds",
         [&] {
             LorxAddDaytimeItem(0, 0, label, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
             LorxAddOptionItem(0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 'E', label, 1, 0);
             const BYTE tune[] = {0x47};
             LorxAddSoundItem(0, 0, 1, tune);
         },
         0},
    };
    for (const Case& c : cases) {
        // Starts each case with an empty device; without it the sizes of earlier cases would add
        // up.
        LorxSetDeviceType(1);
        c.queue();
        EXPECT_EQ(option(13), c.bytes) << c.what;
    }
}

TEST_F(LorcomTest, ContactNamesAreCountedOncePerRun)
{
    Text anna("Anna"), ben("Ben"), label("H"), number("1");
    // Anna (3), Ben (1), Anna again (1): three runs of names.
    for (int i = 0; i < 3; ++i)
        LorxAddContactItem(0, 1, anna, 4, label, 1, number, 1, 0);
    LorxAddContactItem(0, 2, ben, 3, label, 1, number, 1, 0);
    // This entry repeats the first name, but Ben lies between, so it opens a new run and the name
    // is counted again.
    LorxAddContactItem(0, 3, anna, 4, label, 1, number, 1, 0);
    // 2 x 5 + 7 + (4 + 11) + 11 + 11 + (3 + 11) + (4 + 11) = 83: two blocks.
    EXPECT_EQ(option(13), 128);

    // A run holds at most 255 entries after the one that carries the name.
    LorxSetDeviceType(1);
    Text longName(std::string(50, 'n'));
    // 257 entries are one more than a full run: the first carries the name, 255 follow, and the
    // last has to carry the name again even though it is unchanged.
    for (int i = 0; i < 257; ++i)
        LorxAddContactItem(1, 1, longName, 50, label, 1, number, 1, 0);
    // 2 x 257 + 7 + (50 + 11) + 255 x 11 + (50 + 11) = 3448 -> 3456.
    EXPECT_EQ(option(13), 3456);
}

TEST_F(LorcomTest, PercentRoundsHalfDownAndPushesOverfullUp)
{
    struct Case {
        int bytes, percent;
    };
    // Percentages are of 31424 bytes. 15866 is 50.49 percent and gives 50, 15870 is 50.503 and
    // gives 51. Above full, any fraction counts up: one byte too many already gives 101, and 32512
    // is 103.46 percent and gives 104, so an overfull watch never reads as 100.
    const Case cases[] = {
        {0, 0},         {1, 0},         {15712, 50},    {15866, 50},    {15870, 51},
        {31110, 99},    {31266, 99},    {31267, 100},   {31424, 100},   {31425, 101},
        {31600, 101},   {32512, 104},
    };
    for (const Case& c : cases) {
        LorxSetDeviceType(1);
        // For the zero case nothing is queued at all, rather than a task of length 0.
        if (c.bytes > 0)
            useExactly(c.bytes);
        EXPECT_EQ(option(13), c.bytes);
        EXPECT_EQ(option(14), c.percent) << c.bytes << " bytes";
    }
}

TEST_F(LorcomTest, SendRefusesMoreThanTheWatchHolds)
{
    // One byte over the limit. No watch is attached either, so this result and the single message
    // show that the size is checked before the connection.
    useExactly(31425);
    EXPECT_EQ(LorxSendData(nullptr), LORX_TOO_MUCH_DATA);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].text, "There is too much data selected to send.");
    EXPECT_EQ(messages->shown()[0].buttons, px::MsgButtons::Ok);

    // Exactly full is accepted; here no watch is attached.
    LorxSetDeviceType(1);
    useExactly(31424);
    messages->clear();
    EXPECT_EQ(LorxSendData(nullptr), LORX_NO_WATCH);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].text.find("Please reconnect"), std::string::npos);
}

TEST_F(LorcomTest, SpareRoomIsSharedByTheApplications)
{
    EXPECT_EQ(device().SpareRoom(0), 0);  // no application
    ASSERT_EQ(LorxAddApp(5, 0, 0, "Alarm"), 0);
    ASSERT_EQ(LorxAddApp(7, 1, 0, "Note"), 0);
    // SpareRoom works from 32512 bytes, not the 31424 of option 12, and subtracts both these 1000
    // bytes and its argument. Two applications lead to a division by three.
    useExactly(1000);
    // free 31512, per 10504, (164 - 1) x 64
    EXPECT_EQ(device().SpareRoom(0), 10432);
    EXPECT_EQ(device().SpareRoom(32512 - 1000), 0);     // nothing free
    EXPECT_EQ(device().SpareRoom(32512 - 1000 - 194), 0);  // 64 each is too little
    EXPECT_EQ(device().SpareRoom(32512 - 1000 - 195), 0);  // 65 each: (1 - 1) x 64
    // 384 / 3 = 128 bytes each, which is two blocks; one is held back, leaving (2 - 1) x 64 = 64.
    EXPECT_EQ(device().SpareRoom(32512 - 1000 - 384), 64);
    // 32512 - 1000 - 40000 is below zero, and the answer must be 0 rather than a negative size.
    EXPECT_EQ(device().SpareRoom(40000), 0);            // over full
}

}}  // namespace

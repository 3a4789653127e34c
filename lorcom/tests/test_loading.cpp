// Lorcom.so loaded by name at run time, as the modules that bind it do, and called
// through the addresses of its exports.
#include "Lorx.h"

#include <platform/messages.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <testenv.h>

namespace { namespace PX_UNIT_ID {

// Loads the library by name at run time and uses it only through the addresses of its exports. The
// test first checks that loading alone creates the DB folder, then that each listed name resolves,
// and finally calls a few exports through typed pointers. Those calls share the state of the
// loaded library, so an alarm added through one pointer shows up in the counts read through
// another.
class LorcomModule : public px::test::TempFolderTest {};

TEST_F(LorcomModule, ExportsAreFoundByNameAndWork)
{
    // Declared before the module so that it is destroyed after it, as locals go in reverse order.
    // The message service is thus still there when the module object goes away.
    px::ScriptedMessages messages;
    px::Module lorcom;
    // The library builds its object while it loads, from the program folder.
    ASSERT_TRUE(lorcom.load(px::test::binDir(), "Lorcom.dll")) << lorcom.error();
    // No export has been called yet, so the folder can only come from the loading itself.
    EXPECT_TRUE(px::paths::isDirectory(programDir() + "DB"));

    const char* const names[] = {
        "LorxSendData", "LorxGetData", "LorxSetDeviceType", "LorxSetAppTitle", "LorxShowDialog",
        "LorxForceFullDownload", "LorxSetOption", "LorxGetOption", "LorxGetDeviceVersion",
        "LorxIsChronoModified", "LorxResetDevice", "LorxSaveROMApps", "LorxSetTimeLine",
        "LorxAddItem", "LorxGetItem", "LorxRemoveItem", "LorxRemoveAllItems",
        "LorxAddDaytimeItem", "LorxAddChronoItem", "LorxAddTimerItem", "LorxAddIntTimerItem",
        "LorxAddAlarmItem", "LorxAddDatebookItem", "LorxAddNoteItem", "LorxAddOptionItem",
        "LorxAddOccasionItem", "LorxAddContactItem", "LorxAddScheduleItem", "LorxAddSoundItem",
        "LorxGetChronoItem", "LorxGetAlarmItem", "LorxGetDatebookItem", "LorxGetNoteItem",
        "LorxAddApp", "LorxAddAppExt", "LorxRemoveAllApps", "LorxAddPeriodicTask",
        "LorxRemovePeriodicTask", "LorxAddBinaryData", "LorxRequestBinaryData",
        "LorxGetBinaryData", "LorxRemoveAllBinaryData", "LorxRemoveAllRequestBinaryData",
        "LorxRemoveAllBinaryIntData", "LorxAddPacket", "LorxRemoveAllPackets",
        "LorxGetBandletDB", "LorxGetChronoDB", "LorxSetChronoDB", "LorxAddMelody",
        "LorxReleaseMelody", "LorxReleaseChrono", "LorxBeep", "LorxCalculateChecksum",
        "LorxVerifyChecksum",
    };
    // Ties the list to a fixed count: adding or dropping a name without changing the number stops
    // the build.
    static_assert(std::size(names) == 55);
    // EXPECT rather than ASSERT lets the loop run on, so one run reports all names that fail to
    // resolve.
    for (const char* name : names)
        EXPECT_NE(lorcom.symbol(name), nullptr) << name;

    // decltype takes the signature from Lorx.h without evaluating the function, so the pointer
    // types follow the header while the addresses still come from the loaded module.
    auto getOption = lorcom.entry<decltype(&LorxGetOption)>("LorxGetOption");
    auto addAlarm = lorcom.entry<decltype(&LorxAddAlarmItem)>("LorxAddAlarmItem");
    auto setType = lorcom.entry<decltype(&LorxSetDeviceType)>("LorxSetDeviceType");
    auto checksum = lorcom.entry<decltype(&LorxCalculateChecksum)>("LorxCalculateChecksum");
    auto getData = lorcom.entry<decltype(&LorxGetData)>("LorxGetData");
    // Must stay an ASSERT, since the lines below call through these pointers and a null one would
    // crash the test.
    ASSERT_TRUE(getOption && addAlarm && setType && checksum && getData);

    int32_t value = 0;
    EXPECT_EQ(getOption(LORX_OPT_MEMORY_SIZE, &value, 0), 0);
    EXPECT_EQ(value, 31424);
    char text[] = "Wake up";
    EXPECT_EQ(addAlarm(2, 1, text, 7, 3, 0, 6, 30, 0, 0), 0);
    EXPECT_EQ(getOption(LORX_OPT_ALARM_COUNT, &value, 2), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(getOption(LORX_OPT_MEMORY_USED, &value, 0), 0);
    // The single alarm with its short text occupies one 64-byte block.
    EXPECT_EQ(value, 64);
    EXPECT_EQ(setType(2), LORX_NO_DEVICE);
    const BYTE pair[] = {1, 2};
    EXPECT_EQ(checksum(pair, 2) & 0xFF, 0xFD);

    // The library's messages go through the one message service of the process.
    EXPECT_EQ(getData(nullptr), LORX_NO_WATCH);
    // Exactly one message also shows that the refused setType(2) above stayed silent.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Olvari Norvane USB");
}

}}  // namespace
using PX_UNIT_ID::LorcomModule;

// The library object, the option table, the switches and the small utility exports.
#include "fixture.h"

#include <platform/ini.h>
#include <platform/language.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <chrono>

namespace { namespace PX_UNIT_ID {

using namespace std::chrono;

// Calls the exported Lorx functions and checks their result codes, then reads the state they leave
// behind through option(), device(), lorx::library() or the recorded messages. That state lives in
// one library object and its device, so a value set by one call is still there for the next within
// a test. Settings in the ini file or registry are picked up while the library loads, so tests
// that write them must call lorx::reloadLibrary() before looking. The beep test at the end stands
// apart: it uses no fixture and measures elapsed time.
TEST_F(LorcomTest, OptionTableAnswersItsConstantsAndRefusesEverythingElse)
{
    struct Case {
        int16_t code;
        int32_t answer;
    };
    const Case constants[] = {
        {1, 100},  {2, 100},  {3, 100},  {4, 14},    {5, 100},  {6, 100},   {7, 3},
        {8, 255},  {9, 3},    {10, 1},   {12, 31424}, {13, 0},  {14, 0},    {15, 14},
        {27, 32768}, {28, 384}, {29, 100}, {30, 100}, {31, 250}, {32, 250},  {33, 14},
        {38, 0},   {45, 1},   {46, 1},   {47, 1},    {48, 1},   {49, 1},    {54, 32768},
        {55, 32768}, {56, 32768}, {57, 32768}, {58, 32768}, {60, 9}, {61, 0}, {63, 200},
        {64, 1},   {65, 1},   {66, 1},   {67, 0x7F00}, {68, 1}, {71, 1},    {73, 1},
    };
    for (const Case& c : constants)
        EXPECT_EQ(option(c.code, 5), c.answer) << "code " << c.code;

    // Per-slot codes start at 0 in every slot.
    for (int16_t code : {34, 35, 36, 37, 50, 51, 52, 53, 62, 72})
        for (int slot : {0, 13})
            EXPECT_EQ(option(code, slot), 0) << "code " << code;

    // Unknown codes, and per-slot codes with a slot outside 0..13, answer 9 and write nothing.
    std::vector<std::pair<int16_t, int32_t>> refused = {{34, 14}, {53, -1}, {62, 14}, {72, 99}};
    for (int16_t code : {0, 11, 16, 17, 20, 26, 39, 44, 59, 69, 70, 74, 100, 255, -1, 32767})
        refused.push_back({code, 0});
    for (auto [code, slot] : refused) {
        // 777 is none of the answers in the constant table, so if it is still there after the
        // call, the refused request left the caller's variable alone.
        int32_t v = 777;
        EXPECT_EQ(LorxGetOption(code, &v, slot), LORX_BAD_ARGUMENT) << "code " << code;
        EXPECT_EQ(v, 777) << "code " << code;
    }
    // Code 12 is a valid constant, so the missing output pointer is the only reason for this
    // refusal.
    EXPECT_EQ(LorxGetOption(12, nullptr, 0), LORX_BAD_ARGUMENT);
}

TEST_F(LorcomTest, PerSlotCountsFollowTheQueue)
{
    char text[] = "x";
    // One alarm and two notes share slot 3. Different counts show that codes 37 and 51 each follow
    // their own kind of item, and the zero for slot 4 shows that counts do not spill into a
    // neighbouring slot.
    ASSERT_EQ(LorxAddAlarmItem(3, 1, text, 1, 1, 0, 7, 30, 0, 0), 0);
    ASSERT_EQ(LorxAddNoteItem(3, 1, text, 1, 1), 0);
    ASSERT_EQ(LorxAddNoteItem(3, 2, text, 1, 1), 0);
    EXPECT_EQ(option(37, 3), 1);
    EXPECT_EQ(option(51, 3), 2);
    EXPECT_EQ(option(51, 4), 0);
}

TEST_F(LorcomTest, SetOptionKeepsChronographCountAndValuePerSlot)
{
    struct Case {
        int16_t code;
        int32_t value, slot;
        int result;
    };
    // Code 62 takes 0 to 200 inclusive, hence the pair 200 and 201, while code 72 takes negative
    // and large values alike. Slots 14 and -1 lie just outside the range for both. Codes 61 and 13
    // can be read but not set, so they answer 9 even with a valid slot.
    const Case cases[] = {
        {62, 0, 0, 0},    {62, 200, 1, 0}, {62, 201, 2, 9}, {62, -1, 2, 9}, {62, 5, 14, 9},
        {72, -7, 3, 0},   {72, 1 << 20, 4, 0}, {72, 1, -1, 9}, {61, 1, 0, 9},  {13, 1, 0, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LorxSetOption(c.code, c.value, c.slot), c.result)
            << c.code << "/" << c.value << "/" << c.slot;
    // These reads come after the whole table has run, because the slots keep their values between
    // calls. Slot 2 was offered only 201 and -1, so its 0 shows that a refused value is not stored
    // or clamped.
    EXPECT_EQ(option(62, 1), 200);
    EXPECT_EQ(option(62, 2), 0);
    EXPECT_EQ(option(72, 3), -7);
    EXPECT_EQ(option(72, 4), 1 << 20);
    // Emptying the chronograph list forgets its record count too.
    EXPECT_EQ(LorxRemoveAllItems(LORX_ITEM_CHRONO, 1), 0);
    EXPECT_EQ(option(62, 1), 0);
    // The removal was for slot 1 only; the value that code 72 holds for slot 3 must survive it.
    EXPECT_EQ(option(72, 3), -7);
}

TEST_F(LorcomTest, SetDeviceTypeKeepsTheDeviceForUnknownTypesAndReplacesItForTypeOne)
{
    char text[] = "Wake up";
    ASSERT_EQ(LorxAddAlarmItem(0, 1, text, 7, 3, 0, 6, 0, 0, 0), 0);
    ASSERT_EQ(LorxAddApp(5, 0, 0, "Alarm"), 0);

    // The alarm and the application queued above are the evidence here: a refused type must leave
    // both in place, so a failed call costs the caller no queued data.
    EXPECT_EQ(LorxSetDeviceType(2), LORX_NO_DEVICE);
    EXPECT_EQ(LorxSetDeviceType(0), LORX_NO_DEVICE);
    EXPECT_EQ(option(37, 0), 1);
    EXPECT_FALSE(device().apps()[0].isFree());

    // Type 1 is accepted even though it is already the current type, and it starts again with an
    // empty device. Other tests rely on this to clear the queue between cases.
    EXPECT_EQ(LorxSetDeviceType(1), LORX_OK);
    EXPECT_EQ(option(37, 0), 0);
    EXPECT_TRUE(device().apps()[0].isFree());
    EXPECT_EQ(option(10), 1);
}

TEST_F(LorcomTest, ChecksumMakesThePacketSumToZero)
{
    const BYTE pair[] = {0x01, 0x02};
    // The bytes add up to 0x03, and 0x100 - 0x03 = 0xFD. Only the low byte of the result is
    // compared, so the upper bits are left open.
    EXPECT_EQ(LorxCalculateChecksum(pair, 2) & 0xFF, 0xFD);
    const BYTE packet[] = {0x01, 0x02, 0xFD};
    // 0x01 + 0x02 + 0xFD = 0x100, whose low byte is 0, so the packet verifies. With length 2 the
    // checksum byte is left out, the sum is 0x03 and verification fails.
    EXPECT_EQ(LorxVerifyChecksum(packet, 3), 1);
    EXPECT_EQ(LorxVerifyChecksum(packet, 2), 0);

    // The fixed packets of the protocol.
    const BYTE info[] = {0x03, 0x01};
    EXPECT_EQ(LorxCalculateChecksum(info, 2) & 0xFF, 0xFC);
    // The first four bytes add up to 0xD4 and 0x100 - 0xD4 = 0x2C, which is the last byte. The
    // same array therefore serves both to verify the full packet and to calculate its checksum
    // from the first four bytes.
    const BYTE reset[] = {0x05, 0x06, 0x5B, 0x6E, 0x2C};
    EXPECT_EQ(LorxVerifyChecksum(reset, 5), 1);
    EXPECT_EQ(LorxCalculateChecksum(reset, 4) & 0xFF, 0x2C);
    EXPECT_EQ(LorxCalculateChecksum(nullptr, 0), 0);
}

TEST_F(LorcomTest, DeviceVersionIsCutToTheBuffersGiven)
{
    device().setIds("ABCDEF", "1.05");
    char a[8], b[8];
    // Filling both buffers with 'x' makes each written byte visible, including a terminator placed
    // where none is expected.
    std::fill(std::begin(a), std::end(a), 'x');
    std::fill(std::begin(b), std::end(b), 'x');
    ASSERT_EQ(LorxGetDeviceVersion(a, 3, b, 8), 0);
    EXPECT_EQ(std::string(a, 4), "ABCx");  // filled: no terminator
    EXPECT_STREQ(b, "1.05");

    std::fill(std::begin(a), std::end(a), 'x');
    // Six characters fill six bytes exactly, so again no terminator is written and the 'x' behind
    // them survives. A null second buffer is accepted when its size is 0.
    ASSERT_EQ(LorxGetDeviceVersion(a, 6, nullptr, 0), 0);
    EXPECT_EQ(std::string(a, 7), "ABCDEFx");
    // One byte more than the id leaves room for the terminator, so the result can be read as a C
    // string.
    ASSERT_EQ(LorxGetDeviceVersion(a, 7, b, 0), 0);
    EXPECT_STREQ(a, "ABCDEF");

    // A full 32-character id fills a 32-byte buffer without a terminator.
    device().setIds(std::string(40, 'Q'), "");
    char full[33];
    // The byte just past the 32 offered is a guard: any write beyond the given size would replace
    // the '!'.
    full[32] = '!';
    ASSERT_EQ(LorxGetDeviceVersion(full, 32, b, 8), 0);
    EXPECT_EQ(std::string(full, 33), std::string(32, 'Q') + "!");
    EXPECT_STREQ(b, "");

    // A null buffer with a size above 0 is refused, unlike the null buffer of size 0 accepted
    // earlier.
    EXPECT_EQ(LorxGetDeviceVersion(nullptr, 4, b, 8), LORX_BAD_ARGUMENT);
}

TEST_F(LorcomTest, LoadingReadsTheIniFileAndCreatesTheDbFolder)
{
    const std::string ini = programDir() + "lorcom.ini";
    // The keys must be in the file before the reload, since the fields checked below are filled
    // while the library loads.
    px::ini::writeString(ini, "Debug", "PacketPause", "1");
    px::ini::writeString(ini, "Debug", "PacketOutPath", "/tmp/log");
    px::ini::writeString(ini, "Debug", "InterpacketDelay", "50");
    lorx::reloadLibrary();
    auto& lib = lorx::library();
    EXPECT_EQ(lib.iniPath, ini);
    EXPECT_EQ(lib.packetPause, 1);
    EXPECT_EQ(lib.packetLogFolder, "/tmp/log");
    EXPECT_EQ(lib.interpacketDelay, 50);
    EXPECT_EQ(lib.dataFolder, programDir() + "DB");
    EXPECT_TRUE(px::paths::isDirectory(programDir() + "DB"));
    // No key was written for these two switches, so they show the values a fresh load starts with.
    EXPECT_EQ(lib.showDialog, 1);
    EXPECT_EQ(lib.forceFullDownload, 0);

    // Unloading records the device type.
    lorx::reloadLibrary();
    EXPECT_EQ(px::ini::getString(ini, "System", "Device", ""), "1");
}

TEST_F(LorcomTest, LanguageComesFromTheBrandKeyAndUnknownValuesMeanEnglish)
{
    struct Case {
        std::string skin, value;
        std::string text103;
    };
    // The texts are single-byte strings: \xE4 is one character. Some literals are split after an
    // escape because a following letter such as 'e' is itself a hex digit and would be read as
    // part of the escape.
    const Case cases[] = {
        {"", "2", "Hay demasiados datos seleccionados para enviar."},
        {"", "3", "Es sind zu viele Daten zum Senden ausgew\xE4hlt."},
        {"Pacefield", "1",
         "Les donn\xE9""es s\xE9""lectionn\xE9""es sont trop volumineuses pour \xEA""tre envoy\xE9""es."},
        // Outside 0..4 the messages are English, never empty.
        {"", "7", "There is too much data selected to send."},
        {"", "-1", "There is too much data selected to send."},
    };
    for (const Case& c : cases) {
        px::paths::makeDirs(programDir());
        // The skin named here selects the registry key whose Language value counts, so both must
        // be written for the same skin before the reload.
        px::ini::writeString(programDir() + "Default.ini", "Corestore", "Skin", c.skin);
        px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey(c.skin)),
                                "Language", c.value);
        lorx::reloadLibrary();
        EXPECT_EQ(lorx::library().text(103), c.text103) << c.skin << " " << c.value;
        // The caption is the same for every language in the table; only the message texts change.
        EXPECT_EQ(lorx::library().caption(), "Olvari Norvane USB");
    }
}

TEST_F(LorcomTest, SessionsWithoutAWatchTellTheUserAndAnswerTen)
{
    // The address of this integer stands in for a parent window. It is only passed through and
    // compared with the owner recorded in the message.
    int parent = 0;
    EXPECT_EQ(LorxSendData(&parent), LORX_NO_WATCH);
    EXPECT_EQ(LorxGetData(&parent), LORX_NO_WATCH);
    // Stops the test if a message is missing, because the lines below index the list. Messages are
    // kept in call order: the send first, then the get.
    ASSERT_EQ(messages->shown().size(), 2u);
    const px::Message& send = messages->shown()[0];
    EXPECT_EQ(send.text, "Cannot communicate with the device. Please reconnect.\n\n"
                         "If the problem persists, the device's battery may need replacement.");
    EXPECT_EQ(send.caption, "Olvari Norvane USB");
    EXPECT_EQ(send.icon, px::MsgIcon::Warning);
    EXPECT_EQ(send.buttons, px::MsgButtons::Ok);
    EXPECT_EQ(send.owner, &parent);
    EXPECT_EQ(messages->shown()[1].text,
              "Cannot communicate with the device.\n\nPlease check the connection.");

    // The application title replaces the caption, cut to 519 characters.
    EXPECT_EQ(LorxSetAppTitle("Stride_Log_Suite"), 0);
    messages->clear();
    LorxGetData(nullptr);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_EQ(messages->shown()[0].caption, "Stride_Log_Suite");
    EXPECT_EQ(LorxSetAppTitle(std::string(600, 'T').c_str()), 0);
    EXPECT_EQ(lorx::library().caption(), std::string(519, 'T'));
    // An empty title is a valid way back to the default caption, whereas a null pointer is an
    // error.
    EXPECT_EQ(LorxSetAppTitle(""), 0);
    EXPECT_EQ(lorx::library().caption(), "Olvari Norvane USB");
    EXPECT_EQ(LorxSetAppTitle(nullptr), LORX_BAD_ARGUMENT);
}

TEST_F(LorcomTest, SwitchesAndUnsupportedCalls)
{
    EXPECT_EQ(LorxShowDialog(0), 0);
    EXPECT_EQ(lorx::library().showDialog, 0);
    // Any non-zero argument here is stored as 1, so readers of the field can compare it with 1.
    EXPECT_EQ(LorxShowDialog(5), 0);
    EXPECT_EQ(lorx::library().showDialog, 1);
    EXPECT_EQ(LorxForceFullDownload(), 0);
    EXPECT_EQ(lorx::library().forceFullDownload, 1);

    EXPECT_EQ(LorxResetDevice(), 0);
    // The call itself only leaves a request on the device, which is why it succeeds with no watch
    // attached.
    EXPECT_TRUE(device().resetRequested());
    EXPECT_EQ(LorxSaveROMApps(), 0);
    EXPECT_TRUE(device().romAppsKept());
    EXPECT_EQ(LorxSetTimeLine(1, 0), 0);
    EXPECT_EQ(device().timeLineFirst(), 1);
    EXPECT_EQ(device().timeLineSecond(), 0);
    EXPECT_EQ(LorxIsChronoModified(), 0);

    // The melody data is well formed, so the answer comes from the call being unsupported and not
    // from a bad argument.
    unsigned char tune[] = {1, 2};
    EXPECT_EQ(LorxAddMelody(2, tune), LORX_NOT_SUPPORTED);
    EXPECT_EQ(LorxReleaseMelody(), LORX_NOT_SUPPORTED);
    EXPECT_EQ(LorxReleaseChrono(), LORX_NOT_SUPPORTED);
}

TEST(LorcomBeep, SilentFrequenciesWaitAndUnplayableOnesReturnAtOnce)
{
    struct Case {
        int frequency, duration;
        int atLeastMs, atMostMs;
    };
    // Lower limits sit 5 ms under the requested duration, since a wait may measure slightly short.
    // Upper limits for waits are wide to allow for a busy machine, while the 30 ms limit for
    // unplayable tones is well below their 100 ms duration, so a wait there would be noticed.
    const Case cases[] = {
        {20, 100, 0, 30},       // below the playable range: nothing
        {40000, 100, 0, 30},    // above it: nothing
        {0, 100, 95, 400},      // a rest of the given length
        {-1, 60, 55, 400},      // 0xFFFF is a rest as well
        {440, 80, 75, 600},     // a tone (or silence without a sound card) of its length
    };
    for (const Case& c : cases) {
        const auto start = steady_clock::now();
        // The result is 1 in all five cases, so a caller cannot tell from it whether a tone was
        // played.
        EXPECT_EQ(LorxBeep(c.frequency, c.duration), 1);
        const auto ms = duration_cast<milliseconds>(steady_clock::now() - start).count();
        EXPECT_GE(ms, c.atLeastMs) << c.frequency;
        EXPECT_LE(ms, c.atMostMs) << c.frequency;
    }
}

}}  // namespace

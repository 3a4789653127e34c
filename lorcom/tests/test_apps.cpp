// The application directory, the periodic task, binary data, packets and the database
// files of the DB folder.
#include "fixture.h"

#include "Files.h"
#include "WatchText.h"

#include <platform/paths.h>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

// The stated size and the real length are separate arguments, so a test can build an image that
// claims more than it holds. image(1000, 1200) starts E8 03 and goes on with 1198 fill bytes. With
// length 1 only the low byte of the word fits, and with length 0 the result is empty.
std::vector<BYTE> image(uint16_t sizeWord, std::size_t length, BYTE fill = 0x5A)
{
    std::vector<BYTE> v(length, fill);
    if (length > 0)
        v[0] = static_cast<BYTE>(sizeWord & 0xFF);
    if (length > 1)
        v[1] = static_cast<BYTE>(sizeWord >> 8);
    return v;
}

TEST_F(LorcomTest, DirectoryTakesFourteenApplications)
{
    // Slots run down from 13 to 0 while the entries fill up from the front. That entry 13 ends
    // with slot 0 shows that the directory keeps the order of adding and does not sort by slot.
    for (int i = 0; i < 14; ++i)
        ASSERT_EQ(LorxAddApp(static_cast<BYTE>(2 + i % 10), static_cast<BYTE>(13 - i), i % 2, "Mode"), 0);
    // Slot 0 is already in use, but that is not the reason for the refusal: a repeated slot is
    // accepted, as the Bandlet test shows with slot 1. The directory is full.
    EXPECT_EQ(LorxAddApp(5, 0, 0, "Alarm"), LORX_BAD_ARGUMENT);
    EXPECT_EQ(device().apps()[13].slot, 0);
    EXPECT_EQ(device().apps()[1].password, 1);

    EXPECT_EQ(LorxRemoveAllApps(), 0);
    for (const AppEntry& e : device().apps()) {
        EXPECT_TRUE(e.isFree());
        EXPECT_EQ(e.slot, 0xFF);
        EXPECT_FALSE(e.hasName());
    }
}

TEST_F(LorcomTest, ApplicationsNeedASlotOfTheTableAndAName)
{
    // Slots go from 0 to 13, so 14 is the first one outside the table.
    EXPECT_EQ(LorxAddApp(5, 14, 0, "Alarm"), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxAddApp(5, 255, 0, "Alarm"), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxAddApp(5, 0, 0, nullptr), LORX_BAD_ARGUMENT);
    // Slot and name are valid here, so it is the type 0xFF that is refused.
    EXPECT_EQ(LorxAddApp(0xFF, 0, 0, "Free"), LORX_BAD_ARGUMENT);
    // The refused calls must not use up a place, or the two entries added next would not be found
    // at 0 and 1.
    EXPECT_TRUE(device().apps()[0].isFree());

    // The name is the watch label: two lines in capitals, the empty name all 0xFF.
    ASSERT_EQ(LorxAddApp(5, 3, 1, "Alarm\nWork"), 0);
    ASSERT_EQ(LorxAddApp(12, 4, 0, ""), 0);
    const AppEntry& alarm = device().apps()[0];
    EXPECT_EQ(alarm.type, 5);
    EXPECT_EQ(alarm.slot, 3);
    const std::string label(alarm.name.begin(), alarm.name.begin() + 12);
    // Both lines open with 0x82. Letters count up from A as 0x0B, which makes L 0x16 and W 0x21,
    // and 0xFF follows the last one.
    EXPECT_EQ(label, bytes({0x82, 0x0B, 0x16, 0x0B, 0x1C, 0x17, 0x82, 0x21, 0x19, 0x1C, 0x15, 0xFF}));
    EXPECT_EQ(alarm.name[26], 0xFF);
    EXPECT_TRUE(alarm.hasName());
    EXPECT_FALSE(device().apps()[1].hasName());
}

TEST_F(LorcomTest, BandletImagesAreCheckedAgainstTheirLimits)
{
    // The size word 0 sets the first two bytes to 0 and the rest are 1, so par[27] below proves
    // that the block was copied to its last byte.
    const auto par = image(0, 28, 1);
    const auto code = image(1000, 1200);
    const auto db = image(500, 512);
    // The size word says only 100. The refusal as too long therefore comes from the length passed
    // in, not from the word.
    const auto big = image(100, 31425);
    struct Case {
        const char* what;
        BYTE parLength;
        const std::vector<BYTE>* code;
        uint32_t codeLength;
        const std::vector<BYTE>* db;
        uint32_t dbLength;
        int result;
    };
    const auto small = image(1300, 1200);  // states more than it holds
    // One byte cannot hold the two-byte size word, so it is refused even though 0x44 is all that
    // could be read of it.
    const auto one = image(0x44, 1);
    const Case cases[] = {
        {"parameters too long", 29, &code, 1200, &db, 512, LORX_BAD_ARGUMENT},
        {"code too long", 28, &big, 31425, &db, 512, LORX_BLOCK_TOO_LONG},
        {"database too long", 28, &code, 1200, &big, 31425, LORX_BLOCK_TOO_LONG},
        {"code size word past its bytes", 28, &small, 1200, &db, 512, LORX_BAD_ARGUMENT},
        {"database size word past its bytes", 28, &code, 1200, &small, 1200, LORX_BAD_ARGUMENT},
        {"one byte whose size word is 0x44", 28, &one, 1, &db, 512, LORX_BAD_ARGUMENT},
        {"code missing", 28, nullptr, 10, &db, 512, LORX_BAD_ARGUMENT},
        {"good", 28, &code, 1200, &db, 512, LORX_OK},
        {"no images", 0, nullptr, 0, nullptr, 0, LORX_OK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LorxAddAppExt(17, 1, 0, "Bandlet", par.data(), c.parLength,
                                c.code ? c.code->data() : nullptr, static_cast<WORD>(c.codeLength),
                                c.db ? c.db->data() : nullptr, static_cast<WORD>(c.dbLength)),
                  c.result)
            << c.what;
    }
    // Only the two good ones took entries.
    EXPECT_FALSE(device().apps()[1].isFree());
    EXPECT_TRUE(device().apps()[2].isFree());
    // Seven refused calls came before or after the good one without taking a place, so the good
    // Bandlet is entry 0 and the one without images entry 1.
    const AppEntry& b = device().apps()[0];
    EXPECT_EQ(b.codeSize(), 1000);
    EXPECT_EQ(b.dbSize(), 500);
    // The whole buffer of 1200 bytes is kept, while codeSize() reports the 1000 of the size word.
    EXPECT_EQ(b.code.size(), 1200u);
    EXPECT_EQ(b.par[27], 1);
    EXPECT_EQ(LorxAddAppExt(17, 14, 0, "B", par.data(), 28, code.data(), 1200, db.data(), 512),
              LORX_BAD_ARGUMENT);
    // The total adds up the size words, 1000 + 500, and not the buffer lengths, which would make
    // 1712. The entry without images adds nothing.
    EXPECT_EQ(option(13), 1500);
}

TEST_F(LorcomTest, PeriodicTaskSitsAtTheTopOfTheTaskArea)
{
    const auto task = image(256, 256);
    // Length 0 is accepted and stores no task, whereas a missing pointer with a length is an
    // error.
    EXPECT_EQ(LorxAddPeriodicTask(0, task.data()), 0);
    EXPECT_FALSE(device().periodicTask().has_value());
    EXPECT_EQ(LorxAddPeriodicTask(16, nullptr), LORX_BAD_ARGUMENT);
    ASSERT_EQ(LorxAddPeriodicTask(256, task.data()), 0);
    // The load address is 0x7F00 less the length: 256 bytes start at 0x7E00, and a task that fills
    // the area starts at 0.
    EXPECT_EQ(device().periodicTask()->loadAddress(), 0x7E00);
    const auto tooBig = image(0, 0x7F01);
    EXPECT_EQ(LorxAddPeriodicTask(0x7F01, tooBig.data()), LORX_BLOCK_TOO_LONG);
    // The refused task leaves the earlier one of 256 bytes in place.
    EXPECT_EQ(device().periodicTask()->length(), 256);
    const auto whole = image(0, 0x7F00);
    ASSERT_EQ(LorxAddPeriodicTask(0x7F00, whole.data()), 0);
    EXPECT_EQ(device().periodicTask()->loadAddress(), 0);
    EXPECT_EQ(LorxRemovePeriodicTask(), 0);
    EXPECT_FALSE(device().periodicTask().has_value());

    ASSERT_EQ(LorxAddPeriodicTask(256, task.data()), 0);
    char t[] = "x";
    ASSERT_EQ(LorxAddNoteItem(2, 1, t, 1, 1), 0);
    // Removing the applications clears more than the directory: the periodic task goes too, and
    // option 51 reads 0 for slot 2, where a note was just queued.
    ASSERT_EQ(LorxRemoveAllApps(), 0);
    EXPECT_FALSE(device().periodicTask().has_value());
    EXPECT_EQ(option(51, 2), 0);
}

TEST_F(LorcomTest, BinaryDataLimits)
{
    // The buffer is longer than the longest block in the cases, so the accepted ones read inside
    // it.
    std::vector<BYTE> data(0x8000, 0xA5);
    struct Case {
        int type, address, length, result;
    };
    // Start and length are checked apart, so a block of 0x7F00 bytes at 0x7F00 is accepted
    // although it ends far beyond that address. The accepted blocks arrive out of order on
    // purpose, to show the sorting below.
    const Case writes[] = {
        {0, 0, 2049, LORX_BLOCK_TOO_LONG}, {1, 0x7F01, 10, LORX_BAD_ARGUMENT},
        {1, 0, 0x7F01, LORX_BAD_ARGUMENT}, {1, 0, 0, LORX_BAD_ARGUMENT},
        {2, 0, 10, LORX_BAD_ARGUMENT},     {1, 0, -5, LORX_BAD_ARGUMENT},
        {1, -1, 5, LORX_BAD_ARGUMENT},     {0, 0x10000, 5, LORX_BAD_ARGUMENT},
        {0, 0xF223, 2, 0},                 {1, 0x7F00, 0x7F00, 0},
        {1, 0x440, 130, 0},                {0, 0xF222, 1, 0},
        {1, 0x440, 3, 0},
    };
    for (const Case& c : writes)
        EXPECT_EQ(LorxAddBinaryData(static_cast<BYTE>(c.type), c.address, c.length, data.data()), c.result)
            << c.type << "/" << c.address << "/" << c.length;
    EXPECT_EQ(LorxAddBinaryData(1, 0, 4, nullptr), LORX_BAD_ARGUMENT);

    // Kept by memory area, then address; equal keys after the block already there.
    std::vector<std::tuple<int, unsigned, std::size_t>> order;
    for (const auto& b : device().binaryData())
        order.push_back({b.type, b.address, b.data.size()});
    // The two blocks at 0x440 have equal keys. The one of 130 bytes came first and stays ahead of
    // the one of 3, so size plays no part.
    const std::vector<std::tuple<int, unsigned, std::size_t>> expected = {
        {0, 0xF222, 1}, {0, 0xF223, 2}, {1, 0x440, 130}, {1, 0x440, 3}, {1, 0x7F00, 0x7F00}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(LorxRemoveAllBinaryData(), 0);
    EXPECT_TRUE(device().binaryData().empty());

    // The session's own blocks must end inside the task area.
    const Case internal[] = {
        {1, 0x7E00, 0x100, 0},  {1, 0x7E00, 0x101, LORX_BAD_ARGUMENT},
        {0, 0, 2049, LORX_BLOCK_TOO_LONG}, {1, 0, 0x7F01, LORX_BLOCK_TOO_LONG},
        {1, 0, 0, LORX_BAD_ARGUMENT},
    };
    // Here the end counts: 0x7E00 + 0x100 is exactly 0x7F00 and fits, one byte more does not. A
    // length of 0x7F01 gives LORX_BLOCK_TOO_LONG, where LorxAddBinaryData answers
    // LORX_BAD_ARGUMENT.
    for (const Case& c : internal)
        EXPECT_EQ(device().AddBinaryIntData(static_cast<uint8_t>(c.type), c.address, c.length, data.data()),
                  c.result)
            << c.type << "/" << c.address << "/" << c.length;
    EXPECT_EQ(device().internalData().size(), 1u);
    EXPECT_EQ(LorxRemoveAllBinaryIntData(), 0);
    EXPECT_TRUE(device().internalData().empty());
}

TEST_F(LorcomTest, RequestedBlocksAreHandedBackWhenTheBufferHoldsThem)
{
    struct Case {
        int type, address, length, result;
    };
    const Case requests[] = {
        {2, 0, 16, LORX_BAD_ARGUMENT},     {0, 0x10000, 16, LORX_BAD_ARGUMENT},
        {0, 100, 0, LORX_BAD_ARGUMENT},    {1, 0, 0x7F01, LORX_BAD_ARGUMENT},
        {1, 0, -1, LORX_BAD_ARGUMENT},     {0, 100, 16, 0},
        {1, 0x440, 0x7F00, 0},
    };
    for (const Case& c : requests)
        EXPECT_EQ(LorxRequestBinaryData(static_cast<BYTE>(c.type), c.address, c.length), c.result)
            << c.type << "/" << c.address << "/" << c.length;

    // What a read brings lands in the request's own buffer.
    auto& block = device().requests().front();
    // The test plays the part of the read. Refused requests were not stored, so front() is the
    // accepted one of 16 bytes at address 100, filled here with 1 to 16.
    for (std::size_t i = 0; i < block.data.size(); ++i)
        block.data[i] = static_cast<uint8_t>(i + 1);
    BYTE buffer[32] = {};
    // A buffer of 15 bytes is too short for the block. The call fails as a whole and copies no
    // first part.
    EXPECT_EQ(LorxGetBinaryData(0, 100, 15, buffer), LORX_BAD_ARGUMENT);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(LorxGetBinaryData(0, 100, 16, buffer), 0);
    EXPECT_EQ(buffer[15], 16);
    EXPECT_EQ(buffer[16], 0);
    // A block is found by memory type and address together, and address 100 was requested for type
    // 0 only.
    EXPECT_EQ(LorxGetBinaryData(1, 100, 16, buffer), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxGetBinaryData(0, 100, 16, nullptr), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxRemoveAllRequestBinaryData(), 0);
    EXPECT_EQ(LorxGetBinaryData(0, 100, 16, buffer), LORX_BAD_ARGUMENT);
}

TEST_F(LorcomTest, PacketsAreCopiedByTheirLengthByte)
{
    // The length byte alone decides, so the second byte does not keep this packet from counting as
    // empty.
    const BYTE empty[] = {0x00, 0x01};
    EXPECT_EQ(LorxAddPacket(empty), LORX_EMPTY_PACKET);
    EXPECT_EQ(LorxAddPacket(nullptr), LORX_BAD_ARGUMENT);
    // The length byte counts itself: 3 takes 03 01 FC and leaves both 0x99 behind. No length is
    // passed, so the caller's array must hold as many bytes as its first byte says.
    const BYTE info[] = {0x03, 0x01, 0xFC, 0x99, 0x99};
    ASSERT_EQ(LorxAddPacket(info), 0);
    std::vector<BYTE> longest(255, 0x11);
    longest[0] = 255;
    ASSERT_EQ(LorxAddPacket(longest.data()), 0);
    ASSERT_EQ(device().packets().size(), 2u);
    EXPECT_EQ(device().packets()[0], (std::vector<uint8_t>{0x03, 0x01, 0xFC}));
    EXPECT_EQ(device().packets()[1].size(), 255u);
    EXPECT_EQ(LorxRemoveAllPackets(), 0);
    EXPECT_TRUE(device().packets().empty());
}

TEST_F(LorcomTest, DatabaseFilesOfTheDbFolder)
{
    const std::string db = programDir() + "DB/";
    // The size goes both ways: the room in the buffer on the way in, the bytes copied on the way
    // out. When the file is missing it keeps its value.
    uint32_t size = 64;
    BYTE buffer[64] = {};
    EXPECT_EQ(LorxGetBandletDB(3, &size, buffer), LORX_IMAGE_MISSING);
    EXPECT_EQ(size, 64u);

    dir().write("prog/DB/upbandletdb3.bin", bytes({0x05, 0x00, 0x10, 0x20, 0x30}));
    ASSERT_EQ(LorxGetBandletDB(3, &size, buffer), 0);
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(buffer[4], 0x30);
    size = 2;  // at most what the caller's buffer holds
    // The first read left 0x10 here. Clearing it shows that the shorter read stops after two
    // bytes, and that it still returns 0.
    buffer[2] = 0;
    ASSERT_EQ(LorxGetBandletDB(3, &size, buffer), 0);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(LorxGetBandletDB(3, nullptr, buffer), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxGetChronoDB(0, &size, buffer), LORX_IMAGE_MISSING);

    // The size word says 0x16, or 22, but only five bytes are given. They are written as they are,
    // without a check of the word against the length.
    const BYTE chrono[] = {0x16, 0x00, 0x40, 0x00, 12};
    ASSERT_EQ(LorxSetChronoDB(0, 5, chrono), 0);
    EXPECT_EQ(dir().read("prog/DB/chrono0.bin"), bytes({0x16, 0x00, 0x40, 0x00, 12}));
    EXPECT_EQ(LorxSetChronoDB(0, -1, chrono), LORX_BAD_ARGUMENT);
    EXPECT_EQ(LorxSetChronoDB(0, 4, nullptr), LORX_BAD_ARGUMENT);

    // Without the DB folder nothing can be written.
    lorx::library().dataFolder = programDir() + "missing";
    // The same call with good arguments succeeded before, so only the folder can be the cause.
    EXPECT_EQ(LorxSetChronoDB(1, 5, chrono), LORX_WRITE_FAILED);
}

TEST(LorcomFiles, LogHelpersAppendHexAndText)
{
    px::test::TempDir dir;
    const std::string log = dir.file("session.hex");
    const uint8_t packet[] = {0x03, 0x01, 0xFC};
    EXPECT_EQ(appendLogBytes(log, packet, 3), 1);
    EXPECT_EQ(appendLogText(log, "Retry\n"), 1);
    // Each byte is followed by a space and each run of bytes by a line end. Text is added as it is
    // and brings its own line end.
    EXPECT_EQ(dir.read("session.hex"), "03 01 FC \nRetry\n");
    EXPECT_EQ(appendLogText(dir.file("no/such/folder.hex"), "x"), -1);

    uint8_t buffer[8];
    // The start value 99 shows that the count is set to 0 even when the file cannot be opened.
    std::size_t read = 99;
    EXPECT_EQ(readWholeFile(dir.file("none.bin"), buffer, 8, &read), -1);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(writeWholeFile(dir.file("no/such/file.bin"), packet, 3), -1);
    EXPECT_EQ(writeWholeFile(dir.file("a.bin"), packet, 3), 1);
    // A file longer than the buffer is not an error: two of the three bytes are read and the
    // result is still 1.
    EXPECT_EQ(readWholeFile(dir.file("a.bin"), buffer, 2, &read), 1);
    EXPECT_EQ(read, 2u);
}

}}  // namespace

// Golden bytes of every request packet, worked out by hand from the packet layouts.
#include <gtest/gtest.h>


#include "lorcom_link/codes.h"
#include "lorcom_link/packet_builders.h"
#include "lorcom_link/packet_queue.h"

using namespace lorcom::link;
using Bytes = std::vector<std::uint8_t>;

namespace { namespace PX_UNIT_ID {

Bytes bytesOf(const Packet& p) { return p.toVector(); }

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& b : parts) out.insert(out.end(), b.begin(), b.end());
    return out;
}

}}  // namespace

TEST(Checksum, NegatedSumCompletesThePacket) {
    const std::uint8_t bytes[] = {0x01, 0x02, 0xFD};
    EXPECT_EQ(calculateChecksum(bytes, 2) & 0xFF, 0xFD);
    EXPECT_TRUE(verifyChecksum(bytes, 3));
    EXPECT_FALSE(verifyChecksum(bytes, 2));
    EXPECT_TRUE(verifyChecksum(bytes, 0));  // nothing sums to 0
}

TEST(PacketBuilders, FixedPackets) {
    struct Case { const char* what; Packet packet; Bytes expected; };
    const Case cases[] = {
        // length 3, command, checksum
        {"device information request", packets::deviceInfoRequest(), {0x03, 0x01, 0xFC}},
        {"closing packet", packets::closing(), {0x03, 0x02, 0xFB}},
        {"command 03", packets::command03(), {0x03, 0x03, 0xFA}},
        {"command 0A", packets::command0A(), {0x03, 0x0A, 0xF3}},
        // length 5, command 06, address 0x6E5B little-endian, checksum
        {"reset", packets::reset(), {0x05, 0x06, 0x5B, 0x6E, 0x2C}},
        // command 06 with pointer-table word 10 (0x0240), as the sound update sends it
        {"command 06 with word 10", packets::command06(0x0240), {0x05, 0x06, 0x40, 0x02, 0xB3}},
        // read: 07 0C, address 48 = 30 00, area 1, 16 bytes, checksum (the session id)
        {"read session id", packets::readRequest(1, 48, 16), {0x07, 0x0C, 0x30, 0x00, 0x01, 0x10, 0xAC}},
        // read: address 40 = 28 00, area 0, 24 bytes (the pointer table)
        {"read pointer table", packets::readRequest(0, 40, 24), {0x07, 0x0C, 0x28, 0x00, 0x00, 0x18, 0xAD}},
        // read: directory flags at word 5 + 2 = 0x0102, area 0, 14 bytes
        {"read directory flags", packets::readRequest(0, 0x0102, 14), {0x07, 0x0C, 0x02, 0x01, 0x00, 0x0E, 0xDC}},
        // write: L = 6 + 2, 0B, address 0x04C0, area 1, two data bytes, checksum
        {"write two bytes", packets::writeMemory(1, 0x04C0, Bytes{0xAA, 0xBB}.data(), 2),
         {0x08, 0x0B, 0xC0, 0x04, 0x01, 0xAA, 0xBB, 0xC3}},
        // time-line byte at word 7 + 13 = 0x020D, area 0, flags 0x40 | 0x80
        {"time line, both switches", packets::timeLine(0x0200, true, true), {0x07, 0x0B, 0x0D, 0x02, 0x00, 0xC0, 0x1F}},
        {"time line, first switch", packets::timeLine(0x0200, true, false), {0x07, 0x0B, 0x0D, 0x02, 0x00, 0x40, 0x9F}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PX_UNIT_ID::bytesOf(c.packet), c.expected) << c.what;
}

TEST(PacketBuilders, ReadsAndWritesOutsideTheirLimitsGiveNoPacket) {
    const Bytes data(250, 0x11);
    EXPECT_TRUE(packets::readRequest(1, 0, 0).empty());
    EXPECT_TRUE(packets::readRequest(1, 0, 65).empty());
    EXPECT_TRUE(packets::readRequest(1, 0x7EFF, 2).empty());   // past the end of data memory
    EXPECT_FALSE(packets::readRequest(1, 0x7EFF, 1).empty());  // the last byte
    EXPECT_TRUE(packets::readRequest(2, 0, 1).empty());        // no such area
    EXPECT_TRUE(packets::writeMemory(1, 0, data.data(), 250).empty());
    EXPECT_EQ(packets::writeMemory(0, 0, data.data(), 249).length(), 255);
    EXPECT_TRUE(packets::writeBlocks(1, 0x7F00 - 10, data.data(), 11).empty());
    EXPECT_TRUE(packets::readBlocks(1, 0x7F00, 1).empty());
}

TEST(PacketBuilders, WriteOf130BytesGoesOutInThreeBlocks) {
    Bytes data(130);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i);
    const std::vector<Packet> blocks = packets::writeBlocks(1, 0x0440, data.data(), data.size());
    ASSERT_EQ(blocks.size(), 3u);
    // 70 = 6 + 64 bytes at 0x0440, 0x0480; then 8 = 6 + 2 bytes at 0x04C0
    const std::uint8_t lengths[] = {70, 70, 8};
    const std::uint16_t addresses[] = {0x0440, 0x0480, 0x04C0};
    for (int i = 0; i < 3; ++i) {
        const Packet& p = blocks[i];
        EXPECT_EQ(p.length(), lengths[i]);
        EXPECT_EQ(p.bytes[1], 0x0B);
        EXPECT_EQ(p.bytes[2] | (p.bytes[3] << 8), addresses[i]);
        EXPECT_EQ(p.bytes[4], 1);
        EXPECT_EQ(p.bytes[5], data[64 * i]);
        EXPECT_TRUE(verifyChecksum(p.data(), p.length()));
    }
    EXPECT_EQ(PX_UNIT_ID::bytesOf(blocks[2]), (Bytes{0x08, 0x0B, 0xC0, 0x04, 0x01, 0x80, 0x81, 0x27}));

    const std::vector<Packet> reads = packets::readBlocks(0, 0x013C, 196);  // the directory entries
    ASSERT_EQ(reads.size(), 4u);
    // blocks at 0x013C, 0x017C, 0x01BC and the last 4 bytes at 0x01FC
    EXPECT_EQ(PX_UNIT_ID::bytesOf(reads[3]), (Bytes{0x07, 0x0C, 0xFC, 0x01, 0x00, 0x04, 0xEC}));
}

TEST(PacketBuilders, TimeOfDayPacket) {
    // 2024-03-05 14:07:09 UTC
    const std::time_t now = 1709647629;
    packets::DaytimeFields utc;
    utc.timeIndex = 1;
    utc.label = {0x1F, 0x1E, 0x0D};  // "UTC"
    utc.offsetSeconds = 0;
    utc.offsetByte = 0x00;
    utc.setting2 = 1;   // low byte 0x01
    utc.setting3 = 1;   // 0x04
    packets::DaytimeFields nyc;
    nyc.timeIndex = 0;  // sorts first
    nyc.label = {0x18, 0x23, 0x0D};  // "NYC"
    nyc.offsetSeconds = -5 * 3600;
    nyc.offsetByte = 0x94;
    nyc.setting4 = 7;   // 0x40
    nyc.setting5 = 1;   // 0x10
    nyc.setting3 = 2;   // only 1 sets 0x04
    const Bytes expected = PX_UNIT_ID::concat({
        {0x2A, 0x07},  // L = 42, command 07
        // first block: 3F, flags 80|40|10, "NYC", offset byte, BCD 09:07:09 on 05.03.24, century 20
        {0x3F, 0xD0, 0x18, 0x23, 0x0D, 0x94, 0x09, 0x07, 0x09, 0x05, 0x03, 0x24, 0x20},
        // second block: 3E, flags 80|04|01, "UTC", offset byte, BCD 14:07:09 on 05.03.24, 20
        {0x3E, 0x85, 0x1F, 0x1E, 0x0D, 0x00, 0x09, 0x07, 0x14, 0x05, 0x03, 0x24, 0x20},
        // no third record: 13 zero bytes
        Bytes(13, 0x00),
        {0x02},  // checksum
    });
    EXPECT_EQ(PX_UNIT_ID::bytesOf(packets::timeOfDay({utc, nyc}, now)), expected);
}

TEST(PacketBuilders, TimeOfDayNormalisesAcrossTheYearAndKeepsThreeRecordsInOrder) {
    // 2023-12-31 23:30:00 UTC plus one hour is 2024-01-01 00:30:00.
    const std::time_t now = 1704065400;
    std::vector<packets::DaytimeFields> records(4);
    for (int i = 0; i < 4; ++i) {
        records[i].timeIndex = i == 3 ? 0 : 1;  // the last one sorts first
        records[i].offsetByte = static_cast<std::uint8_t>(i);
        records[i].offsetSeconds = 3600;
    }
    const Packet p = packets::timeOfDay(records, now);
    ASSERT_EQ(p.length(), 42);
    // Equal indices keep the order they came in; the fourth record by order is dropped.
    EXPECT_EQ(p.bytes[2 + 5], 3);
    EXPECT_EQ(p.bytes[15 + 5], 0);
    EXPECT_EQ(p.bytes[28 + 5], 1);
    // second, minute, hour, day, month, year, century
    EXPECT_EQ(Bytes(p.bytes.begin() + 8, p.bytes.begin() + 15), (Bytes{0x00, 0x30, 0x00, 0x01, 0x01, 0x24, 0x20}));
    EXPECT_TRUE(verifyChecksum(p.data(), 42));
}

TEST(PacketBuilders, OptionsWrite) {
    packets::OptionFields o;
    o.value0 = 1;       // 0x01
    o.value4 = 0;
    o.value16 = 5;      // 0x10
    o.value20 = 0;
    o.value28 = 1;      // 0x80
    o.values8 = {12, 30, 7, 99};
    o.byte12 = 0x03;
    o.value24 = 45;
    o.value25 = 5;
    o.byte32 = 0x0A;
    o.text = {0x0B, 0x0C};  // "AB"
    const Bytes expected = {
        0x15, 0x0B,              // L = 21, write
        0x00, 0x02, 0x00,        // pointer-table word 7 = 0x0200, area 0
        0x91,                    // flags 01 | 10 | 80
        0x12, 0x30, 0x07, 0x99,  // record bytes 8-11 in BCD
        0x00, 0x45, 0x00, 0x05,  // 0, byte 24 BCD, 0, byte 25 BCD
        0x03, 0x0A,              // low bytes of the ints at 12 and 32
        0x0B, 0x0C,              // text, two watch characters
        0x00, 0x08,              // 0, 0x08
        0xF5,                    // checksum
    };
    EXPECT_EQ(PX_UNIT_ID::bytesOf(packets::options(0x0200, o)), expected);
}

TEST(PacketBuilders, SoundUpdate) {
    // A sounds image of 2 x 64 allocated, used length 8 + 9 x 2 = 26.
    Bytes image(64, 0);
    image[0] = 64; image[2] = 26; image[4] = 3; image[5] = 9; image[7] = 2;
    for (int i = 8; i < 26; ++i) image[i] = static_cast<std::uint8_t>(0x20 + i);
    std::array<bool, 9> used{};
    used[0] = true;
    used[2] = true;
    const std::vector<Packet> out = packets::soundUpdate(0x0220, 0x0240, 0x02C0, image, used);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(PX_UNIT_ID::bytesOf(out[0]), (Bytes{0x05, 0x06, 0x40, 0x02, 0xB3}));   // 05 06 with word 10
    EXPECT_EQ(out[1].length(), 6 + 26);                                  // the block at 0x2C0, area 1
    EXPECT_EQ(Bytes(out[1].bytes.begin() + 2, out[1].bytes.begin() + 5), (Bytes{0xC0, 0x02, 0x01}));
    EXPECT_EQ(Bytes(out[1].bytes.begin() + 5, out[1].bytes.begin() + 31), Bytes(image.begin(), image.begin() + 26));
    // word 11 = 0x02C0 at word 9 + 2i for the used sounds 0 and 2, area 0
    EXPECT_EQ(PX_UNIT_ID::bytesOf(out[2]), (Bytes{0x08, 0x0B, 0x20, 0x02, 0x00, 0xC0, 0x02, 0x09}));
    EXPECT_EQ(PX_UNIT_ID::bytesOf(out[3]), (Bytes{0x08, 0x0B, 0x24, 0x02, 0x00, 0xC0, 0x02, 0x05}));

    // No used sound: only 05 06. A used length past the image or the sound area: nothing.
    EXPECT_EQ(packets::soundUpdate(0x0220, 0x0240, 0x02C0, image, {}).size(), 1u);
    image[2] = 65;
    EXPECT_TRUE(packets::soundUpdate(0x0220, 0x0240, 0x02C0, image, used).empty());
}

TEST(PacketBuilders, PeriodicTaskBlocks) {
    Bytes task(256);
    for (std::size_t i = 0; i < task.size(); ++i) task[i] = static_cast<std::uint8_t>(i * 3);
    const auto blocks = packets::periodicTask(task);
    ASSERT_EQ(blocks.size(), 4u);
    // start s = 0x7F00 - 256 = 0x7E00 at F223; s - 1 at F23B; byte 7 of the image at F222; image at s
    EXPECT_EQ(blocks[0].address, 0xF223u); EXPECT_EQ(blocks[0].bytes, (Bytes{0x00, 0x7E}));
    EXPECT_EQ(blocks[1].address, 0xF23Bu); EXPECT_EQ(blocks[1].bytes, (Bytes{0xFF, 0x7D}));
    EXPECT_EQ(blocks[2].address, 0xF222u); EXPECT_EQ(blocks[2].bytes, (Bytes{21}));
    EXPECT_EQ(blocks[3].area, 1); EXPECT_EQ(blocks[3].address, 0x7E00u); EXPECT_EQ(blocks[3].bytes, task);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(blocks[i].area, 0);

    // Without a task: 0x7F00, 0x7EFF, 0.
    const auto none = packets::periodicTask({});
    ASSERT_EQ(none.size(), 3u);
    EXPECT_EQ(none[0].bytes, (Bytes{0x00, 0x7F}));
    EXPECT_EQ(none[1].bytes, (Bytes{0xFF, 0x7E}));
    EXPECT_EQ(none[2].bytes, (Bytes{0x00}));
    // A task of 5 bytes has no byte 7: 0 goes out instead of whatever lies behind it.
    EXPECT_EQ(packets::periodicTask(Bytes(5, 0xEE))[2].bytes, (Bytes{0x00}));
    EXPECT_TRUE(packets::periodicTask(Bytes(0x7F01, 0)).empty());
}

TEST(PacketBuilders, ApplicationDirectoryEntries) {
    // Unnamed: L 8, 08, allotted 0x0080, flags 0x40 (password), slot 3, type 7 x 2, checksum.
    const std::uint8_t unnamed[27] = {0xFF};
    EXPECT_EQ(PX_UNIT_ID::bytesOf(packets::appEntry(0x0080, true, 3, 7, unnamed)),
              (Bytes{0x08, 0x08, 0x80, 0x00, 0x40, 0x03, 0x0E, 0x1F}));
    EXPECT_EQ(packets::appEntry(0x0080, true, 3, 7, nullptr).length(), 8);

    // Named: L 35, flags 0x40 | 0x80, the 27 watch characters behind the type.
    Bytes name = {0x18, 0x19, 0x1E, 0x0F, 0x1D};  // "NOTES"
    name.resize(27, 0x0A);
    const Packet named = packets::appEntry(0x00C0, true, 2, 7, name.data());
    EXPECT_EQ(PX_UNIT_ID::bytesOf(named), PX_UNIT_ID::concat({{0x23, 0x08, 0xC0, 0x00, 0xC0, 0x02, 0x0E}, name, {0xEE}}));

    // Bandlet: the parameter block with bytes 11-12 = the code image's first two bytes,
    // 15-16 = allotted size, 17 |= 0x40 (password), 19 = instance.
    std::array<std::uint8_t, 28> par{};
    for (int i = 0; i < 28; ++i) par[i] = static_cast<std::uint8_t>(i);
    const Bytes bandlet = {0x1F, 0x09,
                           0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A,
                           0x34, 0x12,              // code image head
                           0x0D, 0x0E,
                           0x00, 0x01,              // allotted 0x0100
                           0x51,                    // 0x11 | 0x40
                           0x12,
                           0x05,                    // instance
                           0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B,
                           0x1B};                   // checksum
    EXPECT_EQ(PX_UNIT_ID::bytesOf(packets::bandletEntry(par, {0x34, 0x12}, 0x0100, true, 5, nullptr)), bandlet);
    const Packet namedBandlet = packets::bandletEntry(par, {0x34, 0x12}, 0x0100, false, 5, name.data());
    EXPECT_EQ(namedBandlet.length(), 58);
    EXPECT_EQ(namedBandlet.bytes[2 + 17], 0x11 | 0x80);
    EXPECT_EQ(Bytes(namedBandlet.bytes.begin() + 30, namedBandlet.bytes.begin() + 57), name);
    EXPECT_TRUE(verifyChecksum(namedBandlet.data(), 58));
}

TEST(PacketBuilders, AnswerChecks) {
    struct Case { const char* what; Bytes answer; std::uint8_t command; AnswerCheck::Kind kind; int code; };
    Bytes info = {0x44, 0x0D, 0x01};
    info.resize(67, 0x21);
    info.push_back(static_cast<std::uint8_t>(calculateChecksum(info.data(), info.size())));
    Bytes tooLong = {71, 0x0D, 0x0C};
    tooLong.resize(70, 0);
    tooLong.push_back(static_cast<std::uint8_t>(calculateChecksum(tooLong.data(), tooLong.size())));
    const Case cases[] = {
        {"device information, L = 68", info, 0x01, AnswerCheck::Acknowledged, 0},
        {"acknowledgement of another command", info, 0x0C, AnswerCheck::Invalid, 0},
        {"acknowledgement of L = 71", tooLong, 0x0C, AnswerCheck::Invalid, 0},
        {"write acknowledged", {0x04, 0x0D, 0x0B, 0xE4}, 0x0B, AnswerCheck::Acknowledged, 0},
        {"bad checksum", {0x04, 0x0D, 0x0B, 0xE5}, 0x0B, AnswerCheck::Invalid, 0},
        {"error 0", {0x04, 0xFF, 0x00, 0xFD}, 0x0B, AnswerCheck::WatchError, 0},
        {"error 2", {0x04, 0xFF, 0x02, 0xFB}, 0x0B, AnswerCheck::WatchError, 2},
        {"L = 2", {0x02, 0xFE}, 0x0B, AnswerCheck::Invalid, 0},
        {"empty", {0x00}, 0x0B, AnswerCheck::Invalid, 0},
    };
    for (const Case& c : cases) {
        Bytes buffer = c.answer;
        buffer.resize(256, 0);
        const AnswerCheck check = checkAnswer(buffer.data(), c.command);
        EXPECT_EQ(check.kind, c.kind) << c.what;
        EXPECT_EQ(check.errorCode, c.code) << c.what;
    }
}

TEST(PacketQueue, AddsCopiesAndRejectsEmptyPackets) {
    PacketQueue q;
    EXPECT_EQ(q.add(nullptr), kEmptyPacket);
    const std::uint8_t empty[] = {0x00, 0x01};
    EXPECT_EQ(q.add(empty), kEmptyPacket);
    std::uint8_t raw[] = {0x03, 0x01, 0xFC, 0x99};
    EXPECT_EQ(q.add(raw), kOk);
    raw[1] = 0x55;  // the queue holds its own copy of L bytes
    EXPECT_EQ(q.add(packets::closing()), kOk);
    ASSERT_EQ(q.count(), 2);
    EXPECT_EQ(q.at(0).toVector(), (Bytes{0x03, 0x01, 0xFC}));
    EXPECT_EQ(q.at(0).bytes[3], 0);

    q.rewind();
    EXPECT_EQ(q.current()->command(), 0x01);
    q.advance();
    EXPECT_EQ(q.current()->command(), 0x02);
    q.advance();
    EXPECT_TRUE(q.atEnd());
    EXPECT_EQ(q.current(), nullptr);
    q.clear();
    EXPECT_EQ(q.count(), 0);
    EXPECT_TRUE(q.atEnd());
}

/*
 * Turns requests to the watch into finished packets, or into blocks of area, address and bytes in
 * the case of periodicTask. Payloads go through makePacket, which puts length and command in
 * front, so payload byte i lands at packet byte i + 2. Addresses and sizes go out low byte first.
 * A read or write outside its limits yields an empty packet or an empty list, not an error code,
 * so callers have to test for that.
 */
#include "lorcom_link/packet_builders.h"

#include <algorithm>
#include <cstring>

namespace lorcom::link::packets {

namespace { namespace PX_UNIT_ID {

Packet bare(std::uint8_t command) { return makePacket(command, nullptr, 0); }

void putWord(std::uint8_t* at, unsigned value) {
    at[0] = static_cast<std::uint8_t>(value & 0xFF);
    at[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// An unknown area has size 0, so fitsArea turns down any request for one byte or more there.
std::uint32_t areaSize(std::uint8_t area) {
    return area == kAreaData ? kDataAreaSize : area == kAreaSystem ? kSystemAreaSize : 0;
}

}}  // namespace

// Packs two decimal digits with the tens in the high nibble: 45 becomes 0x45. Hundreds are
// dropped, so 123 gives 0x23.
std::uint8_t bcd(unsigned value) {
    return static_cast<std::uint8_t>((((value / 10) % 10) << 4) | (value % 10));
}

bool fitsArea(std::uint8_t area, std::uint32_t address, std::size_t n) {
    const std::uint32_t size = PX_UNIT_ID::areaSize(area);
    // The address is compared first so that size - address cannot wrap. With a size of 0x7F00,
    // address 0x7EFF leaves room for one byte and 0x7F00 for none.
    return address <= size && n <= size - address;
}

Packet deviceInfoRequest() { return PX_UNIT_ID::bare(kCmdDeviceInfo); }
Packet closing() { return PX_UNIT_ID::bare(kCmdClose); }
Packet command03() { return PX_UNIT_ID::bare(kCmd03); }
Packet command0A() { return PX_UNIT_ID::bare(kCmd0A); }

Packet command06(std::uint16_t address) {
    std::uint8_t payload[2];
    PX_UNIT_ID::putWord(payload, address);
    return makePacket(kCmd06, payload, 2);
}

Packet reset() { return command06(kResetAddress); }

Packet readRequest(std::uint8_t area, std::uint16_t address, std::uint8_t n) {
    if (n == 0 || n > kBlockSize || !fitsArea(area, address, n))
        return {};
    std::uint8_t payload[4];
    PX_UNIT_ID::putWord(payload, address);
    payload[2] = area;
    payload[3] = n;
    return makePacket(kCmdRead, payload, 4);
}

Packet writeMemory(std::uint8_t area, std::uint16_t address, const std::uint8_t* data,
                   std::size_t n) {
    // The largest write, 249 data bytes, makes a packet of 249 + 6 = 255, the most that the length
    // byte can state.
    if (n == 0 || n > kMaxWriteData || !data || !fitsArea(area, address, n))
        return {};
    std::uint8_t payload[3 + kMaxWriteData];
    PX_UNIT_ID::putWord(payload, address);
    payload[2] = area;
    std::memcpy(payload + 3, data, n);
    return makePacket(kCmdWrite, payload, 3 + n);
}

std::vector<Packet> writeBlocks(std::uint8_t area, std::uint32_t address,
                                const std::uint8_t* data, std::size_t n) {
    std::vector<Packet> out;
    // The whole range is checked before the first block is built, so a write that does not fit
    // gives no partial list.
    if (n == 0 || !data || !fitsArea(area, address, n))
        return out;
    // With 64-byte blocks, 130 bytes at 0x0440 become writes of 64, 64 and 2 bytes at 0x0440,
    // 0x0480 and 0x04C0.
    for (std::size_t done = 0; done < n; done += kBlockSize) {
        const std::size_t part = std::min(kBlockSize, n - done);
        out.push_back(writeMemory(area, static_cast<std::uint16_t>(address + done), data + done, part));
    }
    return out;
}

std::vector<Packet> readBlocks(std::uint8_t area, std::uint32_t address, std::size_t n) {
    std::vector<Packet> out;
    if (n == 0 || !fitsArea(area, address, n))
        return out;
    for (std::size_t done = 0; done < n; done += kBlockSize) {
        const std::size_t part = std::min(kBlockSize, n - done);
        // The cast loses nothing, since part is at most kBlockSize. A read of 196 bytes ends with
        // a request for the last 4.
        out.push_back(readRequest(area, static_cast<std::uint16_t>(address + done),
                                  static_cast<std::uint8_t>(part)));
    }
    return out;
}

// Sends the first three records by timeIndex; equal indices keep their incoming order and further
// records are dropped. The vector is taken by value, so the sort leaves the caller's order alone.
// Missing records stay as 13 zero bytes, which keeps the packet at 42 bytes.
Packet timeOfDay(std::vector<DaytimeFields> records, std::time_t nowUtc) {
    std::stable_sort(records.begin(), records.end(),
                     [](const DaytimeFields& a, const DaytimeFields& b) { return a.timeIndex < b.timeIndex; });
    std::uint8_t payload[39] = {};
    for (std::size_t i = 0; i < records.size() && i < 3; ++i) {
        const DaytimeFields& r = records[i];
        std::uint8_t* block = payload + 13 * i;
        block[0] = i == 0 ? 0x3F : 0x3E;
        // The low byte of setting2 goes in whole and the other settings are merged over it:
        // setting2 = 1 with setting3 = 1 gives 0x80 | 0x01 | 0x04 = 0x85.
        std::uint8_t flags = static_cast<std::uint8_t>(r.setting2 & 0xFF) | 0x80;
        // Only the value 1 counts here, while any non-zero value sets the bits below.
        if (r.setting3 == 1) flags |= 0x04;
        if (r.setting4 != 0) flags |= 0x40;
        if (r.setting5 != 0) flags |= 0x10;
        if (r.setting6 != 0) flags |= 0x08;
        if (r.setting7 != 0) flags |= 0x20;
        block[1] = flags;
        std::memcpy(block + 2, r.label.data(), 3);
        block[5] = r.offsetByte;
        // gmtime normalises the shifted time the way the C library's calendar does.
        const std::time_t shifted = nowUtc + r.offsetSeconds;
        std::tm t{};
        gmtime_r(&shifted, &t);
        const int year = t.tm_year + 1900;
        block[6] = bcd(static_cast<unsigned>(t.tm_sec));
        block[7] = bcd(static_cast<unsigned>(t.tm_min));
        block[8] = bcd(static_cast<unsigned>(t.tm_hour));
        block[9] = bcd(static_cast<unsigned>(t.tm_mday));
        block[10] = bcd(static_cast<unsigned>(t.tm_mon + 1));
        // The year takes two BCD bytes, the century last: 2024 goes out as 0x24, 0x20.
        block[11] = bcd(static_cast<unsigned>(year % 100));
        block[12] = bcd(static_cast<unsigned>(year / 100));
    }
    return makePacket(kCmdTimeOfDay, payload, sizeof payload);
}

// This is an ordinary memory write with its address and area in the first three payload bytes. The
// remaining 15 bytes land from word7 to word7 + 14 in the system area.
Packet options(std::uint16_t word7, const OptionFields& o) {
    std::uint8_t payload[18] = {};
    PX_UNIT_ID::putWord(payload, word7);
    payload[2] = kAreaSystem;
    std::uint8_t flags = 0;
    if (o.value0) flags |= 0x01;
    if (o.value4) flags |= 0x02;
    if (o.value16) flags |= 0x10;
    if (o.value20) flags |= 0x20;
    if (o.value28) flags |= 0x80;
    payload[3] = flags;
    for (int i = 0; i < 4; ++i)
        payload[4 + i] = bcd(o.values8[i]);
    payload[8] = 0;
    payload[9] = bcd(o.value24);
    payload[10] = 0;
    payload[11] = bcd(o.value25);
    payload[12] = o.byte12;
    payload[13] = o.byte32;
    payload[14] = o.text[0];
    payload[15] = o.text[1];
    // This is the byte at word7 + 13, the one timeLine writes. Sending the options after timeLine
    // for the same address therefore clears its flags.
    payload[16] = 0;
    payload[17] = 0x08;
    return makePacket(kCmdWrite, payload, sizeof payload);
}

Packet timeLine(std::uint16_t word7, bool first, bool second) {
    const std::uint8_t flags = (first ? 0x40 : 0) | (second ? 0x80 : 0);
    return writeMemory(kAreaSystem, static_cast<std::uint16_t>(word7 + 13), &flags, 1);
}

// The order is command 06 with word10, then the sound block, then word11 written at word9 + 2 * i
// for each used sound i. With no used sound only command 06 goes out. A bad block length gives an
// empty list, because it is checked before anything is added.
std::vector<Packet> soundUpdate(std::uint16_t word9, std::uint16_t word10, std::uint16_t word11,
                                const std::vector<std::uint8_t>& soundImage,
                                const std::array<bool, 9>& used) {
    std::vector<Packet> out;
    const bool anyUsed = std::find(used.begin(), used.end(), true) != used.end();
    std::size_t blockLength = 0;
    if (anyUsed) {
        // The block sits between 0x2C0 and the data images at 0x440.
        if (soundImage.size() < 4)
            return out;
        // The image states its used length in bytes 2 and 3, low byte first, and only that part is
        // sent. It may be shorter than the image but not longer, and at most 0x440 - 0x2C0 = 384
        // bytes.
        blockLength = soundImage[2] | (soundImage[3] << 8);
        if (blockLength == 0 || blockLength > soundImage.size() || blockLength > 0x440 - kSoundBlockAddress)
            return out;
    }
    out.push_back(command06(word10));
    if (!anyUsed)
        return out;
    for (Packet& p : writeBlocks(kAreaData, kSoundBlockAddress, soundImage.data(), blockLength))
        out.push_back(p);
    const std::uint8_t value[2] = {static_cast<std::uint8_t>(word11 & 0xFF),
                                   static_cast<std::uint8_t>(word11 >> 8)};
    for (unsigned i = 0; i < used.size(); ++i)
        if (used[i])
            out.push_back(writeMemory(kAreaSystem, static_cast<std::uint16_t>(word9 + 2 * i), value, 2));
    return out;
}

// Places the image flush against the end of data memory and points the system area at it. An image
// of 256 bytes starts at 0x7F00 - 256 = 0x7E00, and the end pointer gets 0x7DFF. An empty image
// still yields the three system blocks, with 0x7F00 and 0x7EFF as pointers.
std::vector<MemoryBlock> periodicTask(const std::vector<std::uint8_t>& image) {
    std::vector<MemoryBlock> out;
    // A larger image would make the subtraction for start wrap around.
    if (image.size() > kDataAreaSize)
        return out;
    const unsigned start = kDataAreaSize - static_cast<unsigned>(image.size());
    // The mask matters when the image fills the whole area: start is then 0 and the end pointer
    // becomes 0xFFFF.
    const unsigned end = (start - 1) & 0xFFFF;
    auto word = [](unsigned v) {
        return std::vector<std::uint8_t>{static_cast<std::uint8_t>(v & 0xFF),
                                         static_cast<std::uint8_t>((v >> 8) & 0xFF)};
    };
    out.push_back({kAreaSystem, kTaskStartPointer, word(start)});
    out.push_back({kAreaSystem, kTaskEndPointer, word(end)});
    // A task image too short to have a byte 7 sends 0 rather than reading past it.
    out.push_back({kAreaSystem, kTaskByte7, {image.size() > 7 ? image[7] : std::uint8_t{0}}});
    if (!image.empty())
        out.push_back({kAreaData, start, image});
    return out;
}

Packet appEntry(std::uint16_t allotted, bool password, std::uint8_t slot, std::uint8_t type,
                const std::uint8_t* name27) {
    // A null name or one beginning with 0xFF counts as unnamed. Its 27 bytes are then left off,
    // and the packet has 8 bytes instead of 35. A real name must supply all 27 bytes.
    const bool named = name27 && name27[0] != 0xFF;
    std::uint8_t payload[5 + 27];
    PX_UNIT_ID::putWord(payload, allotted);
    payload[2] = static_cast<std::uint8_t>((password ? 0x40 : 0) | (named ? 0x80 : 0));
    payload[3] = slot;
    // The type goes out doubled, so 7 is sent as 0x0E.
    payload[4] = static_cast<std::uint8_t>(type * 2);
    if (named)
        std::memcpy(payload + 5, name27, 27);
    return makePacket(kCmdAppEntry, payload, named ? 32 : 5);
}

// Starts from a copy of the parameter block and replaces bytes 11-12, 15-16 and 19. The other
// bytes pass through unchanged, except for byte 17.
Packet bandletEntry(const std::array<std::uint8_t, 28>& parameters,
                    std::array<std::uint8_t, 2> codeHead, std::uint16_t allotted, bool password,
                    std::uint8_t instance, const std::uint8_t* name27) {
    const bool named = name27 && name27[0] != 0xFF;
    std::uint8_t payload[28 + 27];
    std::memcpy(payload, parameters.data(), 28);
    payload[11] = codeHead[0];
    payload[12] = codeHead[1];
    PX_UNIT_ID::putWord(payload + 15, allotted);
    // The parameter's own bits are kept and the flags added: 0x11 with a password becomes 0x51.
    payload[17] = static_cast<std::uint8_t>(parameters[17] | (password ? 0x40 : 0) | (named ? 0x80 : 0));
    payload[19] = instance;
    if (named)
        std::memcpy(payload + 28, name27, 27);
    return makePacket(kCmdBandletEntry, payload, named ? 55 : 28);
}

}  // namespace lorcom::link::packets

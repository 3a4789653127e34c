// Builders of every request packet the library sends. Texts arrive already in watch
// characters (the library's text encoder makes them); everything else is built here.
#pragma once

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <vector>

#include "lorcom_link/packet.h"

namespace lorcom::link::packets {

Packet deviceInfoRequest();   // 03 01 FC
Packet closing();             // 03 02 FB
Packet command03();           // 03 03 FA
Packet command0A();           // 03 0A F3
Packet command06(std::uint16_t address);   // 05 06 aL aH cs
Packet reset();               // 05 06 5B 6E 2C

// 07 0C aL aH area n cs; empty packet unless 1 <= n <= 64 and the range lies in the area.
Packet readRequest(std::uint8_t area, std::uint16_t address, std::uint8_t n);
// L 0B aL aH area data cs with L = 6 + n; empty packet unless 1 <= n <= 249 and the
// range lies in the area.
Packet writeMemory(std::uint8_t area, std::uint16_t address, const std::uint8_t* data,
                   std::size_t n);

// A write of n bytes cut into 64-byte blocks at address, address + 64, ...; empty when
// n is 0, the area is unknown or the range leaves the area.
std::vector<Packet> writeBlocks(std::uint8_t area, std::uint32_t address,
                                const std::uint8_t* data, std::size_t n);
// Read requests for the same blocks.
std::vector<Packet> readBlocks(std::uint8_t area, std::uint32_t address, std::size_t n);

// True when [address, address + n) lies inside the area (area 1 ends at 0x7F00).
bool fitsArea(std::uint8_t area, std::uint32_t address, std::size_t n);

// One time-of-day record, with the field offsets of the Lorx record it comes from.
struct DaytimeFields {
    int timeIndex = 0;                                 // 0: the sort key
    std::array<std::uint8_t, 3> label{0x0A, 0x0A, 0x0A};  // 4: 3 watch characters, blank-padded
    std::int32_t offsetSeconds = 0;                    // 12: added to the current UTC time
    std::uint8_t offsetByte = 0;                       // 16
    int setting2 = 0;                                  // 24: low byte goes out
    int setting3 = 0;                                  // 28: == 1 sets 0x04
    int setting4 = 0;                                  // 32: 0x40
    int setting5 = 0;                                  // 36: 0x10
    int setting6 = 0;                                  // 40: 0x08
    int setting7 = 0;                                  // 44: 0x20
};
// 2A 07, three 13-byte blocks in ascending time index (stable; at most three
// records are taken, missing ones are 13 zero bytes), checksum.
Packet timeOfDay(std::vector<DaytimeFields> records, std::time_t nowUtc);

// The option record, with the field offsets of the Lorx record it comes from.
struct OptionFields {
    std::uint32_t value0 = 0;                          // 0: flag 0x01
    std::uint32_t value4 = 0;                          // 4: flag 0x02
    std::array<std::uint8_t, 4> values8{};             // 8-11: BCD
    std::uint8_t byte12 = 0;                           // 12
    std::uint32_t value16 = 0;                         // 16: flag 0x10
    std::uint32_t value20 = 0;                         // 20: flag 0x20
    std::uint8_t value24 = 0;                          // 24: BCD
    std::uint8_t value25 = 0;                          // 25: BCD
    std::uint32_t value28 = 0;                         // 28: flag 0x80
    std::uint8_t byte32 = 0;                           // 32
    std::array<std::uint8_t, 2> text{0x0A, 0x0A};      // 36: 2 watch characters, upper case
};
// The options write at pointer-table word 7, area 0 (L = 21).
Packet options(std::uint16_t word7, const OptionFields& o);

// 07 0B (word 7 + 13) 00 flags cs; flags 0x40 first switch, 0x80 second.
Packet timeLine(std::uint16_t word7, bool first, bool second);

// The sound update: 05 06 with word 10; then, when any sound is used, the sound
// block (its used length = its second word) at 0x2C0 in area 1 in 64-byte blocks and,
// for every used sound i, word 11 at (word 9 + 2i) in area 0. Empty when the block's
// used length does not fit the image or the sound area below 0x440.
std::vector<Packet> soundUpdate(std::uint16_t word9, std::uint16_t word10,
                                std::uint16_t word11, const std::vector<std::uint8_t>& soundImage,
                                const std::array<bool, 9>& used);
inline constexpr std::uint16_t kSoundBlockAddress = 0x2C0;

// The writes that place a periodic task at the top of the task area, or mark that
// there is none (image empty). The task image must be at most 0x7F00 bytes.
std::vector<MemoryBlock> periodicTask(const std::vector<std::uint8_t>& image);
inline constexpr std::uint16_t kTaskStartPointer = 0xF223;
inline constexpr std::uint16_t kTaskEndPointer = 0xF23B;
inline constexpr std::uint16_t kTaskByte7 = 0xF222;

// Application directory entry of a built-in application (command 0x08). The name is
// 27 watch characters; it goes out only when given and its first byte is not 0xFF.
Packet appEntry(std::uint16_t allotted, bool password, std::uint8_t slot, std::uint8_t type,
                const std::uint8_t* name27);
// Bandlet directory entry (command 0x09) from its 28-byte parameter block.
Packet bandletEntry(const std::array<std::uint8_t, 28>& parameters,
                    std::array<std::uint8_t, 2> codeHead, std::uint16_t allotted, bool password,
                    std::uint8_t instance, const std::uint8_t* name27);

// Two decimal digits in one byte (values above 99 keep their last two digits).
std::uint8_t bcd(unsigned value);

}  // namespace lorcom::link::packets

// Packets as the watch takes them: [length][command][payload][checksum], all bytes
// summing to 0 modulo 256, multi-byte values little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lorcom::link {

// Commands (byte 1 of a request) and answer markers (byte 1 of an answer).
enum : std::uint8_t {
    kCmdDeviceInfo = 0x01,
    kCmdClose = 0x02,
    kCmd03 = 0x03,
    kCmd06 = 0x06,
    kCmdTimeOfDay = 0x07,
    kCmdAppEntry = 0x08,
    kCmdBandletEntry = 0x09,
    kCmd0A = 0x0A,
    kCmdWrite = 0x0B,
    kCmdRead = 0x0C,
    kAnswerAck = 0x0D,
    kAnswerError = 0xFF,
};

// Memory areas named by reads and writes.
enum : std::uint8_t { kAreaSystem = 0, kAreaData = 1 };

inline constexpr std::size_t kMaxPacket = 256;      // buffer; a packet is at most 255
inline constexpr std::size_t kBlockSize = 64;       // bytes per queued read or write
inline constexpr std::size_t kMaxWriteData = 249;   // 6 + 249 = 255
inline constexpr std::size_t kDeviceInfoSize = 64;
inline constexpr std::uint32_t kDataAreaSize = 0x7F00;     // area 1
inline constexpr std::uint32_t kSystemAreaSize = 0x10000;  // area 0
inline constexpr std::uint16_t kResetAddress = 0x6E5B;

// A packet in a 256-byte buffer; length() is its first byte (0: no packet).
struct Packet {
    std::array<std::uint8_t, kMaxPacket> bytes{};

    std::uint8_t length() const { return bytes[0]; }
    bool empty() const { return bytes[0] == 0; }
    const std::uint8_t* data() const { return bytes.data(); }
    std::uint8_t command() const { return bytes[1]; }
    std::vector<std::uint8_t> toVector() const {
        return {bytes.begin(), bytes.begin() + bytes[0]};
    }
    // Copies L bytes (L = the first byte); a null pointer gives an empty packet.
    static Packet fromBytes(const std::uint8_t* packet);
};

// The negated 8-bit sum of the bytes: its low byte completes a packet.
int calculateChecksum(const std::uint8_t* data, std::size_t length);
// True when the bytes sum to 0 modulo 256.
bool verifyChecksum(const std::uint8_t* data, std::size_t length);

// [3 + n][command][payload][checksum]; an empty packet when n > 252.
Packet makePacket(std::uint8_t command, const std::uint8_t* payload, std::size_t n);

// A block of watch memory to write (binary data of the session).
struct MemoryBlock {
    std::uint8_t area = 0;
    std::uint32_t address = 0;
    std::vector<std::uint8_t> bytes;
};

// What kind of answer the watch gave to a request with command `command`.
struct AnswerCheck {
    enum Kind { Acknowledged, WatchError, Invalid } kind = Invalid;
    std::uint8_t errorCode = 0;  // WatchError only
};
// Acknowledgement: 0x0D, the request's command echoed, 3 <= L <= 70, checksum good.
// Error: 0xFF, the watch's code, 3 <= L <= 255, checksum good. Anything else: Invalid.
AnswerCheck checkAnswer(const std::uint8_t* answer, std::uint8_t command);

}  // namespace lorcom::link

/*
 * Builds length-prefixed packets and checks answers. Byte 0 holds the whole length, and the last
 * byte makes the sum of the packet 0 modulo 256. makePacket closes a packet with
 * calculateChecksum, and checkAnswer looks at the type only after verifyChecksum has passed.
 */
#include "lorcom_link/packet.h"

#include <algorithm>
#include <cstring>

namespace lorcom::link {

Packet Packet::fromBytes(const std::uint8_t* packet) {
    Packet p;
    if (packet)
        std::memcpy(p.bytes.data(), packet, packet[0]);
    return p;
}

int calculateChecksum(const std::uint8_t* data, std::size_t length) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += data[i];
    return static_cast<int>(0u - sum);
}

bool verifyChecksum(const std::uint8_t* data, std::size_t length) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < length; ++i)
        sum += data[i];
    return (sum & 0xFF) == 0;
}

Packet makePacket(std::uint8_t command, const std::uint8_t* payload, std::size_t n) {
    Packet p;
    // Length, command and checksum take three bytes. A payload that leaves no room for them gives
    // an empty packet.
    if (n > kMaxPacket - 1 - 3)
        return p;
    const std::size_t length = n + 3;
    p.bytes[0] = static_cast<std::uint8_t>(length);
    p.bytes[1] = command;
    if (n)
        std::memcpy(&p.bytes[2], payload, n);
    p.bytes[length - 1] = static_cast<std::uint8_t>(calculateChecksum(p.bytes.data(), length - 1));
    return p;
}

AnswerCheck checkAnswer(const std::uint8_t* answer, std::uint8_t command) {
    AnswerCheck check;
    const std::size_t length = answer[0];
    if (length < 3 || !verifyChecksum(answer, length))
        return check;
    // An acknowledgement must name the command that was sent.
    if (answer[1] == kAnswerAck && answer[2] == command && length <= 70) {
        check.kind = AnswerCheck::Acknowledged;
    } else if (answer[1] == kAnswerError) {
        check.kind = AnswerCheck::WatchError;
        check.errorCode = answer[2];
    }
    return check;
}

}  // namespace lorcom::link

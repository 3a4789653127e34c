// The session's queue of protocol packets with its cursor and phase counter.
#pragma once

#include <cstdint>
#include <vector>

#include "lorcom_link/packet.h"

namespace lorcom::link {

class PacketQueue {
public:
    // Copies the packet (L = its first byte) to the end. 0; 8 for an empty or missing
    // packet; 4 when the queue is full (its count is 16 bits).
    int add(const std::uint8_t* packet);
    int add(const Packet& packet) { return add(packet.data()); }
    // Adds every packet in order; stops at the first failure and answers it.
    int add(const std::vector<Packet>& packets);
    void clear();

    std::uint16_t count() const { return static_cast<std::uint16_t>(packets_.size()); }
    bool empty() const { return packets_.empty(); }
    const Packet& at(std::size_t i) const { return packets_.at(i); }
    const std::vector<Packet>& packets() const { return packets_; }

    // Cursor over the queue for the exchange phases of the session.
    void rewind() { cursor_ = 0; counter = 0; }
    bool atEnd() const { return cursor_ >= packets_.size(); }
    // Null at the end.
    const Packet* current() const { return atEnd() ? nullptr : &packets_[cursor_]; }
    void advance() { if (!atEnd()) ++cursor_; }
    std::size_t cursor() const { return cursor_; }

    // Packets exchanged in the current phase (the session reports it).
    std::uint16_t counter = 0;

private:
    std::vector<Packet> packets_;
    std::size_t cursor_ = 0;
};

}  // namespace lorcom::link

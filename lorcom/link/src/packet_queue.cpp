/*
 * Collects copies of packets in order and reports failures as result codes.
 */
#include "lorcom_link/packet_queue.h"

#include <new>

#include "lorcom_link/codes.h"

namespace lorcom::link {

int PacketQueue::add(const std::uint8_t* packet) {
    if (!packet || packet[0] == 0)
        return kEmptyPacket;
    // Keeps the count within 16 bits.
    if (packets_.size() >= 0xFFFF)
        return kOutOfMemory;
    try {
        packets_.push_back(Packet::fromBytes(packet));
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
    return kOk;
}

int PacketQueue::add(const std::vector<Packet>& packets) {
    // Stops at the first failure; the packets added before it stay in the queue.
    for (const Packet& p : packets)
        if (const int r = add(p); r != kOk)
            return r;
    return kOk;
}

void PacketQueue::clear() {
    packets_.clear();
    packets_.shrink_to_fit();
    cursor_ = 0;
    counter = 0;
}

}  // namespace lorcom::link

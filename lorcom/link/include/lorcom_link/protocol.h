// One packet exchange with the watch: send, read the answer, check it, retry where
// the watch asks for it, and map its error codes to the library's result codes.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include "lorcom_link/hid_transport.h"
#include "lorcom_link/pace.h"
#include "lorcom_link/packet.h"

namespace lorcom::link {

// Data a queued read request brought back, keyed like the request.
struct ReadPiece {
    std::uint8_t area = 0;
    std::uint16_t address = 0;
    std::vector<std::uint8_t> bytes;
};

class Protocol {
public:
    static constexpr int kTries = 3;

    explicit Protocol(HidTransport& hid) : hid_(hid) {}

    // Exchanges one packet. With an answer buffer (kAnswerSize bytes) the whole answer
    // is copied into it; without one, the data of a read acknowledgement is kept as a
    // ReadPiece for the request's area and address. A null packet answers 0.
    // Any failure closes the transport so the rest of the session fails too.
    int Exchange(const std::uint8_t* packet, std::uint8_t* answer = nullptr);
    int Exchange(const Packet& packet, std::uint8_t* answer = nullptr) {
        return Exchange(packet.data(), answer);
    }

    // Reads count bytes (1 to 64) at once; the watch must send exactly that many.
    int ReadMemory(std::uint8_t area, std::uint16_t address, std::uint8_t count,
                   std::uint8_t* buffer);
    // Writes count bytes (1 to 249) in one packet at once.
    int WriteMemory(std::uint8_t area, std::uint16_t address, std::uint8_t count,
                    const std::uint8_t* data);
    int EndSession();   // 03 02
    int ResetWatch();   // 05 06 5B 6E

    // The 64 data bytes of the last acknowledged device information request.
    const std::array<std::uint8_t, kDeviceInfoSize>& deviceInfo() const { return deviceInfo_; }
    void clearDeviceInfo() { deviceInfo_.fill(0); }

    const std::vector<ReadPiece>& received() const { return received_; }
    void clearReceived() { received_.clear(); }

    // Merges the received pieces into a requested block: pieces of the same area whose
    // address lies in [address, address + length) are copied to their place; true when
    // every byte of the block was received.
    bool assemble(std::uint8_t area, std::uint32_t address, std::vector<std::uint8_t>& block) const;

    HidTransport& hid() { return hid_; }

    // The watch takes one packet per tick and may miss one that comes sooner. Every
    // packet, a retry too, waits until this long after the one before it arrived,
    // whatever drives the exchanges; 0 sends at once. This is the one place the gap is
    // kept: the step drivers only look at it to wait in their event loop instead.
    void setPacketGap(std::chrono::milliseconds gap) { pace_.setTick(gap); }
    Pace& pace() { return pace_; }
    const Pace& pace() const { return pace_; }

private:
    HidTransport& hid_;
    Pace pace_;
    std::array<std::uint8_t, kDeviceInfoSize> deviceInfo_{};
    std::vector<ReadPiece> received_;
};

}  // namespace lorcom::link

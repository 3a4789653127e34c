// Moves packets to and from the watch as 9-byte reports over a Transport, with the
// write retries, the read time-out and the packet log lines of the reports.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lorcom_link/device_ids.h"
#include "lorcom_link/packet_log.h"
#include "lorcom_link/transport.h"

namespace lorcom::link {

// The answer buffer: 32 reports of 8 bytes, the most a 255-byte answer can take.
inline constexpr std::size_t kAnswerSize = 256;

class HidTransport {
public:
    static constexpr int kWriteTries = 11;
    static constexpr int kDefaultReadTimeoutMs = 3000;

    // Without a transport, the hidapi one.
    explicit HidTransport(std::unique_ptr<Transport> transport = nullptr);
    virtual ~HidTransport();
    HidTransport(const HidTransport&) = delete;
    HidTransport& operator=(const HidTransport&) = delete;

    void setDeviceIds(DeviceIds ids) { ids_ = ids; }
    DeviceIds deviceIds() const { return ids_; }
    // Milliseconds slept after each report written ([Debug] InterpacketDelay): a hand
    // brake for debugging, on top of the protocol's packet pace (0: none).
    void setInterpacketDelay(int ms) { delayMs_ = ms < 0 ? 0 : ms; }
    int interpacketDelay() const { return delayMs_; }
    void setReadTimeout(int ms) { readTimeoutMs_ = ms < 0 ? 0 : ms; }

    PacketLog& log() { return log_; }
    const PacketLog& log() const { return log_; }

    // true when the watch was found and opened (an open transport is closed first).
    bool OpenWatch();
    void CloseWatch();
    bool isOpen() const;
    // "%X.%02X" of the watch's release number, kept from the last successful open.
    const std::string& versionText() const { return version_; }

    // Sends the packet's L bytes (L = packet[0]) as ceil(L / 8) reports, zero-padded.
    // 0, or the error code of the first report that could not be written.
    int SendPacket(const std::uint8_t* packet);
    // Reads one answer into answer (kAnswerSize bytes, cleared by the caller).
    // A watch that does not answer gives the error packet 04 FF 04 F9 and 0; a
    // read error gives its code.
    int ReadPacket(std::uint8_t* answer);

    // One report, up to 11 tries, every try logged as a "Send:" line.
    int SendReport(const Report& report);
    // One report within the read time-out; logged as a "Read:" line when it came.
    int ReadReport(Report& report);

    Transport& transport() { return *transport_; }

private:
    std::unique_ptr<Transport> transport_;
    DeviceIds ids_;
    int delayMs_ = 0;
    int readTimeoutMs_ = kDefaultReadTimeoutMs;
    std::string version_;
    PacketLog log_;
};

}  // namespace lorcom::link

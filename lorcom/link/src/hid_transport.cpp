/*
 * Cuts a packet into 8-byte pieces, each sent behind a zero report id, and joins the reports of an
 * answer in the caller's buffer. The first answer byte is the length and decides how many more
 * reports are read. Both directions share one owned transport, which OpenWatch must have opened. A
 * silent watch is reported as an answer packet with success, so the caller judges it like a real
 * reply.
 */
#include "lorcom_link/hid_transport.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "lorcom_link/codes.h"

namespace lorcom::link {

namespace { namespace PX_UNIT_ID {

std::string reportLine(const char* prefix, const Report& r) {
    char line[64];
    std::snprintf(line, sizeof line, "%s: %02X %02X %02X %02X %02X %02X %02X %02X %02X\n", prefix,
                  r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8]);
    return line;
}

// What a report that never came reads as: the watch's error 4 (not received in time).
constexpr std::uint8_t kTimeoutAnswer[] = {0x04, 0xFF, 0x04, 0xF9};

}}  // namespace

HidTransport::HidTransport(std::unique_ptr<Transport> transport)
    : transport_(transport ? std::move(transport) : makeHidapiTransport()) {}

HidTransport::~HidTransport() { CloseWatch(); }

bool HidTransport::OpenWatch() {
    transport_->close();
    if (!transport_->open(ids_.vendorId, ids_.productId))
        return false;
    // Copied, so the text outlives CloseWatch; a failed open leaves the earlier text.
    version_ = transport_->versionText();
    return true;
}

void HidTransport::CloseWatch() { transport_->close(); }

bool HidTransport::isOpen() const { return transport_->isOpen(); }

int HidTransport::SendReport(const Report& report) {
    const std::string line = PX_UNIT_ID::reportLine("Send", report);
    int result = kOk;
    // Tries follow each other without a pause, and the last try's code is returned.
    for (int attempt = 0; attempt < kWriteTries; ++attempt) {
        result = transport_->write(report);
        log_.appendText(line);
        if (result == kOk)
            break;
    }
    return result;
}

int HidTransport::SendPacket(const std::uint8_t* packet) {
    const std::size_t length = packet[0];
    // A length of 20 gives offsets 0, 8 and 16, the last report carrying 4 bytes and 4 zeros; a
    // length of 0 sends nothing.
    for (std::size_t offset = 0; offset < length; offset += 8) {
        Report report{};
        const std::size_t part = length - offset < 8 ? length - offset : 8;
        std::memcpy(report.data() + 1, packet + offset, part);
        if (const int r = SendReport(report); r != kOk)
            return r;
        if (delayMs_ > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs_));
    }
    return kOk;
}

int HidTransport::ReadReport(Report& report) {
    const int r = transport_->read(report, readTimeoutMs_);
    if (r == kReadTimeout) {
        report = Report{0x00, 0x04, 0xFF, 0x04, 0xF9, 0, 0, 0, 0};
        return kReadTimeout;
    }
    if (r != kOk)
        return r;
    log_.appendText(PX_UNIT_ID::reportLine("Read", report));
    return kOk;
}

int HidTransport::ReadPacket(std::uint8_t* answer) {
    Report report{};
    int r = ReadReport(report);
    if (r == kReadTimeout) {
        // These four bytes sum to 0x200, so they pass as a packet with a good checksum.
        std::memcpy(answer, PX_UNIT_ID::kTimeoutAnswer, sizeof PX_UNIT_ID::kTimeoutAnswer);
        return kOk;
    }
    if (r != kOk)
        return r;
    std::memcpy(answer, report.data() + 1, 8);
    // An answer of L bytes takes (L - 1) / 8 more reports: at most 31 for L = 255, so
    // the 256-byte buffer always holds them.
    const int further = (static_cast<int>(answer[0]) - 1) / 8;
    // A length of 20 needs (20 - 1) / 8 = 2 more reports; lengths 0 to 8 need none, as -1 / 8
    // truncates to 0.
    for (int i = 1; i <= further; ++i) {
        r = ReadReport(report);
        if (r == kReadTimeout)
            return kOk;  // the incomplete answer fails the exchange's checks
        if (r != kOk)
            return r;
        std::memcpy(answer + 8 * i, report.data() + 1, 8);
    }
    return kOk;
}

}  // namespace lorcom::link

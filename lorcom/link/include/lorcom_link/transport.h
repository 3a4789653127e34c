// The watch is reached through this small report interface, so everything above it
// runs against a simulated watch or a scripted one in tests.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace lorcom::link {

// One HID report as the protocol sees it: byte 0 is the report id (always 0),
// bytes 1 to 8 carry eight packet bytes.
inline constexpr std::size_t kReportSize = 9;
using Report = std::array<std::uint8_t, kReportSize>;

class Transport {
public:
    virtual ~Transport() = default;

    // Opens the first device that carries both ids. False when there is none or
    // none of them can be opened.
    virtual bool open(std::uint16_t vendorId, std::uint16_t productId) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Writes one output report. 0, or a non-zero error code (kDeviceGone when the
    // device is closed or has gone away).
    virtual int write(const Report& report) = 0;

    // Reads one input report within timeoutMs, always in the 9-byte form with the
    // leading report id. 0, kReadTimeout when nothing came in time, or an error code.
    virtual int read(Report& report, int timeoutMs) = 0;

    // The device's release number as "%X.%02X" (high byte, low byte); empty while closed.
    virtual std::string versionText() const = 0;
};

// The real transport: hidapi on hidraw.
std::unique_ptr<Transport> makeHidapiTransport();

// Formats a release number as the version text ("%X.%02X").
std::string formatVersionText(std::uint16_t releaseNumber);

}  // namespace lorcom::link

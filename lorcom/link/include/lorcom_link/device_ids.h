// The watch's USB ids are not published with the program: the user sets them in
// lorcom.ini, [System] VendorID and ProductID, as hexadecimal numbers.
#pragma once

#include <cstdint>
#include <string>

namespace lorcom::link {

// Placeholders until the user configures the real ids: the pid.codes vendor and
// its product id reserved for testing, so no real device is matched by accident.
inline constexpr std::uint16_t kPlaceholderVendorId = 0x1209;
inline constexpr std::uint16_t kPlaceholderProductId = 0x0001;

struct DeviceIds {
    std::uint16_t vendorId = kPlaceholderVendorId;
    std::uint16_t productId = kPlaceholderProductId;
};

// "1A2B", "0x1a2b" or "1a2bh", surrounded by blanks; nullopt-like false for anything
// else (empty, not hexadecimal, above 0xFFFF or zero, which hidapi takes as "any").
bool parseHexId(const std::string& text, std::uint16_t& out);

// Reads the ids from the INI file; a missing or unusable value keeps its placeholder.
DeviceIds readDeviceIds(const std::string& iniPath);

}  // namespace lorcom::link

/*
 * Turns the two hexadecimal USB ids of the INI file into numbers, each on its own, so one unusable
 * value does not disturb the other.
 */
#include "lorcom_link/device_ids.h"

#include <cctype>

#include "platform/ini.h"

namespace lorcom::link {

bool parseHexId(const std::string& text, std::uint16_t& out) {
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    std::string s = text.substr(b, e - b);
    // Prefix and suffix exclude each other: "0x1Ah" keeps its h and fails the digit check.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
        s = s.substr(2);
    else if (!s.empty() && (s.back() == 'h' || s.back() == 'H'))
        s.pop_back();
    // At most four digits keep the value within 0xFFFF, so the narrowing cast loses nothing;
    // leading zeros count too.
    if (s.empty() || s.size() > 4)
        return false;
    unsigned value = 0;
    for (char c : s) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
        // "1a2b" grows as 1, 26, 418, 6699.
        value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c))
                                                       ? c - '0'
                                                       : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10);
    }
    // hidapi reads an id of 0 as "any device", which must never pick a stranger.
    if (value == 0)
        return false;
    out = static_cast<std::uint16_t>(value);
    return true;
}

DeviceIds readDeviceIds(const std::string& iniPath) {
    DeviceIds ids;
    // Shared by both ids, since a failed parse leaves it unwritten.
    std::uint16_t v = 0;
    if (parseHexId(px::ini::getString(iniPath, "System", "VendorID", ""), v))
        ids.vendorId = v;
    if (parseHexId(px::ini::getString(iniPath, "System", "ProductID", ""), v))
        ids.productId = v;
    return ids;
}

}  // namespace lorcom::link

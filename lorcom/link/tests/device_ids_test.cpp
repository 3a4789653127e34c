/*
 * Checks how device ids are parsed from hexadecimal text and read from an ini file, with
 * placeholders for what is missing or malformed.
 */
#include <gtest/gtest.h>

#include "lorcom_link/device_ids.h"
#include "testenv.h"

using namespace lorcom::link;

TEST(DeviceIds, HexadecimalTexts) {
    struct Case { const char* text; bool ok; std::uint16_t value; };
    // A 0x prefix, a trailing h and outer spaces are accepted. Zero is refused, and so is 10000,
    // which needs 17 bits.
    const Case cases[] = {
        {"1A2B", true, 0x1A2B}, {"0x1a2b", true, 0x1A2B}, {"  04d8 ", true, 0x04D8},
        {"1A2Bh", true, 0x1A2B}, {"FFFF", true, 0xFFFF}, {"1", true, 0x0001},
        {"", false, 0}, {"0", false, 0}, {"0x", false, 0}, {"10000", false, 0},
        {"12G4", false, 0}, {"-12", false, 0}, {"12 34", false, 0},
    };
    for (const Case& c : cases) {
        // No case has the value 0x7777, so it reveals whether a refused text left the output
        // untouched.
        std::uint16_t v = 0x7777;
        EXPECT_EQ(parseHexId(c.text, v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 0x7777) << c.text;
    }
}

TEST(DeviceIds, ReadFromTheSystemSectionWithPlaceholders) {
    px::test::TempDir dir;
    EXPECT_EQ(readDeviceIds(dir.file("none.ini")).vendorId, kPlaceholderVendorId);
    EXPECT_EQ(readDeviceIds(dir.file("none.ini")).productId, kPlaceholderProductId);
    // Each id falls back by itself: the bad product id does not cost the good vendor id.
    const std::string ini = dir.write("lorcom.ini", "[System]\r\nDevice=1\r\nVendorID=0x04D8\r\nProductID=bogus\r\n");
    const DeviceIds ids = readDeviceIds(ini);
    EXPECT_EQ(ids.vendorId, 0x04D8);
    EXPECT_EQ(ids.productId, kPlaceholderProductId);
}

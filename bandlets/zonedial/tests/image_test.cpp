#include "WorldImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

namespace { namespace PX_UNIT_ID {

using zonedial::Settings;
using zonedial::WorldImage;

std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The record of zone i in a built image, found through the offset table.
std::string record(const WorldImage& image, int zone) {
    const std::uint8_t* b = image.data();
    const std::size_t at = (b[7 + 2 * zone] | (b[8 + 2 * zone] << 8)) + 7;
    const std::size_t length = b[at + 4];
    return std::string(reinterpret_cast<const char*>(b + at), 5 + (length - 1) + 1);
}

Settings withCity(int zone, const std::string& name, int minutes = 0, int dst = 0) {
    Settings s;
    s.zones[zone].cities.push_back({name, minutes});
    s.zones[zone].selectedCity = 0;
    s.zones[zone].dst = dst;
    return s;
}

TEST(WorldImage, WorkedExampleParis) {
    // Zone +0100 is index 12.
    WorldImage image;
    image.build(withCity(12, "Paris, France"));
    // zone byte (+1 h), three blanks, length 5 + 1, P A R I S, end mark 'h'
    EXPECT_EQ(hex(record(image, 12)), "04 0A 0A 0A 06 1A 0B 1C 13 1D 68");
}

TEST(WorldImage, TwentyFourEmptyZones) {
    WorldImage image;
    EXPECT_EQ(image.build(Settings()), 256u);
    std::string expected;
    expected += std::string("\x00\x01", 2);  // file length 256
    expected += std::string("\xC7\x00", 2);  // used length 199 = 55 + 24 x 6
    expected += std::string("\x02\x18\x00", 3);  // 2, 24 zones, 0
    for (int i = 0; i < 24; ++i) {
        const int offset = 55 + 6 * i - 7;  // each record's position minus 7
        expected += static_cast<char>(offset & 0xFF);
        expected += static_cast<char>(offset >> 8);
    }
    for (int i = 0; i < 24; ++i) {
        const int hours = i - 11;
        // bit 7 west, bits 2-5 the hours; blanks; length 1 (no name); 'h'
        expected += static_cast<char>((hours < 0 ? 0x80 : 0) | ((hours < 0 ? -hours : hours) << 2));
        expected += std::string("\x0A\x0A\x0A\x01\x68", 5);
    }
    expected += std::string(256 - 199, '\0');
    EXPECT_EQ(hex(image.bytes()), hex(expected));
}

TEST(WorldImage, LengthsAndNameCuts) {
    struct Case {
        std::string name;
        int include;
        std::size_t used, file, lengthByte;
    } cases[] = {
        {std::string(57, 'A'), 0, 256, 256, 58},   // 199 + 57 ends on a multiple of 64
        {std::string(58, 'A'), 0, 257, 320, 59},   // one more byte takes the next 64
        {std::string(254, 'B'), 0, 199 + 254, 512, 255},
        {std::string(255, 'B'), 0, 199 + 254, 512, 255},  // cut: 256 would wrap to 0
        {"Paris, France", 1, 199 + 13, 256, 14},  // countries kept, comma is code 48
        {",Lima", 0, 199 + 5, 256, 6},            // a leading comma does not cut
    };
    for (const Case& c : cases) {
        Settings s = withCity(0, c.name);
        s.includeCountries = c.include;
        WorldImage image;
        EXPECT_EQ(image.build(s), c.file) << c.name.size();
        EXPECT_EQ(image.data()[2] | (image.data()[3] << 8), static_cast<int>(c.used)) << c.name.size();
        EXPECT_EQ(image.data()[55 + 4], c.lengthByte) << c.name;
    }
    WorldImage image;
    Settings s = withCity(0, "Paris, France");
    s.includeCountries = 1;
    image.build(s);
    EXPECT_EQ(image.data()[55 + 5 + 5], 48);  // the comma
}

TEST(WorldImage, ZoneByte) {
    struct Case {
        int hours;
        bool dst;
        int minutes;
        int expected;
    } cases[] = {
        {12, false, 0, 0x30}, {-5, true, 0, 0xD4}, {5, false, 30, 0x16},
        {0, false, 15, 0x01}, {-11, false, 45, 0xAF}, {3, false, 20, 0x0C},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zonedial::zoneByte(c.hours, c.dst, c.minutes), c.expected) << c.hours << " " << c.minutes;
}

TEST(WorldImage, CharacterTable) {
    // Written out from the watch's character list, independently of the code's loops.
    int expected[256];
    for (int& e : expected) e = 10;
    const char* digits = "0123456789";
    for (int i = 0; i < 10; ++i) expected[static_cast<unsigned char>(digits[i])] = i;
    const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (int i = 0; i < 26; ++i) {
        expected[static_cast<unsigned char>(letters[i])] = 11 + i;
        expected[static_cast<unsigned char>(letters[i] + 32)] = 11 + i;
    }
    const std::pair<char, int> marks[] = {
        {'!', 37}, {'#', 39}, {'$', 40}, {'%', 41}, {'&', 42}, {'\'', 43}, {'(', 44}, {')', 45},
        {'*', 46}, {'+', 47}, {',', 48}, {'-', 49}, {'.', 50}, {'/', 51}, {':', 52}, {';', 53},
        {'<', 54}, {'=', 55}, {'>', 56}, {'?', 57}, {'[', 59}, {'\\', 60}, {'_', 63}, {'`', 64},
        {'{', 65}, {'|', 66}, {'}', 67}, {'^', 68},
    };
    for (const auto& [c, code] : marks) expected[static_cast<unsigned char>(c)] = code;
    for (int b = 0; b < 256; ++b) EXPECT_EQ(zonedial::watchCode(static_cast<unsigned char>(b)), expected[b]) << b;
    // Not produced at all.
    for (int b = 0; b < 256; ++b)
        for (int code : {38, 58, 61, 62}) EXPECT_NE(zonedial::watchCode(static_cast<unsigned char>(b)), code);
}

// Building must not allocate: the buffer is fixed and the names are read in place.
std::size_t g_allocations = 0;

}}  // namespace

void* operator new(std::size_t size) {
    ++PX_UNIT_ID::g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++PX_UNIT_ID::g_allocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
// The whole scalar set is replaced here: a linker that takes a library's member for a
// form left out (mold does so for the shared libraries' references too) would bring the
// test libraries' own replacements beside these.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace { namespace PX_UNIT_ID {

TEST(WorldImage, BuildAllocatesNothing) {
    Settings s = withCity(3, std::string(300, 'x'), 30, 1);
    WorldImage* image = new WorldImage;
    const std::size_t before = g_allocations;
    image->build(s);
    EXPECT_EQ(g_allocations, before);
    delete image;
}

TEST(WorldImage, DatabaseFileNameMustBeInTheFolder) {
    struct Case {
        const char* app;
        const char* name;
    } cases[] = {
        {"[Bandlet]\r\nDB=World.db\r\n", "World.db"},
        {"[Bandlet]\r\nName=World\r\n", ""},
        {"[Other]\r\nDB=World.db\r\n", ""},
        {"[Bandlet]\r\nDB=..\\Data\\phone.bin\r\n", ""},
        {"[Bandlet]\r\nDB=/etc/passwd\r\n", ""},
        {"[Bandlet]\r\nDB=..\r\n", ""},
        {"[Bandlet]\r\nDB=C:World.db\r\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(zonedial::imageFileName(c.app), c.name) << c.app;
}

}}  // namespace

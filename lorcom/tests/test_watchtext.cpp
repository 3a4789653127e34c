// The watch's character set, the 6-bit packing and the phone-number helpers.
#include "WatchText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace { namespace PX_UNIT_ID {

using namespace lorx;

std::string hex(const std::string& s)
{
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty())
            out.push_back(' ');
        out.push_back(d[c >> 4]);
        out.push_back(d[c & 15]);
    }
    return out;
}

TEST(WatchText, EveryPcByteHasItsWatchCode)
{
    // The code of every byte 0x00..0xFF, sixteen to a row, as the watch's character
    // set gives them.
    const char* const rows[16] = {
        "31 31 31 31 31 31 31 31 31 31 31 31 31 31 31 31",  // controls: the hyphen
        "31 31 31 31 31 31 31 31 31 31 31 31 31 31 31 31",  // controls: the hyphen
        "0A 25 26 27 28 29 2A 2B 2C 2D 2E 2F 30 31 32 33",  // space (blank), ! " # $ % & ' ( ) * + , - . /
        "00 01 02 03 04 05 06 07 08 09 34 35 36 37 38 39",  // digits, then : ; < = > ?
        "3A 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 17 18 19",  // @, then capitals A to O
        "1A 1B 1C 1D 1E 1F 20 21 22 23 24 3B 3C 3D 3E 3F",  // capitals P to Z, then [ \ ] ^ _
        "40 8B 8C 8D 8E 8F 90 91 92 93 94 95 96 97 98 99",  // ` then small letters a to o
        "9A 9B 9C 9D 9E 9F A0 A1 A2 A3 A4 41 42 43 44 31",  // small letters p to z, then { | } ~, DEL (hyphen)
        "46 31 30 90 26 32 2F 2E 3E A9 1D 2B 19 31 24 31",  // 0x80-0x8F: euro, quotes, dagger, per mille, S caron, OE ...
        "31 40 2B 26 26 31 31 31 44 1E 9D 2B 99 31 A4 23",  // 0x90-0x9F: quotes, bullet, dashes, tilde, trade mark, s caron, oe ...
        "0A 52 8D 47 31 48 42 45 31 0D 54 26 31 31 1C 56",  // 0xA0-0xAF: no-break space, inverted !, cent, pound, ...
        "55 2F 02 03 2B 9F 31 31 31 81 55 26 31 31 31 53",  // 0xB0-0xBF: degree, plus-minus, superscripts, ..., inverted ?
        "0B 0B 0B 0B 49 4A 4B 4C 0F 0F 0F 0F 13 13 13 13",  // 0xC0-0xCF: capitals with accents -> their base letters or bank forms
        "0E 4D 19 19 19 19 4E AE 4F 1F 1F 1F 50 23 31 51",  // 0xD0-0xDF: Eth, N tilde, O with accents, times, O slash, U with accents, Y acute, Thorn, sharp s
        "8B 8B 8B 8B C9 CA CB CC 8F 8F 8F 8F 93 93 93 93",  // 0xE0-0xEF: small letters with accents
        "8E CD 99 99 99 99 CE B3 CF 9F 9F 9F D0 A3 31 A3",  // 0xF0-0xFF: eth, n tilde, o with accents, divide, o slash, u with accents, y acute, thorn, y diaeresis
    };
    std::string all;
    for (int c = 0; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    std::string expected;
    for (const char* row : rows)
        expected += (expected.empty() ? "" : " ") + std::string(row);
    EXPECT_EQ(hex(EncodeWatchText(all, all.size(), EncodeMode::Plain)), expected);
    // Short texts and the bytes after a run of four, from every offset.
    for (std::size_t at = 0; at < 256; at += 5) {
        for (std::size_t length = 0; length <= 7 && at + length <= 256; ++length) {
            const std::string codes = EncodeWatchText(std::string_view(all).substr(at, length), length + 1,
                                                      EncodeMode::Ended);
            const std::string text = length ? expected.substr(at * 3, length * 3 - 1) + " " : std::string();
            EXPECT_EQ(hex(codes), text + "68") << at << "+" << length;
        }
    }
}

TEST(WatchText, CharactersTheWatchHasComeBackUnchanged)
{
    // Every printable Windows-1252 byte with a character of its own in the watch.
    std::string direct = "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                         "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    direct += "\xA7\x80\xA3\xA5\xC4\xC5\xC6\xC7\xD1\xD6\xD8\xDC\xDF\xA1\xBF\xAA\xB0\xAF";  // capitals bank
    direct += "\xE4\xE5\xE6\xE7\xF1\xF6\xF8\xFC\xB9\x89\xD7\xF7";  // their lower-case bank forms
    for (char c : direct) {
        const std::string one(1, c);
        EXPECT_EQ(DecodeWatchText(EncodeWatchText(one, 1, EncodeMode::Plain)), one)
            << "PC byte " << hex(one);
    }
}

TEST(WatchText, EveryOtherPrintableByteFallsBackToAPlainCharacter)
{
    struct Case {
        unsigned char pc, watch, back;
    };
    const Case cases[] = {
        {0xE9, 0x8F, 'e'}, {0xC0, 0x0B, 'A'}, {0xCB, 0x0F, 'E'}, {0xD5, 0x19, 'O'},
        {0xDB, 0x1F, 'U'}, {0xE0, 0x8B, 'a'}, {0xFD, 0xA3, 'y'}, {0xFF, 0xA3, 'y'},
        {0xB2, 0x02, '2'}, {0xB3, 0x03, '3'}, {0x8A, 0x1D, 'S'}, {0x9A, 0x9D, 's'},
        {0xA0, 0x0A, ' '}, {0x93, 0x26, '"'}, {0x85, 0x32, '.'}, {0x99, 0x1E, 'T'},
        {0xA4, 0x31, '-'}, {0x7F, 0x31, '-'}, {0x09, 0x31, '-'}, {0x0A, 0x31, '-'},
        {0xDE, 0x31, '-'}, {0xB5, 0x9F, 'u'}, {0x83, 0x90, 'f'}, {0xA2, 0x8D, 'c'},
        {0xBA, 0x55, 0xB0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pcToWatch(c.pc), c.watch) << std::hex << int(c.pc);
        EXPECT_EQ(watchToPc(pcToWatch(c.pc)), c.back) << std::hex << int(c.pc);
    }
    // Whatever comes back from the watch is a printable character that converts to
    // the same watch code again, so a second round changes nothing.
    for (int b = 0x20; b < 0x100; ++b) {
        const uint8_t w = pcToWatch(static_cast<uint8_t>(b));
        const uint8_t back = watchToPc(w);
        EXPECT_GE(back, 0x20) << b;
        EXPECT_EQ(pcToWatch(back), w) << b;
    }
    // Codes without a PC character; the end code reads as a blank.
    EXPECT_EQ(watchToPc(0x57), '-');
    EXPECT_EQ(watchToPc(0xFF), '-');
    EXPECT_EQ(watchToPc(0x68), ' ');
    EXPECT_EQ(watchToPc(0x82), 0xB2);
}

TEST(WatchText, EncodingModes)
{
    struct Case {
        std::string text;
        std::size_t places;
        EncodeMode mode;
        std::string codes;
    };
    const Case cases[] = {
        {"Ab 1", 100, EncodeMode::Plain, "0B 8C 0A 01"},
        {"Ab 1", 100, EncodeMode::Ended, "0B 8C 0A 01 68"},
        {"Ab", 100, EncodeMode::PaddedEnded, "0B 8C 0A 0A 0A 0A 0A 0A 68"},
        {"ABCDEFGHIJ", 100, EncodeMode::PaddedEnded, "0B 0C 0D 0E 0F 10 11 12 13 14 68"},
        {"Ab", 5, EncodeMode::Padded, "0B 8C 0A 0A 0A"},
        {"Abcdef", 3, EncodeMode::Padded, "0B 8C 8D"},
        {"Abcdef", 3, EncodeMode::Plain, "0B 8C 8D"},
        {"Abcdef", 3, EncodeMode::Ended, "0B 8C 8D 68"},
        {"", 4, EncodeMode::Plain, ""},
        {"", 3, EncodeMode::Padded, "0A 0A 0A"},
        // Two-line label: line marks, capitals, the last place stays empty.
        {"", 6, EncodeMode::TwoLine, "FF FF FF FF FF FF"},
        {"ab\ncd", 8, EncodeMode::TwoLine, "82 0B 0C 82 0D 0E FF FF"},
        {"abcdefghijklmnop", 16, EncodeMode::TwoLine,
         "82 0B 0C 0D 0E 0F 10 11 12 13 14 15 16 FF FF FF"},
        {"abcdef", 4, EncodeMode::TwoLine, "82 0B 0C FF"},
        {"x", 1, EncodeMode::TwoLine, "FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(EncodeWatchText(c.text, c.places, c.mode)), c.codes) << c.text;

    // A first line of 19 characters, a line break and four small letters in 20 places.
    const std::string note = "first line is long.\nwxyz";
    EXPECT_EQ(hex(EncodeWatchText(note, 20, EncodeMode::TwoLine)),
              "82 " + hex(EncodeWatchText("FIRST LINE I", 12, EncodeMode::Plain)) +
                  " 82 " + hex(EncodeWatchText("WXYZ", 4, EncodeMode::Plain)) + " FF FF");
}

TEST(WatchText, SixBitPackingWithShortFinalGroups)
{
    struct Case {
        std::string codes, packed;
    };
    const Case cases[] = {
        {"\x01\x02\x03\x04", "81 30 10"},
        {"\x05", "05"},                          // one code: one byte
        {"\x05\x3F", "C5 0F"},                   // two codes: two bytes
        {std::string("\x01\x02\x3F", 3), "81 F0 03"},  // three codes: three bytes
        {"\x01\x02\x03\x04\x05", "81 30 10 05"},
        {"\x3F\x3F\x3F\x3F", "FF FF FF"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hex(PackSixBit(c.codes)), c.packed) << hex(c.codes);
}

TEST(PhoneText, ExtensionsAreSplitAtTheFirstMarkerFound)
{
    struct Case {
        std::string text;
        bool found;
        std::string number, extension;
    };
    const Case cases[] = {
        {"12345678- ext. 12", true, "12345678-", ". 12"},
        {"555-1234 x22", true, "555-1234", "22"},
        {"555 PIN 9876", true, "555", "9876"},
        {"555PIN9876", true, "555", "9876"},
        {"0800 123 Ext. 7", true, "0800 123", ". 7"},
        {"02 555 local 44", true, "02 555", "44"},
        {"Room 12", true, "", "12"},
        {"555 1234", false, "555 1234", ""},
    };
    for (const Case& c : cases) {
        std::string number = c.text, ext = "old";
        EXPECT_EQ(SplitPhoneExtension(number, ext), c.found) << c.text;
        EXPECT_EQ(number, c.number) << c.text;
        EXPECT_EQ(ext, c.extension) << c.text;
    }
}

TEST(PhoneText, CleaningKeepsWhatTheWatchCanDial)
{
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"FLOWERS", "3569377"},
        {"1-800-FLOWERS", "1-800-3569377"},
        {"(555) 123  4567", "555 123 4567"},
        {"+49 (0)30 12.34", "+49 0 30 12.34"},
        {"qz QZ", "79 79"},
        {"555--1212", "555--1212"},
        {"#12*3 ", "123"},
        {"  - 5", "5"},  // a separator after a blank goes
        {"", ""},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        CleanPhoneNumber(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(PhoneText, DigitsArePackedTwoPerByte)
{
    auto packed = PackPhoneDigits("+1 555-12.3*#");
    const std::string got(packed.begin(), packed.end());
    // + 1 | blank 5 | 5 5 | - 1 | 2 . | 3 * | # (missing: blank)
    EXPECT_EQ(hex(got), "D1 A5 55 B1 2C 3E FA");
    packed = PackPhoneDigits("");
    EXPECT_EQ(hex(std::string(packed.begin(), packed.end())), "AA AA AA AA AA AA AA");
    // Only the first 14 characters count; other characters are blanks.
    packed = PackPhoneDigits("12345678901234567x");
    EXPECT_EQ(hex(std::string(packed.begin(), packed.end())), "12 34 56 78 90 12 34");
    packed = PackPhoneDigits("9x");
    EXPECT_EQ(hex(std::string(packed.begin(), packed.end())), "9A AA AA AA AA AA AA");
}

TEST(PhoneText, PixelWidths)
{
    struct Case {
        std::string text;
        int width;
    };
    const Case cases[] = {
        {"", 0},        {"1", 4},      {"I", 3},         {"i", 3},    {".", 1},
        {"ab", 9},      {"W", 5},      {"M", 5},         {"\xA1", 3}, {"\xAA", 4},
        {"12345678", 39}, {" ()", 8},  {"1-2", 13},      {"%", 5},    {"\xC4", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextPixelWidth(c.text), c.width) << c.text;
}

TEST(PhoneText, NumbersAreLaidOutOnTheTwoDisplayLines)
{
    struct Case {
        std::string number;
        bool narrow;
        std::string laid, overflow;
    };
    const Case cases[] = {
        // Short numbers stand on the second line.
        {"5551234", false, "      5551234", ""},
        {"", false, "      ", ""},
        // Longer ones start on the first line; the second holds the last eight at most,
        // and a separator does not end the first line.
        {"555-123-4567", false, "   555123-4567", ""},
        {"555123456", false, "     555123456", ""},
        {"12345678901234", false, "12345678901234", ""},
        // Narrow: eight digits are too wide for the second line.
        {"12345678", true, "     12345678", ""},
        // Too long for both lines: separators go from the end, then the rest overflows.
        {"0049 30 1234567 8901", false, "00493012345678", "901"},
        {"1 2 3 4 5 6 7 8 9 0", false, "1 2 3 4 567890", ""},
    };
    for (const Case& c : cases) {
        std::string number = c.number, overflow;
        FitPhoneLine(number, overflow, c.narrow);
        EXPECT_EQ(number, c.laid) << c.number;
        EXPECT_EQ(overflow, c.overflow) << c.number;
        EXPECT_LE(number.size(), 14u) << c.number;
        EXPECT_LE(TextPixelWidth(number.size() > 6 ? number.substr(6) : ""), c.narrow ? 38 : 42);
    }

    // With an overflow given, the number is fitted narrow and its own overflow goes first.
    std::string number = "123456789012345678", overflow = "X";
    FitPhoneLine(number, overflow, false);
    EXPECT_EQ(number, "1234567890123");
    EXPECT_EQ(overflow, "45678X");
}

TEST(PhoneText, TrimRemovesWhiteSpaceAtBothEnds)
{
    std::string s = " \t a b \r\n";
    TrimText(s);
    EXPECT_EQ(s, "a b");
    s = "   ";
    TrimText(s);
    EXPECT_EQ(s, "");
}

// The conversion works on several characters at a time: every byte value at every
// offset, every length up to 40 and every alignment of the room it writes to must give
// what one table look-up a character gives, and nothing may be written past the end.
// Three sources: every byte in a scrambled order; only ASCII; ASCII with another byte
// now and then, so that a conversion of ASCII runs would meet it inside a run and at
// its end.
TEST(WatchText, BlockwiseConversionGivesTheCodesOfOneLookUpACharacter)
{
    std::string every, ascii, mixed;
    for (int c = 0; c < 256 + 48; ++c) {
        every.push_back(static_cast<char>((c * 167 + 11) & 0xFF));
        ascii.push_back(static_cast<char>((c * 37 + 5) & 0x7F));
        mixed.push_back(static_cast<char>(c % 23 == 22 ? 0x80 + c % 128 : (c * 37 + 5) & 0x7F));
    }
    for (const std::string& all : {every, ascii, mixed}) {
        for (std::size_t at = 0; at < 256; ++at) {
            for (std::size_t length = 0; length <= 40; ++length) {
                const std::string_view pc = std::string_view(all).substr(at, length);
                std::string want;
                for (char c : pc)
                    want.push_back(static_cast<char>(pcToWatch(static_cast<uint8_t>(c))));
                const std::size_t align = at % 8;
                std::string room(align + length + 8, '\x5A');
                ToWatchCodes(pc, room.data() + align);
                ASSERT_EQ(room.substr(0, align), std::string(align, '\x5A')) << hex(std::string(pc));
                ASSERT_EQ(hex(room.substr(align, length)), hex(want)) << hex(std::string(pc));
                ASSERT_EQ(room.substr(align + length), std::string(8, '\x5A')) << hex(std::string(pc));
                ASSERT_EQ(hex(EncodeWatchText(pc, length, EncodeMode::Plain)), hex(want)) << hex(std::string(pc));
                ASSERT_EQ(hex(EncodeWatchText(pc, 100, EncodeMode::Ended)), hex(want + "\x68")) << hex(std::string(pc));
            }
        }
    }
}

// Back to PC text the same way, for the texts LorxGetItem hands out.
TEST(WatchText, DecodingGivesOneLookUpACharacter)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all.push_back(static_cast<char>(c));
    std::string want;
    for (char c : all)
        want.push_back(static_cast<char>(watchToPc(static_cast<uint8_t>(c))));
    EXPECT_EQ(hex(DecodeWatchText(all)), hex(want));
    std::string room(258, '\x5A');
    FromWatchCodes(all, room.data() + 1);
    EXPECT_EQ(hex(room), hex("\x5A" + want + "\x5A"));
}

}}  // namespace

#include <platform/codec.h>

#include <gtest/gtest.h>

#include <sstream>

using namespace px;

TEST(Codec, AllBytesRoundTripThroughUtf8AndQString) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(cp1252::fromUtf8(cp1252::toUtf8(all)), all);
    EXPECT_EQ(cp1252::fromQString(cp1252::toQString(all)), all);
}

TEST(Codec, KnownMappings) {
    EXPECT_EQ(cp1252::toUtf8("\x80"), "\xE2\x82\xAC");        // euro sign
    EXPECT_EQ(cp1252::toUtf8("\xE9"), "\xC3\xA9");            // e acute
    EXPECT_EQ(cp1252::toUtf8("\x81"), "\xC2\x81");            // undefined byte keeps its C1 point
    EXPECT_EQ(cp1252::fromUtf8("\xE2\x80\x9C" "a"), "\x93" "a");  // left double quote
    EXPECT_EQ(cp1252::fromUtf8("\xE4\xB8\xAD"), "?");         // not representable
    EXPECT_EQ(cp1252::fromUtf8("a\xC3"), "a?");               // cut sequence
}

TEST(Codec, CaseInsensitiveComparison) {
    EXPECT_TRUE(cp1252::equalsNoCase("Phone.DLL", "phone.dll"));
    EXPECT_TRUE(cp1252::equalsNoCase("\xC9t\xE9", "\xE9T\xC9"));  // accented letters fold too
    EXPECT_FALSE(cp1252::equalsNoCase("abc", "abd"));
    EXPECT_LT(cp1252::compareNoCase("abc", "ABD"), 0);
    EXPECT_LT(cp1252::compareNoCase("ab", "AbC"), 0);
    EXPECT_EQ(cp1252::upper("\x9A\xFFx\xF7"), "\x8A\x9FX\xF7");  // division sign has no case
}

// Every byte's capital and small letter, sixteen to a row: the code page's letters,
// with the accented ones and those of 0x8A..0x9F; no other byte changes.
TEST(Codec, CaseOfEveryByte) {
    const char* const upperRows[16] = {
        "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F",
        "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F",
        "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F",
        "30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F",
        "40 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F",
        "50 51 52 53 54 55 56 57 58 59 5A 5B 5C 5D 5E 5F",
        "60 41 42 43 44 45 46 47 48 49 4A 4B 4C 4D 4E 4F",  // ` and a..o become A..O
        "50 51 52 53 54 55 56 57 58 59 5A 7B 7C 7D 7E 7F",  // p..z become P..Z; { | } ~ DEL stay
        "80 81 82 83 84 85 86 87 88 89 8A 8B 8C 8D 8E 8F",  // the capitals S caron, OE, Z caron stay
        "90 91 92 93 94 95 96 97 98 99 8A 9B 8C 9D 8E 9F",  // s caron, oe, z caron become 0x8A 0x8C 0x8E; Y diaeresis stays
        "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF",
        "B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF",
        "C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF",  // capitals with accents stay
        "D0 D1 D2 D3 D4 D5 D6 D7 D8 D9 DA DB DC DD DE DF",
        "C0 C1 C2 C3 C4 C5 C6 C7 C8 C9 CA CB CC CD CE CF",  // small letters with accents become their capitals
        "D0 D1 D2 D3 D4 D5 D6 F7 D8 D9 DA DB DC DD DE 9F",  // ... but the division sign stays, and y diaeresis becomes 0x9F
    };
    const char* const lowerRows[16] = {
        "00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F",
        "10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F",
        "20 21 22 23 24 25 26 27 28 29 2A 2B 2C 2D 2E 2F",
        "30 31 32 33 34 35 36 37 38 39 3A 3B 3C 3D 3E 3F",
        "40 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F",  // A..O become a..o
        "70 71 72 73 74 75 76 77 78 79 7A 5B 5C 5D 5E 5F",  // P..Z become p..z
        "60 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F",
        "70 71 72 73 74 75 76 77 78 79 7A 7B 7C 7D 7E 7F",
        "80 81 82 83 84 85 86 87 88 89 9A 8B 9C 8D 9E 8F",  // S caron, OE, Z caron become 0x9A 0x9C 0x9E
        "90 91 92 93 94 95 96 97 98 99 9A 9B 9C 9D 9E FF",  // Y diaeresis becomes 0xFF
        "A0 A1 A2 A3 A4 A5 A6 A7 A8 A9 AA AB AC AD AE AF",
        "B0 B1 B2 B3 B4 B5 B6 B7 B8 B9 BA BB BC BD BE BF",
        "E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB EC ED EE EF",  // capitals with accents become small letters
        "F0 F1 F2 F3 F4 F5 F6 D7 F8 F9 FA FB FC FD FE DF",  // ... but the times sign stays; sharp s has no capital
        "E0 E1 E2 E3 E4 E5 E6 E7 E8 E9 EA EB EC ED EE EF",
        "F0 F1 F2 F3 F4 F5 F6 F7 F8 F9 FA FB FC FD FE FF",
    };
    // The rows' bytes, in order.
    const auto bytesOf = [](const char* const (&rows)[16]) {
        std::string out;
        for (const char* row : rows) {
            std::istringstream in(row);
            unsigned value = 0;
            while (in >> std::hex >> value) out += static_cast<char>(value);
        }
        return out;
    };
    const std::string upperAll = bytesOf(upperRows), lowerAll = bytesOf(lowerRows);
    ASSERT_EQ(upperAll.size(), 256u);
    ASSERT_EQ(lowerAll.size(), 256u);
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(cp1252::upper(all), upperAll);
    EXPECT_EQ(cp1252::lower(all), lowerAll);
    for (int i = 0; i < 256; ++i) {
        const auto c = static_cast<unsigned char>(i);
        EXPECT_EQ(cp1252::toUpper(c), static_cast<unsigned char>(upperAll[i])) << i;
        EXPECT_EQ(cp1252::toLower(c), static_cast<unsigned char>(lowerAll[i])) << i;
    }
}

using namespace std::string_literals;

// UTF-8 taken strictly: each ill-formed piece (the longest start that could still have
// begun a character) becomes one '?', and the byte after it is read afresh.
TEST(Unicode, Utf8WellFormedAndDecoded) {
    struct Case {
        std::string bytes;
        bool wellFormed;
        std::string cp1252;
    };
    const Case cases[] = {
        // well-formed: ASCII, e acute (C3 A9), the euro sign (E2 82 AC -> 80)
        {"abc", true, "abc"},
        {"\xC3\xA9", true, "\xE9"},
        {"\xE2\x82\xAC", true, "\x80"},
        // the last code point before the surrogates (ED 9F BF, U+D7FF), the largest code
        // point (F4 8F BF BF, U+10FFFF) and a face (F0 9F 98 80): one character each,
        // none of them in Windows-1252
        {"\xED\x9F\xBF", true, "?"},
        {"\xF4\x8F\xBF\xBF", true, "?"},
        {"\xF0\x9F\x98\x80", true, "?"},
        // overlong forms of "/": two bytes (C0 AF), three (E0 80 AF), four (F0 80 80 AF)
        {"\xC0\xAF", false, "??"},
        {"\xE0\x80\xAF", false, "???"},
        {"\xF0\x80\x80\xAF", false, "????"},
        // a surrogate (ED A0 80, U+D800) and past U+10FFFF (F4 90 80 80, F5 80 80 80)
        {"\xED\xA0\x80", false, "???"},
        {"\xF4\x90\x80\x80", false, "????"},
        {"\xF5\x80\x80\x80", false, "????"},
        // a lone continuation byte; a lead byte followed by ASCII
        {"\x80", false, "?"},
        {"\xC3" "a", false, "?a"},
        // truncated tails: a cut character is one '?' whatever it lacks
        {"a\xC3", false, "a?"},
        {"a\xE2\x82", false, "a?"},
        {"a\xF0\x9F\x98", false, "a?"},
        {"\xE2\x82" "b", false, "?b"},
        // characters of the other scripts and of 0x80..0x9F among ASCII runs longer than
        // a word: Cyrillic Zhe (D0 96), the en dash (E2 80 93 -> 96), OE (C5 92 -> 8C),
        // the C1 point U+0081 (C2 81 -> 81), Greek omega (CE A9), a private-use point
        // (EE 80 80), a trade mark sign (E2 84 A2 -> 99), a small tilde (CB 9C -> 98)
        // and U+0080 (C2 80), which Windows-1252 has not
        {"Stra\xC3\x9F" "eundWeg\xD0\x96" "abcdefghij\xE2\x80\x93", true, "Stra\xDF" "eundWeg?abcdefghij\x96"},
        {"\xC5\x92\xC2\x81\xCE\xA9\xEE\x80\x80\xE2\x84\xA2\xCB\x9C\xC2\x80", true, "\x8C\x81??\x99\x98?"},
        // an ill-formed piece after a long ASCII run
        {"abcdefghijklmnop\xED\xA0\x80q", false, "abcdefghijklmnop???q"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unicode::isUtf8(c.bytes), c.wellFormed) << testing::PrintToString(c.bytes);
        EXPECT_EQ(cp1252::fromUtf8(c.bytes), c.cp1252) << testing::PrintToString(c.bytes);
        // Strictly: appended only when well-formed, else out stays as it was.
        std::string out = "x";
        EXPECT_EQ(cp1252::appendFromWellFormedUtf8(c.bytes, out), c.wellFormed) << testing::PrintToString(c.bytes);
        EXPECT_EQ(out, c.wellFormed ? "x" + c.cp1252 : "x") << testing::PrintToString(c.bytes);
    }
}

TEST(Unicode, Utf16DecodedInEitherOrder) {
    struct Case {
        std::string units;
        bool bigEndian;
        std::string utf8;
        std::string cp1252;
    };
    const Case cases[] = {
        // "A", e acute (U+00E9), the euro sign (U+20AC): LE then BE
        {"A\0\xE9\0\xAC\x20"s, false, "A\xC3\xA9\xE2\x82\xAC", "A\xE9\x80"},
        {"\0A\0\xE9\x20\xAC"s, true, "A\xC3\xA9\xE2\x82\xAC", "A\xE9\x80"},
        // a surrogate pair (D83D DE00, U+1F600): LE then BE
        {"\x3D\xD8\x00\xDE"s, false, "\xF0\x9F\x98\x80", "?"},
        {"\xD8\x3D\xDE\x00"s, true, "\xF0\x9F\x98\x80", "?"},
        // a high surrogate before "A", a low one alone, a high one last: U+FFFD / '?'
        {"\x3D\xD8" "A\0"s, false, "\xEF\xBF\xBD" "A", "?A"},
        {"\x00\xDE" "A\0"s, false, "\xEF\xBF\xBD" "A", "?A"},
        {"\0A\xD8\x3D"s, true, "A\xEF\xBF\xBD", "A?"},
        // two high surrogates, then the low one: the second pairs
        {"\x3D\xD8\x3D\xD8\x00\xDE"s, false, "\xEF\xBF\xBD\xF0\x9F\x98\x80", "??"},
        // an odd last byte is dropped
        {"A\0B"s, false, "A", "A"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(unicode::utf16ToUtf8(c.units, c.bigEndian), c.utf8) << testing::PrintToString(c.units);
        std::string out = "x";
        cp1252::appendFromUtf16(c.units, c.bigEndian, out);
        EXPECT_EQ(out, "x" + c.cp1252) << testing::PrintToString(c.units);
    }
}

TEST(Unicode, SniffAndDecodeFileText) {
    using F = unicode::Form;
    struct Case {
        std::string bytes;
        F form;
        std::size_t mark;
        std::string cp1252;
    };
    const Case cases[] = {
        // nothing, ASCII, Windows-1252 accents: the bytes as they are
        {"", F::Windows1252, 0, ""},
        {"abc", F::Windows1252, 0, "abc"},
        {"caf\xE9", F::Windows1252, 0, "caf\xE9"},
        // byte order marks: UTF-8 (EF BB BF), UTF-16 LE (FF FE), UTF-16 BE (FE FF)
        {"\xEF\xBB\xBF" "caf\xC3\xA9", F::Utf8, 3, "caf\xE9"},
        {"\xFF\xFE" "a\0\xE9\0"s, F::Utf16Le, 2, "a\xE9"},
        {"\xFE\xFF\0a\0\xE9"s, F::Utf16Be, 2, "a\xE9"},
        // a mark decides even when the rest is no UTF-8: each bad piece a '?'
        {"\xEF\xBB\xBF\xC0\xAF", F::Utf8, 3, "??"},
        // UTF-16 without a mark: every other byte zero
        {"a\0b\0c\0d\0"s, F::Utf16Le, 0, "abcd"},
        {"\0a\0b\0c\0d"s, F::Utf16Be, 0, "abcd"},
        // well-formed UTF-8 with a high byte, no mark
        {"caf\xC3\xA9", F::Utf8, 0, "caf\xE9"},
        // ill-formed UTF-8 without a mark is Windows-1252: overlong C0 AF, surrogate
        // ED A0 80, past U+10FFFF F4 90 80 80, a tail cut short
        {"\xC0\xAF", F::Windows1252, 0, "\xC0\xAF"},
        {"\xED\xA0\x80", F::Windows1252, 0, "\xED\xA0\x80"},
        {"\xF4\x90\x80\x80", F::Windows1252, 0, "\xF4\x90\x80\x80"},
        {"caf\xC3", F::Windows1252, 0, "caf\xC3"},
        // the largest code point is still UTF-8
        {"\xF4\x8F\xBF\xBF", F::Utf8, 0, "?"},
    };
    for (const Case& c : cases) {
        const unicode::Sniffed s = unicode::sniff(c.bytes);
        EXPECT_EQ(s.form, c.form) << testing::PrintToString(c.bytes);
        EXPECT_EQ(s.markSize, c.mark) << testing::PrintToString(c.bytes);
        // The same without the look for UTF-8 that no mark announces.
        const unicode::Sniffed m = unicode::sniffMarkOrUtf16(c.bytes);
        EXPECT_EQ(m.form, c.form == F::Utf8 && c.mark == 0 ? F::Windows1252 : c.form) << testing::PrintToString(c.bytes);
        EXPECT_EQ(m.markSize, c.mark) << testing::PrintToString(c.bytes);
        std::string storage;
        EXPECT_EQ(cp1252::fromFileText(c.bytes, storage), c.cp1252) << testing::PrintToString(c.bytes);
    }
}

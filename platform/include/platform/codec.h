// The single conversion point between the core's Windows-1252 bytes and UTF-8/QString.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <string>
#include <string_view>

namespace px::cp1252 {

// Every byte maps to one code point; the five bytes that Windows-1252 leaves
// undefined (0x81 0x8D 0x8F 0x90 0x9D) map to the same C1 code points so a round
// trip never loses anything.
char32_t toUnicode(unsigned char c);
// '?' for characters Windows-1252 cannot hold.
unsigned char fromUnicode(char32_t cp, bool* ok = nullptr);

std::string toUtf8(std::string_view cp1252);
// Each ill-formed piece of the UTF-8 (see px::unicode) becomes one '?', as does each
// character Windows-1252 cannot hold.
std::string fromUtf8(std::string_view utf8);
// The same appended to out (a reader that keeps one buffer from value to value).
void appendFromUtf8(std::string_view utf8, std::string& out);
// The same for text that must be well-formed: false (and out as it was) when it is not.
bool appendFromWellFormedUtf8(std::string_view utf8, std::string& out);
// UTF-16 code units (an odd last byte is dropped) appended to out; a surrogate without
// its pair and a character Windows-1252 cannot hold become '?'.
void appendFromUtf16(std::string_view units, bool bigEndian, std::string& out);
// A file's text in Windows-1252, whatever px::unicode::sniff finds it in (its byte order
// mark gone): a view of the bytes themselves when they are Windows-1252 already, else
// of storage.
std::string_view fromFileText(std::string_view bytes, std::string& storage);
QString toQString(std::string_view cp1252);
std::string fromQString(const QString& s);

// Case folding of Windows-1252 letters (ASCII and the accented Latin-1 range).
unsigned char toUpper(unsigned char c);
unsigned char toLower(unsigned char c);
// The same as tables of every byte, for loops over long lists of names.
const std::array<unsigned char, 256>& upperTable();
const std::array<unsigned char, 256>& lowerTable();
std::string upper(std::string_view s);
std::string lower(std::string_view s);
int compareNoCase(std::string_view a, std::string_view b);
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace px::cp1252

// The one answer to "which encoding is this text in" for every reader of outside files,
// and the decoding that goes with it. UTF-8 is taken strictly: overlong forms, surrogates
// (U+D800..U+DFFF), code points past U+10FFFF and sequences cut short are all ill-formed.
namespace px::unicode {

enum class Form { Windows1252, Utf8, Utf16Le, Utf16Be };

struct Sniffed {
    Form form = Form::Windows1252;
    std::size_t markSize = 0;  // the bytes of the byte order mark the text starts with
};

// A byte order mark says the form (UTF-8, UTF-16 LE or BE). Without one, text in which
// nearly every other byte is zero is UTF-16 in the order that shows (these files' text is
// mostly ASCII), well-formed UTF-8 holding a byte of 0x80 or more is UTF-8 (a Windows-1252
// text with accents is almost never that), and anything else is Windows-1252.
Sniffed sniff(std::string_view bytes);
// What sniff says of a mark and of UTF-16, for a reader that tells UTF-8 from
// Windows-1252 value by value: text with neither is Form::Windows1252 without being
// looked through (its values may still be UTF-8).
Sniffed sniffMarkOrUtf16(std::string_view bytes);

// Whether the bytes are well-formed UTF-8 (ASCII and empty text included).
bool isUtf8(std::string_view bytes);

// A code point as UTF-8 appended to out.
void appendUtf8(char32_t cp, std::string& out);

// UTF-16 code units in UTF-8 (an odd last byte is dropped; a surrogate without its pair
// becomes U+FFFD).
std::string utf16ToUtf8(std::string_view units, bool bigEndian);

}  // namespace px::unicode

namespace px {

// The value of one hexadecimal digit of either case; -1 for any other byte.
constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace px

// The single conversion point between the core's Windows-1252 bytes and UTF-8/QString.
#pragma once

#include <QList>
#include <QString>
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
std::string fromUtf8(std::string_view utf8);
// The same appended to out (a reader that keeps one buffer from value to value).
void appendFromUtf8(std::string_view utf8, std::string& out);
QString toQString(std::string_view cp1252);
std::string fromQString(const QString& s);

// Case folding of Windows-1252 letters (ASCII and the accented Latin-1 range).
unsigned char toUpper(unsigned char c);
unsigned char toLower(unsigned char c);
std::string upper(std::string_view s);
std::string lower(std::string_view s);
int compareNoCase(std::string_view a, std::string_view b);
bool equalsNoCase(std::string_view a, std::string_view b);

}  // namespace px::cp1252

namespace px {

// The value of one hexadecimal digit of either case; -1 for any other byte.
constexpr int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace px

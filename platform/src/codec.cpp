#include "platform/codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

namespace px {

namespace { namespace PX_UNIT_ID {

// 0x80..0x9F; the undefined bytes keep their C1 code points.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// One step through UTF-8 text: the code point at i and its length, or, for an ill-formed
// piece, the bytes of its longest start that could still have begun a character (at
// least one), so a character cut short costs one replacement and the byte after it is
// read afresh.
struct Utf8Step {
    char32_t cp = 0;
    std::size_t len = 1;
    bool ok = false;
};

Utf8Step utf8Step(const unsigned char* p, std::size_t n, std::size_t i) {
    const unsigned char c = p[i];
    if (c < 0x80) return {c, 1, true};
    std::size_t len;
    char32_t cp;
    unsigned char lo = 0x80, hi = 0xBF;  // the range allowed for the second byte
    if (c >= 0xC2 && c <= 0xDF) len = 2, cp = c & 0x1F;
    else if (c == 0xE0) len = 3, cp = c & 0x0F, lo = 0xA0;  // no overlong forms
    else if (c == 0xED) len = 3, cp = c & 0x0F, hi = 0x9F;  // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) len = 3, cp = c & 0x0F;
    else if (c == 0xF0) len = 4, cp = c & 0x07, lo = 0x90;  // no overlong forms
    else if (c >= 0xF1 && c <= 0xF3) len = 4, cp = c & 0x07;
    else if (c == 0xF4) len = 4, cp = c & 0x07, hi = 0x8F;  // nothing past U+10FFFF
    else return {};  // a continuation byte, an overlong lead (C0 C1) or F5..FF
    for (std::size_t k = 1; k < len; ++k) {
        if (i + k >= n) return {0, k, false};
        const unsigned char cc = p[i + k];
        if (k == 1 ? cc < lo || cc > hi : (cc & 0xC0) != 0x80) return {0, k, false};
        cp = (cp << 6) | (cc & 0x3F);
    }
    return {cp, len, true};
}

// Well-formed, and whether any byte is 0x80 or more. Runs of ASCII are passed eight bytes
// at a time: most files are all ASCII.
bool checkUtf8(std::string_view s, bool& high) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    high = false;
    std::size_t i = 0;
    while (i < n) {
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        high = true;
        const Utf8Step step = utf8Step(p, n, i);
        if (!step.ok) return false;
        i += step.len;
    }
    return true;
}

// Each code point of UTF-16 code units to sink; a surrogate without its pair as U+FFFD.
template <typename Sink>
void decodeUtf16(std::string_view s, bool bigEndian, Sink&& sink) {
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(s[i]), b = static_cast<unsigned char>(s[i + 1]);
        return bigEndian ? (a << 8) | b : (b << 8) | a;
    };
    for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
        char32_t cp = unit(i);
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < s.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        sink(cp >= 0xD800 && cp <= 0xDFFF ? char32_t{0xFFFD} : cp);
    }
}

// Which byte order text without a mark is in, if UTF-16 at all: text of these formats
// is mostly ASCII, so every other byte is zero and the bytes between are not.
unicode::Form guessUtf16(std::string_view bytes) {
    const std::size_t pairs = std::min<std::size_t>(bytes.size(), 512) / 2;
    if (pairs < 2) return unicode::Form::Windows1252;
    // Most files have no zero byte at all: one quick look says so.
    if (!std::memchr(bytes.data(), 0, pairs * 2)) return unicode::Form::Windows1252;
    std::size_t zeroEven = 0, zeroOdd = 0;
    for (std::size_t i = 0; i < pairs; ++i) {
        zeroEven += bytes[2 * i] == '\0';
        zeroOdd += bytes[2 * i + 1] == '\0';
    }
    if (zeroOdd * 4 >= pairs * 3 && zeroEven * 8 < pairs) return unicode::Form::Utf16Le;
    if (zeroEven * 4 >= pairs * 3 && zeroOdd * 8 < pairs) return unicode::Form::Utf16Be;
    return unicode::Form::Windows1252;
}

// The byte of a code point in Windows-1252; -1 for one it cannot hold. The characters of
// 0x80..0x9F by their code points, in order, for a binary search: a text in another
// script asks for each of its letters.
struct HighByte {
    char32_t cp;
    unsigned char byte;
};
constexpr auto kHighSorted = [] {
    std::array<HighByte, 32> t{};
    for (int i = 0; i < 32; ++i) t[i] = {kHigh[i], static_cast<unsigned char>(0x80 + i)};
    for (int i = 1; i < 32; ++i)  // a sort the compiler can run
        for (int j = i; j > 0 && t[j].cp < t[j - 1].cp; --j) std::swap(t[j], t[j - 1]);
    return t;
}();

int highByte(char32_t cp) {
    const auto* it = std::lower_bound(kHighSorted.begin(), kHighSorted.end(), cp,
                                      [](const HighByte& h, char32_t c) { return h.cp < c; });
    return it != kHighSorted.end() && it->cp == cp ? it->byte : -1;
}

inline int cp1252Byte(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    // Most of the world's scripts lie past the last of them, or between the spacing
    // accents and the dashes.
    if (cp > kHighSorted.back().cp || (cp > 0x02DC && cp < 0x2013)) return -1;
    return highByte(cp);
}

// UTF-8 into Windows-1252 appended to out, each ill-formed piece as one '?'; strict: at
// the first ill-formed piece out is put back as it was and the answer is false. Runs of
// ASCII are copied eight bytes at a time, and two-byte characters (the accented Latin
// letters) decoded on the spot. One byte out for every character in, so never more bytes
// than came in.
bool convertUtf8(std::string_view s, std::string& out, bool strict) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size(), was = out.size();
    out.resize(was + n);
    char* o = out.data() + was;
    for (std::size_t i = 0; i < n;) {
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull) break;
            std::memcpy(o, &word, 8);
            o += 8;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            ++i;
            continue;
        }
        int b;
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (p[i + 1] & 0xC0) == 0x80) {
            b = cp1252Byte((static_cast<char32_t>(c & 0x1F) << 6) | (p[i + 1] & 0x3F));
            i += 2;
        } else if (c >= 0xE1 && c <= 0xEF && c != 0xED && i + 2 < n && (p[i + 1] & 0xC0) == 0x80 &&
                   (p[i + 2] & 0xC0) == 0x80) {
            // Three bytes with no overlong form or surrogate to rule out: most of the
            // world's scripts.
            b = cp1252Byte((static_cast<char32_t>(c & 0x0F) << 12) | (static_cast<char32_t>(p[i + 1] & 0x3F) << 6) |
                           (p[i + 2] & 0x3F));
            i += 3;
        } else {
            const Utf8Step step = utf8Step(p, n, i);
            if (!step.ok && strict) {
                out.resize(was);
                return false;
            }
            b = step.ok ? cp1252Byte(step.cp) : -1;
            i += step.len;
        }
        *o++ = b >= 0 ? static_cast<char>(b) : '?';
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return true;
}

}}  // namespace

}  // namespace px

namespace px::cp1252 {

char32_t toUnicode(unsigned char c) {
    return c >= 0x80 && c <= 0x9F ? PX_UNIT_ID::kHigh[c - 0x80] : static_cast<char32_t>(c);
}

unsigned char fromUnicode(char32_t cp, bool* ok) {
    const int b = PX_UNIT_ID::cp1252Byte(cp);
    if (ok) *ok = b >= 0;
    return b >= 0 ? static_cast<unsigned char>(b) : '?';
}

std::string toUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (unsigned char c : s) unicode::appendUtf8(toUnicode(c), out);
    return out;
}

std::string fromUtf8(std::string_view s) {
    std::string out;
    appendFromUtf8(s, out);
    return out;
}

void appendFromUtf8(std::string_view s, std::string& out) {
    PX_UNIT_ID::convertUtf8(s, out, false);
}

bool appendFromWellFormedUtf8(std::string_view s, std::string& out) {
    return PX_UNIT_ID::convertUtf8(s, out, true);
}

void appendFromUtf16(std::string_view units, bool bigEndian, std::string& out) {
    out.reserve(out.size() + units.size() / 2);
    PX_UNIT_ID::decodeUtf16(units, bigEndian, [&](char32_t cp) { out += static_cast<char>(fromUnicode(cp)); });
}

std::string_view fromFileText(std::string_view bytes, std::string& storage) {
    const unicode::Sniffed sniffed = unicode::sniff(bytes);
    const std::string_view text = bytes.substr(sniffed.markSize);
    storage.clear();
    switch (sniffed.form) {
    case unicode::Form::Windows1252: return text;
    case unicode::Form::Utf8: appendFromUtf8(text, storage); break;
    case unicode::Form::Utf16Le: appendFromUtf16(text, false, storage); break;
    case unicode::Form::Utf16Be: appendFromUtf16(text, true, storage); break;
    }
    return storage;
}

QString toQString(std::string_view s) {
    QString out;
    out.reserve(static_cast<qsizetype>(s.size()));
    for (unsigned char c : s) out.append(QChar(static_cast<char16_t>(toUnicode(c))));
    return out;
}

std::string fromQString(const QString& s) {
    std::string out;
    out.reserve(static_cast<std::size_t>(s.size()));
    for (char32_t cp : s.toUcs4()) out += static_cast<char>(fromUnicode(cp));
    return out;
}

namespace { namespace PX_UNIT_ID {

// The case rules of the code page, once for every byte: names are put in capitals for
// every sort and compare of tens of thousands of records.
constexpr unsigned char upperOf(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 0x10);  // š œ ž
    if (c == 0xFF) return 0x9F;                                                             // ÿ
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    return c;
}

constexpr unsigned char lowerOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c == 0x8A || c == 0x8C || c == 0x8E) return static_cast<unsigned char>(c + 0x10);
    if (c == 0x9F) return 0xFF;
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    return c;
}

template <unsigned char (*Rule)(unsigned char)>
constexpr std::array<unsigned char, 256> caseTable() {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = Rule(static_cast<unsigned char>(c));
    return t;
}
constexpr std::array<unsigned char, 256> kUpper = caseTable<upperOf>();
constexpr std::array<unsigned char, 256> kLower = caseTable<lowerOf>();

std::string mapped(std::string_view s, const std::array<unsigned char, 256>& table) {
    std::string out(s.size(), '\0');
    char* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    for (std::size_t i = 0; i < s.size(); ++i) o[i] = static_cast<char>(table[p[i]]);
    return out;
}

}}  // namespace

unsigned char toUpper(unsigned char c) { return PX_UNIT_ID::kUpper[c]; }

unsigned char toLower(unsigned char c) { return PX_UNIT_ID::kLower[c]; }

const std::array<unsigned char, 256>& upperTable() { return PX_UNIT_ID::kUpper; }

const std::array<unsigned char, 256>& lowerTable() { return PX_UNIT_ID::kLower; }

std::string upper(std::string_view s) { return PX_UNIT_ID::mapped(s, PX_UNIT_ID::kUpper); }

std::string lower(std::string_view s) { return PX_UNIT_ID::mapped(s, PX_UNIT_ID::kLower); }

int compareNoCase(std::string_view a, std::string_view b) {
    std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        int ca = PX_UNIT_ID::kLower[static_cast<unsigned char>(a[i])];
        int cb = PX_UNIT_ID::kLower[static_cast<unsigned char>(b[i])];
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compareNoCase(a, b) == 0;
}

}  // namespace px::cp1252

namespace px::unicode {

Sniffed sniffMarkOrUtf16(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return {Form::Utf8, 3};
    if (bytes.starts_with("\xFF\xFE")) return {Form::Utf16Le, 2};
    if (bytes.starts_with("\xFE\xFF")) return {Form::Utf16Be, 2};
    if (const Form guessed = PX_UNIT_ID::guessUtf16(bytes); guessed != Form::Windows1252) return {guessed, 0};
    return {};
}

Sniffed sniff(std::string_view bytes) {
    if (const Sniffed s = sniffMarkOrUtf16(bytes); s.form != Form::Windows1252) return s;
    bool high = false;
    if (PX_UNIT_ID::checkUtf8(bytes, high) && high) return {Form::Utf8, 0};
    return {};
}

bool isUtf8(std::string_view bytes) {
    bool high = false;
    return PX_UNIT_ID::checkUtf8(bytes, high);
}

void appendUtf8(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

std::string utf16ToUtf8(std::string_view units, bool bigEndian) {
    std::string out;
    out.reserve(units.size());
    PX_UNIT_ID::decodeUtf16(units, bigEndian, [&](char32_t cp) { appendUtf8(cp, out); });
    return out;
}

}  // namespace px::unicode

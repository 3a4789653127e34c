#include "WatchText.h"

#include <algorithm>
#include <cstring>

namespace lorx {

namespace { namespace PX_UNIT_ID {

// PC byte (Windows-1252) -> watch code. Accented letters fall back to their base
// letter; what the watch cannot show becomes its hyphen.
const std::array<uint8_t, 256> kPcToWatch = {{
    0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31,  // 0x
    0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31, 0x31,  // 1x
    0x0A, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32, 0x33,  // 2x
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39,  // 3x
    0x3A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19,  // 4x
    0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F,  // 5x
    0x40, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99,  // 6x
    0x9A, 0x9B, 0x9C, 0x9D, 0x9E, 0x9F, 0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0x41, 0x42, 0x43, 0x44, 0x31,  // 7x
    0x46, 0x31, 0x30, 0x90, 0x26, 0x32, 0x2F, 0x2E, 0x3E, 0xA9, 0x1D, 0x2B, 0x19, 0x31, 0x24, 0x31,  // 8x
    0x31, 0x40, 0x2B, 0x26, 0x26, 0x31, 0x31, 0x31, 0x44, 0x1E, 0x9D, 0x2B, 0x99, 0x31, 0xA4, 0x23,  // 9x
    0x0A, 0x52, 0x8D, 0x47, 0x31, 0x48, 0x42, 0x45, 0x31, 0x0D, 0x54, 0x26, 0x31, 0x31, 0x1C, 0x56,  // Ax
    0x55, 0x2F, 0x02, 0x03, 0x2B, 0x9F, 0x31, 0x31, 0x31, 0x81, 0x55, 0x26, 0x31, 0x31, 0x31, 0x53,  // Bx
    0x0B, 0x0B, 0x0B, 0x0B, 0x49, 0x4A, 0x4B, 0x4C, 0x0F, 0x0F, 0x0F, 0x0F, 0x13, 0x13, 0x13, 0x13,  // Cx
    0x0E, 0x4D, 0x19, 0x19, 0x19, 0x19, 0x4E, 0xAE, 0x4F, 0x1F, 0x1F, 0x1F, 0x50, 0x23, 0x31, 0x51,  // Dx
    0x8B, 0x8B, 0x8B, 0x8B, 0xC9, 0xCA, 0xCB, 0xCC, 0x8F, 0x8F, 0x8F, 0x8F, 0x93, 0x93, 0x93, 0x93,  // Ex
    0x8E, 0xCD, 0x99, 0x99, 0x99, 0x99, 0xCE, 0xB3, 0xCF, 0x9F, 0x9F, 0x9F, 0xD0, 0xA3, 0x31, 0xA3,  // Fx
}};

// Watch code -> PC byte. Codes without a PC character become the PC hyphen.
const std::array<uint8_t, 256> kWatchToPc = {{
    0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x20, 0x41, 0x42, 0x43, 0x44, 0x45,  // 0x
    0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x55,  // 1x
    0x56, 0x57, 0x58, 0x59, 0x5A, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B,  // 2x
    0x2C, 0x2D, 0x2E, 0x2F, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,  // 3x
    0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0xA7, 0x80, 0xA3, 0xA5, 0xC4, 0xC5, 0xC6, 0xC7, 0xD1, 0xD6, 0xD8,  // 4x
    0xDC, 0xDF, 0xA1, 0xBF, 0xAA, 0xB0, 0xAF, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D,  // 5x
    0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x20, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D,  // 6x
    0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D,  // 7x
    0x30, 0xB9, 0xB2, 0xB3, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x20, 0x61, 0x62, 0x63, 0x64, 0x65,  // 8x
    0x66, 0x67, 0x68, 0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6E, 0x6F, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75,  // 9x
    0x76, 0x77, 0x78, 0x79, 0x7A, 0x21, 0x22, 0x23, 0x24, 0x89, 0x26, 0x27, 0x28, 0x29, 0xD7, 0x2B,  // Ax
    0x2C, 0x2D, 0x2E, 0xF7, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F,  // Bx
    0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0xA7, 0x80, 0xA3, 0xA5, 0xE4, 0xE5, 0xE6, 0xE7, 0xF1, 0xF6, 0xF8,  // Cx
    0xFC, 0xDF, 0xA1, 0xBF, 0xAA, 0xBA, 0xAF, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D,  // Dx
    0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D,  // Ex
    0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D, 0x2D,  // Fx
}};

// The C library's rules in the "C" locale: only ASCII letters change case and only
// ASCII white space counts, whatever the user's locale says.
inline bool isAsciiSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline unsigned char asciiUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }
inline bool isSeparator(char c) { return c == ' ' || c == '-' || c == '.'; }

// Each byte through the table, four at a time: the measuring pass encodes every text
// of every store at each start. (Eight at a time takes as many instructions a byte;
// sixteen ASCII characters at once by their ranges lose where texts have an accented
// letter in most runs of sixteen.)
void toWatchCodes(const char* in, std::size_t n, char* out)
{
    const uint8_t* table = kPcToWatch.data();
    const auto* p = reinterpret_cast<const unsigned char*>(in);
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const uint8_t a = table[p[i]], b = table[p[i + 1]], c = table[p[i + 2]], d = table[p[i + 3]];
        out[i] = static_cast<char>(a);
        out[i + 1] = static_cast<char>(b);
        out[i + 2] = static_cast<char>(c);
        out[i + 3] = static_cast<char>(d);
    }
    for (; i < n; ++i)
        out[i] = static_cast<char>(table[p[i]]);
}

}}  // namespace

uint8_t pcToWatch(uint8_t pc) { return PX_UNIT_ID::kPcToWatch[pc]; }
uint8_t watchToPc(uint8_t code) { return PX_UNIT_ID::kWatchToPc[code]; }

void ToWatchCodes(std::string_view pc, char* out)
{
    PX_UNIT_ID::toWatchCodes(pc.data(), pc.size(), out);
}

void FromWatchCodes(std::string_view codes, char* out)
{
    const uint8_t* table = PX_UNIT_ID::kWatchToPc.data();
    for (std::size_t i = 0; i < codes.size(); ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(codes[i])]);
}

std::string EncodeWatchText(std::string_view pc, std::size_t places, EncodeMode mode)
{
    std::string out;
    if (mode == EncodeMode::TwoLine) {
        // The label form: a line mark, the first line cut to 12 characters, a line
        // mark for every line break, capitals, and the last place always left empty.
        out.assign(places, static_cast<char>(kWatchEmpty));
        if (pc.empty() || places < 2)
            return out;
        std::size_t pos = 0;
        out[pos++] = static_cast<char>(kWatchLineMark);
        bool firstLine = true;
        std::size_t firstLineCount = 0;
        for (char ch : pc) {
            if (pos >= places - 1)
                break;
            if (ch == '\n') {
                out[pos++] = static_cast<char>(kWatchLineMark);
                firstLine = false;
                continue;
            }
            if (firstLine) {
                if (firstLineCount >= 12)
                    continue;
                ++firstLineCount;
            }
            out[pos++] = static_cast<char>(pcToWatch(PX_UNIT_ID::asciiUpper(static_cast<unsigned char>(ch))));
        }
        return out;
    }

    // Sized once and written in place: the measuring pass encodes every text of every
    // store at each start, and a text grown a character at a time costs more than its
    // conversion.
    const std::size_t take = std::min(pc.size(), places);
    std::size_t size = take;
    bool ended = false;
    switch (mode) {
    case EncodeMode::Plain:
    case EncodeMode::TwoLine:
        break;
    case EncodeMode::Ended:
        size = take + 1;
        ended = true;
        break;
    case EncodeMode::Padded:
        size = std::max(take, places);
        break;
    case EncodeMode::PaddedEnded:
        size = std::max<std::size_t>(take, 8) + 1;
        ended = true;
        break;
    }
    out.assign(size, static_cast<char>(kWatchBlank));
    char* codes = out.data();
    PX_UNIT_ID::toWatchCodes(pc.data(), take, codes);
    if (ended)
        codes[size - 1] = static_cast<char>(kWatchEnd);
    return out;
}

std::string DecodeWatchText(std::string_view codes)
{
    std::string out(codes.size(), '\0');
    FromWatchCodes(codes, out.data());
    return out;
}

std::string PackSixBit(std::string_view codes)
{
    std::string out;
    out.reserve(codes.size() * 3 / 4 + 3);
    for (std::size_t i = 0; i < codes.size(); i += 4) {
        const std::size_t n = std::min<std::size_t>(4, codes.size() - i);
        uint8_t c[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < n; ++k)
            c[k] = static_cast<uint8_t>(codes[i + k]);
        const uint8_t bytes[3] = {
            static_cast<uint8_t>((c[1] << 6) | (c[0] & 0x3F)),
            static_cast<uint8_t>((c[2] << 4) | ((c[1] >> 2) & 0x0F)),
            static_cast<uint8_t>((c[3] << 2) | ((c[2] >> 4) & 0x03)),
        };
        // A final group of fewer than four codes gives only as many bytes as codes.
        const std::size_t count = n == 4 ? 3 : n;
        out.append(reinterpret_cast<const char*>(bytes), count);
    }
    return out;
}

void TrimText(std::string& text)
{
    std::size_t b = 0, e = text.size();
    while (b < e && PX_UNIT_ID::isAsciiSpace(static_cast<unsigned char>(text[b])))
        ++b;
    while (e > b && PX_UNIT_ID::isAsciiSpace(static_cast<unsigned char>(text[e - 1])))
        --e;
    text.erase(e);
    text.erase(0, b);
}

int TextPixelWidth(std::string_view text)
{
    // Every phone line is measured several times while it is laid out: the width of
    // each character comes from a table made once.
    static const std::array<uint8_t, 256> kWidth = [] {
        std::array<uint8_t, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const unsigned char c = PX_UNIT_ID::asciiUpper(static_cast<unsigned char>(i));
            int w = 6;
            if (c == '.' || c == ':')
                w = 2;
            else if (c != 0 && std::strchr(" '(),;`", c))
                w = 3;
            else if ((c != 0 && std::strchr("!-/<>ILT[]|", c)) || c == 0xA1 || c == 0xB0 || c == 0xBA)
                w = 4;
            else if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'H') || c == '"' || c == '?' ||
                     c == 'J' || c == 'K' || c == 'N' || (c >= 'P' && c <= 'S') || c == 'U' ||
                     c == 'Z' || c == '_' || c == '{' || c == '}' || c == 0xAA || c == 0xAF ||
                     c == 0xBF)
                w = 5;
            t[static_cast<std::size_t>(i)] = static_cast<uint8_t>(w);
        }
        return t;
    }();
    int sum = 0;
    for (char ch : text)
        sum += kWidth[static_cast<unsigned char>(ch)];
    // The last character needs no blank column after it.
    return sum > 0 ? sum - 1 : sum;
}

bool SplitPhoneExtension(std::string& number, std::string& extension)
{
    // Searched in this order; the first one found anywhere wins, so "ext." is found
    // as "ext" and the full stop stays with the extension.
    static const char* const kMarkers[] = {" PIN", "PIN", "ext",   "ext.", "Ext",  "Ext.",
                                           "x",    "loc.", "local", "l.",   "Room", "room"};
    // Every marker has a letter in it: most numbers have none, and need no search.
    if (std::none_of(number.begin(), number.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        })) {
        extension.clear();
        return false;
    }
    for (const char* marker : kMarkers) {
        const std::size_t pos = number.find(marker);
        if (pos == std::string::npos)
            continue;
        extension = number.substr(pos + std::strlen(marker));
        number.resize(pos);
        TrimText(number);
        TrimText(extension);
        return true;
    }
    extension.clear();
    return false;
}

void CleanPhoneNumber(std::string& number)
{
    // What becomes of each byte: digits and '+' stay, letters become their keypad
    // digit, separators and brackets depend on what was kept before them, anything
    // else goes.
    enum : char { kDrop = 0, kSeparator = 1, kBracket = 2 };
    static const std::array<char, 256> kWay = [] {
        static const char kKeypad[26] = {'2', '2', '2', '3', '3', '3', '4', '4', '4',
                                         '5', '5', '5', '6', '6', '6', '7', '7', '7',
                                         '7', '8', '8', '8', '9', '9', '9', '9'};
        std::array<char, 256> t{};
        for (int c = '0'; c <= '9'; ++c)
            t[static_cast<std::size_t>(c)] = static_cast<char>(c);
        t['+'] = '+';
        for (int c = 'A'; c <= 'Z'; ++c) {
            t[static_cast<std::size_t>(c)] = kKeypad[c - 'A'];
            t[static_cast<std::size_t>(c + 32)] = kKeypad[c - 'A'];
        }
        t[' '] = t['-'] = t['.'] = kSeparator;
        t['('] = t[')'] = kBracket;
        return t;
    }();
    // Into the same buffer: what is kept never outruns what is read.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < number.size(); ++i) {
        const char c = number[i];
        char out = kWay[static_cast<unsigned char>(c)];
        if (out == kSeparator || out == kBracket) {
            const char prev = kept == 0 ? '\0' : number[kept - 1];
            if (out == kSeparator)
                out = prev != ' ' ? c : '\0';
            else
                out = !PX_UNIT_ID::isSeparator(prev) ? ' ' : '\0';
        }
        if (out != '\0')
            number[kept++] = out;
    }
    number.resize(kept);
    TrimText(number);
}

std::array<uint8_t, 7> PackPhoneDigits(std::string_view number)
{
    // The 4-bit code of every byte: digits, then - . + * #; anything else is a blank.
    static const std::array<uint8_t, 256> kCode = [] {
        std::array<uint8_t, 256> t{};
        t.fill(10);
        for (int d = 0; d <= 9; ++d)
            t[static_cast<std::size_t>('0' + d)] = static_cast<uint8_t>(d);
        t['-'] = 11;
        t['.'] = 12;
        t['+'] = 13;
        t['*'] = 14;
        t['#'] = 15;
        return t;
    }();
    uint8_t codes[14] = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    const std::size_t n = std::min<std::size_t>(number.size(), 14);
    for (std::size_t i = 0; i < n; ++i)
        codes[i] = kCode[static_cast<unsigned char>(number[i])];
    std::array<uint8_t, 7> packed{};
    for (std::size_t i = 0; i < 7; ++i)
        packed[i] = static_cast<uint8_t>((codes[2 * i] << 4) | codes[2 * i + 1]);
    return packed;
}

void FitPhoneLine(std::string& number, std::string& overflow, bool narrow)
{
    const int limit = narrow ? 38 : 42;
    if (!overflow.empty()) {
        std::string produced;
        FitPhoneLine(number, produced, true);
        overflow = produced + overflow;
        return;
    }
    // The display shows six places after the label on its first line and eight on
    // the second; the second line is the one that must stay within the width.
    if (number.size() > 100)
        number.resize(100);
    const auto secondLineWidth = [](std::string_view s) {
        return s.size() > 6 ? TextPixelWidth(s.substr(6)) : 0;
    };

    if (number.size() <= 8 && TextPixelWidth(number) <= limit) {
        number.insert(0, 6, ' ');
        return;
    }

    if (number.size() <= 14 && secondLineWidth(number) <= limit) {
        // Shift the number left from behind the six blanks only as far as needed for
        // its tail to fit the second line.
        const std::size_t m = number.size();
        std::size_t shift = m > 8 ? m - 8 : 0;
        while (shift < 6 && TextPixelWidth(std::string_view(number).substr(shift)) > limit)
            ++shift;
        // Laid out in a buffer of its own (at most six blanks and fourteen places): every
        // phone line of a queued phone book comes this way.
        char laid[20];
        std::size_t length = 6 - shift;
        std::fill_n(laid, length, ' ');
        std::copy_n(number.data(), m, laid + length);
        length += m;
        // A separator at the end of the first line is dropped; the first line moves
        // right so the second line stays as fitted.
        std::size_t dropped = 0;
        for (std::size_t pos : {std::size_t{5}, std::size_t{4}}) {
            if (pos < length && PX_UNIT_ID::isSeparator(laid[pos])) {
                std::copy(laid + pos + 1, laid + length, laid + pos);
                --length;
                ++dropped;
            }
        }
        number.assign(dropped, ' ');
        number.append(laid, length);
        return;
    }

    const auto fits = [&](const std::string& s) {
        return s.size() < 15 && secondLineWidth(s) <= limit;
    };
    std::string work = number;
    for (std::size_t i = work.size(); i-- > 0 && !fits(work);) {
        if (PX_UNIT_ID::isSeparator(work[i]))
            work.erase(i, 1);
    }
    if (fits(work)) {
        number = work;
        return;
    }
    std::size_t cut = std::min<std::size_t>(14, work.size());
    while (cut > 0 && secondLineWidth(std::string_view(work).substr(0, cut)) > limit)
        --cut;
    overflow = work.substr(cut) + overflow;
    number = work.substr(0, cut);
}

}  // namespace lorx

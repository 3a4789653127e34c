#include "editorcommon/csv.h"

#include <platform/atomicfile.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <stdexcept>

CCsvRecord::CCsvRecord(const std::vector<std::string>& texts) {
    std::size_t bytes = 0;
    for (const auto& t : texts) bytes += t.size();
    Reserve(texts.size(), bytes);
    for (const auto& t : texts) Add(t);
}

void CCsvRecord::Add(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max() - text_.size())
        throw std::length_error("CSV line longer than 4 GB");
    text_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(text_.size()));
}

std::string_view CCsvRecord::Text(int i) const {
    if (i < 0 || i >= GetCount()) return {};
    const std::size_t end = ends_[static_cast<std::size_t>(i)];
    const std::size_t begin = i ? ends_[static_cast<std::size_t>(i) - 1] : 0;
    return std::string_view(text_).substr(begin, end - begin);
}

void CCsvRecord::Clear() {
    text_.clear();
    ends_.clear();
}

void CCsvRecord::Reserve(std::size_t fields, std::size_t bytes) {
    ends_.reserve(ends_.size() + fields);
    text_.reserve(text_.size() + bytes);
}

void CCsvRecord::Trim() {
    constexpr std::size_t kSlack = 4096;
    if (ends_.capacity() - ends_.size() > kSlack) ends_.shrink_to_fit();
    if (text_.capacity() - text_.size() > kSlack) text_.shrink_to_fit();
}

namespace px::csv {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF) holding at least one byte of 0x80 or more. A Windows-1252 text with accents
// is almost never that, so such a file is taken for UTF-8 and anything else stays
// Windows-1252. Runs of ASCII are passed eight bytes at a time: most files are all ASCII.
bool isUtf8WithHighBytes(std::string_view s) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    bool high = false;
    while (i < n) {
        while (i + 8 <= n) {
            std::uint64_t word;
            std::memcpy(&word, p + i, 8);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        high = true;
        std::size_t len;
        unsigned char lo = 0x80, hi = 0xBF;  // the allowed range of the second byte
        if (c >= 0xC2 && c <= 0xDF) len = 2;
        else if (c == 0xE0) len = 3, lo = 0xA0;
        else if (c == 0xED) len = 3, hi = 0x9F;  // no surrogates
        else if (c >= 0xE1 && c <= 0xEF) len = 3;
        else if (c == 0xF0) len = 4, lo = 0x90;
        else if (c >= 0xF1 && c <= 0xF3) len = 4;
        else if (c == 0xF4) len = 4, hi = 0x8F;
        else return false;
        if (i + len > n) return false;
        if (p[i + 1] < lo || p[i + 1] > hi) return false;
        for (std::size_t k = 2; k < len; ++k)
            if ((p[i + k] & 0xC0) != 0x80) return false;
        i += len;
    }
    return high;
}

// UTF-16 text after its mark into Windows-1252; what that cannot hold, and a surrogate
// without its pair, becomes '?'. An odd last byte is dropped.
std::string fromUtf16(std::string_view s, bool bigEndian) {
    std::string out;
    out.reserve(s.size() / 2);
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
        out += static_cast<char>(cp >= 0xD800 && cp <= 0xDFFF ? '?' : cp1252::fromUnicode(cp));
    }
    return out;
}

// Bytes that need a decision; every other byte is copied in runs.
struct Specials {
    bool outside[256] = {};
    bool inside[256] = {};
    constexpr Specials() {
        for (unsigned char c : {'"', ',', '\r', '\n', '\0'}) outside[c] = true;
        for (unsigned char c : {'"', '\r', '\n', '\0'}) inside[c] = true;
    }
};
constexpr Specials kSpecials;

CsvRecords split(std::string_view s) {
    CsvRecords records;
    records.emplace_back();
    CCsvRecord* record = &records.back();
    record->m_nLine = 1;
    int line = 1;
    // Fields and bytes of the line before: the next line likely has as many.
    std::size_t width = 0, bytes = 0;
    std::string field;
    bool inQuotes = false;
    const char* p = s.data();
    const std::size_t n = s.size();
    auto endLine = [&] {
        record->Add(field);
        field.clear();
        // A data line without any text is dropped here rather than kept as a record
        // every reader skips: a file of a million line ends then costs no more memory
        // than its bytes. The header line stays whatever it holds.
        if (records.size() > 1 && record->Empty()) {
            record->Clear();
            record->m_nLine = ++line;
            return;
        }
        // A line far wider or longer than the one before leaves room it will not use.
        record->Trim();
        width = static_cast<std::size_t>(record->GetCount());
        bytes = record->TextSize();
        records.emplace_back();
        record = &records.back();
        record->Reserve(width, bytes);
        record->m_nLine = ++line;
    };
    std::size_t i = 0;
    while (i < n) {
        const bool* special = inQuotes ? kSpecials.inside : kSpecials.outside;
        std::size_t run = i;
        while (run < n && !special[static_cast<unsigned char>(p[run])]) ++run;
        field.append(p + i, run - i);
        if (run == n) break;
        i = run;
        const char c = p[i];
        if (c == '"') {
            if (!inQuotes) {
                inQuotes = true;
            } else if (i + 1 == n) {
                break;  // a quote as the very last byte closes nothing more
            } else if (p[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (c == '\0') {
            // dropped: the texts end up as C strings
        } else if (inQuotes) {
            field += ' ';  // a line end inside quotes
            // Lines as an editor counts them: CR LF, LF and a lone CR each end one.
            if (c == '\r' || i == 0 || p[i - 1] != '\r') ++line;
        } else if (c == ',') {
            record->Add(field);
            field.clear();
        } else {
            // Any of the three line-end forms ends the line once; CR LF is one end.
            if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
            endLine();
        }
        ++i;
    }
    record->Add(field);
    record->Trim();
    return records;
}

}  // namespace

CsvRecords read(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        return split(cp1252::fromUtf8(bytes.substr(kUtf8Mark.size())));
    if (bytes.substr(0, kUtf16LeMark.size()) == kUtf16LeMark)
        return split(fromUtf16(bytes.substr(kUtf16LeMark.size()), false));
    if (bytes.substr(0, kUtf16BeMark.size()) == kUtf16BeMark)
        return split(fromUtf16(bytes.substr(kUtf16BeMark.size()), true));
    if (isUtf8WithHighBytes(bytes)) return split(cp1252::fromUtf8(bytes));
    return split(bytes);
}

int readFile(const std::string& path, CsvRecords& records, std::string* title) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in || paths::isDirectory(path)) return -1;
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size < 0) return -1;
        in.seekg(0, std::ios::beg);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (size > 0 && !in.read(bytes.data(), size)) return -1;
        if (title) *title = paths::fileName(path);
        records = read(bytes);
        return 0;
    } catch (const std::bad_alloc&) {
        records.clear();
        return -1;
    } catch (const std::length_error&) {
        records.clear();
        return -1;
    }
}

Refusal refusal(int row, const std::vector<int>& mapping, int destination) {
    Refusal r;
    r.row = row;
    r.destination = destination;
    for (std::size_t f = 0; f < mapping.size(); ++f)
        if (mapping[f] == destination) r.field = static_cast<int>(f);
    return r;
}

std::string quote(std::string_view t) {
    std::string out;
    out.reserve(t.size() + 2);
    out += '"';
    for (char c : t) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string text(const CsvRecords& records) {
    std::string out;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (r) out += "\r\n";
        const CCsvRecord& record = records[r];
        for (int f = 0; f < record.GetCount(); ++f) {
            if (f) out += ',';
            out += record.Text(f);
        }
    }
    return out;
}

bool writeFile(const std::string& path, const CsvRecords& records, std::string* error) {
    return saveFileAtomic(path, text(records), error);
}

}  // namespace px::csv

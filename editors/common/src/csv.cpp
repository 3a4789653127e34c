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

namespace {

constexpr std::size_t kMaxLineText = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void lineTooLong() { throw std::length_error("CSV line longer than 4 GB"); }

}  // namespace

CCsvRecord::CCsvRecord(const std::vector<std::string>& texts) {
    std::vector<std::uint32_t> ends;
    std::string text;
    for (const auto& t : texts) {
        if (t.size() > kMaxLineText - text.size()) lineTooLong();
        text += t;
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    }
    Assign(ends, text);
}

void CCsvRecord::Add(std::string_view text) {
    if (text.size() > kMaxLineText - TextSize()) lineTooLong();
    const auto end = static_cast<std::uint32_t>(TextSize() + text.size());
    data_.insert(kEndSize * count_, reinterpret_cast<const char*>(&end), kEndSize);
    data_.append(text);
    ++count_;
}

void CCsvRecord::Assign(const std::vector<std::uint32_t>& ends, std::string_view text) {
    if (text.size() > kMaxLineText) lineTooLong();
    std::string data;
    data.reserve(kEndSize * ends.size() + text.size());
    data.append(reinterpret_cast<const char*>(ends.data()), kEndSize * ends.size());
    data.append(text);
    data_ = std::move(data);
    count_ = static_cast<std::uint32_t>(ends.size());
}

std::string_view CCsvRecord::Text(int i) const {
    if (i < 0 || i >= GetCount()) return {};
    const auto endOf = [this](std::size_t k) {
        std::uint32_t e;
        std::memcpy(&e, data_.data() + kEndSize * k, kEndSize);
        return static_cast<std::size_t>(e);
    };
    const auto k = static_cast<std::size_t>(i);
    const std::size_t begin = k ? endOf(k - 1) : 0;
    return std::string_view(data_).substr(kEndSize * count_ + begin, endOf(k) - begin);
}

namespace px::csv {

namespace {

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
    // The line being read: its fields' ends and their texts one after another, kept
    // until the line ends and then copied into a record of just their size.
    std::vector<std::uint32_t> ends;
    std::string text;
    int line = 1;   // counting line ends inside quotes too
    int start = 1;  // the line the record being read starts on
    bool inQuotes = false;
    const char* p = s.data();
    const std::size_t n = s.size();
    auto endField = [&] {
        if (text.size() > kMaxLineText) lineTooLong();
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    };
    auto keepLine = [&] {
        records.emplace_back();
        records.back().Assign(ends, text);
        records.back().m_nLine = start;
    };
    auto endLine = [&] {
        endField();
        // A data line without any text is dropped here rather than kept as a record
        // every reader skips: a file of a million line ends then costs no more memory
        // than its bytes. The header line stays whatever it holds.
        if (records.empty() || !text.empty()) keepLine();
        ends.clear();
        text.clear();
        start = ++line;
    };
    std::size_t i = 0;
    while (i < n) {
        const bool* special = inQuotes ? kSpecials.inside : kSpecials.outside;
        std::size_t run = i;
        while (run < n && !special[static_cast<unsigned char>(p[run])]) ++run;
        text.append(p + i, run - i);
        if (run == n) break;
        i = run;
        const char c = p[i];
        if (c == '"') {
            if (!inQuotes) {
                inQuotes = true;
            } else if (i + 1 == n) {
                break;  // a quote as the very last byte closes nothing more
            } else if (p[i + 1] == '"') {
                text += '"';
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (c == '\0') {
            // dropped: the texts end up as C strings
        } else if (inQuotes) {
            text += ' ';  // a line end inside quotes
            // Lines as an editor counts them: CR LF, LF and a lone CR each end one.
            if (c == '\r' || i == 0 || p[i - 1] != '\r') ++line;
        } else if (c == ',') {
            endField();
        } else {
            // Any of the three line-end forms ends the line once; CR LF is one end.
            if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
            endLine();
        }
        ++i;
    }
    endField();
    keepLine();
    return records;
}

}  // namespace

CsvRecords read(std::string_view bytes) {
    std::string storage;
    return split(cp1252::fromFileText(bytes, storage));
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

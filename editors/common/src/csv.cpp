#include "editorcommon/csv.h"

#include <platform/atomicfile.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <fstream>
#include <new>

CCsvRecord::CCsvRecord(std::vector<std::string> texts) {
    m_fields.reserve(texts.size());
    for (auto& t : texts) m_fields.emplace_back(std::move(t));
}

const std::string& CCsvRecord::Text(int i) const {
    static const std::string empty;
    if (i < 0 || i >= GetCount()) return empty;
    return m_fields[static_cast<std::size_t>(i)].m_strText;
}

namespace px::csv {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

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
    std::size_t width = 0;  // fields of the line before: the next line likely has as many
    std::string field;
    bool inQuotes = false;
    const char* p = s.data();
    const std::size_t n = s.size();
    auto endLine = [&] {
        record->Add(std::move(field));
        field.clear();
        width = record->m_fields.size();
        records.emplace_back();
        record = &records.back();
        record->m_fields.reserve(width);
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
        } else if (c == ',') {
            record->Add(std::move(field));
            field.clear();
        } else {
            // Any of the three line-end forms ends the line once; CR LF is one end.
            if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
            endLine();
        }
        ++i;
    }
    record->Add(std::move(field));
    return records;
}

}  // namespace

CsvRecords read(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        const std::string converted = cp1252::fromUtf8(bytes.substr(kUtf8Mark.size()));
        return split(converted);
    }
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
        const auto& fields = records[r].m_fields;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f) out += ',';
            out += fields[f].m_strText;
        }
    }
    return out;
}

bool writeFile(const std::string& path, const CsvRecords& records, std::string* error) {
    return saveFileAtomic(path, text(records), error);
}

}  // namespace px::csv

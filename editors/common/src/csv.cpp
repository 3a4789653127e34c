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

CsvRecords split(std::string_view s) {
    CsvRecords records;
    records.emplace_back();
    CCsvRecord* record = &records.back();
    std::string field;
    bool inQuotes = false;
    const std::size_t n = s.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s[i];
        if (c == '"') {
            if (!inQuotes) {
                inQuotes = true;
            } else if (i + 1 == n) {
                break;  // a quote as the very last byte closes nothing more
            } else if (s[i + 1] == '"') {
                field += '"';
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (inQuotes) {
            if (c == '\r' || c == '\n') field += ' ';
            else if (c != '\0') field += c;
        } else if (c == ',') {
            record->Add(std::move(field));
            field.clear();
        } else if (c == '\r' || c == '\n') {
            // Any of the three line-end forms ends the line once; a CR LF pair is one end.
            if (c == '\r' && i + 1 < n && s[i + 1] == '\n') ++i;
            record->Add(std::move(field));
            field.clear();
            records.emplace_back();
            record = &records.back();
        } else if (c != '\0') {
            field += c;
        }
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

// A plain RFC 4180 reader into vectors of strings: the yardstick the CSV benchmarks
// measure the family's reader against.
#pragma once

#include <string>
#include <vector>

namespace benchcsv {

inline std::vector<std::vector<std::string>> plainRfc4180(const std::string& file) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool q = false;
    for (std::size_t i = 0; i < file.size(); ++i) {
        const char c = file[i];
        if (q) {
            if (c == '"') {
                if (i + 1 < file.size() && file[i + 1] == '"') { field += '"'; ++i; }
                else q = false;
            } else field += c;
        } else if (c == '"') q = true;
        else if (c == ',') { rows.back().push_back(std::move(field)); field.clear(); }
        else if (c == '\r' && i + 1 < file.size() && file[i + 1] == '\n') {
            ++i;
            rows.back().push_back(std::move(field));
            field.clear();
            rows.emplace_back();
        } else field += c;
    }
    rows.back().push_back(std::move(field));
    return rows;
}

}  // namespace benchcsv

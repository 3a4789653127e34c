/*
 * Pairs the fields of a CSV header with destination names by case-insensitive prefix, and strips
 * white space from text.
 */
#include "editorcommon/mapping.h"

#include <platform/codec.h>

namespace px::csvmap {

namespace { namespace PX_UNIT_ID {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (cp1252::toLower(static_cast<unsigned char>(text[i])) !=
            cp1252::toLower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

}}  // namespace

std::vector<int> autoMap(const CCsvRecord& header, const std::vector<std::string>& destinations) {
    std::vector<int> mapping(static_cast<std::size_t>(header.GetCount()), 0);
    // Starts at 1 because 0 in the result means unmapped: destinations {"", "Name"} over the
    // fields "Name 1" and "Name 2" give {1, 0}.
    for (std::size_t d = 1; d < destinations.size(); ++d) {
        if (destinations[d].empty()) continue;  // would match any field
        for (std::size_t f = 0; f < mapping.size(); ++f) {
            if (PX_UNIT_ID::startsWithNoCase(header.Text(static_cast<int>(f)), destinations[d])) {
                // The search ends at the first matching field even if an earlier destination holds
                // it, so the earlier one keeps the field.
                if (mapping[f] == 0) mapping[f] = static_cast<int>(d);
                break;
            }
        }
    }
    return mapping;
}

std::string trimmed(std::string_view t) {
    constexpr std::string_view ws = " \t\r\n\v\f";
    const auto b = t.find_first_not_of(ws);
    // Without this return, text that is all white space would put npos into the substr arithmetic.
    if (b == std::string_view::npos) return {};
    const auto e = t.find_last_not_of(ws);
    return std::string(t.substr(b, e - b + 1));
}

}  // namespace px::csvmap

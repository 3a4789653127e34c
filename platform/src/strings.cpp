/*
 * Keeps the texts of several languages in one map, the language folded into the key, and fills a
 * text into a format.
 */
#include "platform/strings.h"

#include "platform/codec.h"

namespace px {

std::string formatText(const std::string& format, const std::string& text) {
    std::string out = format;
    // Replaces the first "%s"; a format without one comes back unchanged.
    if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, text);
    return out;
}

StringTable::StringTable(std::initializer_list<std::pair<const int, std::string>> english) : texts_(english) {}

void StringTable::add(int language, std::initializer_list<std::pair<const int, std::string>> texts) {
    // Id 12 of language 2 goes under 2012, so ids must stay below 1000 or languages would collide.
    for (const auto& [id, text] : texts) texts_[id + 1000 * language] = text;
}

void StringTable::addUtf8(int language, std::initializer_list<std::pair<int, const char*>> texts) {
    for (const auto& [id, text] : texts) texts_[id + 1000 * language] = cp1252::fromUtf8(text);
}

std::string StringTable::get(int id) const {
    auto it = texts_.find(id);
    return it == texts_.end() ? std::string() : it->second;
}

std::string StringTable::get(int id, int offset) const {
    // The offset is added as it stands: 2000 for language 2. A missing translation falls back to
    // the plain id.
    auto it = texts_.find(id + offset);
    return it != texts_.end() ? it->second : get(id);
}

}  // namespace px

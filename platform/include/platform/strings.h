// Per-module string tables: id -> text, with the other languages at +1000 per language
// as the system numbers them. Every module owns its table, so two modules that use
// the same ids never clash.
#pragma once

#include <initializer_list>
#include <map>
#include <string>

namespace px {

// The text of a message whose "%s" takes one text, as the string tables write them:
// the first "%s" is replaced, and a format without one is returned as it is.
std::string formatText(const std::string& format, const std::string& text);

class StringTable {
public:
    StringTable() = default;
    // English texts, each at its id.
    StringTable(std::initializer_list<std::pair<const int, std::string>> english);

    // Adds texts of one language (0 English .. 4 Italian) at id + 1000 * language.
    void add(int language, std::initializer_list<std::pair<const int, std::string>> texts);
    // The same with texts written in UTF-8 in the source, stored as Windows-1252 like
    // every text of the core.
    void addUtf8(int language, std::initializer_list<std::pair<int, const char*>> texts);
    void set(int id, std::string text) { texts_[id] = std::move(text); }

    // The text at id (already including any language offset); "" when there is none,
    // like LoadString into a cleared buffer.
    std::string get(int id) const;
    // The text at id + offset, or the English text when that language lacks it.
    std::string get(int id, int offset) const;
    bool has(int id) const { return texts_.count(id) != 0; }
    std::size_t size() const { return texts_.size(); }

private:
    std::map<int, std::string> texts_;
};

}  // namespace px

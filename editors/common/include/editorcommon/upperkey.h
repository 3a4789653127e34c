// The sort key of a record list's text column: the order of the user's language, without
// regard to case.
#pragma once

#include <QCollator>

#include <string_view>

namespace px::module {

// A text's place in the order the language of a language offset (0 English, 1000 French,
// 2000 Spanish, 3000 German, 4000 Italian; anything else English) gives its words, as its
// dictionaries and address books have it: an accented letter sorts with its letter ("Émile"
// before "Technical"), Spanish puts "ñ" after "n", and case counts for nothing. The key is
// worked out once, from the text as it stands (Windows-1252), so a comparison reads no
// record and the key holds whatever becomes of the record's text.
class UpperKey {
public:
    explicit UpperKey(std::string_view text, int languageOffset = 0);
    // Negative, 0 or positive as this text goes before, with or after the other.
    int compare(const UpperKey& other) const { return key_.compare(other.key_); }
    bool operator<(const UpperKey& other) const { return compare(other) < 0; }

private:
    QCollatorSortKey key_;
};

// The collation of a language offset, case ignored, one per thread and language.
const QCollator& textOrder(int languageOffset);

}  // namespace px::module

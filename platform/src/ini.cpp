/*
 * Reads and edits INI text while leaving the text of untouched lines as it was. Parsing splits the
 * bytes into lines that carry their own line ends, lookups scan those lines afresh, and
 * serializing joins them again. Line indexes from the find methods hold only until the next insert
 * or erase. The free functions at the end load the file on each call; the writing ones change the
 * document and save it whole.
 */
#include "platform/ini.h"

#include "platform/atomicfile.h"
#include "platform/codec.h"
#include "platform/paths.h"

#include <climits>

namespace px::ini {

namespace { namespace PX_UNIT_ID {

// A carriage return counts as a blank: a line end the file's writer doubled or cut
// ("x\r\r\n", a last line "[Name\r") must not become part of a name or value, or
// the name would change whenever a later save gives that line an end of its own.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(s[b])) ++b;
    while (e > b && isBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

// The section name of a header line, or nullopt when the line is no header.
std::optional<std::string> headerName(const std::string& line) {
    std::string t = trim(line);
    if (t.empty() || t[0] != '[') return std::nullopt;
    std::size_t close = t.find(']');
    // Text after the bracket is ignored and a missing bracket is tolerated: "[ A ] x" and "[A"
    // both give "A".
    return trim(t.substr(1, close == std::string::npos ? std::string::npos : close - 1));
}

// The key of a key line, or nullopt for blank, comment and other lines.
std::optional<std::string> keyOf(const std::string& line) {
    std::string t = trim(line);
    // Only ';' starts a comment, so "#a=1" is a key line with the key "#a".
    if (t.empty() || t[0] == ';' || t[0] == '[') return std::nullopt;
    std::size_t eq = t.find('=');
    if (eq == std::string::npos) return std::nullopt;
    return trim(t.substr(0, eq));
}

std::string headerLine(const std::string& section) {
    std::string h(1, '[');
    h += trim(section);
    h += ']';
    return h;
}

// Expects a line that keyOf() accepted, so there is a '='. The first one splits: "a=b=c" gives
// "b=c". Blanks are trimmed before one matching pair of quotes is removed, so blanks inside the
// quotes stay. The length check keeps a lone quote from counting as both ends.
std::string rawValueOf(const std::string& line) {
    std::size_t eq = line.find('=');
    std::string v = trim(line.substr(eq + 1));
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// bufSize counts a terminating null as a C buffer would: "abcdef" with 4 gives "abc". kNoLimit
// turns the cut off.
std::string cut(std::string v, std::size_t bufSize) {
    if (bufSize == 0) return std::string();
    if (bufSize != kNoLimit && v.size() > bufSize - 1) v.resize(bufSize - 1);
    return v;
}

// Reads a sign and the digits after it and stops at the first other character: "12abc" gives 12,
// "abc" gives 0.
int parseInt(const std::string& text) {
    std::string t = trim(text);
    std::size_t i = 0;
    bool neg = false;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) neg = t[i++] == '-';
    long long v = 0;
    for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i) {
        v = v * 10 + (t[i] - '0');
        // Holding v at INT_MAX + 1 keeps long digit runs from overflowing, yet still lets a
        // negative number reach INT_MIN; a positive one is lowered to INT_MAX below.
        if (v > static_cast<long long>(INT_MAX) + 1) v = static_cast<long long>(INT_MAX) + 1;
    }
    if (neg) v = -v;
    if (v > INT_MAX) v = INT_MAX;
    return static_cast<int>(v);
}

}}  // namespace

Document Document::parse(const std::string& bytes) {
    Document d;
    // The line end for added lines: CRLF when the text has one anywhere or has no line feed at
    // all, otherwise a bare line feed. Parsed lines keep their own.
    d.eol_ = bytes.find("\r\n") != std::string::npos || bytes.find('\n') == std::string::npos
                 ? "\r\n"
                 : "\n";
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t nl = bytes.find('\n', start);
        Line line;
        if (nl == std::string::npos) {
            line.text = bytes.substr(start);
        } else {
            std::size_t textEnd = nl;
            // The bound keeps the look back inside this line, and inside the text when it begins
            // with a line feed.
            if (textEnd > start && bytes[textEnd - 1] == '\r') --textEnd;
            line.text = bytes.substr(start, textEnd - start);
            line.end = bytes.substr(textEnd, nl + 1 - textEnd);
        }
        d.lines_.push_back(std::move(line));
        // Only an unfinished last line gets here, and its end stays empty, which insertLine()
        // relies on. Text that closes with a line feed yields no extra empty line.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return d;
}

// Accepts at from 0 to the number of lines; the latter appends.
void Document::insertLine(std::ptrdiff_t at, std::string text) {
    // Only the last line can lack an end. A line added after it takes over that
    // place (the file still ends as it did) and the old last line gets an end.
    Line line{std::move(text), eol_};
    if (at > 0 && lines_[static_cast<std::size_t>(at - 1)].end.empty()) {
        lines_[static_cast<std::size_t>(at - 1)].end = eol_;
        line.end.clear();
    }
    lines_.insert(lines_.begin() + at, std::move(line));
}

// Tells a missing file, which gives an empty document to fill, from one that exists but cannot be
// read. The latter gives nullopt, so that a save does not replace its content with just the new
// lines.
std::optional<Document> Document::loadForWrite(const std::string& path) {
    if (auto bytes = paths::readFile(path)) return parse(*bytes);
    if (paths::exists(path)) return std::nullopt;
    return Document();
}

// For reading, a file that cannot be read counts as empty, so lookups fall back to their defaults.
Document Document::load(const std::string& path) {
    auto bytes = paths::readFile(path);
    return bytes ? parse(*bytes) : Document();
}

// The first matching header wins; a later section of the same name is not looked at.
std::ptrdiff_t Document::findSection(const std::string& section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        auto name = PX_UNIT_ID::headerName(lines_[i].text);
        if (name && cp1252::equalsNoCase(*name, PX_UNIT_ID::trim(section))) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// Returns the index one past the section's last line: the next header or the end of the document.
std::ptrdiff_t Document::sectionEnd(std::ptrdiff_t header) const {
    std::size_t i = static_cast<std::size_t>(header) + 1;
    while (i < lines_.size() && !PX_UNIT_ID::headerName(lines_[i].text)) ++i;
    return static_cast<std::ptrdiff_t>(i);
}

std::ptrdiff_t Document::findKey(std::ptrdiff_t header, const std::string& key) const {
    std::ptrdiff_t end = sectionEnd(header);
    for (std::ptrdiff_t i = header + 1; i < end; ++i) {
        auto k = PX_UNIT_ID::keyOf(lines_[static_cast<std::size_t>(i)].text);
        if (k && cp1252::equalsNoCase(*k, PX_UNIT_ID::trim(key))) return i;
    }
    return -1;
}

std::optional<std::string> Document::value(const std::string& section, const std::string& key) const {
    std::ptrdiff_t h = findSection(section);
    if (h < 0) return std::nullopt;
    std::ptrdiff_t k = findKey(h, key);
    if (k < 0) return std::nullopt;
    return PX_UNIT_ID::rawValueOf(lines_[static_cast<std::size_t>(k)].text);
}

// The default applies only when the key is missing; "x=" gives an empty string. The default is cut
// to bufSize as well.
std::string Document::get(const std::string& section, const std::string& key, const std::string& def,
                          std::size_t bufSize) const {
    return PX_UNIT_ID::cut(value(section, key).value_or(def), bufSize);
}

// A key that is present but holds no number gives 0, not def.
int Document::getInt(const std::string& section, const std::string& key, int def) const {
    auto v = value(section, key);
    return v ? PX_UNIT_ID::parseInt(*v) : def;
}

void Document::ensureSection(const std::string& section) {
    if (findSection(section) >= 0) return;
    insertLine(static_cast<std::ptrdiff_t>(lines_.size()), PX_UNIT_ID::headerLine(section));
}

void Document::set(const std::string& section, const std::string& key, const std::string& value) {
    std::ptrdiff_t h = findSection(section);
    if (h < 0) {
        insertLine(static_cast<std::ptrdiff_t>(lines_.size()), PX_UNIT_ID::headerLine(section));
        insertLine(static_cast<std::ptrdiff_t>(lines_.size()), PX_UNIT_ID::trim(key) + "=" + value);
        return;
    }
    std::ptrdiff_t k = findKey(h, key);
    if (k >= 0) {
        // Keep the key as it is spelt in the file; only the value changes.
        auto& line = lines_[static_cast<std::size_t>(k)].text;
        // keyOf() has a value here because findKey() matched this line. It trims, so "  Key = 1"
        // set to 2 becomes "Key=2".
        line = *PX_UNIT_ID::keyOf(line) + "=" + value;
        return;
    }
    // A new key goes after the section's last non-blank line, before the blank
    // lines that separate it from the next section.
    std::ptrdiff_t at = sectionEnd(h);
    while (at - 1 > h && PX_UNIT_ID::trim(lines_[static_cast<std::size_t>(at - 1)].text).empty()) --at;
    // For the lines "[A]", "x=1", "", "[B]" the section end is 3, and stepping over the blank line
    // gives 2, right after "x=1". In an empty section the loop stops just below the header.
    insertLine(at, PX_UNIT_ID::trim(key) + "=" + value);
}

bool Document::removeKey(const std::string& section, const std::string& key) {
    std::ptrdiff_t h = findSection(section);
    if (h < 0) return false;
    std::ptrdiff_t k = findKey(h, key);
    if (k < 0) return false;
    lines_.erase(lines_.begin() + k);
    return true;
}

bool Document::removeSection(const std::string& section) {
    std::ptrdiff_t h = findSection(section);
    if (h < 0) return false;
    // Takes the header and everything up to the next one, comments and blank lines included.
    lines_.erase(lines_.begin() + h, lines_.begin() + sectionEnd(h));
    return true;
}

// Lists a repeated name once, in its first spelling and place, ignoring case.
std::vector<std::string> Document::sections() const {
    std::vector<std::string> out;
    for (const auto& line : lines_) {
        auto name = PX_UNIT_ID::headerName(line.text);
        if (!name) continue;
        bool seen = false;
        for (const auto& s : out) seen = seen || cp1252::equalsNoCase(s, *name);
        if (!seen) out.push_back(*name);
    }
    return out;
}

std::vector<std::string> Document::keys(const std::string& section) const {
    std::vector<std::string> out;
    for (const auto& [k, v] : entries(section)) out.push_back(k);
    return out;
}

// Keeps the first of repeated keys, as findKey() does, so the values agree with those value()
// returns.
std::vector<std::pair<std::string, std::string>> Document::entries(const std::string& section) const {
    std::vector<std::pair<std::string, std::string>> out;
    std::ptrdiff_t h = findSection(section);
    if (h < 0) return out;
    std::ptrdiff_t end = sectionEnd(h);
    for (std::ptrdiff_t i = h + 1; i < end; ++i) {
        const auto& line = lines_[static_cast<std::size_t>(i)].text;
        auto k = PX_UNIT_ID::keyOf(line);
        if (!k) continue;
        bool seen = false;
        for (const auto& e : out) seen = seen || cp1252::equalsNoCase(e.first, *k);
        if (!seen) out.emplace_back(*k, PX_UNIT_ID::rawValueOf(line));
    }
    return out;
}

// Without edits this gives back exactly the bytes that were parsed, mixed line ends included.
std::string Document::serialize() const {
    std::string out;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

bool Document::save(const std::string& path, std::string* error) const {
    return saveFileAtomic(path, serialize(), error);
}

// Loads and parses the whole file for one value; use one Document to read several.
std::string getString(const std::string& path, const std::string& section, const std::string& key,
                      const std::string& def, std::size_t bufSize) {
    return Document::load(path).get(section, key, def, bufSize);
}

int getInt(const std::string& path, const std::string& section, const std::string& key, int def) {
    return Document::load(path).getInt(section, key, def);
}

// A missing file starts as an empty document and is saved with just the header and key. False
// means the old file could not be read or the save failed.
bool writeString(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value) {
    auto loaded = Document::loadForWrite(path);
    if (!loaded) return false;
    Document& d = *loaded;
    d.set(section, key, value);
    return d.save(path);
}

bool deleteKey(const std::string& path, const std::string& section, const std::string& key) {
    auto loaded = Document::loadForWrite(path);
    if (!loaded) return false;
    Document& d = *loaded;
    // Returning before the save also leaves the file unwritten when nothing changed.
    if (!d.removeKey(section, key)) return true;  // nothing to delete is no failure
    return d.save(path);
}

bool deleteSection(const std::string& path, const std::string& section) {
    auto loaded = Document::loadForWrite(path);
    if (!loaded) return false;
    Document& d = *loaded;
    if (!d.removeSection(section)) return true;
    return d.save(path);
}

std::vector<std::string> sectionNames(const std::string& path) { return Document::load(path).sections(); }

std::vector<std::string> keyNames(const std::string& path, const std::string& section) {
    return Document::load(path).keys(section);
}

std::vector<std::pair<std::string, std::string>> sectionEntries(const std::string& path,
                                                                const std::string& section) {
    return Document::load(path).entries(section);
}

}  // namespace px::ini

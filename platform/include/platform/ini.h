// INI files read and written the way the Windows profile functions do, on the
// raw Windows-1252 bytes of the file: stored files and the watch tools expect
// exactly that behaviour, including its quirks (first match wins, cut buffers).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace px::ini {

// No cut: the value is returned whole.
inline constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// The value of key in section, trimmed and unquoted; def when the file, the section
// or the key is missing. bufSize cuts the result to bufSize - 1 bytes as the
// Windows call does with its buffer (0 gives an empty text).
std::string getString(const std::string& path, const std::string& section,
                      const std::string& key, const std::string& def,
                      std::size_t bufSize = kNoLimit);

// Leading blanks, an optional sign and decimal digits; text that does not start
// with a number gives 0, a missing key gives def.
int getInt(const std::string& path, const std::string& section,
           const std::string& key, int def);

// Sets key=value in section, keeping every other line and its order; creates the
// file and the section when missing. Returns false when the file cannot be written
// (the old file is then left as it was).
bool writeString(const std::string& path, const std::string& section,
                 const std::string& key, const std::string& value);
// Removes the first key of that name in section.
bool deleteKey(const std::string& path, const std::string& section, const std::string& key);
// Removes the first section of that name with all its lines.
bool deleteSection(const std::string& path, const std::string& section);

// Section names in file order (each name once, first spelling).
std::vector<std::string> sectionNames(const std::string& path);
// Key names of the first matching section, in order (each once).
std::vector<std::string> keyNames(const std::string& path, const std::string& section);
// key=value pairs of the first matching section, values as getString gives them.
std::vector<std::pair<std::string, std::string>> sectionEntries(const std::string& path,
                                                                const std::string& section);

// The same operations on text already in memory, for files read from elsewhere
// (.app/.tsk descriptions, legacy .dat files).
class Document {
public:
    Document() = default;
    static Document parse(const std::string& bytes);
    // Reads the file; a missing or unreadable file gives an empty document.
    static Document load(const std::string& path);
    // For a change to be saved: nullopt when the file is there but cannot be read, so
    // that it is never replaced by a file holding only the change.
    static std::optional<Document> loadForWrite(const std::string& path);

    std::optional<std::string> value(const std::string& section, const std::string& key) const;
    std::string get(const std::string& section, const std::string& key, const std::string& def,
                    std::size_t bufSize = kNoLimit) const;
    int getInt(const std::string& section, const std::string& key, int def) const;
    void set(const std::string& section, const std::string& key, const std::string& value);
    // Adds an empty section when none of that name exists.
    void ensureSection(const std::string& section);
    bool removeKey(const std::string& section, const std::string& key);
    bool removeSection(const std::string& section);
    std::vector<std::string> sections() const;
    std::vector<std::string> keys(const std::string& section) const;
    std::vector<std::pair<std::string, std::string>> entries(const std::string& section) const;

    std::string serialize() const;
    // Atomic save (see atomicfile.h); false on failure, old file intact.
    bool save(const std::string& path, std::string* error = nullptr) const;

private:
    // A line as the file holds it: its text and the line end that followed it
    // ("\r\n", "\n", or nothing for a last line without one). Lines the program does
    // not change are written back byte for byte.
    struct Line {
        std::string text;
        std::string end;
    };
    std::vector<Line> lines_;
    std::string eol_ = "\r\n";  // for lines the program adds
    std::ptrdiff_t findSection(const std::string& section) const;
    std::ptrdiff_t sectionEnd(std::ptrdiff_t header) const;
    std::ptrdiff_t findKey(std::ptrdiff_t header, const std::string& key) const;
    void insertLine(std::ptrdiff_t at, std::string text);
};

}  // namespace px::ini

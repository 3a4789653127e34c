#pragma once

// A small text file that tells a whole copy from a damaged one: its head (one or more
// lines that name the format and what the file belongs to), data lines, then an end line
// "end <count of data lines> <checksum>" with the XXH64 of the data lines, each with its
// line end, as 16 hex digits. A file cut anywhere, with a line added, dropped or changed,
// or written for another head, reads as damaged. Data lines hold no line break: each
// writer escapes its own fields.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace px::checked {

// 16 lower-case hex digits, the leading zeros kept.
std::string hex16(std::uint64_t value);
// The value of exactly 16 hex digits; nullopt for anything else.
std::optional<std::uint64_t> fromHex16(std::string_view text);

// The lines of a text, each without its line end; a CR before a LF belongs to the line
// end (a file passed through a tool that writes CR LF). nullopt when the last line has
// no line end: the file was cut.
std::optional<std::vector<std::string_view>> linesOf(std::string_view text);

class Writer {
public:
    // head: the head's lines, separated by line ends, without the last one.
    explicit Writer(std::string_view head);
    // One data line, without its line end. A line holding a line break would be read
    // back as two: the caller never hands one over.
    void add(std::string_view line);
    std::size_t count() const { return count_; }
    // The whole text, end line included.
    std::string text() const;

private:
    std::string head_;
    std::string body_;
    std::size_t count_ = 0;
};

// The data lines of a checked text whose head is head (the same lines the writer was
// given); nullopt when the text is damaged or has another head.
std::optional<std::vector<std::string_view>> read(std::string_view text, std::string_view head);

}  // namespace px::checked

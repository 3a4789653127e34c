/*
 * Writer gathers a head and data lines and closes them with a line holding the data line count and
 * a checksum. read hands the data lines back only if head, count and checksum all agree. Both
 * sides build the closing line with the same helper, so they stay in step.
 */
#include <platform/checkedfile.h>

#include <platform/paths.h>

#include <charconv>
#include <cstdio>
#include <system_error>

namespace { namespace PX_UNIT_ID {

// Lines "a" and "b" give the body "a\nb\n" and an end line of "end 2 " plus 16 hex digits.
std::string endLine(std::size_t count, std::string_view body) {
    return "end " + std::to_string(count) + ' ' + px::checked::hex16(px::paths::xxh64(body, 0));
}

}}  // namespace

namespace px::checked {

std::string hex16(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Comparing end with the text's end refuses input whose parsing stopped early at a character that
// is no hex digit.
std::optional<std::uint64_t> fromHex16(std::string_view text) {
    std::uint64_t value = 0;
    if (text.size() != 16) return std::nullopt;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A last line without its LF makes the whole text invalid; empty text gives an empty list. The
// views point into text.
std::optional<std::vector<std::string_view>> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

Writer::Writer(std::string_view head) : head_(head) { head_ += '\n'; }

// The line must hold no LF: it would count once here but twice in read, which would then refuse
// the file.
void Writer::add(std::string_view line) {
    body_ += line;
    body_ += '\n';
    ++count_;
}

std::string Writer::text() const { return head_ + body_ + PX_UNIT_ID::endLine(count_, body_) + '\n'; }

std::optional<std::vector<std::string_view>> read(std::string_view text, std::string_view head) {
    std::optional<std::vector<std::string_view>> lines = linesOf(text);
    if (!lines) return std::nullopt;
    const std::string headText = std::string(head) + '\n';
    const std::optional<std::vector<std::string_view>> headLines = linesOf(headText);
    const std::size_t headCount = headLines->size();
    // One line more than the head, as the end line must be there even with no data.
    if (lines->size() < headCount + 1) return std::nullopt;
    for (std::size_t i = 0; i < headCount; ++i)
        if ((*lines)[i] != (*headLines)[i]) return std::nullopt;
    const std::vector<std::string_view> data(lines->begin() + static_cast<std::ptrdiff_t>(headCount), lines->end() - 1);
    // The checksum covers the data lines with LF line ends, whichever ends the file has.
    std::string body;
    for (const std::string_view line : data) {
        body += line;
        body += '\n';
    }
    if (lines->back() != PX_UNIT_ID::endLine(data.size(), body)) return std::nullopt;
    return data;
}

}  // namespace px::checked

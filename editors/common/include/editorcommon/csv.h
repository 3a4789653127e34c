// Comma-separated files of the organiser editors: one reader for every import wizard and
// one writer for every export wizard. Text stays Windows-1252 bytes as the files hold
// them; nothing here uses Qt.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace px::csv {
class RecordsBuilder;
}

// One line: its fields in order, their quoting removed. The records a file gives share one
// text of the whole file and one list of field ends; a record is its place in them, so a
// field costs its bytes and four more, a record 20, a header of a million empty fields a
// few megabytes. Copies share the text too; a record changed by Add first takes its own
// copy of its fields unless it is the only one left and the last of its text.
class CCsvRecord {
public:
    CCsvRecord() = default;
    explicit CCsvRecord(const std::vector<std::string>& texts);
    CCsvRecord(const CCsvRecord& other) noexcept;
    CCsvRecord(CCsvRecord&& other) noexcept;
    CCsvRecord& operator=(const CCsvRecord& other) noexcept;
    CCsvRecord& operator=(CCsvRecord&& other) noexcept;
    ~CCsvRecord();
    // One more field, at the cost of its text. Throws std::length_error past 4 GB of text
    // in one line.
    void Add(std::string_view text);
    // The fields whose texts lie one after another in text, field i ending at ends[i].
    void Assign(const std::vector<std::uint32_t>& ends, std::string_view text);
    int GetCount() const {
        return block_ ? static_cast<int>(block_->firsts[index_ + 1] - block_->firsts[index_]) : 0;
    }
    // The text of field i; empty past the end, so a line shorter than the header simply
    // leaves its missing fields empty. Valid until the record changes or is destroyed.
    std::string_view Text(int i) const {
        if (i < 0 || i >= GetCount()) return {};
        const std::size_t k = block_->firsts[index_] + static_cast<std::size_t>(i);
        const std::size_t begin = k ? block_->ends[k - 1] : 0;
        return std::string_view(block_->text).substr(begin, block_->ends[k] - begin);
    }
    // Whether no field holds any text (a record without fields included).
    bool Empty() const { return TextSize() == 0; }
    // The bytes of all its fields' texts.
    std::size_t TextSize() const;
    // The file's line the record starts on, from 1 (a line end inside quotes counts, so a
    // message names the line an editor shows); 0 for a record not read from a file.
    int m_nLine = 0;

private:
    friend class px::csv::RecordsBuilder;
    // Texts and ends shared by the records of one file (or owned by one record built
    // field by field). Each text lies right after the one before, so a field begins where
    // the field before it ends; record r's fields are ends[firsts[r]] to
    // ends[firsts[r + 1] - 1].
    struct Block {
        std::atomic<std::size_t> refs{1};
        std::string text;
        std::vector<std::uint32_t> ends;
        std::vector<std::uint32_t> firsts{0};
    };
    CCsvRecord(Block* block, std::uint32_t index, int line) noexcept;
    static void Release(Block* block) noexcept;
    // A block of its own holding its fields alone.
    void Detach();

    std::uint32_t index_ = 0;  // the record's place in its block (beside m_nLine: 16 bytes)
    Block* block_ = nullptr;
};

using CsvRecords = std::vector<CCsvRecord>;

namespace px::csv {

// The first data line an import refused and why: its index among the data lines, the
// column that did not read (-1 when no column is mapped to it) and that column's
// destination; then how many lines were refused and how many read.
struct Refusal {
    int row = -1;
    int field = -1;
    int destination = 0;
    int count = 0;
    int read = 0;
    bool any() const { return row >= 0; }
};
// The refusal of data line row for the value of a destination: the column is the last
// one mapped to it, the one a form reads when two are.
Refusal refusal(int row, const std::vector<int>& mapping, int destination);
// One more line refused: named when it is the first, counted always.
inline void refuse(Refusal& r, int row, const std::vector<int>& mapping, int destination) {
    if (!r.any()) {
        const Refusal first = refusal(row, mapping, destination);
        r.row = first.row;
        r.field = first.field;
        r.destination = first.destination;
    }
    ++r.count;
}

// Splits bytes into records. Outside quotes a comma ends a field and CR LF, LF or a lone
// CR ends a line; a double quote switches quoting, "" inside quotes is one quote, and a
// line end inside quotes is kept as one blank per byte. A data line whose fields are all
// empty gives no record (every form skips such a line; m_nLine keeps the count). The
// text after the last line end is the last record, so an empty input and a file ending
// in a line end both give a record with one empty field. NUL bytes are dropped (the texts end up as C strings).
// Files in Unicode are converted to Windows-1252 first, so their headers still map and
// their accents arrive whole: px::unicode::sniff tells (a byte order mark, UTF-16
// without one, or well-formed UTF-8 holding bytes of 0x80 or more, what Linux programs
// and web services write). Characters Windows-1252 cannot hold become '?'. Every other
// file is read as the Windows-1252 bytes it holds.
CsvRecords read(std::string_view bytes);

// Reads a whole file into records. 0 when read; -1 when it cannot be opened or read (a
// file too large for memory included). title, when given, gets the file's name.
int readFile(const std::string& path, CsvRecords& records, std::string* title = nullptr);

// The text in double quotes, each double quote in it doubled, so the reader gives back
// the same text with any comma, quote or line end in it.
std::string quote(std::string_view text);

// The file bytes of the records: fields joined by "," as they stand (the builders quote
// what needs it), lines joined by CR LF, no line end after the last line.
std::string text(const CsvRecords& records);

// Writes text(records) in place of path through a temporary file, so a failed write
// keeps the old file whole. false with a reason in error when it fails.
bool writeFile(const std::string& path, const CsvRecords& records, std::string* error = nullptr);

}  // namespace px::csv

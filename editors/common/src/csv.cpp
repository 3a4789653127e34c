#include "editorcommon/csv.h"

#include <platform/atomicfile.h>
#include <platform/codec.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <new>
#include <utility>
#include <stdexcept>

namespace { namespace PX_UNIT_ID {

constexpr std::size_t kMaxLineText = std::numeric_limits<std::uint32_t>::max();

[[noreturn]] void lineTooLong() { throw std::length_error("CSV line longer than 4 GB"); }

}}  // namespace

CCsvRecord::CCsvRecord(Block* block, std::uint32_t index, int line) noexcept
    : m_nLine(line), index_(index), block_(block) {
    block_->refs.fetch_add(1, std::memory_order_relaxed);
}

CCsvRecord::CCsvRecord(const std::vector<std::string>& texts) {
    std::vector<std::uint32_t> ends;
    std::string text;
    for (const auto& t : texts) {
        if (t.size() > PX_UNIT_ID::kMaxLineText - text.size()) PX_UNIT_ID::lineTooLong();
        text += t;
        ends.push_back(static_cast<std::uint32_t>(text.size()));
    }
    Assign(ends, text);
}

CCsvRecord::CCsvRecord(const CCsvRecord& other) noexcept
    : m_nLine(other.m_nLine), index_(other.index_), block_(other.block_) {
    if (block_) block_->refs.fetch_add(1, std::memory_order_relaxed);
}

CCsvRecord::CCsvRecord(CCsvRecord&& other) noexcept
    : m_nLine(other.m_nLine), index_(other.index_), block_(std::exchange(other.block_, nullptr)) {}

CCsvRecord& CCsvRecord::operator=(const CCsvRecord& other) noexcept {
    if (other.block_) other.block_->refs.fetch_add(1, std::memory_order_relaxed);
    Release(block_);
    block_ = other.block_;
    index_ = other.index_;
    m_nLine = other.m_nLine;
    return *this;
}

CCsvRecord& CCsvRecord::operator=(CCsvRecord&& other) noexcept {
    if (this != &other) {
        Release(block_);
        block_ = std::exchange(other.block_, nullptr);
        index_ = other.index_;
        m_nLine = other.m_nLine;
    }
    return *this;
}

CCsvRecord::~CCsvRecord() { Release(block_); }

void CCsvRecord::Release(Block* block) noexcept {
    if (block && block->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete block;
}

std::size_t CCsvRecord::TextSize() const {
    if (!block_) return 0;
    const std::size_t first = block_->firsts[index_], end = block_->firsts[index_ + 1];
    if (first == end) return 0;
    return block_->ends[end - 1] - (first ? block_->ends[first - 1] : 0);
}

void CCsvRecord::Detach() {
    std::vector<std::uint32_t> ends;
    const std::size_t first = block_ ? block_->firsts[index_] : 0;
    const std::uint32_t begin = first ? block_->ends[first - 1] : 0;
    ends.reserve(static_cast<std::size_t>(GetCount()) + 1);
    for (int i = 0; i < GetCount(); ++i) ends.push_back(block_->ends[first + static_cast<std::size_t>(i)] - begin);
    Assign(ends, block_ ? std::string_view(block_->text).substr(begin, TextSize()) : std::string_view());
}

void CCsvRecord::Add(std::string_view text) {
    // Appended in place only when nothing else sees the block and no record's text
    // follows this one's; a block that also holds earlier records' text is left when the
    // line alone would still fit.
    const bool inPlace = block_ && block_->refs.load(std::memory_order_acquire) == 1 &&
                         index_ + 2 == block_->firsts.size();
    if (!inPlace || (index_ > 0 && text.size() > PX_UNIT_ID::kMaxLineText - block_->text.size())) Detach();
    if (text.size() > PX_UNIT_ID::kMaxLineText - block_->text.size()) PX_UNIT_ID::lineTooLong();
    block_->text.append(text);
    block_->ends.push_back(static_cast<std::uint32_t>(block_->text.size()));
    ++block_->firsts.back();
}

void CCsvRecord::Assign(const std::vector<std::uint32_t>& ends, std::string_view text) {
    if (text.size() > PX_UNIT_ID::kMaxLineText) PX_UNIT_ID::lineTooLong();
    auto* block = new Block;
    try {
        block->text.assign(text);
        block->ends = ends;
        block->firsts.push_back(static_cast<std::uint32_t>(ends.size()));
    } catch (...) {
        delete block;
        throw;
    }
    Release(block_);
    block_ = block;
    index_ = 0;
}

namespace px::csv {

namespace { namespace PX_UNIT_ID {

// Bytes that need a decision; every other byte is copied in runs.
struct Specials {
    bool outside[256] = {};
    bool inside[256] = {};
    constexpr Specials() {
        for (unsigned char c : {'"', ',', '\r', '\n', '\0'}) outside[c] = true;
        for (unsigned char c : {'"', '\r', '\n', '\0'}) inside[c] = true;
    }
};
constexpr Specials kSpecials;

}}  // namespace

// Splits a file's text into records that share one block: the text of every field one
// after another, each field's end and each record's first field.
class RecordsBuilder {
public:
    static CsvRecords split(std::string_view s);

private:
    using Block = CCsvRecord::Block;
    // The builder's own hold on the block being filled.
    struct Hold {
        Block* block = new Block;
        ~Hold() { CCsvRecord::Release(block); }
    };
    static void shrink(Block& b);
    // Past what 32-bit ends reach: the line being read goes on in a block of its own.
    static Block* nextBlock(Hold& hold, std::size_t& lineText, std::size_t& lineFirst);
};

void RecordsBuilder::shrink(Block& b) {
    // Room grown for a file of dropped lines would otherwise stay with its records.
    if (b.text.capacity() - b.text.size() > b.text.size() / 8 + 64) b.text.shrink_to_fit();
    if (b.ends.capacity() - b.ends.size() > b.ends.size() / 8 + 16) b.ends.shrink_to_fit();
    if (b.firsts.capacity() - b.firsts.size() > b.firsts.size() / 8 + 16) b.firsts.shrink_to_fit();
}

CCsvRecord::Block* RecordsBuilder::nextBlock(Hold& hold, std::size_t& lineText, std::size_t& lineFirst) {
    if (lineText == 0 && lineFirst == 0) ::PX_UNIT_ID::lineTooLong();
    Block* b = hold.block;
    Hold next{new Block};
    next.block->text.assign(b->text, lineText);
    for (std::size_t k = lineFirst; k < b->ends.size(); ++k)
        next.block->ends.push_back(static_cast<std::uint32_t>(b->ends[k] - lineText));
    b->text.resize(lineText);
    b->ends.resize(lineFirst);
    shrink(*b);
    std::swap(hold.block, next.block);  // the records read keep the old block
    lineText = lineFirst = 0;
    if (hold.block->text.size() > ::PX_UNIT_ID::kMaxLineText) ::PX_UNIT_ID::lineTooLong();
    return hold.block;
}

CsvRecords RecordsBuilder::split(std::string_view s) {
    CsvRecords records;
    Hold hold;
    Block* b = hold.block;
    // The text never outgrows the file's: quotes go, a line end inside them stays a blank
    // per byte.
    b->text.reserve(s.size());
    // Where the line being read begins in the block's text and ends.
    std::size_t lineText = 0, lineFirst = 0;
    int line = 1;   // counting line ends inside quotes too
    int start = 1;  // the line the record being read starts on
    bool inQuotes = false;
    const char* p = s.data();
    const std::size_t n = s.size();
    auto endField = [&] {
        if (b->text.size() > ::PX_UNIT_ID::kMaxLineText || b->ends.size() >= ::PX_UNIT_ID::kMaxLineText) [[unlikely]]
            b = nextBlock(hold, lineText, lineFirst);
        b->ends.push_back(static_cast<std::uint32_t>(b->text.size()));
    };
    auto keepLine = [&] {
        b->firsts.push_back(static_cast<std::uint32_t>(b->ends.size()));
        records.push_back(CCsvRecord(b, static_cast<std::uint32_t>(b->firsts.size() - 2), start));
        lineText = b->text.size();
        lineFirst = b->ends.size();
    };
    auto endLine = [&] {
        endField();
        // A data line without any text is dropped here rather than kept as a record
        // every reader skips: a file of a million line ends then costs no more memory
        // than its bytes. The header line stays whatever it holds.
        if (records.empty() || b->text.size() > lineText) keepLine();
        else b->ends.resize(lineFirst);
        start = ++line;
    };
    std::size_t i = 0;
    while (i < n) {
        const bool* special = inQuotes ? PX_UNIT_ID::kSpecials.inside : PX_UNIT_ID::kSpecials.outside;
        std::size_t run = i;
        while (run < n && !special[static_cast<unsigned char>(p[run])]) ++run;
        if (run > i) b->text.append(p + i, run - i);
        if (run == n) break;
        i = run;
        const char c = p[i];
        if (c == '"') {
            if (!inQuotes) {
                inQuotes = true;
            } else if (i + 1 == n) {
                break;  // a quote as the very last byte closes nothing more
            } else if (p[i + 1] == '"') {
                b->text += '"';
                ++i;
            } else {
                inQuotes = false;
            }
        } else if (c == '\0') {
            // dropped: the texts end up as C strings
        } else if (inQuotes) {
            b->text += ' ';  // a line end inside quotes
            // Lines as an editor counts them: CR LF, LF and a lone CR each end one.
            if (c == '\r' || i == 0 || p[i - 1] != '\r') ++line;
        } else if (c == ',') {
            endField();
        } else {
            // Any of the three line-end forms ends the line once; CR LF is one end.
            if (c == '\r' && i + 1 < n && p[i + 1] == '\n') ++i;
            endLine();
        }
        ++i;
    }
    endField();
    keepLine();
    shrink(*b);
    records.shrink_to_fit();
    return records;
}


CsvRecords read(std::string_view bytes) {
    std::string storage;
    return RecordsBuilder::split(cp1252::fromFileText(bytes, storage));
}

int readFile(const std::string& path, CsvRecords& records, std::string* title) {
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in || paths::isDirectory(path)) return -1;
        in.seekg(0, std::ios::end);
        const std::streamoff size = in.tellg();
        if (size < 0) return -1;
        in.seekg(0, std::ios::beg);
        std::string bytes(static_cast<std::size_t>(size), '\0');
        if (size > 0 && !in.read(bytes.data(), size)) return -1;
        if (title) *title = paths::fileName(path);
        records = read(bytes);
        return 0;
    } catch (const std::bad_alloc&) {
        records.clear();
        return -1;
    } catch (const std::length_error&) {
        records.clear();
        return -1;
    }
}

Refusal refusal(int row, const std::vector<int>& mapping, int destination) {
    Refusal r;
    r.row = row;
    r.destination = destination;
    for (std::size_t f = 0; f < mapping.size(); ++f)
        if (mapping[f] == destination) r.field = static_cast<int>(f);
    return r;
}

std::string quote(std::string_view t) {
    std::string out;
    out.reserve(t.size() + 2);
    out += '"';
    for (char c : t) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

std::string text(const CsvRecords& records) {
    std::string out;
    for (std::size_t r = 0; r < records.size(); ++r) {
        if (r) out += "\r\n";
        const CCsvRecord& record = records[r];
        for (int f = 0; f < record.GetCount(); ++f) {
            if (f) out += ',';
            out += record.Text(f);
        }
    }
    return out;
}

bool writeFile(const std::string& path, const CsvRecords& records, std::string* error) {
    return saveFileAtomic(path, text(records), error);
}

}  // namespace px::csv

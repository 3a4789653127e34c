// The sort key of a record list's text column that ignores case.
#pragma once

#include <platform/codec.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace px::module {

// A text's place in an order that ignores case, the order of the texts' upper case
// (Windows-1252) byte by byte, without making the upper case: its first sixteen bytes upper
// cased, as two numbers, settle most comparisons; only texts alike in them are read on.
// Keeps its own copy of the text, so it holds whatever becomes of the record's.
class UpperKey {
public:
    explicit UpperKey(std::string text) : text_(std::move(text)) {
        for (std::size_t i = 0; i < kPrefix; ++i)
            (i < 8 ? high_ : low_) = (i < 8 ? high_ : low_) << 8 | (i < text_.size() ? up(text_[i]) : 0u);
    }
    // Negative, 0 or positive as this text goes before, with or after the other.
    int compare(const UpperKey& other) const {
        if (high_ != other.high_) return high_ < other.high_ ? -1 : 1;
        if (low_ != other.low_) return low_ < other.low_ ? -1 : 1;
        // Alike in the prefix: the bytes before kPrefix are the same in both. Bytes that
        // differ only in case are few, so the texts are skipped along to each byte that
        // differs as it stands.
        const std::string& a = text_;
        const std::string& b = other.text_;
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = kPrefix; i < n; ++i) {
            i = static_cast<std::size_t>(std::mismatch(a.data() + i, a.data() + n, b.data() + i).first - a.data());
            if (i == n) break;
            if (const unsigned x = up(a[i]), y = up(b[i]); x != y) return x < y ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }
    bool operator<(const UpperKey& other) const { return compare(other) < 0; }

private:
    static constexpr std::size_t kPrefix = 16;
    static unsigned up(char c) {
        static const std::array<unsigned char, 256> table = [] {
            std::array<unsigned char, 256> t{};
            for (unsigned i = 0; i < 256; ++i) t[i] = px::cp1252::toUpper(static_cast<unsigned char>(i));
            return t;
        }();
        return table[static_cast<unsigned char>(c)];
    }

    std::string text_;
    std::uint64_t high_ = 0, low_ = 0;
};

}  // namespace px::module

// A text field of a record in 16 bytes, where std::string takes 32: a store holds tens
// of thousands of records whose texts are mostly short or empty, and every byte of them
// is memory a start-up touches afresh.
//
// Up to 15 bytes live in the object itself; a longer text lives in one heap block of
// its own, just large enough. Any bytes (NULs too) and any length a file may hold;
// c_str() is always terminated. Comparisons order bytes as std::string does (unsigned).
//
// It reads as a std::string_view or a std::string wherever one is taken (the latter a
// copy, as str() makes one where a std::string is to be worked on).
#pragma once

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace px {

class Text {
public:
    static constexpr std::size_t kInline = 15;

    Text() noexcept { setInline(0); }
    explicit Text(std::string_view s) {
        setInline(0);
        assign(s);
    }
    Text(const Text& other) : Text(std::string_view(other)) {}
    Text(Text&& other) noexcept {
        std::memcpy(b_, other.b_, sizeof b_);
        other.setInline(0);
    }
    ~Text() {
        if (onHeap()) delete[] heapData();
    }

    Text& operator=(const Text& other) {
        if (this != &other) assign(std::string_view(other));
        return *this;
    }
    Text& operator=(Text&& other) noexcept {
        if (this != &other) {
            if (onHeap()) delete[] heapData();
            std::memcpy(b_, other.b_, sizeof b_);
            other.setInline(0);
        }
        return *this;
    }
    Text& operator=(std::string_view s) { return assign(s); }
    // Without these a string literal or a std::string would have two ways to arrive.
    Text& operator=(const char* s) { return assign(std::string_view(s)); }
    Text& operator=(const std::string& s) { return assign(std::string_view(s)); }

    // s may be (a part of) this text itself.
    Text& assign(std::string_view s) {
        if (s.size() <= kInline && !onHeap()) {
            std::memmove(b_, s.data(), s.size());
            setInline(s.size());
            return *this;
        }
        return assignSlow(s);
    }
    Text& append(std::string_view s);
    Text& operator+=(std::string_view s) { return append(s); }
    Text& operator+=(char c) { return append(std::string_view(&c, 1)); }

    void clear() noexcept {
        if (onHeap()) delete[] heapData();
        setInline(0);
    }

    bool empty() const noexcept { return size() == 0; }
    std::size_t size() const noexcept {
        return onHeap() ? heapSize() : kInline - static_cast<unsigned char>(b_[kInline]);
    }
    const char* data() const noexcept { return onHeap() ? heapData() : b_; }
    // Writable, for interfaces that take char* and only read through it.
    char* data() noexcept { return onHeap() ? heapData() : b_; }
    const char* c_str() const noexcept { return data(); }

    operator std::string_view() const noexcept { return {data(), size()}; }
    operator std::string() const { return str(); }
    std::string str() const { return std::string(data(), size()); }

    friend bool operator==(const Text& a, const Text& b) noexcept {
        return std::string_view(a) == std::string_view(b);
    }
    friend bool operator==(const Text& a, std::string_view b) noexcept { return std::string_view(a) == b; }
    friend std::strong_ordering operator<=>(const Text& a, const Text& b) noexcept {
        return std::string_view(a) <=> std::string_view(b);
    }
    friend std::strong_ordering operator<=>(const Text& a, std::string_view b) noexcept {
        return std::string_view(a) <=> b;
    }

private:
    // Inline: the bytes, their terminator, and in the last byte the room left
    // (15 - size), which is itself the terminator of a text of 15. On the heap: the
    // block's address in the first eight bytes, the size in the next seven and kHeap
    // in the last, which no inline text can have there.
    static constexpr unsigned char kHeap = 0x80;
    static constexpr std::uint64_t kSizeMask = (std::uint64_t{1} << 56) - 1;

    bool onHeap() const noexcept { return static_cast<unsigned char>(b_[kInline]) == kHeap; }
    char* heapData() const noexcept {
        char* p;
        std::memcpy(&p, b_, sizeof p);
        return p;
    }
    std::size_t heapSize() const noexcept {
        std::uint64_t word;
        std::memcpy(&word, b_ + 8, 8);
        if constexpr (std::endian::native == std::endian::little)
            return static_cast<std::size_t>(word & kSizeMask);
        else
            return static_cast<std::size_t>(word >> 8);
    }
    void setHeap(char* p, std::size_t n) noexcept {
        static_assert(sizeof p == 8, "the heap form keeps an eight-byte address");
        std::memcpy(b_, &p, sizeof p);
        std::uint64_t word;
        if constexpr (std::endian::native == std::endian::little)
            word = static_cast<std::uint64_t>(n) | (std::uint64_t{kHeap} << 56);
        else
            word = (static_cast<std::uint64_t>(n) << 8) | kHeap;
        std::memcpy(b_ + 8, &word, 8);
    }
    void setInline(std::size_t n) noexcept {
        b_[n] = '\0';
        b_[kInline] = static_cast<char>(kInline - n);
    }
    Text& assignSlow(std::string_view s);

    // Bytes only, no alignment of their own: among a record's ints the text leaves no
    // padding (the address and the size are read with memcpy).
    char b_[16];
};

static_assert(sizeof(Text) == 16);

}  // namespace px

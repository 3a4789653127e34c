// A stable sort by a 64-bit key, for the stores' lists of tens of thousands: a byte of
// the key at a time, from the last, so that it takes a few passes over the items and
// no comparison at all, where a comparison sort of a list in no order mispredicts
// half of its many comparisons.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace px {

// Sorts items[0, n) by key(item) (a std::uint64_t), equal keys in the order they had;
// scratch holds room for n items and is left with no meaning. A byte that is the same
// in every key is passed over, so keys of a few bytes' range take a few passes. The
// counts of all eight bytes are taken in one pass.
template <class Item, class Key>
void stableRadixSort(Item* items, Item* scratch, std::size_t n, Key key) {
    if (n < 2) return;
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t k = key(items[i]);
        for (unsigned b = 0; b < 8; ++b) ++counts[b][(k >> (8 * b)) & 0xFF];
    }
    Item* from = items;
    Item* to = scratch;
    for (unsigned b = 0; b < 8; ++b) {
        std::array<std::size_t, 256>& count = counts[b];
        const unsigned shift = 8 * b;
        if (count[(key(from[0]) >> shift) & 0xFF] == n) continue;
        std::size_t sum = 0;
        for (std::size_t& c : count) sum += std::exchange(c, sum);
        for (std::size_t i = 0; i < n; ++i) to[count[(key(from[i]) >> shift) & 0xFF]++] = from[i];
        std::swap(from, to);
    }
    if (from != items)
        for (std::size_t i = 0; i < n; ++i) items[i] = from[i];
}

// A signed key in the order of its unsigned form.
inline std::uint64_t orderedKey(long long v) {
    return static_cast<std::uint64_t>(v) ^ (std::uint64_t{1} << 63);
}

}  // namespace px

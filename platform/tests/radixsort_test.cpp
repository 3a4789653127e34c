#include <platform/radixsort.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <random>
#include <utility>
#include <vector>

namespace { namespace PX_UNIT_ID {

using Keyed = std::pair<long long, int>;  // the key, then the place it came from

std::vector<Keyed> radixSorted(std::vector<Keyed> items) {
    std::vector<Keyed> scratch(items.size());
    px::stableRadixSort(items.data(), scratch.data(), items.size(),
                        [](const Keyed& k) { return px::orderedKey(k.first); });
    return items;
}

std::vector<Keyed> referenceSorted(std::vector<Keyed> items) {
    std::stable_sort(items.begin(), items.end(), [](const Keyed& a, const Keyed& b) { return a.first < b.first; });
    return items;
}

// Keys below zero and at both ends of the range, keys that differ only in one byte (so
// that every other byte is passed over), all keys alike, and many equal keys whose
// places must stay in order.
TEST(RadixSort, GivesTheOrderOfAStableSort) {
    const std::vector<std::vector<long long>> cases = {
        {},
        {5},
        {3, -1, LLONG_MAX, LLONG_MIN, 0, -1, 3, LLONG_MIN, LLONG_MAX},
        {0x500, 0x200, 0x700, 0x200, 0x100},
        {7, 7, 7, 7},
        {-86400LL * 3000, 86400LL * 45000, -5, 86400LL * 45000, 2},
    };
    for (const auto& keys : cases) {
        std::vector<Keyed> items;
        for (long long k : keys) items.push_back({k, static_cast<int>(items.size())});
        EXPECT_EQ(radixSorted(items), referenceSorted(items)) << keys.size() << " keys";
    }
    std::mt19937_64 random(3);
    std::vector<Keyed> many;
    for (int i = 0; i < 20000; ++i) {
        const long long k = static_cast<long long>(random() % 4 == 0 ? random() : random() % 500) - 250;
        many.push_back({k, i});
    }
    EXPECT_TRUE(radixSorted(many) == referenceSorted(many));
}

}}  // namespace

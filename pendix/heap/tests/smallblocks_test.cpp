// The program's small-block heap, tested in a program that links it: this program's own
// blocks come from it too once the first test has given it the main thread.
#include <heap/smallblocks.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>
#include <vector>

namespace { namespace PX_UNIT_ID {

using pendix::heap::blockSizeOf;
using pendix::heap::kLargestSmallBlock;

class SmallBlocks : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pendix::heap::serveSmallBlocksOnThisThread(); }
};

// Each block gets bytes of its own, so that a block overlapping its neighbour shows.
void fill(void* p, std::size_t n, unsigned seed) {
    auto* bytes = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(seed * 131 + i * 7 + 1);
}

bool intact(const void* p, std::size_t n, unsigned seed) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        if (bytes[i] != static_cast<unsigned char>(seed * 131 + i * 7 + 1)) return false;
    return true;
}

bool aligned16(const void* p) { return reinterpret_cast<std::uintptr_t>(p) % 16 == 0; }

struct SizeCase {
    std::size_t request;
    std::size_t block;  // the room's block for it; 0: malloc's
};

// Every edge of the steps of 16, and either side of the largest size the room serves.
const SizeCase kSizeCases[] = {
    {0, 0},  // malloc's smallest block
    {1, 16},
    {15, 16},
    {16, 16},
    {17, 32},
    {31, 32},
    {32, 32},
    {33, 48},
    {255, 256},
    {256, 256},
    {257, 272},
    {kLargestSmallBlock - 1, kLargestSmallBlock},
    {kLargestSmallBlock, kLargestSmallBlock},
    {kLargestSmallBlock + 1, 0},
    {4096, 0},
};

TEST_F(SmallBlocks, EachSizeGetsAWholeAlignedBlockOfItsOwn) {
    constexpr unsigned kBlocks = 200;
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.request);
        std::vector<void*> blocks;
        for (unsigned i = 0; i < kBlocks; ++i) {
            void* p = ::operator new(c.request);
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(aligned16(p));
            fill(p, c.request, i);
            blocks.push_back(p);
        }
        for (unsigned i = 0; i < kBlocks; ++i) EXPECT_TRUE(intact(blocks[i], c.request, i)) << i;
        if (pendix::heap::replaced()) {
            for (void* p : blocks) EXPECT_EQ(blockSizeOf(p), c.block);
        }
        // Every other one freed and asked for again: the freed ones serve the same size.
        for (unsigned i = 0; i < kBlocks; i += 2) ::operator delete(blocks[i], c.request);
        for (unsigned i = 0; i < kBlocks; i += 2) {
            blocks[i] = ::operator new(c.request);
            EXPECT_TRUE(aligned16(blocks[i]));
            fill(blocks[i], c.request, i + 1000);
        }
        for (unsigned i = 0; i < kBlocks; ++i)
            EXPECT_TRUE(intact(blocks[i], c.request, i % 2 == 0 ? i + 1000 : i)) << i;
        for (void* p : blocks) ::operator delete(p);
    }
}

TEST_F(SmallBlocks, EveryFormFreesThroughEveryOther) {
    // Unsized, sized, array and nothrow forms, each on a block of the room and on one of
    // malloc's, freed the way a program frees them.
    for (const std::size_t n : {std::size_t{24}, kLargestSmallBlock + 8}) {
        SCOPED_TRACE(n);
        const bool ours = pendix::heap::replaced() && n <= kLargestSmallBlock;

        void* plain = ::operator new(n);
        void* array = ::operator new[](n);
        void* quiet = ::operator new(n, std::nothrow);
        void* quietArray = ::operator new[](n, std::nothrow);
        char* expression = new char[n];
        auto* nothrowExpression = new (std::nothrow) char[n];
        for (void* p : {plain, array, quiet, quietArray, static_cast<void*>(expression),
                        static_cast<void*>(nothrowExpression)}) {
            ASSERT_NE(p, nullptr);
            EXPECT_TRUE(aligned16(p));
            EXPECT_EQ(blockSizeOf(p) != 0, ours);
            fill(p, n, 7);
        }
        ::operator delete(plain);
        ::operator delete[](array, n);
        ::operator delete(quiet, std::nothrow);
        ::operator delete[](quietArray, std::nothrow);
        delete[] expression;
        delete[] nothrowExpression;
    }
    ::operator delete(nullptr);
    ::operator delete(nullptr, std::size_t{16});
}

TEST_F(SmallBlocks, ABlockFreedOnAnotherThreadComesBack) {
    // An unusual size, so that few blocks of it are about.
    constexpr std::size_t kSize = kLargestSmallBlock - 20;
    void* p = ::operator new(kSize);
    std::thread([p] { ::operator delete(p, kSize); }).join();
    if (!pendix::heap::replaced()) GTEST_SKIP() << "malloc's blocks in this build";
    // Freed blocks and the current span's untouched ones come first; then the blocks
    // other threads freed.
    std::vector<void*> taken;
    bool back = false;
    while (!back && taken.size() < 2 * 65536 / kSize + 1000) {
        void* q = ::operator new(kSize);
        back = q == p;
        taken.push_back(q);
    }
    EXPECT_TRUE(back);
    for (void* q : taken) ::operator delete(q, kSize);
}

TEST_F(SmallBlocks, OtherThreadsGetMallocsBlocks) {
    if (!pendix::heap::replaced()) GTEST_SKIP() << "malloc's blocks in this build";
    std::size_t size = 1;
    void* q = nullptr;
    std::thread([&] {
        // Asking for the room on another thread changes nothing.
        pendix::heap::serveSmallBlocksOnThisThread();
        q = ::operator new(48);
        size = blockSizeOf(q);
    }).join();
    EXPECT_EQ(size, 0u);
    ::operator delete(q);
    void* mine = ::operator new(48);
    EXPECT_EQ(blockSizeOf(mine), 48u);
    ::operator delete(mine);
}

TEST_F(SmallBlocks, ManyBlocksOfOneSizeSpanSeveralSpansAndAreUsedAgain) {
    constexpr std::size_t kSize = 48;
    constexpr unsigned kBlocks = 3 * 65536 / kSize + 100;
    std::vector<void*> blocks(kBlocks);
    for (unsigned i = 0; i < kBlocks; ++i) {
        blocks[i] = ::operator new(kSize);
        fill(blocks[i], kSize, i);
    }
    for (unsigned i = 0; i < kBlocks; ++i) ASSERT_TRUE(intact(blocks[i], kSize, i)) << i;
    for (void* p : blocks) ::operator delete(p, kSize);
    // The same number again takes no new span: the freed blocks serve it.
    const std::size_t spans = pendix::heap::spansTaken();
    for (unsigned i = 0; i < kBlocks; ++i) {
        blocks[i] = ::operator new(kSize);
        fill(blocks[i], kSize, i + 5);
    }
    for (unsigned i = 0; i < kBlocks; ++i) ASSERT_TRUE(intact(blocks[i], kSize, i + 5)) << i;
    EXPECT_EQ(pendix::heap::spansTaken(), spans);
    if (pendix::heap::replaced()) {
        EXPECT_GE(spans, 3u);
    }
    for (void* p : blocks) ::operator delete(p);
}

TEST_F(SmallBlocks, SpansEmptiedByOneSizeServeAnother) {
    if (!pendix::heap::replaced()) GTEST_SKIP() << "malloc's blocks in this build";
    // Six spans' worth of one size, all freed: all but the size's current span are free
    // for any size, so four spans' worth of another size takes no span from the room.
    constexpr std::size_t kSpanBytes = 65536;
    std::vector<void*> first(6 * kSpanBytes / 80);
    for (unsigned i = 0; i < first.size(); ++i) {
        first[i] = ::operator new(80);
        fill(first[i], 80, i);
    }
    for (void* p : first) ::operator delete(p, 80);
    const std::size_t spans = pendix::heap::spansTaken();
    std::vector<void*> second(4 * kSpanBytes / 304);
    for (unsigned i = 0; i < second.size(); ++i) {
        second[i] = ::operator new(300);
        EXPECT_EQ(blockSizeOf(second[i]), 304u);
        fill(second[i], 300, i);
    }
    for (unsigned i = 0; i < second.size(); ++i) ASSERT_TRUE(intact(second[i], 300, i)) << i;
    EXPECT_EQ(pendix::heap::spansTaken(), spans);
    for (void* p : second) ::operator delete(p);
}

}}  // namespace

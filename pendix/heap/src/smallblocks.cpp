#include <heap/smallblocks.h>

#include <sys/mman.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// A sanitizer's allocator is what checks the blocks in such a build: leave it in place.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PENDIX_HEAP_LEFT_TO_MALLOC 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define PENDIX_HEAP_LEFT_TO_MALLOC 1
#endif
#endif

namespace { namespace PX_UNIT_ID {

#ifndef PENDIX_HEAP_LEFT_TO_MALLOC

// Blocks come in steps of 16 bytes (every block is aligned as malloc's are), each size
// in spans of its own; a span is found from the address alone. A span whose blocks are
// all free again goes back to a pool that serves every size, so that what one store's
// read frees serves the next store's read whatever its sizes.
constexpr std::size_t kStepShift = 4;
constexpr std::size_t kStep = std::size_t{1} << kStepShift;
constexpr std::size_t kSizes = pendix::heap::kLargestSmallBlock / kStep;
// Spans of 16 KB: with 64 KB, the partly used spans of 64 sizes held about 2 MB more at
// the peak of a start at full stores.
constexpr std::size_t kSpanShift = 14;
constexpr std::size_t kSpan = std::size_t{1} << kSpanShift;
// Address room only: pages come as blocks are first handed out, and the room is far
// larger than any start needs. When it is used up, blocks come from malloc. The spans'
// table below is as long as the room has spans; only the entries of spans in use are
// ever touched.
constexpr std::size_t kRoom = std::size_t{1} << 30;
constexpr std::size_t kSpans = kRoom >> kSpanShift;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
static_assert(kSizes <= 256, "a span's size index is kept in one byte");
static_assert(kSpan >= pendix::heap::kLargestSmallBlock);

// Everything below is constant-initialised: operator new runs before main and before
// any constructor of this unit, and it must find a state that sends every block to
// malloc until main gives the room to its thread.
struct alignas(64) Span {
    void* freed;         // its blocks freed on the serving thread, linked through their first word
    char* next;          // its next never used block
    char* end;           // the end of its last whole block
    std::size_t size;    // the block size; 0 while in the pool
    std::uint32_t used;  // blocks handed out and not freed
    unsigned char index; // the size's index
    // Whether the span can be found again by its size: its current span, or on its list
    // of spans with freed blocks. A span used up is neither, until a block comes back.
    bool findable;
    Span* before;        // the size's list of spans with freed blocks, or the pool
    Span* after;
};
// The current span of a size that has none yet: nothing freed, nothing left.
Span g_noSpan{};

struct SizeState {
    Span* current;
    Span* withFreed;  // spans other than the current one that have freed blocks
};
constexpr std::array<SizeState, kSizes> noSpans() {
    std::array<SizeState, kSizes> sizes{};
    for (SizeState& size : sizes) size.current = &g_noSpan;
    return sizes;
}
constinit std::array<SizeState, kSizes> g_sizes = noSpans();
// Blocks freed on other threads, one list per size. Only the serving thread takes from
// a list, and it takes the whole list at once, so a push needs no more than a
// compare-and-swap: it is right whenever the head it linked to is still the head.
std::atomic<void*> g_freedElsewhere[kSizes];
// An address no user pointer has until the room is reserved: p - base then never falls
// inside the room, so the test costs the same before and after.
constexpr std::uintptr_t kNoRoom = ~std::uintptr_t{0} - kRoom + 1;
std::uintptr_t g_base = kNoRoom;
std::size_t g_spansTaken = 0;
Span g_spans[kSpans];
Span* g_pool = nullptr;  // spans whose blocks are all free, linked by `after`
std::atomic<bool> g_given{false};
// The serving thread. Initial-exec: one load from the thread pointer, in the program and
// in a test program alike.
thread_local bool t_serving __attribute__((tls_model("initial-exec"))) = false;

[[gnu::noinline]] void* fromMalloc(std::size_t n) {
    if (n == 0) n = 1;
    for (;;) {
        if (void* p = std::malloc(n)) return p;
        const std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

char* startOf(const Span& span) {
    return reinterpret_cast<char*>(g_base + (static_cast<std::size_t>(&span - g_spans) << kSpanShift));
}

void unlink(Span& span) {
    SizeState& size = g_sizes[span.index];
    if (span.before) span.before->after = span.after;
    else size.withFreed = span.after;
    if (span.after) span.after->before = span.before;
    span.before = span.after = nullptr;
}

// The serving thread's free when the span is used up (it becomes findable again) or
// has no block left in use (it goes to the pool, unless it is its size's current one).
[[gnu::noinline]] void settle(Span& span) noexcept {
    SizeState& size = g_sizes[span.index];
    if (span.used == 0 && size.current != &span) {
        if (span.findable) unlink(span);
        span.size = 0;
        span.findable = false;
        span.after = g_pool;
        g_pool = &span;
        return;
    }
    if (!span.findable) {
        span.findable = true;
        span.before = nullptr;
        span.after = size.withFreed;
        if (size.withFreed) size.withFreed->before = &span;
        size.withFreed = &span;
    }
}

inline void releaseHere(void* p, Span& span) noexcept {
    *static_cast<void**>(p) = span.freed;
    span.freed = p;
    if (--span.used == 0 || !span.findable) settle(span);
}

inline Span& spanAt(std::uintptr_t at) { return g_spans[at >> kSpanShift]; }

// The slow road of the serving thread, when a size's current span has neither a freed
// nor a new block: the blocks other threads freed, else a span of the size with freed
// blocks, else an empty span from the pool or the room. False when the room is full.
[[gnu::noinline]] bool refill(std::size_t index) noexcept {
    SizeState& size = g_sizes[index];
    if (size.current != &g_noSpan) {
        size.current->findable = false;
        Span& old = *size.current;
        size.current = &g_noSpan;
        if (old.used == 0) settle(old);  // to the pool
    }
    if (g_freedElsewhere[index].load(std::memory_order_relaxed) != nullptr) {
        void* list = g_freedElsewhere[index].exchange(nullptr, std::memory_order_acquire);
        while (list) {
            void* const next = *static_cast<void**>(list);
            releaseHere(list, spanAt(reinterpret_cast<std::uintptr_t>(list) - g_base));
            list = next;
        }
    }
    Span* span = size.withFreed;
    if (span) {
        unlink(*span);
    } else {
        span = g_pool;
        if (span) {
            g_pool = span->after;
        } else {
            if (g_spansTaken == kSpans) return false;
            span = &g_spans[g_spansTaken++];
        }
        const std::size_t bytes = (index + 1) << kStepShift;
        char* const start = startOf(*span);
        *span = Span{nullptr, start, start + kSpan / bytes * bytes, bytes, 0,
                     static_cast<unsigned char>(index), true, nullptr, nullptr};
    }
    span->findable = true;
    size.current = span;
    return true;
}

inline void* allocate(std::size_t n) {
    // n - 1 wraps for 0, which malloc then serves.
    if (t_serving && n - 1 < pendix::heap::kLargestSmallBlock) {
        const std::size_t index = (n - 1) >> kStepShift;
        for (;;) {
            Span* const span = g_sizes[index].current;
            if (void* const p = span->freed) {
                span->freed = *static_cast<void**>(p);
                ++span->used;
                return p;
            }
            if (span->next != span->end) {
                void* const p = span->next;
                span->next += span->size;
                ++span->used;
                return p;
            }
            if (!refill(index)) break;
        }
    }
    return fromMalloc(n);
}

[[gnu::noinline]] void freeElsewhere(void* p, std::size_t index) noexcept {
    std::atomic<void*>& list = g_freedElsewhere[index];
    void* head = list.load(std::memory_order_relaxed);
    do {
        *static_cast<void**>(p) = head;
    } while (!list.compare_exchange_weak(head, p, std::memory_order_release, std::memory_order_relaxed));
}

inline void release(void* p) noexcept {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p) - g_base;
    if (at >= kRoom) {
        std::free(p);
        return;
    }
    Span& span = spanAt(at);
    if (t_serving) releaseHere(p, span);
    else freeElsewhere(p, span.index);
}

void* allocateNoThrow(std::size_t n) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}

#endif

}}  // namespace

namespace pendix::heap {

#ifndef PENDIX_HEAP_LEFT_TO_MALLOC

bool replaced() { return true; }

void serveSmallBlocksOnThisThread() {
    if (PX_UNIT_ID::g_given.exchange(true)) return;
    // Reserved, not committed: no page is counted until it is touched. Aligned to a huge
    // page, so that the spans in use fill whole huge pages and one fault brings in 2 MB.
    const std::size_t length = PX_UNIT_ID::kRoom + PX_UNIT_ID::kHugePage;
    void* const mapped = ::mmap(nullptr, length, PROT_READ | PROT_WRITE,
                                MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (mapped == MAP_FAILED) return;
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t base = (start + PX_UNIT_ID::kHugePage - 1) & ~(PX_UNIT_ID::kHugePage - 1);
    // Only a hint: where the system has no huge page, pages come one at a time.
    ::madvise(reinterpret_cast<void*>(base), PX_UNIT_ID::kRoom, MADV_HUGEPAGE);
    PX_UNIT_ID::g_base = base;
    PX_UNIT_ID::t_serving = true;
}

std::size_t blockSizeOf(const void* p) {
    const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p) - PX_UNIT_ID::g_base;
    if (at >= PX_UNIT_ID::kRoom) return 0;
    return PX_UNIT_ID::spanAt(at).size;
}

std::size_t spansTaken() { return PX_UNIT_ID::g_spansTaken; }

#else

bool replaced() { return false; }
void serveSmallBlocksOnThisThread() {}
std::size_t blockSizeOf(const void*) { return 0; }
std::size_t spansTaken() { return 0; }

#endif

}  // namespace pendix::heap

#ifndef PENDIX_HEAP_LEFT_TO_MALLOC

// A thread that ends leaves nothing behind: only the serving thread keeps blocks, and
// the room outlives every thread.
void* operator new(std::size_t n) { return PX_UNIT_ID::allocate(n); }
void* operator new[](std::size_t n) { return PX_UNIT_ID::allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return PX_UNIT_ID::allocateNoThrow(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return PX_UNIT_ID::allocateNoThrow(n); }
void operator delete(void* p) noexcept { PX_UNIT_ID::release(p); }
void operator delete[](void* p) noexcept { PX_UNIT_ID::release(p); }
void operator delete(void* p, std::size_t) noexcept { PX_UNIT_ID::release(p); }
void operator delete[](void* p, std::size_t) noexcept { PX_UNIT_ID::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { PX_UNIT_ID::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { PX_UNIT_ID::release(p); }

#endif

#include "freedpointers.h"

#include <cstdlib>
#include <new>

namespace { namespace PX_UNIT_ID {
bool watching = false;
std::unordered_set<void*>* freed = nullptr;
}}  // namespace

// operator new is replaced together with delete so that both sides of every scalar
// allocation are malloc and free. Replacing delete alone would hand free() memory that
// the runtime's own operator new gave out: AddressSanitizer stops on that mismatch at the
// first allocation of the program. The array forms stay the runtime's pair.
void* operator new(std::size_t size) {
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (...) {
        return nullptr;
    }
}

void operator delete(void* p) noexcept {
    if (PX_UNIT_ID::watching && p && PX_UNIT_ID::freed) {
        PX_UNIT_ID::watching = false;  // the set's own allocations must not recurse
        PX_UNIT_ID::freed->insert(p);
        PX_UNIT_ID::watching = true;
    }
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }

namespace px::test {

FreedPointers::FreedPointers() {
    PX_UNIT_ID::freed = &freed_;
    PX_UNIT_ID::watching = true;
}

FreedPointers::~FreedPointers() { stop(); }

void FreedPointers::stop() {
    if (PX_UNIT_ID::freed != &freed_) return;
    PX_UNIT_ID::watching = false;
    PX_UNIT_ID::freed = nullptr;
}

}  // namespace px::test

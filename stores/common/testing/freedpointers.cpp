#include "freedpointers.h"

#include <cstdlib>
#include <new>

namespace {
bool watching = false;
std::unordered_set<void*>* freed = nullptr;
}  // namespace

void operator delete(void* p) noexcept {
    if (watching && p && freed) {
        watching = false;  // the set's own allocations must not recurse
        freed->insert(p);
        watching = true;
    }
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

namespace px::test {

FreedPointers::FreedPointers() {
    freed = &freed_;
    watching = true;
}

FreedPointers::~FreedPointers() { stop(); }

void FreedPointers::stop() {
    if (freed != &freed_) return;
    watching = false;
    freed = nullptr;
}

}  // namespace px::test

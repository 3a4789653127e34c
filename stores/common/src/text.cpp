#include <storecommon/text.h>

#include <new>

namespace px {

namespace { namespace PX_UNIT_ID {

// No size can reach this: the heap form keeps the size in seven bytes.
constexpr std::size_t kMaxSize = (std::size_t{1} << 56) - 2;

char* newBlock(std::size_t n) {
    if (n > kMaxSize) throw std::bad_array_new_length();
    return new char[n + 1];
}

}}  // namespace

Text& Text::assignSlow(std::string_view s) {
    const std::size_t n = s.size();
    char* old = onHeap() ? heapData() : nullptr;
    if (n <= kInline) {
        // s may lie in the block about to go: copied before it is freed.
        std::memmove(b_, s.data(), n);
        setInline(n);
        delete[] old;
        return *this;
    }
    if (old && n <= heapSize()) {
        // The block holds at least its present size; s may lie within it.
        std::memmove(old, s.data(), n);
        old[n] = '\0';
        setHeap(old, n);
        return *this;
    }
    char* p = PX_UNIT_ID::newBlock(n);
    std::memcpy(p, s.data(), n);
    p[n] = '\0';
    setHeap(p, n);
    delete[] old;
    return *this;
}

Text& Text::append(std::string_view s) {
    const std::size_t size = this->size();
    const std::size_t n = size + s.size();
    if (n <= kInline) {
        std::memmove(b_ + size, s.data(), s.size());
        setInline(n);
        return *this;
    }
    // A new block each time the text grows: record texts are mostly set whole, and a
    // block just large enough is what keeps them small. s may lie in this text: both
    // copies are made before the old block goes.
    char* p = PX_UNIT_ID::newBlock(n);
    std::memcpy(p, data(), size);
    std::memcpy(p + size, s.data(), s.size());
    p[n] = '\0';
    if (onHeap()) delete[] heapData();
    setHeap(p, n);
    return *this;
}

}  // namespace px

// The bytes the builders keep of records a read hands over.
#include "Builders.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace transfer {

namespace { namespace PX_UNIT_ID {

// A block's size: the texts of a store at full size take a few megabytes.
constexpr std::size_t kBlock = std::size_t{1} << 16;

}}  // namespace

char* KeptBytes::room(std::size_t n) {
    if (n > left_) {
        const std::size_t size = std::max(n, PX_UNIT_ID::kBlock);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        blockSize_ = left_ = size;
    }
    return blocks_.back().get() + (blockSize_ - left_);
}

std::string_view KeptBytes::keep(std::string_view text) {
    char* const at = room(text.size() + 1);
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    at[text.size()] = '\0';
    take(text.size() + 1);
    return std::string_view(at, text.size());
}

}  // namespace transfer

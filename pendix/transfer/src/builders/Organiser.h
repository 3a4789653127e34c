// Helpers the organiser builders share.
#pragma once

#include <corestore/Corestore.h>

#include <algorithm>
#include <string>

namespace transfer {

// The blanks of an unused entry: the mode list's unused-entry characters, kept within
// the documented 8 to 100 so that a damaged setting never makes an absurd text.
inline std::string blankEntry(const CCorestore* modes) {
    const int n = modes ? std::clamp(modes->m_nUnusedChars, 8, 100) : 30;
    return std::string(static_cast<std::size_t>(n), ' ');
}

inline int unusedEntries(int count) { return std::max(count, 0); }

}  // namespace transfer

// The Dialbook library's own string table (five languages at +0 ... +4000).
#pragma once

#include <platform/strings.h>

namespace dialbook {

const px::StringTable& strings();

// Sample contacts' support data (the table's 501, 502, 507 and 508 hold the same for
// the Phone editor).
inline constexpr const char* kSupportEmail = "support@olvari.example";
inline constexpr const char* kSupportNumberUsCanada = "1-800-555-0142";
inline constexpr const char* kSupportNumberInternational = "+1-404-555-0143";

}  // namespace dialbook

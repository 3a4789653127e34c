// The Notestore library's own string table (five languages at +0 ... +4000).
#pragma once

#include <platform/strings.h>

namespace notestore {

const px::StringTable& strings();

}  // namespace notestore

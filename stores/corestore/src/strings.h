// Corestore's own string table (English ids; the other languages at +1000 .. +4000).
#pragma once

#include <platform/strings.h>

namespace corestore {
const px::StringTable& strings();
}

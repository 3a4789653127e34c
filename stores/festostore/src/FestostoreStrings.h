// The Festostore library's own string table (five languages at +0 ... +4000).
#pragma once

#include <platform/strings.h>

namespace festostore {

enum StringId {
    kCaption = 1201,         // "Occasion": caption of every store message
    kUnknownVersion = 1202,
};

const px::StringTable& strings();

}  // namespace festostore

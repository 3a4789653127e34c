// The texts of the countdown timer store, English at their ids and the other
// languages at +1000 per language.
#pragma once

#include <platform/strings.h>

namespace timerstore {

enum StringId {
    kCaption = 101,
    kDefaultSetName = 104,
};

const px::StringTable& strings();

}  // namespace timerstore

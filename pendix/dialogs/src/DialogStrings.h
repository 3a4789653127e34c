// The string table of the main program's small dialogs, in the five languages.
#pragma once

#include <platform/strings.h>

namespace dialogs {

const px::StringTable& strings();

}  // namespace dialogs

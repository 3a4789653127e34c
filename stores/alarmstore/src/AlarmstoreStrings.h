// The Alarmstore library's own string table (five languages at +0 ... +4000).
#pragma once

#include <platform/strings.h>

namespace alarmstore {

const px::StringTable& strings();

}  // namespace alarmstore

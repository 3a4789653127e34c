// The Datebookstore library's own string table (five languages at +0 ... +4000).
#pragma once

#include <platform/strings.h>

namespace datebookstore {

enum StringId {
    kCaption = 801,          // "Appointment": caption of every store message
    kUnknownVersion = 802,
};

const px::StringTable& strings();

}  // namespace datebookstore

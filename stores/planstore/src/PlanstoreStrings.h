// The Planstore library's own string table (five languages at +0 ... +4000).
#pragma once

#include <platform/strings.h>

namespace planstore {

enum StringId {
    kRecordCaption = 2001,    // "Schedule": caption of the records' messages
    kUnknownVersion = 2002,
    kSampleSchedule = 2008,
    kStoreCaption = 2009,     // "Schedule": caption of the store's messages
    kSampleEntry = 2010,
};

const px::StringTable& strings();

}  // namespace planstore

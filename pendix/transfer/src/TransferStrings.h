// The string table of the send road, with the program's own ids.
#pragma once

#include <platform/strings.h>

namespace transfer {

enum StringId {
    kStrMode = 50019,
    kStrFifteenModes = 50028,
    kStrTooMuchData = 50071,
    kStrDownloadCaption = 50072,
    kStrNoParFile = 50093,
    kStrResourceFirst = 50114,   // 50114 .. 50119: Time of Day .. Synchro Timer
    kStrExceedHead = 50141,
    kStrPeriodicTask = 50142,
    kStrResources = 50143,
    kStrExceedTail = 50144,
    kStrOk = 50163,
    kStrYes = 50172,
    kStrNo = 50173,
    kStrNoDataHead = 50195,
    kStrNoDataQuestion = 50196,
    kStrChangeSelection = 50214,
    kStrBandletMissing = 50239,
    kStrParReadError = 50242,
    kStrPhoneLabelFirst = 50249,  // 50249 + phone type code 0 .. 18
    // Messages of this program's own that the send road adds.
    kStrTooManySlots = 50400,
    kStrBandletBroken = 50401,
    kStrTaskBroken = 50402,
};

const px::StringTable& strings();

}  // namespace transfer

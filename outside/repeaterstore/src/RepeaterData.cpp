#include <repeaterstore/RepeaterData.h>

#include "RepeaterstoreStrings.h"

CRepeaterData::CRepeaterData()
    : TimerSetStore({"repeater", ".bin"},
                    {.table = repeaterstore::strings,
                     .caption = repeaterstore::kCaption,
                     .readError = repeaterstore::kReadError,
                     .writeError = repeaterstore::kWriteError},
                    repeaterstore::kDefaultSetName, "interval timer store version") {}

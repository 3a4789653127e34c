/*
 * Binds the generic timer-set store to its file name, message texts and default set name, and adds
 * no behaviour of its own.
 */
#include <repeaterstore/RepeaterData.h>

#include "RepeaterstoreStrings.h"

CRepeaterData::CRepeaterData()
    : TimerSetStore({"repeater", ".bin"},
                    {.table = repeaterstore::strings,
                     .caption = repeaterstore::kCaption,
                     .readError = px::store::kDamagedFileText,
                     .writeError = px::store::kOpenErrorText},
                    repeaterstore::kDefaultSetName, "interval timer store version") {}

/*
 * Configures the TimerSetStore base; the instance number goes between the two name parts, so
 * instance 3 uses timer3.bin and instance 0 timer.bin.
 */
#include <timerstore/TimerData.h>

#include "TimerstoreStrings.h"

CTimerData::CTimerData()
    : TimerSetStore({"timer", ".bin"},
                    {.table = timerstore::strings,
                     .caption = timerstore::kCaption,
                     .readError = px::store::kDamagedFileText,
                     .writeError = px::store::kOpenErrorText},
                    timerstore::kDefaultSetName, "timer store version") {}

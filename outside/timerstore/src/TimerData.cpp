#include <timerstore/TimerData.h>

#include "TimerstoreStrings.h"

CTimerData::CTimerData()
    : TimerSetStore({"timer", ".bin"},
                    {.table = timerstore::strings,
                     .caption = timerstore::kCaption,
                     .readError = timerstore::kReadError,
                     .writeError = timerstore::kWriteError},
                    timerstore::kDefaultSetName, "timer store version") {}

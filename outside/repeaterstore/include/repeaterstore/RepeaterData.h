// The interval timer store of one Interval Timer mode instance: "repeater.bin" for
// instance 0, "repeater%i.bin" for the others, in the data folder. Three list columns;
// the action at end belongs to the set. LoadData, the download choice and the file are
// the timer-set store's (storecommon/timersetstore.h); a new store's one set is
// "Default Interval Timers", and the main program asks for 10 timers, the Repeater
// editor for 100.
#pragma once

#include <repeaterstore/Repeater.h>
#include <repeaterstore/RepeaterSet.h>

#include <storecommon/timersetstore.h>

class CRepeaterData
    : public px::store::TimerSetStore<CRepeaterSet, CRepeater, &CRepeaterSet::m_repeaterList, 3> {
public:
    CRepeaterData();
};

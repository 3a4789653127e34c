// The countdown timer store of one Countdown Timer mode instance: "timer.bin" for
// instance 0, "timer%i.bin" for the others, in the data folder. Four list columns; each
// timer holds its own action at end. LoadData, the download choice and the file are the
// timer-set store's (storecommon/timersetstore.h); a new store's one set is "Default
// Timers", and the main program and the Timer editor both ask for 10 timers.
#pragma once

#include <timerstore/Timer.h>
#include <timerstore/TimerSet.h>

#include <storecommon/timersetstore.h>

class CTimerData : public px::store::TimerSetStore<CTimerSet, CTimer, &CTimerSet::m_timerList, 4> {
public:
    CTimerData();
};

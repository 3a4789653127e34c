// A named set of countdown timers.
#pragma once

#include <timerstore/Timer.h>

#include <storecommon/archive.h>

#include <string>

class CTimerSet : public px::Persistent {
    PX_DECLARE_SERIAL(CTimerSet)
public:
    CTimerSet() = default;
    // Releases the name and the list itself, never the timers in it: whoever owns the
    // set (the store's FreeMemory, or the editor that took the sets out of the store)
    // deletes its timers first.
    ~CTimerSet() override = default;

    // Schema 1: name, selected flag, timer list.
    void Serialize(px::Archive& ar) override;

    std::string m_strName;       // at most 50 characters as the editor enters it
    int m_nSelected = 0;         // 1 on the set that was shown at the last save
    CObjectList<CTimer> m_timerList;  // display order
};

// A named set of interval timers, with the action the watch takes after the last one.
#pragma once

#include <repeaterstore/Repeater.h>

#include <storecommon/archive.h>

#include <string>

class CRepeaterSet : public px::Persistent {
    PX_DECLARE_SERIAL(CRepeaterSet)
public:
    CRepeaterSet() = default;
    // Releases the name and the list itself, never the timers in it: whoever owns the
    // set (the store's FreeMemory, or the editor that took the sets out of the store)
    // deletes its timers first.
    ~CRepeaterSet() override = default;

    // Schema 1: name, selected flag, action at end, timer list.
    void Serialize(px::Archive& ar) override;

    std::string m_strName;       // at most 50 characters as the editor enters it
    int m_nSelected = 0;         // 1 on the set that was shown at the last save
    // 0 Stop, 1 Repeat, 2 Start Chrono: the set's mode as the watch gets it.
    int m_nActionAtEnd = 0;
    CObjectList<CRepeater> m_repeaterList;  // display order
};

// One countdown timer of a timer set.
#pragma once

#include <storecommon/archive.h>

#include <string>

class CTimer : public px::Persistent {
    PX_DECLARE_SERIAL(CTimer)
public:
    CTimer() = default;
    explicit CTimer(const CTimer* other) { *this = *other; }
    CTimer(const CTimer& other) = default;
    CTimer& operator=(const CTimer& other) = default;  // every field, order and offset too
    ~CTimer() override = default;

    // Schema 1: message, hours, minutes, seconds, action at end, hidden flag, halfway
    // reminder, order. Any other schema makes the file unreadable.
    void Serialize(px::Archive& ar) override;

    std::string m_strMessage;
    int m_nHours = 0;            // 0-23 as the editor enters it (the send clamps to 99)
    int m_nMinutes = 0;          // 0-59
    int m_nSeconds = 0;          // 0-59
    int m_nActionAtEnd = 0;      // 0 Stop, 1 Repeat, 2 Start Chrono
    int m_nHiddenFlag = 0;       // kept and written; the editor sets it to 0 and never shows it
    int m_nHalfwayReminder = 0;  // 0 off, 1 on; the watch gets it as the timer's second flag
    int m_nOrder = 0;            // the row index at the last save
    int m_nLanguageOffset = 0;   // of the module that made the timer; not written
};

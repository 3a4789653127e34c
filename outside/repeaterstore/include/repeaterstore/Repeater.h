// One interval timer of an interval timer set. Its action at end belongs to the set.
#pragma once

#include <storecommon/archive.h>

#include <string>

class CRepeater : public px::Persistent {
    PX_DECLARE_SERIAL(CRepeater)
public:
    CRepeater() = default;
    explicit CRepeater(const CRepeater* other) { *this = *other; }
    CRepeater(const CRepeater& other) = default;
    CRepeater& operator=(const CRepeater& other) = default;  // every field, order and offset too
    ~CRepeater() override = default;

    // Schema 1: message, hours, minutes, seconds, hidden flag, halfway reminder, order.
    // Any other schema makes the file unreadable.
    void Serialize(px::Archive& ar) override;

    std::string m_strMessage;
    int m_nHours = 0;            // 0-23 as the editor enters it (the send clamps to 99)
    int m_nMinutes = 0;          // 0-59
    int m_nSeconds = 0;          // 0-59
    int m_nHiddenFlag = 0;       // kept and written; the editor sets it to 0 and never shows it
    int m_nHalfwayReminder = 0;  // 0 off, 1 on; the watch gets it as the timer's flag byte
    int m_nOrder = 0;            // the row index at the last save
    int m_nLanguageOffset = 0;   // of the module that made the timer; not written
};

// One alarm of the watch: a message, a time of day, its state and recurrence.
#pragma once

#include <platform/oledate.h>
#include <storecommon/archive.h>

#include <cstdint>
#include <string>

class CAlarm : public px::Persistent {
    PX_DECLARE_SERIAL(CAlarm)
    PX_RECORDS_IN_BLOCKS
public:
    // Status codes.
    enum { kUnused = 0, kDisarmed = 1, kArmed = 3 };

    CAlarm();
    explicit CAlarm(const CAlarm* other) { *this = *other; }
    CAlarm(const CAlarm& other) = default;
    CAlarm& operator=(const CAlarm& other) = default;
    ~CAlarm() override = default;

    // Schema 1: time, status, send, ordinal, message, recurrence. A status above 3
    // read from a file becomes 1.
    void Serialize(px::Archive& ar) override;

    std::string m_strMessage;
    px::OleDateTime m_time;        // only the hour and the minute matter
    int m_nStatus = kDisarmed;     // 3 armed, 0 unused entry, otherwise disarmed
    int m_nSend = 2;               // non-zero: the alarm goes to the watch
    std::uint16_t m_wOrdinal = 1;
    int m_nRecurrence = 0;         // 1 daily, 2 weekdays, 3 weekends, 4..10 Sunday..Saturday; 0 daily
    int m_nLanguageOffset = 0;
};

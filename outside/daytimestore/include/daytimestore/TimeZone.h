// One of the watch's three time-zone pages.
#pragma once

#include <storecommon/archive.h>

#include <string>

class CTimeZone : public px::Persistent {
    PX_DECLARE_SERIAL(CTimeZone)
public:
    CTimeZone() = default;
    CTimeZone(const CTimeZone& other) = default;
    CTimeZone& operator=(const CTimeZone& other) = default;
    ~CTimeZone() override = default;

    // Schema 1: label, zone, date format, first day of week, time format, daylight
    // saving, follow system, week display. Any other schema makes the file unreadable.
    void Serialize(px::Archive& ar) override;

    std::string m_strLabel;     // at most 3 characters as the editor enters it
    int m_nZone = 0;            // index into the store's zone list (always valid after loading)
    int m_nDateFormat = 0;      // 0 "M-DD-YY", 1 "D.MM.YY", 2 "YY-MM-DD"
    int m_nFirstDayOfWeek = 0;  // 0 Sunday, 1 Monday
    int m_nTimeFormat = 0;      // 0 12 hour, 1 24 hour
    int m_nDaylightSaving = 0;  // 1 while the zone is in daylight saving time (+60 minutes)
    // 1: the daylight saving flag follows the computer's own zone (read through
    // px::tz::systemZone) whenever the time is edited or sent.
    int m_nFollowSystem = 0;
    int m_nWeekDisplay = 0;     // 0 day of week, 1 week number
};

#include "alarm/alarmsort.h"

#include <alarmstore/Alarm.h>
#include <platform/codec.h>

#include <algorithm>
#include <tuple>

namespace px::alarm {

namespace {

// Hour and minute; an invalid time counts as before midnight.
std::pair<int, int> clock(const CAlarm& a) {
    const auto parts = a.m_time.parts();
    if (!parts) return {-1, -1};
    return {parts->hour, parts->minute};
}

int compareMessages(const CAlarm& a, const CAlarm& b) {
    return px::cp1252::upper(a.m_strMessage).compare(px::cp1252::upper(b.m_strMessage));
}

// Negative, 0 or positive as a goes before, with or after b in ascending direction.
int compareBy(const CAlarm& a, const CAlarm& b, int column) {
    switch (column) {
    case kSortSend:
        return (a.m_nSend > b.m_nSend) - (a.m_nSend < b.m_nSend);
    case kSortStatus:
        return (a.m_nStatus > b.m_nStatus) - (a.m_nStatus < b.m_nStatus);
    case kSortMessage:
        if (const int c = compareMessages(a, b)) return c;
        return clock(a) < clock(b) ? -1 : clock(b) < clock(a) ? 1 : 0;
    case kSortTime:
        return clock(a) < clock(b) ? -1 : clock(b) < clock(a) ? 1 : 0;
    case kSortRecurrence:
        if (a.m_nRecurrence != b.m_nRecurrence) return a.m_nRecurrence < b.m_nRecurrence ? -1 : 1;
        return compareMessages(a, b);
    case kSortOrdinal:
        return (a.m_wOrdinal < b.m_wOrdinal) - (a.m_wOrdinal > b.m_wOrdinal);
    default:
        return 0;
    }
}

}  // namespace

int sortColumnFromSetting(int value) { return value >= 0 && value <= kSortOrdinal ? value : kDefaultSortColumn; }

bool alarmBefore(const CAlarm& a, const CAlarm& b, int column, int direction) {
    const int c = compareBy(a, b, sortColumnFromSetting(column));
    return direction == 1 ? c > 0 : c < 0;
}

void sortAlarms(std::vector<CAlarm*>& alarms, int column, int direction) {
    std::stable_sort(alarms.begin(), alarms.end(),
                     [&](const CAlarm* a, const CAlarm* b) { return alarmBefore(*a, *b, column, direction); });
}

void clickColumn(int clicked, int& column, int& direction) {
    if (clicked == column) {
        direction = direction == 0 ? 1 : 0;
    } else {
        column = clicked;
        direction = 0;
    }
}

}  // namespace px::alarm

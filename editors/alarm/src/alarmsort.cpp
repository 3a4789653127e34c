/*
 * Works out the display order of alarms for a chosen column and direction. One key is built for
 * each alarm, a stable sort then arranges indexes by those keys, and sortAlarms applies the result
 * to a list of pointers. Direction 1 is descending and any other value ascending. Equal alarms
 * keep their former order in both directions.
 */
#include "alarm/alarmsort.h"

#include <alarmstore/Alarm.h>
#include <editorcommon/upperkey.h>

#include <algorithm>
#include <string>
#include <utility>

namespace px::alarm {

namespace { namespace PX_UNIT_ID {

// What the columns sort by, worked out once an alarm and not once a comparison.
struct AlarmKey {
    AlarmKey(const CAlarm& a, int languageOffset)
        : message(a.m_strMessage, languageOffset), send(a.m_nSend), status(a.m_nStatus),
          recurrence(a.m_nRecurrence), ordinal(a.m_wOrdinal) {
        // Hour and minute; an invalid time counts as before midnight.
        const auto parts = a.m_time.parts();
        // The pair -1, -1 sorts before 0, 0, which is midnight.
        clock = parts ? std::pair<int, int>{parts->hour, parts->minute} : std::pair<int, int>{-1, -1};
    }
    px::module::UpperKey message;
    std::pair<int, int> clock;
    int send, status, recurrence;
    unsigned ordinal;
};

// Negative, 0 or positive as a goes before, with or after b in ascending direction.
int compareBy(const AlarmKey& a, const AlarmKey& b, int column) {
    const auto byClock = [&] { return a.clock < b.clock ? -1 : b.clock < a.clock ? 1 : 0; };
    switch (column) {
    case kSortSend:
        return (a.send > b.send) - (a.send < b.send);
    case kSortStatus:
        return (a.status > b.status) - (a.status < b.status);
    case kSortMessage:
        // Alarms with the same message are ordered by their time of day.
        if (const int c = a.message.compare(b.message)) return c;
        return byClock();
    case kSortTime:
        return byClock();
    case kSortRecurrence:
        // Alarms with the same recurrence are ordered by message.
        if (a.recurrence != b.recurrence) return a.recurrence < b.recurrence ? -1 : 1;
        return a.message.compare(b.message);
    case kSortOrdinal:
        // Runs opposite to the other columns: in direction 0, ordinal 3 comes before ordinal 1.
        return (a.ordinal < b.ordinal) - (a.ordinal > b.ordinal);
    default:
        return 0;
    }
}

bool keyBefore(const AlarmKey& a, const AlarmKey& b, int column, int direction) {
    const int c = compareBy(a, b, column);
    // Descending tests for c > 0 and not for "not before", so equal keys give false both ways. The
    // sort needs that, and it keeps ties in row order.
    return direction == 1 ? c > 0 : c < 0;
}

}}  // namespace

int sortColumnFromSetting(int value) { return value >= 0 && value <= kSortOrdinal ? value : kDefaultSortColumn; }

bool alarmBefore(const CAlarm& a, const CAlarm& b, int column, int direction, int languageOffset) {
    return PX_UNIT_ID::keyBefore(PX_UNIT_ID::AlarmKey(a, languageOffset), PX_UNIT_ID::AlarmKey(b, languageOffset),
                                 sortColumnFromSetting(column), direction);
}

// Element i of the result is the index in alarms of the alarm that belongs at place i: messages C,
// A, B give 1, 2, 0. The pointers must not be null.
std::vector<std::size_t> alarmOrder(const std::vector<const CAlarm*>& alarms, int column, int direction,
                                    int languageOffset) {
    column = sortColumnFromSetting(column);
    std::vector<PX_UNIT_ID::AlarmKey> keys;
    keys.reserve(alarms.size());
    for (const CAlarm* a : alarms) keys.emplace_back(*a, languageOffset);
    std::vector<std::size_t> order(alarms.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return PX_UNIT_ID::keyBefore(keys[a], keys[b], column, direction); });
    return order;
}

void sortAlarms(std::vector<CAlarm*>& alarms, int column, int direction, int languageOffset) {
    const std::vector<std::size_t> order =
        alarmOrder(std::vector<const CAlarm*>(alarms.begin(), alarms.end()), column, direction, languageOffset);
    std::vector<CAlarm*> sorted;
    sorted.reserve(alarms.size());
    for (std::size_t i : order) sorted.push_back(alarms[i]);
    alarms.swap(sorted);
}

// A click on the current column flips the direction; another column starts ascending.
void clickColumn(int clicked, int& column, int& direction) {
    if (clicked == column) {
        direction = direction == 0 ? 1 : 0;
    } else {
        column = clicked;
        direction = 0;
    }
}

}  // namespace px::alarm

// The order of the alarm list by one column. Each column's keys form a strict ordering
// and rows are sorted stably, so alarms with equal keys keep their row order: the order
// the alarms are saved and sent in never depends on the sort routine's whim.
#pragma once

#include <cstddef>
#include <vector>

class CAlarm;

namespace px::alarm {

enum SortColumn { kSortSend = 0, kSortStatus, kSortMessage, kSortTime, kSortRecurrence, kSortOrdinal };
inline constexpr int kDefaultSortColumn = kSortMessage;

// A column read from the settings file: 0 to 5 as they stand, anything else the default.
int sortColumnFromSetting(int value);

// True when a goes before b for the column and direction (0 ascending, 1 descending).
// Column 5 orders by ordinal, the higher first in ascending direction. Messages go in the
// order of the language of the offset, case ignored (px::module::UpperKey).
bool alarmBefore(const CAlarm& a, const CAlarm& b, int column, int direction, int languageOffset = 0);

// Sorts stably by alarmBefore.
void sortAlarms(std::vector<CAlarm*>& alarms, int column, int direction, int languageOffset = 0);
// The order sortAlarms puts alarms in, as their positions: the i-th alarm of the sorted
// list is alarms[order[i]]. Each alarm's keys are worked out once.
std::vector<std::size_t> alarmOrder(const std::vector<const CAlarm*>& alarms, int column, int direction,
                                    int languageOffset = 0);

// The column-click rule: another column becomes the sort column ascending; the sort
// column again flips the direction.
void clickColumn(int clicked, int& column, int& direction);

}  // namespace px::alarm

// The list order by each column: a strict ordering with ties kept in row order.
#include "alarm/alarmsort.h"
#include "alarmfixture.h"

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

using namespace px::alarm;

std::vector<std::string> sorted(std::vector<AlarmSpec> specs, int column, int direction) {
    std::vector<std::unique_ptr<CAlarm>> owned;
    std::vector<CAlarm*> alarms;
    for (const auto& s : specs) {
        owned.emplace_back(makeAlarm(s));
        alarms.push_back(owned.back().get());
    }
    sortAlarms(alarms, column, direction);
    std::vector<std::string> out;
    for (const CAlarm* a : alarms) out.push_back(a->m_strMessage);
    return out;
}

// message, hour, minute, status, send, recurrence, ordinal
const std::vector<AlarmSpec> kAlarms = {
    {"b", 7, 30, 3, 1, 4, 5},
    {"A", 7, 30, 1, 0, 2, 9},
    {"a", 6, 15, 3, 1, 2, 2},
    {"C", 7, 5, 1, 1, 1, 7},
};

TEST(AlarmSort, EachColumnAndDirection) {
    struct Case {
        int column, direction;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // Send: equal flags keep the row order.
        {kSortSend, 0, {"A", "b", "a", "C"}},
        {kSortSend, 1, {"b", "a", "C", "A"}},
        // Status: 1 before 3, ties in row order.
        {kSortStatus, 0, {"A", "C", "b", "a"}},
        // Message without regard to case, equal messages by time.
        {kSortMessage, 0, {"a", "A", "b", "C"}},
        {kSortMessage, 1, {"C", "b", "A", "a"}},
        // Time by hour and minute; equal times keep the row order.
        {kSortTime, 0, {"a", "C", "b", "A"}},
        // Recurrence, equal codes by message.
        {kSortRecurrence, 0, {"C", "A", "a", "b"}},
        {kSortRecurrence, 1, {"b", "A", "a", "C"}},
        // Ordinal: the higher first.
        {kSortOrdinal, 0, {"A", "C", "b", "a"}},
        {kSortOrdinal, 1, {"a", "b", "C", "A"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sorted(kAlarms, c.column, c.direction), c.expected)
            << "column " << c.column << " direction " << c.direction;
}

TEST(AlarmSort, SettingsAndClicks) {
    for (auto [stored, column] : std::vector<std::pair<int, int>>{{0, 0}, {4, 4}, {5, 5}, {6, 2}, {-1, 2}, {99, 2}})
        EXPECT_EQ(sortColumnFromSetting(stored), column) << stored;
    int column = 2, direction = 0;
    clickColumn(2, column, direction);
    EXPECT_EQ(direction, 1);
    clickColumn(2, column, direction);
    EXPECT_EQ(direction, 0);
    clickColumn(3, column, direction);
    EXPECT_EQ(column, 3);
    clickColumn(3, column, direction);
    clickColumn(0, column, direction);
    EXPECT_EQ(column, 0);
    EXPECT_EQ(direction, 0);
}

// A strict ordering: never a before b and b before a, and never a before itself, so the
// sort routine cannot run past its ends with many equal alarms.
TEST(AlarmSort, NoColumnAnswersBothWays) {
    std::vector<std::unique_ptr<CAlarm>> owned;
    for (const auto& s : kAlarms) owned.emplace_back(makeAlarm(s));
    owned.emplace_back(makeAlarm({"a", 6, 15, 3, 1, 2, 2}));
    for (int column = 0; column <= 5; ++column)
        for (int direction = 0; direction <= 1; ++direction)
            for (auto& a : owned)
                for (auto& b : owned)
                    EXPECT_FALSE(alarmBefore(*a, *b, column, direction) && alarmBefore(*b, *a, column, direction));
}

}}  // namespace

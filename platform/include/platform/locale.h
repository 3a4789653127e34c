// The user's date conventions, from QLocale, with a fixed locale for tests.
#pragma once

#include <string>

namespace px {

enum class DateOrder { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

struct LocaleInfo {
    DateOrder order = DateOrder::MonthDayYear;
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    int firstDayOfWeek = 0;  // 0 = Monday ... 6 = Sunday, as the Windows locale value
    bool hours24 = false;
};

// From the system locale unless a fixed one is set.
LocaleInfo currentLocale();
// Fixes the answer (tests); resetLocale returns to the system locale.
void setFixedLocale(const LocaleInfo& info);
void resetLocale();

}  // namespace px

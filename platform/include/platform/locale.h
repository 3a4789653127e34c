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
    bool leadingZero = false;      // hours below 10 written with a 0 before them
    std::string shortDatePattern;  // "M/d/yyyy" (d, dd, M, MM, yy, yyyy); empty: from order
};

// The user's clock settings as the time pickers and time texts follow them; with nothing
// known, 12 hours without a leading zero.
struct TimeFormatSettings {
    bool hours24 = false;
    bool leadingZero = false;
};
TimeFormatSettings GetTimeFormatSettings();

// From the system locale unless a fixed one is set.
LocaleInfo currentLocale();
// Fixes the answer (tests); resetLocale returns to the system locale.
void setFixedLocale(const LocaleInfo& info);
void resetLocale();

}  // namespace px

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
    // The short date pattern with Qt's letters (d, M, y); "M/d/yy" when nothing is known.
    std::string shortDate = "M/d/yy";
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

// A date written by hand or by another program in the order of the locale: three
// numbers (day, month, year in that order) separated by '/', '.' or '-' with blanks
// allowed around them. A year of one or two digits is 1930 to 2029. False when the text
// is no such date or the day does not exist in 100-01-01 to 9999-12-31.
bool parseShortDate(const std::string& text, DateOrder order, int* year, int* month, int* day);

}  // namespace px

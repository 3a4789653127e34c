// The user's date conventions, from QLocale, with a fixed locale for tests.
#pragma once

#include <string>

class QLocale;

namespace px {

enum class DateOrder { MonthDayYear = 0, DayMonthYear = 1, YearMonthDay = 2 };

struct LocaleInfo {
    DateOrder order = DateOrder::MonthDayYear;
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    int firstDayOfWeek = 0;  // 0 = Monday ... 6 = Sunday, as the Windows locale value
    bool hours24 = false;
    bool leadingZero = false;      // hours below 10 written with a 0 before them
    // The date form every list, details dialog and CSV file of the editors uses, with
    // Qt's letters: day, month and a four-digit year in the locale's order, one separator
    // of '/', '.' or '-' between them and nothing else (currentLocale answers it so, see
    // dateForm). The locale's own short pattern may hold two-digit years, month names,
    // blanks or trailing dots that no reader of the files takes back.
    std::string shortDate = "M/d/yyyy";
};

// The user's clock settings as the time pickers and time texts follow them; with nothing
// known, 12 hours without a leading zero.
struct TimeFormatSettings {
    bool hours24 = false;
    bool leadingZero = false;
};
TimeFormatSettings GetTimeFormatSettings();

// From the system locale unless a fixed one is set; either way shortDate is dateForm's.
LocaleInfo currentLocale();
// The conventions of one locale of Qt's (the system's, or any other for tests).
LocaleInfo localeInfo(const QLocale& locale);

// The numeric date form of the conventions: order and separator as they are (a
// separator other than '/', '.' or '-' becomes '/'), day and month with two digits when
// the short pattern writes them so, the year always with four ("d/M/yyyy").
// parseShortDate reads every text it gives back with the same order.
std::string dateForm(const LocaleInfo& info);
// A date in that form, with ASCII digits whatever the locale's own ("14.03.2005").
std::string formatDate(int year, int month, int day, const LocaleInfo& info);
// Fixes the answer (tests); resetLocale returns to the system locale.
void setFixedLocale(const LocaleInfo& info);
void resetLocale();

// A date written by hand or by another program in the order of the locale: three
// numbers (day, month, year in that order) separated by '/', '.' or '-' with blanks
// allowed around them, one '.' allowed after the last ("2031. 03. 14."). A year of one or two digits is 1930 to 2029. False when the text
// is no such date or the day does not exist in 100-01-01 to 9999-12-31.
bool parseShortDate(const std::string& text, DateOrder order, int* year, int* month, int* day);

}  // namespace px

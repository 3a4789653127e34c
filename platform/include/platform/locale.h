// The user's date conventions, from QLocale, with a fixed locale for tests.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

// The one reader of dates and times in text (the CSV files of every editor, whatever
// program wrote them). The forms each accepts, with the locale's order and separator:
//   dates  the numeric export form ("3/14/2031", "14.03.2031", "2031-03-14") and the
//          locale's own numeric short form ("3/14/31", "2031. 03. 14.", "14. 3. 2031."):
//          day, month and year in the order given, separated by '/', '.' or '-', a blank
//          allowed after a separator and at either end, one '.' after the last number;
//          day and month of one or two digits, the year of one to four (one or two: 1930
//          to 2029). A first number of more digits than two is no year outside the
//          year-first order.
//   times  the 24-hour clock ("21:05", "9:05:07") and the 12-hour one ("9:05 PM",
//          "12:00:00 AM", "9:05pm", "9:05 P"): hours, minutes and optional seconds of
//          one or two digits each, separated by ':' or the locale's time separator, blanks
//          at either end and before the AM or PM (A or P alone, any case).
// Month names, localized AM/PM words and a time without minutes are no form of ours.
// False when the text is no such date or the day does not exist in 100-01-01 to 9999-12-31.
bool parseShortDate(std::string_view text, DateOrder order, int* year, int* month, int* day);

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
};
// Nothing when the text is no such time (hour past 23, or past 12 with AM or PM; minutes
// or seconds past 59). separator: the locale's (LocaleInfo::timeSeparator).
std::optional<TimeOfDay> parseTimeOfDay(std::string_view text, std::string_view separator);

}  // namespace px

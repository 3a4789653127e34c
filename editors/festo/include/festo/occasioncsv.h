// The occasion form of the import/export family without any dialog: the user's short
// date format as the occasion dialogs use it, the five destinations of the mapping page,
// the occasion items built from a mapped file and the five export columns.
#pragma once

#include <festostore/Festo.h>

#include <Lorx.h>
#include <editorcommon/csv.h>
#include <platform/locale.h>

#include <string>
#include <vector>

namespace festo {

// ----- dates as the user writes them -----

// The short date format in upper-case letters ("M/D/YY") and its separator.
struct ShortDate {
    std::string format = "M/D/YY";
    std::string separator = "/";
};
// From the user's locale; "M/D/YY" and "/" when it names none.
ShortDate GetShortDateFormat();
// Day and month without a year, in the order and with the fields the format asks:
// "MMM" the month's short name, "MM" and "DD" two digits, otherwise no leading zero.
std::string FormatMonthDay(const ShortDate& format, int month, int day);
// The date picker's display format (Qt's letters: "M/d", "dd.MM", "MMM-d").
std::string PickerFormat(const ShortDate& format);
// A whole date in the user's short date format.
std::string FormatLocaleDate(int year, int month, int day);

// ----- the mapping page's destinations -----

enum Destination : int {
    kIgnore = 0, kMessage = 1, kDate = 2, kYear = 3, kType = 4, kRecurring = 5,
};
inline constexpr int kDestinationCount = 6;
// String ids of the destinations in index order; 1 to 5 are also the export's heads.
inline constexpr int kDestinationIds[kDestinationCount] = {50133, 50134, 50135, 50136, 50137, 50138};

// How a file's rows are read, beyond the mapping.
struct ImportRules {
    int limit = 100;  // message characters the watch keeps; one more is copied
    // The order of day and month in the Date column: the locale's, or month first for a
    // file whose header is our own export's.
    px::DateOrder order = px::DateOrder::MonthDayYear;
    // Recurring words that mean "not recurring" besides "no" (compared ignoring case).
    std::vector<std::string> noWords;
};

// The date order of the locale for a Date column joined with "/" and the Year: a locale
// that writes the year first still writes day and month as month, day.
px::DateOrder DayMonthOrder(const px::LocaleInfo& locale);

// The items of the data lines (header removed) under the mapping: blank rows and rows
// whose date does not read are left out. *items is null when none remain. Returns their
// number. refused, when given, gets the first row left out for its date, how many were
// and how many were read.
int BuildOccasionItems(const CsvRecords& data, const std::vector<int>& mapping, const ImportRules& rules,
                       OCCASION_ITEM** items, px::csv::Refusal* refused = nullptr);
// Frees the texts whose length is above 0, then the array.
void FreeOccasionItems(OCCASION_ITEM* items, int count);

// ----- export -----

// The export lines: the five heads in quotes, then one line per occasion in the order
// given: message quoted, "MM/DD" quoted, the year bare (empty without one), the type
// quoted and the recurring word bare.
CsvRecords ExportOccasionRecords(const std::vector<const CFesto*>& occasions,
                                 const std::vector<std::string>& heads, const std::string& yes,
                                 const std::string& no);

}  // namespace festo

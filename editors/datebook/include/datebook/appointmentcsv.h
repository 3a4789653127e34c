// The appointment form of the CSV files: dates and times as the user's locale writes
// them, the six export columns, and the import items built from a mapped file. No Qt.
#pragma once

#include <datebookstore/Datebook.h>
#include <datebookstore/DatebookImportItem.h>
#include <editorcommon/csv.h>

#include <platform/locale.h>
#include <platform/oledate.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace datebook {

// The seven recurrence codes in the order of the lists.
inline constexpr int kRecurrenceCodes[7] = {0, 1, 2, 3, 11, 12, 13};
inline constexpr int kAlertCount = 16;
// Index of a recurrence code in the lists; -1 for a code that is none of the seven.
int RecurrenceIndex(int code);
// 0..6 -> code; anything else -1.
int RecurrenceCode(int index);

// The date alone in the locale's numeric form (read back by px::parseShortDate) with a four-digit year (px::formatDate:
// "3/14/2005" under the United States conventions); "" for a date that is not valid.
std::string FormatDate(const px::OleDateTime& at, const px::LocaleInfo& locale);
// The time with seconds in the locale's clock ("9:30:00 AM", "09:30:00"; read back by
// px::parseTimeOfDay); "" for a date that is not valid.
std::string FormatTime(const px::OleDateTime& at, const px::LocaleInfo& locale);

// Destinations of the mapping page, by index; 0 is "<Ignore>".
enum Destination { kIgnore = 0, kMessage, kDate, kTime, kRecurrence, kAlert, kStatus, kDestinationCount };
inline constexpr int kFirstDestinationString = 50186;

// The leading integer of a text as a C library reads it; 0 for none, and a number too
// large for an int gives 0 (it is no code of ours either way).
int LeadingInt(std::string_view text);

// The texts the form needs from the interface language.
struct Words {
    std::string armed = "Armed";
    std::string disarmed = "Disarmed";
};

// The export records: the header line (headers: Message, Date, Time, Recurrence, Alert,
// Status) and one line per appointment in the order given.
CsvRecords ExportRecords(const std::vector<const CDatebook*>& appointments,
                         const std::vector<std::string>& headers, const Words& words,
                         const px::LocaleInfo& locale);

// Builds zero-filled items of the data lines (header removed): a line whose six values
// are empty, or whose date or time does not read (px::parseShortDate, px::parseTimeOfDay),
// is skipped. Messages keep limit + 1 characters. *items is null when none is built; the
// count is returned. refused, when given, gets the first line skipped for its date or
// time, how many were and how many were read.
int BuildImportItems(const CsvRecords& data, const std::vector<int>& mapping, int limit,
                     const Words& words, const px::LocaleInfo& locale, _DATEBOOK_IMPORT_ITEM** items,
                     px::csv::Refusal* refused = nullptr);
void FreeImportItems(_DATEBOOK_IMPORT_ITEM* items, int count);

}  // namespace datebook

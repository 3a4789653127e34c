// The schedule import without widgets: the items built from the lines of a CSV file,
// their grouping into schedules as the imported-data dialog lists them, and the order
// of one schedule's entries. The fuzz target and the benchmark run these directly.
#pragma once

#include <editorcommon/csv.h>
#include <planstore/ScheduleImportItem.h>
#include <platform/oledate.h>

#include <string>
#include <vector>

namespace schedule {

// Destinations of the mapping page by position: 0 ignores the field.
enum Destination { kIgnore = 0, kSetName, kMemberDescription, kScheduleName, kMessage, kType, kDate, kDay, kTime,
                   kDestinations };

// The destination of each header field: the first destination (after "<Ignore>") its
// text names exactly, case and all; 0 for none.
std::vector<int> mapScheduleHeader(const CCsvRecord& header, const std::vector<std::string>& destinations);

// One item per data line with a mapped text that is not blank, its texts as the file
// holds them (a text of blanks alone is empty). A line with a schedule name decides the
// type; the lines after it without one keep that type. `now` gives a Date Only entry its
// time of day and a Day and Time entry its date. A line whose date or time (as its type
// needs them; px::parseShortDate, px::parseTimeOfDay) does not read refuses the whole
// file: no items, and refused, when given, names the first such line and counts them.
std::vector<_SCHEDULE_IMPORT_ITEM> buildScheduleItems(const CsvRecords& data, const std::vector<int>& mapping,
                                                      const px::OleDateTime& now,
                                                      px::csv::Refusal* refused = nullptr);
void freeScheduleItems(std::vector<_SCHEDULE_IMPORT_ITEM>& items);

// The watch keeps this many entries of a schedule; a longer one is listed with a warning.
inline constexpr int kWatchEntryLimit = 250;

// One row of the imported-data dialog: a schedule name and its items, in array order.
struct ImportedSchedule {
    std::string name;
    std::vector<int> items;
};

struct ScheduleGrouping {
    std::string setName;            // the first item's, given to every item
    std::string memberDescription;  // likewise
    int type = 0;                   // the first item's type
    std::vector<ImportedSchedule> rows;
    bool overLimit = false;         // a row holds more than kWatchEntryLimit items
};

// Groups the items into schedules: the first item starts a row, and a later item starts
// another when it names a schedule other than the row's (exact comparison); any other
// item joins the row. Every item is then rewritten to carry the first item's set name
// and member description and its row's schedule name, each a new text of its own (the
// old text is freed), so the store files them all in one set and under their rows.
// A null array or a count below 1 gives no rows.
ScheduleGrouping groupScheduleItems(_SCHEDULE_IMPORT_ITEM* items, int count);

// Orders a row's items by the type of its first item, earliest first: Date Only by
// day, Day and Time by weekday and time of day, any other type by day and time of day;
// then by the message without regard to case. Equal items keep their order.
void orderScheduleEntries(const _SCHEDULE_IMPORT_ITEM* items, std::vector<int>& row);

}  // namespace schedule

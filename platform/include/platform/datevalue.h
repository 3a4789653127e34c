// Dates and times as calendars and address books write them in a content line's value
// (platform/contentline.h reads the line). The mail-source library reads them; a reader
// of its own (a calendar feed) links that library rather than reading them again.
#pragma once

#include <optional>
#include <string_view>

namespace px::mail::files {

// A date, or a date with a time of day, as iCalendar and vCard write it:
// "20240131", "2024-01-31", then "T" and "103000" or "10:30:00", then "Z" or an offset.
struct DateValue {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool hasTime = false;
    bool utc = false;  // given in UTC (an offset is applied already)
};
std::optional<DateValue> parseDateValue(std::string_view text);

}  // namespace px::mail::files

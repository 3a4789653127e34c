// Value reading shared by the calendar and card readers: texts into Windows-1252, dates
// and times in their written forms, and the way from a zone's clock to the local one.
#pragma once

#include <platform/mailfiles.h>

#include <optional>
#include <string>
#include <string_view>

namespace px::mail::files {

// Bytes of a value into Windows-1252: UTF-8 unless the charset names a Latin one, and
// bytes that are no UTF-8 taken as Windows-1252 (old cards give no charset).
std::string toCp1252(std::string_view bytes, std::string_view charset = {});
// An item's name as an entry id: printable ASCII as it is, every other byte (and '%')
// as "%XX", so names that differ only in characters Windows-1252 lacks stay apart.
std::string idText(std::string_view raw);
// "=XX" to the byte; a lone '=' stays.
std::string decodeQuotedPrintable(std::string_view text);
// One line: control characters become blanks, blanks at both ends go.
std::string singleLine(std::string text);
// Several lines joined by CR LF: other control characters become blanks, trailing
// blank lines go.
std::string multiLine(std::string text);

// A date, or a date with a time of day, as iCalendar and vCard write it:
// "20240131", "2024-01-31", then "T" and "103000" or "10:30:00", then "Z" or an offset.
struct DateValue {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool hasTime = false;
    bool utc = false;  // given in UTC (an offset is applied already)
};
std::optional<DateValue> parseDateValue(std::string_view text);

// The OLE date of the value on its own clock (no zone change); nullopt when not a real moment.
std::optional<double> wallTime(const DateValue& v);
// The local time of a UTC moment (OLE date).
std::optional<double> utcToLocal(double utc);
// The value as local time: UTC values are moved to the local clock.
std::optional<double> localTime(const DateValue& v);

// Seconds since 1970-01-01 of an OLE date's clock reading, and back: the straight line
// on which times are compared (the OLE double is none before 1899-12-30).
std::optional<long long> secondsOf(double ole);
std::optional<double> oleOf(long long seconds);
// The clock reading of a UTC moment in a zone (floating: the local clock).
double wallIn(double utc, const Zone& zone);

// The local start of a rule's last occurrence, for a rule with a count; 0 when the rule
// gives none within the periods looked at.
double lastOccurrence(const Event& event);

}  // namespace px::mail::files

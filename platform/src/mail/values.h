// Value reading shared by the calendar and card readers: texts into Windows-1252, dates
// and times in their written forms, and the way from a zone's clock to the local one.
#pragma once

#include <platform/datevalue.h>
#include <platform/mailfiles.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace px::mail::files {

// A file's text as UTF-8 (or the bytes it holds): a byte order mark goes, UTF-16 in
// either byte order (px::unicode::sniff tells, mark or none) is decoded into `storage`
// (an unpaired surrogate becomes U+FFFD, a zero unit goes). wasUtf16 tells which.
std::string_view fileText(std::string_view bytes, std::string& storage, bool& wasUtf16);
// Whether a file's text holds nothing but blanks and line ends: a file being written or
// emptied, not one that holds no items.
bool blank(std::string_view text);

// Bytes of a value into Windows-1252: UTF-8 unless the charset names a Latin one, and
// bytes that are no UTF-8 taken as Windows-1252 (old cards give no charset).
std::string toCp1252(std::string_view bytes, std::string_view charset = {});
// The same as a view: of the bytes themselves when they need no change (ASCII, a Latin
// charset, no UTF-8), else of storage.
std::string_view cp1252View(std::string_view bytes, std::string_view charset, std::string& storage);
// An item's name as an entry id: printable ASCII as it is, every other byte (and '%')
// as "%XX", so names that differ only in characters Windows-1252 lacks stay apart.
std::string idText(std::string_view raw);
// out = idText(raw), without a text of its own on the way.
void assignIdText(std::string& out, std::string_view raw);
// "=XX" to the byte; a lone '=' stays.
std::string decodeQuotedPrintable(std::string_view text);
// One line: control characters become blanks, blanks at both ends go.
std::string singleLine(std::string text);
// out = singleLine(text), without a text of its own on the way.
void assignSingleLine(std::string& out, std::string_view text);
// Several lines joined by CR LF: other control characters become blanks, trailing
// blank lines go.
std::string multiLine(std::string text);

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

// The moment (seconds since 1970, UTC) of a clock reading in a zone. A reading the clock
// skips when it springs forward is moved on by the gap (02:15 becomes 03:15); one it
// shows twice when it falls back is the first of the two.
long long wallToUtc(const ZoneRules& zone, long long wallSeconds);
// The zone database's zone of a TZID: a name the database holds (old names too), a
// Windows zone id, or a name with a path before it; null when none. byName (when given)
// tells whether the TZID itself is a name of the database.
std::shared_ptr<const ZoneRules> databaseZone(const std::string& id, bool* byName = nullptr);

// One part of a zone a file defines (a VTIMEZONE's STANDARD or DAYLIGHT): its first onset
// on the clock in force before it, the offsets before and after (seconds east of UTC),
// its rule for further onsets and any onsets given one by one.
struct Observance {
    long long startWall = 0;
    int offsetFrom = 0, offsetTo = 0;
    Rule rule;  // freq None: no rule
    std::vector<long long> moreStarts;
};
// The zone of a file's definition; null when it has no observance.
std::shared_ptr<const ZoneRules> definedZone(const std::vector<Observance>& observances);

// occurrences() of the event's recurrence as its rules give it, without the bounds and
// the shift of a series split by a THISANDFUTURE override.
std::vector<double> seriesOccurrences(const Event& event, double from, double to, std::size_t limit);

// The local start of the last occurrence of one of the event's rules, for a rule with a
// count; 0 when the rule gives none within the periods looked at. rules: how many rules
// with a count the event has, which share the periods an event may look at.
double lastOccurrence(const Event& event, const Rule& rule, int rules = 1);

}  // namespace px::mail::files

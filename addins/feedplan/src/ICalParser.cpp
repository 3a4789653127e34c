/*
 * Turns the text of a downloaded calendar into events of a FeedEvents list. parseCalendar unfolds
 * the text, drops what the same source gave before and cuts out one VEVENT block after another;
 * parseEvent walks the lines of a block and hands its DTSTART line to readStart, which gets the
 * shift from the ZoneResolver. List and resolver belong to the caller: the list supplies the local
 * offset, and the resolver may put a question in the middle of a parse.
 */
#include "ICalParser.h"

#include <platform/codec.h>
#include <platform/contentline.h>
#include <platform/datevalue.h>
#include <platform/oledate.h>

#include <cstdint>

namespace feedplan {

namespace { namespace PX_UNIT_ID {

using px::contentline::unescape;

std::string_view lineAt(std::string_view text, std::size_t from) {
    const std::size_t end = text.find('\n', from);
    return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

// The moment moved by minutes, as an OLE date; nullopt when it leaves the valid range.
std::optional<double> shifted(int y, int mo, int d, int h, int mi, int s, int minutes) {
    // Counts in whole minutes and passes the seconds through. 2006-07-31 23:00 moved by 660 is
    // minute 1380 + 660 = 2040 of its day, so one day on and 600 minutes: 10:00 on 1 August.
    std::int64_t total = (px::daysFromCivil(y, mo, d) * 24 + h) * 60 + mi + minutes;
    // Rounds down, where plain division rounds towards zero: a total of -1 must give day -1 and
    // minute 1439, not day 0 and minute -1.
    std::int64_t days = total >= 0 ? total / 1440 : (total - 1439) / 1440;
    const int minuteOfDay = static_cast<int>(total - days * 1440);
    px::civilFromDays(days, y, mo, d);
    return px::makeOleDate(y, mo, d, minuteOfDay / 60, minuteOfDay % 60, s);
}

// The event's own SUMMARY and DTSTART, the first of each name (names in any case);
// those of a component inside it (an alarm's summary) are not the event's.
void parseEvent(std::string_view block, const std::string& source, FeedEvents& list,
                ZoneResolver& zones) {
    FeedEvent event;
    event.source = source;
    bool haveSummary = false, haveStart = false, haveStatus = false, cancelled = false;
    int depth = 0;  // components opened inside the event
    // Starts at the first line end, so the event's own BEGIN is passed over and depth 0 means the
    // event itself.
    for (std::size_t from = block.find('\n'); from != std::string_view::npos && from < block.size();) {
        const std::string_view line = lineAt(block, from + 1);
        from = block.find('\n', from + 1);
        const px::contentline::Line l = px::contentline::split(line);
        if (px::contentline::equalsNoCase(l.name, "BEGIN")) ++depth;
        else if (px::contentline::equalsNoCase(l.name, "END") && depth > 0) --depth;
        if (depth != 0) continue;
        if (!haveSummary && px::contentline::equalsNoCase(l.name, "SUMMARY")) {
            haveSummary = true;
            event.summary = px::cp1252::fromUtf8(unescape(l.value));
        } else if (!haveStatus && px::contentline::equalsNoCase(l.name, "STATUS")) {
            // A called-off date (school and club calendars keep it, marked so) is no entry.
            haveStatus = true;
            std::string_view status = l.value;
            while (!status.empty() && (status.back() == ' ' || status.back() == '\t' || status.back() == '\r'))
                status.remove_suffix(1);
            cancelled = px::contentline::equalsNoCase(status, "CANCELLED");
        } else if (!haveStart && px::contentline::equalsNoCase(l.name, "DTSTART")) {
            // The first DTSTART counts even when it cannot be read; the event then stays without a
            // start.
            haveStart = true;
            StartValue start = readStart(line, list.localOffset(), zones);
            event.zone = std::move(start.zone);
            if (start.start) {
                event.start = *start.start;
                if (start.timed) list.markTimed();
            }
        }
    }
    // Added after the whole block is read, since STATUS may follow the other properties.
    if (!cancelled) list.add(std::move(event));
}

}}  // namespace

StartValue readStart(std::string_view line, int localOffset, ZoneResolver& zones) {
    StartValue result;
    const px::contentline::Line l = px::contentline::split(line);
    result.zone = std::string(px::contentline::param(l.params, "TZID"));
    int adjustment = 0;
    // Resolved before the value is looked at, so a plain date also settles its zone and may raise
    // the question.
    if (!result.zone.empty()) adjustment = zones.adjustment(result.zone, localOffset);

    const auto v = px::mail::files::parseDateValue(l.value);
    if (!v) return result;
    // A date alone is an all-day entry: the morning's start, on no zone's clock.
    if (!v->hasTime) {
        result.start = px::makeOleDate(v->year, v->month, v->day, 8, 0, 0);
        return result;
    }
    // A UTC value overrides the zone's shift: at local offset 60, 17:00Z becomes 18:00.
    if (v->utc) adjustment = localOffset;
    result.start = PX_UNIT_ID::shifted(v->year, v->month, v->day, v->hour, v->minute, v->second, adjustment);
    result.timed = result.start.has_value();
    return result;
}

ParseResult parseCalendar(std::string_view bytes, const std::string& source, FeedEvents& list,
                          ZoneResolver& zones) {
    ParseResult result;
    const std::string text = px::contentline::unfold(bytes);
    // Tested before removeSource, so a web page in place of the calendar leaves the earlier events
    // alone.
    if (text.compare(0, 15, "BEGIN:VCALENDAR") != 0) return result;
    result.status = ParseStatus::Ok;
    list.removeSource(source);

    // The leading line feed ties the match to the start of a line.
    if (auto at = text.find("\nX-WR-CALNAME"); at != std::string::npos)
        result.calendarName = px::cp1252::fromUtf8(
            px::contentline::unescape(px::contentline::propertyValue(PX_UNIT_ID::lineAt(text, at + 1))));
    if (result.calendarName.empty()) result.calendarName = source;

    const std::string_view all = text;
    std::size_t from = 0;
    for (;;) {
        const std::size_t begin = all.find("\nBEGIN:VEVENT", from);
        if (begin == std::string_view::npos) break;
        const std::size_t end = all.find("\nEND:VEVENT", begin + 1);
        // A last event without its END, as in a download cut short, is dropped.
        if (end == std::string_view::npos) break;
        const std::size_t stop = end + 11;  // "\nEND:VEVENT"
        PX_UNIT_ID::parseEvent(all.substr(begin + 1, stop - begin - 1), source, list, zones);
        from = stop;
    }
    // Asked of the list, not counted in the loop, because cancelled events were not added.
    result.events = list.countSource(source);
    return result;
}

}  // namespace feedplan

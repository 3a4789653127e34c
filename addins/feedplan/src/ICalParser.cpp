#include "ICalParser.h"

#include <platform/codec.h>
#include <platform/contentline.h>
#include <platform/oledate.h>

#include <cstdint>

namespace feedplan {

namespace { namespace PX_UNIT_ID {

std::string_view lineAt(std::string_view text, std::size_t from) {
    const std::size_t end = text.find('\n', from);
    return text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from);
}

bool digits(std::string_view s) { return px::contentline::isDigits(s); }
int number(std::string_view s) { return px::contentline::digitsValue(s); }

// The moment moved by minutes, as an OLE date; nullopt when it leaves the valid range.
std::optional<double> shifted(int y, int mo, int d, int h, int mi, int s, int minutes) {
    std::int64_t total = (px::daysFromCivil(y, mo, d) * 24 + h) * 60 + mi + minutes;
    std::int64_t days = total >= 0 ? total / 1440 : (total - 1439) / 1440;
    const int minuteOfDay = static_cast<int>(total - days * 1440);
    px::civilFromDays(days, y, mo, d);
    return px::makeOleDate(y, mo, d, minuteOfDay / 60, minuteOfDay % 60, s);
}

void parseEvent(std::string_view block, const std::string& source, FeedEvents& list,
                ZoneResolver& zones) {
    FeedEvent event;
    event.source = source;
    if (auto at = block.find("\nSUMMARY"); at != std::string_view::npos)
        event.summary = px::cp1252::fromUtf8(unescape(propertyValue(lineAt(block, at + 1))));
    if (auto at = block.find("\nDTSTART"); at != std::string_view::npos) {
        StartValue start = readStart(lineAt(block, at + 1), list.localOffset(), zones);
        event.zone = std::move(start.zone);
        if (start.start) {
            event.start = *start.start;
            if (start.timed) list.markTimed();
        }
    }
    list.add(std::move(event));
}

}}  // namespace

StartValue readStart(std::string_view line, int localOffset, ZoneResolver& zones) {
    StartValue result;
    const std::string_view value = propertyValue(line);
    // The zone parameter, in the part before the value.
    const std::string_view head = line.substr(0, line.size() - value.size());
    if (auto at = head.find("TZID="); at != std::string_view::npos) {
        std::string_view zone = head.substr(at + 5);
        zone = zone.substr(0, zone.find_first_of(";:"));
        result.zone = std::string(zone);
    }
    int adjustment = 0;
    if (!result.zone.empty()) adjustment = zones.adjustment(result.zone, localOffset);

    // Date "yyyymmdd"; a time "Thhmmss" follows it when the value holds a T.
    std::string_view v = value;
    while (!v.empty() && (v.back() == ' ' || v.back() == '\r' || v.back() == '\t')) v.remove_suffix(1);
    if (v.size() < 8 || !PX_UNIT_ID::digits(v.substr(0, 8))) return result;
    const int year = PX_UNIT_ID::number(v.substr(0, 4)), month = PX_UNIT_ID::number(v.substr(4, 2)), day = PX_UNIT_ID::number(v.substr(6, 2));
    const bool timed = v.find('T') != std::string_view::npos;
    if (!timed) {
        result.start = px::makeOleDate(year, month, day, 8, 0, 0);
        return result;
    }
    if (v.size() < 15 || v[8] != 'T' || !PX_UNIT_ID::digits(v.substr(9, 6))) return result;
    const int hour = PX_UNIT_ID::number(v.substr(9, 2)), minute = PX_UNIT_ID::number(v.substr(11, 2)), second = PX_UNIT_ID::number(v.substr(13, 2));
    if (!px::makeOleDate(year, month, day, hour, minute, second)) return result;  // not a real moment
    if (v.find('Z', 15) != std::string_view::npos) adjustment = localOffset;
    result.start = PX_UNIT_ID::shifted(year, month, day, hour, minute, second, adjustment);
    result.timed = result.start.has_value();
    return result;
}

ParseResult parseCalendar(std::string_view bytes, const std::string& source, FeedEvents& list,
                          ZoneResolver& zones) {
    ParseResult result;
    const std::string text = unfold(bytes);
    if (text.compare(0, 15, "BEGIN:VCALENDAR") != 0) return result;
    result.status = ParseStatus::Ok;
    list.removeSource(source);

    if (auto at = text.find("\nX-WR-CALNAME"); at != std::string::npos)
        result.calendarName = px::cp1252::fromUtf8(unescape(propertyValue(PX_UNIT_ID::lineAt(text, at + 1))));
    if (result.calendarName.empty()) result.calendarName = source;

    const std::string_view all = text;
    std::size_t from = 0;
    for (;;) {
        const std::size_t begin = all.find("\nBEGIN:VEVENT", from);
        if (begin == std::string_view::npos) break;
        const std::size_t end = all.find("\nEND:VEVENT", begin + 1);
        if (end == std::string_view::npos) break;
        const std::size_t stop = end + 11;  // "\nEND:VEVENT"
        PX_UNIT_ID::parseEvent(all.substr(begin + 1, stop - begin - 1), source, list, zones);
        from = stop;
    }
    result.events = list.countSource(source);
    return result;
}

}  // namespace feedplan

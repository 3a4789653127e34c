// Reads a downloaded iCalendar feed and keeps, for every event, only what a watch
// schedule entry needs: its summary and its start, brought into local time. No
// widgets: the wizard shows the messages, the zone question comes through the resolver.
#pragma once

#include "FeedEvents.h"
#include "ZoneResolver.h"

#include <platform/contentline.h>

#include <optional>
#include <string>
#include <string_view>

namespace feedplan {

enum class ParseStatus { Ok, NotCalendar };

struct ParseResult {
    ParseStatus status = ParseStatus::NotCalendar;
    std::string calendarName;  // Windows-1252; the source address when the feed has none
    int events = 0;            // events of this feed now in the list
};

// Replaces the events of source in the list by those of the feed's text.
ParseResult parseCalendar(std::string_view bytes, const std::string& source, FeedEvents& list,
                          ZoneResolver& zones);

// The pieces, for the tests and the fuzzers. The content-line reading is the one
// that calendars and address books share (px::contentline).

struct StartValue {
    std::optional<double> start;  // OLE date; nullopt when the value is missing or malformed
    bool timed = false;           // the value had a time of day
    std::string zone;             // the TZID parameter, quotes removed
};
// A DTSTART line (without its line end), its zone adjusted through zones.
StartValue readStart(std::string_view line, int localOffset, ZoneResolver& zones);

}  // namespace feedplan

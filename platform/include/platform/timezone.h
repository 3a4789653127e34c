// The computer's own time zone, for the watch's time-of-day settings that follow it.
// Read from the C library's zone (TZ or /etc/localtime), with a fixed zone for tests.
#pragma once

#include <ctime>

namespace px::tz {

// Numbered as the Windows zone query answers, which stored settings and callers expect:
// NoDaylight for a zone without daylight saving time.
enum class ZoneState : int { NoDaylight = 0, Standard = 1, Daylight = 2 };

struct SystemZone {
    int standardOffsetMinutes = 0;  // east of UTC positive, without daylight saving
    int daylightOffsetMinutes = 0;  // offset while daylight saving is in effect (= standard without it)
    ZoneState state = ZoneState::NoDaylight;
    bool operator==(const SystemZone&) const = default;
};

// The zone at the moment `when` (now when 0), unless a fixed zone is set.
SystemZone systemZone(std::time_t when = 0);

// The local zone's offset from UTC in minutes (east positive) at the moment `when`; the
// fixed zone's offset in its state when one is set. Made for many calls in a row: the
// zone is loaded again only when TZ changed or reloadZone was called, not on every call.
int offsetMinutesAt(std::time_t when);
// Takes up a changed /etc/localtime at the next offsetMinutesAt (once per reading).
void reloadZone();

// Fixes the answer (tests); resetZone returns to the system's zone.
void setFixedZone(const SystemZone& zone);
void resetZone();

}  // namespace px::tz

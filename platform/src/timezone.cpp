#include "platform/timezone.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

namespace px::tz {

namespace { namespace PX_UNIT_ID {

std::mutex g_mutex;
std::optional<SystemZone> g_fixed;

// The offset from UTC in minutes that the local zone has at `t`.
int offsetAt(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff / 60);
}

// What TZ held when the zone was last loaded (unset is told apart from empty).
std::string g_loadedTz;
bool g_loadedTzSet = false;
bool g_loaded = false;

// Loads the zone again when TZ changed since the last load or a reload was asked for:
// tzset reads /etc/localtime again each time, far too slow for every value of a file.
void loadZoneIfChanged() {
    const char* tz = std::getenv("TZ");
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_loaded && (tz != nullptr) == g_loadedTzSet && (!tz || g_loadedTz == tz)) return;
    tzset();
    g_loadedTz = tz ? tz : "";
    g_loadedTzSet = tz != nullptr;
    g_loaded = true;
}

}}  // namespace

int offsetMinutesAt(std::time_t when) {
    {
        std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_mutex);
        if (PX_UNIT_ID::g_fixed)
            return PX_UNIT_ID::g_fixed->state == ZoneState::Daylight ? PX_UNIT_ID::g_fixed->daylightOffsetMinutes
                                                         : PX_UNIT_ID::g_fixed->standardOffsetMinutes;
    }
    PX_UNIT_ID::loadZoneIfChanged();
    return PX_UNIT_ID::offsetAt(when);
}

void reloadZone() {
    std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_mutex);
    PX_UNIT_ID::g_loaded = false;
}

SystemZone systemZone(std::time_t when) {
    {
        std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_mutex);
        if (PX_UNIT_ID::g_fixed) return *PX_UNIT_ID::g_fixed;
    }
    tzset();  // picks up a TZ changed since the last call
    if (when == 0) when = std::time(nullptr);

    const int nowOffset = PX_UNIT_ID::offsetAt(when);

    // Daylight saving adds to the standard offset in both hemispheres, so the
    // smaller of the January and July offsets of this year is the standard one.
    std::tm local{};
    localtime_r(&when, &local);
    std::tm probe{};
    probe.tm_year = local.tm_year;
    probe.tm_mday = 15;
    probe.tm_hour = 12;
    probe.tm_isdst = -1;
    probe.tm_mon = 0;
    const int january = PX_UNIT_ID::offsetAt(std::mktime(&probe));
    probe = std::tm{};
    probe.tm_year = local.tm_year;
    probe.tm_mon = 6;
    probe.tm_mday = 15;
    probe.tm_hour = 12;
    probe.tm_isdst = -1;
    const int july = PX_UNIT_ID::offsetAt(std::mktime(&probe));

    SystemZone z;
    if (january == july) {
        // No daylight saving this year; a zone that changed its standard offset
        // mid-year still answers its offset of today.
        z.standardOffsetMinutes = nowOffset;
        z.daylightOffsetMinutes = nowOffset;
        z.state = ZoneState::NoDaylight;
        return z;
    }
    z.standardOffsetMinutes = january < july ? january : july;
    z.daylightOffsetMinutes = january < july ? july : january;
    // Judged by the offset, not the C library's isdst flag: zones stored with a
    // negative saving (Europe/Dublin) mark their winter as the saving time.
    z.state = nowOffset == z.daylightOffsetMinutes ? ZoneState::Daylight : ZoneState::Standard;
    return z;
}

void setFixedZone(const SystemZone& zone) {
    std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_mutex);
    PX_UNIT_ID::g_fixed = zone;
}

void resetZone() {
    std::lock_guard<std::mutex> lock(PX_UNIT_ID::g_mutex);
    PX_UNIT_ID::g_fixed.reset();
}

}  // namespace px::tz

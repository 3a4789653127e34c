/*
 * Works out how many minutes bring a zone's clock time to the computer's. adjustment tries the
 * fixed table, the answers of this run, the ini file and last the ask_ callback, and stops at the
 * first that knows the zone. A new answer goes to both the file and known_. The table counts
 * minutes west while all the others count east, which is why one is added to the local offset and
 * the others are subtracted.
 */
#include "ZoneResolver.h"

#include <platform/codec.h>
#include <platform/ini.h>

#include <string>

namespace feedplan {

namespace { namespace PX_UNIT_ID {

constexpr const char* kSection = "TZ";

struct TableZone {
    const char* name;
    // Positive west of Greenwich, the opposite sign of ZoneChoice::minutes: New York is 300 here
    // and -300 there.
    int west;
};
constexpr TableZone kTable[] = {
    {"US/Eastern", 300},   {"America/New_York", 300}, {"US/East-Indiana", 300},
    {"America/Indianapolis", 300}, {"Canada/Eastern", 300}, {"America/Montreal", 300},
    {"US/Central", 360},   {"America/Chicago", 360},  {"Canada/Central", 360},
    {"America/Winnipeg", 360},
    {"US/Mountain", 420},  {"America/Denver", 420},   {"America/Phoenix", 420},
    {"Canada/Mountain", 420}, {"America/Edmonton", 420}, {"America/Regina", 420},
    {"US/Pacific", 480},   {"America/Los_Angeles", 480}, {"America/Vancouver", 480},
    {"US/Alaska", 540},    {"America/Anchorage", 540},
    {"US/Aleutian", 600},  {"America/Adak", 600},     {"US/Hawaii", 600},
    {"Pacific/Honolulu", 600},
    {"GMT", 0}, {"UTC", 0}, {"Etc/UTC", 0}, {"Etc/GMT", 0},
};

}}  // namespace

// Built once, at the first call. The order of the rows matters, as defaultZoneChoice is an index
// into it.
const std::vector<ZoneChoice>& zoneChoices() {
    static const std::vector<ZoneChoice> choices = {
        {"(GMT -11:00) Midway Is.", -660},
        {"(GMT -10:00) Honolulu, Hawaii", -600},
        {"(GMT -09:00) Anchorage, Alaska", -540},
        {"(GMT -08:00) Los Angeles, U.S. Pacific", -480},
        {"(GMT -07:00) Denver, U.S. Mountain", -420},
        {"(GMT -06:00) Chicago, U.S. Central", -360},
        {"(GMT -05:00) New York City, U.S. Eastern", -300},
        {"(GMT -04:00) Caracas, Venezuela", -240},
        {"(GMT -03:30) St. Johns, Newfoundland", -210},
        {"(GMT -03:00) Rio de Janeiro, Brazil", -180},
        {"(GMT -02:00) S. Sandwich Is., Mid-Atlantic", -120},
        {"(GMT -01:00) Azores", -60},
        {"(GMT +00:00) London, Dublin", 0},
        {"(GMT +01:00) Paris, Berlin, Rome", 60},
        {"(GMT +02:00) Athens, Cairo", 120},
        {"(GMT +03:00) Jeddah, Saudi Arabia", 180},
        {"(GMT +03:30) Teheran, Iran", 210},
        {"(GMT +04:00) Dubai, UAE, Oman", 240},
        {"(GMT +04:30) Kabul, Afghanistan", 270},
        {"(GMT +05:00) Karachi, Pakistan", 300},
        {"(GMT +05:30) New Delhi, India", 330},
        {"(GMT +05:45) Katmandu, Nepal", 345},
        {"(GMT +06:00) Dhaka, Bangladesh", 360},
        {"(GMT +06:30) Rangoon, Burma", 390},
        {"(GMT +07:00) Bangkok, Thailand", 420},
        {"(GMT +08:00) Hong Kong, Perth, Australia", 480},
        {"(GMT +09:00) Tokyo, Seoul", 540},
        {"(GMT +09:30) Adelaide, Central Australia", 570},
        {"(GMT +10:00) Sydney, Australia", 600},
        {"(GMT +11:00) Noumea, New Caledonia", 660},
        {"(GMT +12:00) Wellington, New Zealand", 720},
    };
    return choices;
}

// The offset 0 is the thirteenth row; a row added or removed above it moves this number.
int defaultZoneChoice() { return 12; }

// Optional because 0 is a valid result, that of GMT and UTC.
std::optional<int> ZoneResolver::tableWestMinutes(std::string_view zone) {
    for (const PX_UNIT_ID::TableZone& z : PX_UNIT_ID::kTable)
        if (px::cp1252::equalsNoCase(zone, z.name)) return z.west;
    return std::nullopt;
}

bool ZoneResolver::storableKey(std::string_view zone) {
    if (zone.empty()) return false;
    const char first = zone.front();
    // In an ini file these would begin a section or a comment, or leave the key empty.
    if (first == '=' || first == '[' || first == ']' || first == ';') return false;
    // The profile reader cuts a key at '=' and trims blanks, so such a name would be read
    // back as another one.
    if (zone.find_first_of("=\r\n") != std::string_view::npos) return false;
    if (zone.front() == ' ' || zone.front() == '\t' || zone.back() == ' ' || zone.back() == '\t')
        return false;
    return true;
}

// With localOffset 60, US/Eastern gives 60 + 300 = 360, so 12:00 becomes 18:00; a zone answered as
// 540 gives 60 - 540 = -480, so 12:00 becomes 04:00.
int ZoneResolver::adjustment(const std::string& zone, int localOffset) {
    if (auto west = tableWestMinutes(zone)) return localOffset + *west;
    const bool storable = storableKey(zone);
    auto known = known_.find(zone);
    if (known != known_.end()) return localOffset - known->second;
    if (storable) {
        // -1 can stand for a missing key because no offered offset has that value.
        const int stored = px::ini::getInt(iniPath_, PX_UNIT_ID::kSection, zone, -1);
        if (stored != -1) {
            known_[zone] = stored;
            return localOffset - stored;
        }
    }
    // Calling an empty std::function would throw, so a resolver without a callback counts as a
    // question left unanswered.
    const std::optional<int> answer = ask_ ? ask_(zone) : std::nullopt;
    if (!answer) return 0;
    // A name that cannot be a key is asked about every time, never stored.
    if (storable) {
        px::ini::writeString(iniPath_, PX_UNIT_ID::kSection, zone, std::to_string(*answer));
        known_[zone] = *answer;
    }
    return localOffset - *answer;
}

}  // namespace feedplan

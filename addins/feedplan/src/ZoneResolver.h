// Minutes to add to a feed's start time that names a zone ("TZID=") to bring it into
// the computer's local time: a fixed table of North American and UTC names first, then
// the answers remembered in [TZ] of SchConv.ini, last a question to the user, whose
// answer is remembered. Every offset is a fixed standard offset (no daylight saving):
// the remembered answers rely on that.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace feedplan {

struct ZoneChoice {
    const char* label;  // "(GMT +01:00) Paris, Berlin, Rome"
    int minutes;        // east of GMT
};
// The 31 offsets the question offers, in the order shown.
const std::vector<ZoneChoice>& zoneChoices();
// Index of "(GMT +00:00) London, Dublin", selected when the question opens.
int defaultZoneChoice();

class ZoneResolver {
public:
    // Asks the user for the zone's offset to GMT (minutes east); nullopt when the
    // question was closed without an answer.
    using Ask = std::function<std::optional<int>(const std::string& zone)>;

    ZoneResolver(std::string iniPath, Ask ask) : iniPath_(std::move(iniPath)), ask_(std::move(ask)) {}

    // The adjustment for an event of this zone on a computer at localOffset (minutes east
    // of UTC). A question closed without an answer gives 0 (the time is taken as local)
    // and stores nothing, so the zone's next event asks again.
    int adjustment(const std::string& zone, int localOffset);

    // W, minutes west of UTC, of a name of the fixed table (any case).
    static std::optional<int> tableWestMinutes(std::string_view zone);
    // Whether the name can be a key of SchConv.ini and read back the same.
    static bool storableKey(std::string_view zone);

private:
    std::string iniPath_;
    Ask ask_;
    std::map<std::string, int> known_;  // offsets read or answered in this run
};

}  // namespace feedplan

/*
 * Reads the zone settings from INI text into 24 Zone objects and writes the user's choices back.
 * The constructor gives the zones their section names first, because those names are both the keys
 * for reading and saving and the source of the whole hours. Indexes read from the file are brought
 * into the range of the city list. Loading tells a missing file from an unreadable one, and saving
 * starts from a fresh read of the file.
 */
#include "ZoneSettings.h"

#include <platform/ini.h>
#include <platform/paths.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zonedial {

namespace { namespace PX_UNIT_ID {

// Values are read as the profile functions read them into a 256-byte buffer.
constexpr std::size_t kValueBuffer = 256;

// Gives selectedName something lasting to refer to when the zone has no selected city.
const std::string& emptyText() {
    static const std::string empty;
    return empty;
}

// Also gives 0 for an empty list, so a 0 does not prove that a city exists; the selected...
// getters check the range again.
int within(int index, int count) { return index < 0 || index >= count ? 0 : index; }

}}  // namespace

// Takes the sign and two digits: "-1100" gives -11 and "+0000" gives 0.
int Zone::hours() const { return std::atoi(section.substr(0, 3).c_str()); }

const std::string& Zone::selectedName() const {
    return selectedCity >= 0 && selectedCity < static_cast<int>(cities.size()) ? cities[selectedCity].name
                                                                               : PX_UNIT_ID::emptyText();
}

int Zone::selectedMinutes() const {
    return selectedCity >= 0 && selectedCity < static_cast<int>(cities.size()) ? cities[selectedCity].minutes : 0;
}

std::string sectionName(int zone) {
    // The width of 3 includes the sign: zone 0 becomes "-11" plus "00", zone 11 "+00" plus "00".
    char text[16];
    std::snprintf(text, sizeof text, "%+03d00", zone - 11);
    return text;
}

int computerZone(int standardOffsetMinutes) {
    // An offset of 330 minutes gives 11 + 5 = 16; 840 minutes would give 25 and is held at 23.
    return std::clamp(11 + standardOffsetMinutes / 60, 0, kZoneCount - 1);
}

Settings::Settings() {
    for (int i = 0; i < kZoneCount; ++i) zones[i].section = sectionName(i);
}

Settings Settings::parse(const std::string& iniBytes) { return fromDocument(px::ini::Document::parse(iniBytes)); }

Settings Settings::fromDocument(const px::ini::Document& doc) {
    Settings s;
    s.includeCountries = doc.getInt("Zonedial", "IncludeCountries", 0);
    for (Zone& z : s.zones) {
        for (int n = 0;; ++n) {
            const std::string value = doc.get(z.section, "C" + std::to_string(n), "", PX_UNIT_ID::kValueBuffer);
            if (value.empty()) break;
            City city;
            const auto star = value.find('*');
            city.name = value.substr(0, star);
            // A value of "Name*30" gives the name before the star and 30 minutes; without a star
            // the whole value is the name and the minutes stay 0.
            if (star != std::string::npos) city.minutes = std::atoi(value.c_str() + star + 1);
            z.cities.push_back(std::move(city));
        }
        const int count = static_cast<int>(z.cities.size());
        // A missing key reads as -1, which becomes city 0. This needs the final count, so it
        // follows the city loop.
        z.defaultCity = PX_UNIT_ID::within(doc.getInt(z.section, "DefaultCity", -1), count);
        z.selectedCity = PX_UNIT_ID::within(doc.getInt(z.section, "SelectedCity", -1), count);
        z.dst = doc.getInt(z.section, "DST", 0) != 0 ? 1 : 0;
    }
    return s;
}

void Settings::reset(int zone) {
    if (zone < 0 || zone >= kZoneCount) return;
    zones[zone].selectedCity = zones[zone].defaultCity;
    zones[zone].dst = 0;
}

void Settings::resetAll() {
    for (int i = 0; i < kZoneCount; ++i) reset(i);
}

std::string settingsPath(const std::string& programFolder) {
    return px::paths::onDisk(px::paths::join(programFolder, "App/Zonedial.ini"));
}

LoadResult loadSettings(const std::string& programFolder, Settings& out) {
    const std::string path = settingsPath(programFolder);
    if (!px::paths::exists(path)) {
        // The caller's old settings are replaced on failure too, here and below; the result alone
        // tells an empty set from a loaded one.
        out = Settings();
        return LoadResult::Missing;
    }
    // Something that is there but is no readable file (a folder, no permission) is not
    // the same as no settings: the caller must then keep what it built earlier.
    std::error_code ec;
    const std::optional<px::ini::Document> doc = std::filesystem::is_regular_file(path, ec)
                                                     ? px::ini::Document::loadForWrite(path)
                                                     : std::nullopt;
    if (!doc) {
        out = Settings();
        return LoadResult::Unreadable;
    }
    out = Settings::fromDocument(*doc);
    return LoadResult::Ok;
}

bool saveSettings(const std::string& programFolder, const Settings& settings, std::string* error) {
    const std::string path = settingsPath(programFolder);
    std::optional<px::ini::Document> doc = px::ini::Document::loadForWrite(path);
    if (!doc) {
        if (error) *error = "cannot read " + path;
        return false;
    }
    doc->set("Zonedial", "IncludeCountries", std::to_string(settings.includeCountries));
    for (const Zone& z : settings.zones) {
        // The city lists and DefaultCity are not set here, so edits made to them in memory would
        // not reach the file.
        doc->set(z.section, "SelectedCity", std::to_string(z.selectedCity));
        doc->set(z.section, "DST", z.dst ? "1" : "0");
    }
    return doc->save(path, error);
}

}  // namespace zonedial

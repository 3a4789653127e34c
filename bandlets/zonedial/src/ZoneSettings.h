// The world-time plug-in's settings: for each of the 24 whole-hour zones (-11 to +12)
// the list of locations the Bandlet can show, the chosen one and the daylight-saving
// flag, kept in App/Zonedial.ini beside the program.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace px::ini {
class Document;
}

namespace zonedial {

inline constexpr int kZoneCount = 24;

struct City {
    std::string name;  // Windows-1252, up to 255 characters as read
    int minutes = 0;   // added to the zone's whole hours
};

struct Zone {
    std::string section;  // "-1100" ... "+1200"
    int defaultCity = 0;
    int selectedCity = 0;
    int dst = 0;
    std::vector<City> cities;

    // Whole hours east of UTC: zone 0 is -11, zone 23 is +12.
    int hours() const;
    // The selected city's name and minutes; empty and 0 when the zone has no such city.
    const std::string& selectedName() const;
    int selectedMinutes() const;
};

struct Settings {
    int includeCountries = 0;
    std::array<Zone, kZoneCount> zones;

    Settings();  // 24 zones without cities
    // Reads the file's text; a zone's cities are C0, C1, ... up to the first missing or
    // empty key.
    static Settings parse(const std::string& iniBytes);
    static Settings fromDocument(const px::ini::Document& doc);

    void reset(int zone);
    void resetAll();
};

// "%+03d00" of the zone's hours: -1100, ..., -0100, +0000, +0100, ..., +1200.
std::string sectionName(int zone);

// The index of the computer's own zone: 11 plus its standard offset in whole hours
// (truncated), within 0..23.
int computerZone(int standardOffsetMinutes);

enum class LoadResult { Ok, Missing, Unreadable };

// The settings file of a program folder (with its trailing separator).
std::string settingsPath(const std::string& programFolder);
LoadResult loadSettings(const std::string& programFolder, Settings& out);

// Writes IncludeCountries, then SelectedCity and DST of every zone in zone order, keeping
// every other line of the file; one atomic save. False (error set) when the file is
// there but unreadable or cannot be replaced: nothing is written then.
bool saveSettings(const std::string& programFolder, const Settings& settings, std::string* error);

}  // namespace zonedial

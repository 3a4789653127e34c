// What the library keeps of each queued item: the values the watch needs, with texts
// already in watch codes and times in binary-coded decimal. The image builders and
// the memory accounting read these; LorxGetItem turns them back into records.
#pragma once

#include "Lorx.h"

#include <array>
#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace lorx {

inline constexpr int kSlots = LORX_APP_SLOTS;
inline constexpr std::size_t kTextMax = LORX_TEXT_MAX;

inline uint8_t toBcd(int value)
{
    const auto v = static_cast<uint8_t>(value);
    return static_cast<uint8_t>(v % 10 + (v / 10) * 16);
}
inline int fromBcd(uint8_t bcd) { return (bcd >> 4) * 10 + (bcd & 0x0F); }

// A date value split into the fields the watch stores, in BCD. `valid` is false for
// values outside the calendar, which are not split (every field stays 0).
struct WatchDate {
    bool valid = false;
    uint8_t century = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    uint8_t dayOfWeek = 0;  // 1 = Sunday ... 7 = Saturday (binary)
    static WatchDate split(double date);
};

// A text in watch codes, with its PC form made once, on the first fetch.
struct WatchText {
    std::string codes;
    std::string pc;
    bool decoded = false;
    std::size_t length() const { return codes.size(); }
    const std::string& pcText();
};

struct DaytimeNode {
    uint8_t timeIndex = 0;
    std::string label;        // at most 3 codes
    int32_t timeValue = 0;
    uint8_t offset = 0;
    std::array<uint8_t, 7> settings{};  // first .. seventh
};

struct ChronoNode {
    LORX_CHRONO_ITEM item{};  // kept as given; the image makes BCD of it
};

struct TimerNode {
    int16_t ordinal = 0;
    std::string label;        // at most 9 codes
    uint8_t hours = 0, minutes = 0, seconds = 0;  // BCD
    uint32_t setting1 = 0;
    uint8_t setting2 = 0, setting3 = 0;
};

struct AlarmNode {
    uint16_t ordinal = 0;
    WatchText message;
    uint8_t code1 = 0, code2 = 0;
    uint8_t hour = 0, minute = 0;  // BCD
    uint8_t modified = 0;
};

struct DatebookNode {
    uint16_t ordinal = 0;
    WatchText message;
    double date = 0.0;
    WatchDate when;
    uint8_t kind = 0, code2 = 0, code3 = 0;
    uint8_t modified = 0;
};

struct NoteNode {
    uint16_t ordinal = 0;
    WatchText text;
    uint8_t orderFlag = 0, modified = 0;
};

struct OccasionNode {
    uint16_t ordinal = 0;
    std::string text;
    double date = 0.0;
    WatchDate when;           // century and year 0x99 when the year is ignored
    uint8_t recurring = 0;
    uint8_t type = 0;         // 1..4, else 0
    bool ignoreYear = false;
};

struct ContactNode {
    uint16_t ordinal = 0;
    std::string name;         // watch codes, at most 100
    std::string givenName;    // as given (at most 100), for the order and the runs of one name
    std::array<uint8_t, 2> label{kBlankLabel, kBlankLabel};  // with the mark bits
    std::string number;       // laid out for the display
    std::array<uint8_t, 7> packed{};
    uint8_t flags = 0;
    static constexpr uint8_t kBlankLabel = 0x0A;
};

struct ScheduleNode {
    uint16_t group = 0;
    std::string name;         // at most 100 codes
    std::string shortName;    // at most 14 codes
    uint32_t setType = 0;
    uint16_t entryNumber = 0;
    std::string text;         // at most 100 codes
    double date = 0.0;
    WatchDate when;           // day-and-time sets: only hour and minute
    uint8_t dayOfWeek = 0;    // day-and-time sets: as given, cut to 7
};

struct OptionNode {
    LORX_OPTION_ITEM values{};          // as given; the text pointer is cleared
    std::array<uint8_t, 4> nightBcd{};  // record bytes 8..11
    uint8_t chimeOnBcd = 0, chimeOffBcd = 0;
    std::array<uint8_t, 2> password{};  // two watch codes, capitals, blank padded
};

struct SoundTable {
    std::array<std::array<uint8_t, LORX_SOUND_BYTES>, LORX_SOUND_COUNT> tunes;
    std::array<uint8_t, LORX_SOUND_COUNT> lengths;
    SoundTable();
};

// One list with the cursor LorxGetItem moves along it.
template <typename Node>
struct ItemList {
    using Iter = typename std::list<Node>::iterator;
    std::list<Node> items;
    std::optional<Iter> cursor;

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear()
    {
        items.clear();
        cursor.reset();
    }
    void erase(Iter it)
    {
        if (cursor && *cursor == it)
            cursor.reset();
        items.erase(it);
    }
};

// Contacts are found by name on every add; the index keeps that cheap for large
// phone books. Each entry lists the nodes of one name (folded case) in list order.
struct ContactList : ItemList<ContactNode> {
    std::unordered_map<std::string, std::vector<Iter>> byName;
    void clear()
    {
        ItemList<ContactNode>::clear();
        byName.clear();
    }
    // The nodes of one name, without regard to case (created empty when new).
    std::vector<Iter>& group(const std::string& name);
    // The name as the index keys it; valid until the next call.
    const std::string& foldedName(const std::string& name);

private:
    std::string folded_;  // reused, so looking a name up allocates nothing
};

struct SlotLists {
    ItemList<ChronoNode> chrono;
    ItemList<TimerNode> timers;
    ItemList<TimerNode> intTimers;
    ItemList<AlarmNode> alarms;
    ItemList<DatebookNode> datebook;
    ItemList<NoteNode> notes;
    ItemList<OccasionNode> occasions;
    ContactList contacts;
    ItemList<ScheduleNode> schedules;
    int scheduleGroups = 0;   // distinct schedule numbers, recounted on every add
    int chronoRecords = 0;    // option 62
    int32_t chronoValue = 0;  // option 72
};

}  // namespace lorx

// What the library keeps of each queued item: the values the watch needs, with texts
// already in watch codes and times in binary-coded decimal. The image builders and
// the memory accounting read these; LorxGetItem turns them back into records.
#pragma once

#include "Lorx.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <list>
#include <map>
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

// The order the watch keeps the long lists in, as a key per item: an added item goes
// before an item whose key is larger. Kinds without one keep their own rules in the adds.
template <typename Node>
struct WatchOrder {
    static constexpr bool kKeyed = false;
};

// Used alarms and notes first, the unused entries after them.
template <>
struct WatchOrder<AlarmNode> {
    static constexpr bool kKeyed = true;
    using Key = bool;
    static Key key(const AlarmNode& n) { return n.code1 == 0; }
    static bool stops(const AlarmNode&) { return false; }
};

template <>
struct WatchOrder<NoteNode> {
    static constexpr bool kKeyed = true;
    using Key = bool;
    static Key key(const NoteNode& n) { return n.orderFlag == 0; }
    static bool stops(const NoteNode&) { return false; }
};

// Appointments by date and time, the unused entries after them. A date that is no
// number compares with nothing: such an appointment stops every later one that looks
// for its place from the end (see `stops`).
template <>
struct WatchOrder<DatebookNode> {
    static constexpr bool kKeyed = true;
    struct Key {
        bool unused;
        double date;  // 0 for unused entries, whose dates do not count
        friend bool operator<(const Key& a, const Key& b)
        {
            return a.unused != b.unused ? b.unused : (!a.unused && a.date < b.date);
        }
    };
    static Key key(const DatebookNode& n) { return {n.kind == 0, n.kind == 0 ? 0.0 : n.date}; }
    static bool stops(const DatebookNode& n) { return n.kind != 0 && std::isnan(n.date); }
};

// Occasions: the larger recurring value first; among recurring ones by month and day,
// among the others by date; the same day by occasion type.
// The key packs those six values into one number a byte each (a field's value is at
// most 165), the larger recurring value as the smaller byte, so that comparing keys
// is one comparison.
template <>
struct WatchOrder<OccasionNode> {
    static constexpr bool kKeyed = true;
    using Key = uint64_t;
    static Key key(const OccasionNode& o)
    {
        const auto bcd = [](uint8_t v) { return static_cast<uint64_t>((v >> 4) * 10 + (v & 0x0F)); };
        const uint64_t first = 255u - o.recurring;
        const uint64_t tail = bcd(o.when.month) << 16 | bcd(o.when.day) << 8 | o.type;
        if (o.recurring)
            return first << 40 | tail;
        return first << 40 | bcd(o.when.century) << 32 | bcd(o.when.year) << 24 | tail;
    }
    static bool stops(const OccasionNode&) { return false; }
};

// Where an add goes in a list kept in a keyed order, found in log n instead of by a walk
// from the end: the first item of each key, for the part of the list after the last
// item that stops the walk (the part that is sorted). A removed stopping item joins two
// parts that need not be in order together; the adds then walk again, until the list is
// emptied.
template <typename Node, bool = WatchOrder<Node>::kKeyed>
struct OrderIndex {
    void clear() {}
    template <typename Iter, typename End>
    void forget(Iter, End) {}
};

template <typename Node>
struct OrderIndex<Node, true> {
    using Order = WatchOrder<Node>;
    using Iter = typename std::list<Node>::iterator;
    std::map<typename Order::Key, Iter> firstOfKey;
    bool valid = true;

    void clear()
    {
        firstOfKey.clear();
        valid = true;
    }
    // Before `it` leaves the list.
    void forget(Iter it, Iter end)
    {
        if (!valid)
            return;
        if (Order::stops(*it)) {
            firstOfKey.clear();
            valid = false;
            return;
        }
        const auto key = Order::key(*it);
        auto found = firstOfKey.find(key);
        if (found == firstOfKey.end() || found->second != it)
            return;
        const auto next = std::next(it);
        if (next != end && !Order::stops(*next) && !(key < Order::key(*next)))
            found->second = next;
        else
            firstOfKey.erase(found);
    }
};

// One list with the cursor LorxGetItem moves along it.
template <typename Node>
struct ItemList {
    using Iter = typename std::list<Node>::iterator;
    std::list<Node> items;
    std::optional<Iter> cursor;
    OrderIndex<Node> order;  // kept by the adds of keyed kinds

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear()
    {
        items.clear();
        cursor.reset();
        order.clear();
    }
    void erase(Iter it)
    {
        if (cursor && *cursor == it)
            cursor.reset();
        order.forget(it, items.end());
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

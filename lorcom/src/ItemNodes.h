// What the library keeps of each queued item: the values the watch needs, with texts
// already in watch codes and times in binary-coded decimal. The image builders and
// the memory accounting read these; LorxGetItem turns them back into records.
#pragma once

#include "Lorx.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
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

// One list with the cursor LorxGetItem moves along it: a node each, so that the
// cursor and the contacts' name groups stay on their items whatever is added.
template <typename Node, bool = WatchOrder<Node>::kKeyed>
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

// The long lists kept in a keyed order (tens of thousands of entries), in a deque: a
// block for many items, none moved by an add at the end, and the blocks come from
// memory the heap has at hand where one large array would take fresh pages each time
// it grows.
// An added item goes after every item of the sorted part (the part after the last item
// that stops the walk) whose key is not larger than its own, so equal keys keep the
// order they came in. Such adds only wait at the end, in the order they came; the
// first look at the order merges them in (stably, so the result is that of adding them
// one by one), and a measure of the list, which only sums its items, never sorts.
// Every other add finds its place at once, by the walk from the end where the sorted
// part is unknown (after a stopping item left the list, until it is emptied).
template <typename Node>
class KeptInOrder {
public:
    using Order = WatchOrder<Node>;
    using Nodes = std::deque<Node>;
    using const_iterator = typename Nodes::const_iterator;

    const_iterator begin() const { return settled().begin(); }
    const_iterator end() const { return settled().end(); }
    const Node& front() const { return settled().front(); }
    const Node& back() const { return settled().back(); }
    std::size_t size() const { return nodes_.size() + waiting_.size(); }
    bool empty() const { return size() == 0; }

    // Every item, in no particular order and without merging the waiting ones.
    template <typename Visit>
    void forEachUnordered(Visit visit) const
    {
        for (const Node& n : nodes_)
            visit(n);
        for (const Node& n : waiting_)
            visit(n);
    }

    // The items in their order, to change; nothing waits afterwards.
    Nodes& settled()
    {
        settle();
        return nodes_;
    }
    const Nodes& settled() const
    {
        settle();
        return nodes_;
    }

    // Whether an add may wait: the sorted part is known and the item does not stop it.
    bool canWait(const Node& n) const { return sortedKnown_ && !Order::stops(n); }
    void wait(Node&& n) { waiting_.push_back(std::move(n)); }

    // Where the item goes when it is added now (settled first).
    std::size_t placeOf(const Node& n) const
    {
        const auto& nodes = settled();
        const auto key = Order::key(n);
        if (!canWait(n)) {
            std::size_t pos = nodes.size();
            while (pos > 0 && key < Order::key(nodes[pos - 1]))
                --pos;
            return pos;
        }
        return static_cast<std::size_t>(
            std::upper_bound(nodes.begin() + static_cast<std::ptrdiff_t>(sortedFrom_), nodes.end(), key,
                             [](const auto& k, const Node& x) { return k < Order::key(x); }) -
            nodes.begin());
    }
    // Inserts at a place placeOf gave; a stopping item ends the sorted part before it.
    void insert(std::size_t pos, Node&& n)
    {
        const bool stops = sortedKnown_ && Order::stops(n);
        nodes_.insert(nodes_.begin() + static_cast<std::ptrdiff_t>(pos), std::move(n));
        if (stops)
            sortedFrom_ = pos + 1;
    }
    // Removes a settled item; a stopping one joins two parts that need not be in order
    // together, so the sorted part is unknown until the list is emptied.
    void erase(std::size_t pos)
    {
        if (Order::stops(nodes_[pos]))
            sortedKnown_ = false;
        else if (pos < sortedFrom_)
            --sortedFrom_;
        nodes_.erase(nodes_.begin() + static_cast<std::ptrdiff_t>(pos));
    }
    // Empties the list; its blocks go back to the heap, where the next kind queued
    // finds them (each kind is queued in turn and only one needs its room at a time).
    // A long list gives back its map of blocks too; a short one allocates nothing.
    void clear()
    {
        if (size() > kShortList) {
            Nodes().swap(nodes_);
            Nodes().swap(waiting_);
        }
        nodes_.clear();
        waiting_.clear();
        sortedFrom_ = 0;
        sortedKnown_ = true;
    }

private:
    static constexpr std::size_t kShortList = 4096;
    static bool less(const Node& a, const Node& b) { return Order::key(a) < Order::key(b); }
    void settle() const
    {
        if (waiting_.empty())
            return;
        // Items that came in order (a store's saved order) need neither the sort nor
        // the merge.
        if (!std::is_sorted(waiting_.begin(), waiting_.end(), less))
            std::stable_sort(waiting_.begin(), waiting_.end(), less);
        if (nodes_.empty()) {
            nodes_.swap(waiting_);
            return;
        }
        const std::size_t mid = nodes_.size();
        std::move(waiting_.begin(), waiting_.end(), std::back_inserter(nodes_));
        waiting_.clear();
        // Equal keys: the items already in the list came first.
        if (mid > sortedFrom_ && less(nodes_[mid], nodes_[mid - 1]))
            std::inplace_merge(nodes_.begin() + static_cast<std::ptrdiff_t>(sortedFrom_),
                               nodes_.begin() + static_cast<std::ptrdiff_t>(mid), nodes_.end(), less);
    }

    // Merging the waiting items changes no item's order as the caller sees it.
    mutable Nodes nodes_;
    mutable Nodes waiting_;
    std::size_t sortedFrom_ = 0;
    bool sortedKnown_ = true;
};

// A keyed list; the cursor is a position in the settled items (nothing waits while
// it is set).
template <typename Node>
struct ItemList<Node, true> {
    KeptInOrder<Node> items;
    std::optional<std::size_t> cursor;

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear()
    {
        items.clear();
        cursor.reset();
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

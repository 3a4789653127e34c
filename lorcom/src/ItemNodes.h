// What the library keeps of each queued item: the values the watch needs, with texts
// already in watch codes and times in binary-coded decimal. The image builders and
// the memory accounting read these; LorxGetItem turns them back into records.
#pragma once

#include "Lorx.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lorx {

inline constexpr int kSlots = LORX_APP_SLOTS;
inline constexpr std::size_t kTextMax = LORX_TEXT_MAX;

// Through a table: every date of the long lists is split into seven of these.
inline constexpr std::array<uint8_t, 256> kBcdOf = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        t[v] = static_cast<uint8_t>(v % 10 + (v / 10) * 16);
    return t;
}();
inline uint8_t toBcd(int value) { return kBcdOf[static_cast<uint8_t>(value)]; }
inline int fromBcd(uint8_t bcd) { return (bcd >> 4) * 10 + (bcd & 0x0F); }

// A date value split into the fields the watch stores, in BCD. `valid` is false for
// values outside the calendar, which are not split (every field stays 0).
struct WatchDate {
    bool valid = false;
    uint8_t century = 0, year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    uint8_t dayOfWeek = 0;  // 1 = Sunday ... 7 = Saturday (binary)
    static WatchDate split(double date);
};

// Texts kept for as long as the list is not emptied, in blocks: the names of a phone
// book are stored once for all their entries, and the texts of the other long lists
// go straight in as they are encoded, so an entry allocates nothing of its own and
// emptying a list frees a few blocks. Views into it stay valid until it is emptied,
// however the entries move.
class TextStore {
public:
    TextStore() = default;
    TextStore(const TextStore&) = delete;
    TextStore& operator=(const TextStore&) = delete;

    std::string_view add(std::string_view text);
    // A place for n characters, valid until the store is emptied; the next call places
    // after it. Inline where it fits the block being filled: every text of a long list
    // comes this way.
    char* place(std::size_t n)
    {
        if (last_ && n <= kBlock - used_) {
            char* p = last_ + used_;
            used_ += n;
            return p;
        }
        return placeInNewBlock(n);
    }
    // Empties the store; the block being filled stays for the next texts, so a short
    // list queued again and again allocates nothing.
    void clear();

    static constexpr std::size_t kBlock = 16384;

private:
    char* placeInNewBlock(std::size_t n);

    std::vector<std::unique_ptr<char[]>> blocks_;
    char* last_ = nullptr;       // the block being filled
    std::size_t used_ = kBlock;  // of it
};

// A text as the PC gave it, cut at the watch's limit, in its list's store. Its watch
// codes (one a character) are made where they go, as the image is written: the
// measuring pass builds every list at each start and needs only their lengths. The
// PC form a fetch hands out is the one the watch shows (accents gone), made on the
// first fetch and stored there too (closed by a NUL, as LorxGetItem hands it out).
struct WatchText {
    std::string_view given;
    const char* pc = nullptr;
    std::size_t length() const { return given.size(); }
    const char* pcText(TextStore& store);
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

// The texts first: the nodes of a long list are fewer blocks without padding.
struct AlarmNode {
    WatchText message;
    uint16_t ordinal = 0;
    uint8_t code1 = 0, code2 = 0;
    uint8_t hour = 0, minute = 0;  // BCD
    uint8_t modified = 0;
};

struct DatebookNode {
    WatchText message;
    double date = 0.0;
    uint16_t ordinal = 0;
    // The watch's parts of the date, worked out where they are written or fetched:
    // the list is ordered by the date itself, and its measure needs neither.
    WatchDate when() const { return WatchDate::split(date); }
    uint8_t kind = 0, code2 = 0, code3 = 0;
    uint8_t modified = 0;
};

struct NoteNode {
    WatchText text;
    uint16_t ordinal = 0;
    uint8_t orderFlag = 0, modified = 0;
};

struct OccasionNode {
    std::string_view text;    // as the PC gave it, in the list's store (see WatchText)
    double date = 0.0;
    uint16_t ordinal = 0;
    WatchDate when;           // century and year 0x99 when the year is ignored
    uint8_t recurring = 0;
    uint8_t type = 0;         // 1..4, else 0
    bool ignoreYear = false;
};

// A phone book at full size is tens of thousands of these, built at every measure of
// the memory they take: the texts lie in the list's store, and the node keeps no more
// than where and how long.
struct ContactNode {
    uint16_t ordinal = 0;
    std::array<uint8_t, 2> label{kBlankLabel, kBlankLabel};  // with the mark bits
    std::array<uint8_t, 7> packed{};
    uint8_t flags = 0;

    // As given (at most 100 characters), for the order and the runs of one name.
    std::string_view givenName() const { return {nameText_, nameSize_}; }
    // In watch codes, one for each character given; they follow the given text.
    std::string_view name() const { return {nameText_ + nameSize_, nameSize_}; }
    // Laid out for the display.
    std::string_view number() const { return {numberPlaces_.data(), numberSize_}; }

    // The name's texts as the list stores them: its codes right after the given text.
    void setName(std::string_view given, std::string_view codes)
    {
        assert(codes.data() == given.data() + given.size() && codes.size() == given.size());
        (void)codes;
        nameText_ = given.data();
        nameSize_ = static_cast<uint16_t>(given.size());
    }
    void setNumber(std::string_view laidOut)
    {
        numberSize_ = static_cast<uint8_t>(std::min(laidOut.size(), kNumberPlaces));
        std::copy_n(laidOut.data(), numberSize_, numberPlaces_.data());
    }

    static constexpr uint8_t kBlankLabel = 0x0A;
    static constexpr std::size_t kNumberPlaces = 14;

private:
    uint8_t numberSize_ = 0;
    std::array<char, kNumberPlaces> numberPlaces_{};
    uint16_t nameSize_ = 0;
    const char* nameText_ = "";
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

// The items of a long list in blocks of a fixed number each: the n-th item lies at a
// place computed from n, so the list is walked, searched, sorted and merged as one
// array, while growing at the end only adds a block now and then (no item moves) and
// the blocks come from memory the heap has at hand where one large array would take
// fresh pages each time it grows.
template <typename Node>
class NodeBlocks {
    static constexpr std::size_t kBits = 8;
    static constexpr std::size_t kPer = std::size_t{1} << kBits;

public:
    using value_type = Node;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = Node&;
    using const_reference = const Node&;

    template <bool Const>
    class Iterator {
        using Owner = std::conditional_t<Const, const NodeBlocks, NodeBlocks>;

    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = Node;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const Node*, Node*>;
        using reference = std::conditional_t<Const, const Node&, Node&>;

        Iterator() = default;
        Iterator(Owner* owner, std::size_t at) : owner_(owner), at_(at) {}
        operator Iterator<true>() const
            requires(!Const)
        {
            return {owner_, at_};
        }

        reference operator*() const { return (*owner_)[at_]; }
        pointer operator->() const { return &(*owner_)[at_]; }
        reference operator[](difference_type n) const { return (*owner_)[at_ + static_cast<std::size_t>(n)]; }
        Iterator& operator++() { ++at_; return *this; }
        Iterator& operator--() { --at_; return *this; }
        Iterator operator++(int) { Iterator was = *this; ++at_; return was; }
        Iterator operator--(int) { Iterator was = *this; --at_; return was; }
        Iterator& operator+=(difference_type n) { at_ += static_cast<std::size_t>(n); return *this; }
        Iterator& operator-=(difference_type n) { at_ -= static_cast<std::size_t>(n); return *this; }
        friend Iterator operator+(Iterator it, difference_type n) { return it += n; }
        friend Iterator operator+(difference_type n, Iterator it) { return it += n; }
        friend Iterator operator-(Iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iterator& a, const Iterator& b)
        {
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const Iterator& a, const Iterator& b) { return a.at_ <=> b.at_; }

    private:
        Owner* owner_ = nullptr;
        std::size_t at_ = 0;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    NodeBlocks() = default;
    NodeBlocks(NodeBlocks&&) = default;
    NodeBlocks& operator=(NodeBlocks&&) = default;

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Node& operator[](std::size_t i) { return blocks_[i >> kBits][i & (kPer - 1)]; }
    const Node& operator[](std::size_t i) const { return blocks_[i >> kBits][i & (kPer - 1)]; }
    Node& front() { return (*this)[0]; }
    const Node& front() const { return (*this)[0]; }
    Node& back() { return (*this)[size_ - 1]; }
    const Node& back() const { return (*this)[size_ - 1]; }

    // Room for n items in all, so that adds up to there cannot fail.
    void reserve(std::size_t n)
    {
        blocks_.reserve((n + kPer - 1) / kPer);
        while (blocks_.size() * kPer < n)
            blocks_.push_back(std::make_unique<Node[]>(kPer));
    }
    void push_back(Node&& n)
    {
        if (size_ == blocks_.size() * kPer)
            blocks_.push_back(std::make_unique<Node[]>(kPer));
        (*this)[size_] = std::move(n);
        ++size_;
    }
    void push_back(const Node& n) { push_back(Node(n)); }
    // The items from pos on move up a place.
    iterator insert(const_iterator pos, Node&& n)
    {
        const auto at = pos - const_iterator(begin());
        push_back(std::move(n));
        Node item = std::move(back());
        std::move_backward(begin() + at, end() - 1, end());
        (*this)[static_cast<std::size_t>(at)] = std::move(item);
        return begin() + at;
    }
    iterator erase(const_iterator pos)
    {
        const auto at = pos - const_iterator(begin());
        std::move(begin() + at + 1, end(), begin() + at);
        --size_;
        return begin() + at;
    }
    // Keeps the blocks for the next items (what the places still hold is never read).
    void clear() { size_ = 0; }
    void swap(NodeBlocks& other) noexcept
    {
        blocks_.swap(other.blocks_);
        std::swap(size_, other.size_);
    }

private:
    std::vector<std::unique_ptr<Node[]>> blocks_;
    std::size_t size_ = 0;
};

// The long lists kept in a keyed order (tens of thousands of entries), in blocks (see
// NodeBlocks).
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
    using Nodes = NodeBlocks<Node>;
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
    // Empties the list. A long list's blocks go back to the heap, where the next kind
    // queued finds them (each kind is queued in turn and only one needs its room at a
    // time); a short one keeps its blocks, so queuing it again allocates nothing.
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
        // Running out of memory leaves both parts as they were.
        nodes_.reserve(mid + waiting_.size());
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
// it is set). The texts of its items lie in its store: a removed item's text stays
// there until the list is emptied.
template <typename Node>
struct ItemList<Node, true> {
    KeptInOrder<Node> items;
    std::optional<std::size_t> cursor;
    TextStore texts;

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear()
    {
        items.clear();
        cursor.reset();
        texts.clear();
    }
};

// The contact entries in list order: a doubly linked list whose nodes live in blocks,
// so that queuing a phone book takes a block now and then instead of memory for every
// entry. A node keeps its place, and its address, until it is erased. Each node also
// links to the next and previous entry of its name (see ContactList).
class ContactEntries {
public:
    using Index = uint32_t;
    static constexpr Index kNone = ~Index{0};

    template <bool Const>
    class Iterator {
        using Owner = std::conditional_t<Const, const ContactEntries, ContactEntries>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = ContactNode;
        using difference_type = std::ptrdiff_t;
        using pointer = std::conditional_t<Const, const ContactNode*, ContactNode*>;
        using reference = std::conditional_t<Const, const ContactNode&, ContactNode&>;

        Iterator() = default;
        Iterator(Owner* owner, Index at) : owner_(owner), at_(at) {}
        reference operator*() const { return (*owner_)[at_]; }
        pointer operator->() const { return &(*owner_)[at_]; }
        Iterator& operator++()
        {
            at_ = owner_->next(at_);
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator was = *this;
            ++*this;
            return was;
        }
        friend bool operator==(const Iterator& a, const Iterator& b) { return a.at_ == b.at_; }
        friend bool operator!=(const Iterator& a, const Iterator& b) { return a.at_ != b.at_; }
        Index index() const { return at_; }

    private:
        Owner* owner_ = nullptr;
        Index at_ = kNone;
    };
    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    ContactEntries() = default;
    ContactEntries(const ContactEntries&) = delete;
    ContactEntries& operator=(const ContactEntries&) = delete;

    iterator begin() { return {this, head_}; }
    iterator end() { return {this, kNone}; }
    const_iterator begin() const { return {this, head_}; }
    const_iterator end() const { return {this, kNone}; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    ContactNode& front() { return (*this)[head_]; }
    const ContactNode& front() const { return (*this)[head_]; }
    ContactNode& back() { return (*this)[tail_]; }
    const ContactNode& back() const { return (*this)[tail_]; }

    ContactNode& operator[](Index i) { return slot(i).node; }
    const ContactNode& operator[](Index i) const { return slot(i).node; }
    Index next(Index i) const { return slot(i).next; }
    Index prev(Index i) const { return slot(i).prev; }
    Index sameNameNext(Index i) const { return slot(i).sameNameNext; }
    Index sameNamePrev(Index i) const { return slot(i).sameNamePrev; }

    // Makes room for n more nodes, so that the next n links cannot fail.
    void reserve(std::size_t n);
    // Links the node in before `before` (kNone: at the end) and, among the entries of
    // its name (from sameNameFirst to sameNameLast, kept up to date), before
    // `sameNameBefore` (kNone: last); its index. Call reserve first: then it cannot fail.
    Index insert(Index before, Index sameNameBefore, Index& sameNameFirst, Index& sameNameLast,
                 ContactNode&& node);
    // Unlinks the node from both orders; its place is taken again by a later insert.
    void erase(Index i, Index& sameNameFirst, Index& sameNameLast);
    void clear();

private:
    struct Slot {
        ContactNode node;
        Index prev = kNone, next = kNone;
        Index sameNamePrev = kNone, sameNameNext = kNone;
    };
    static constexpr Index kBlockBits = 9;
    static constexpr Index kBlock = Index{1} << kBlockBits;

    Slot& slot(Index i) { return blocks_[i >> kBlockBits][i & (kBlock - 1)]; }
    const Slot& slot(Index i) const { return blocks_[i >> kBlockBits][i & (kBlock - 1)]; }

    std::vector<std::unique_ptr<Slot[]>> blocks_;
    Index used_ = 0;             // slots handed out of the blocks
    Index free_ = kNone;         // erased slots, chained by next
    std::size_t freeCount_ = 0;
    Index head_ = kNone, tail_ = kNone;
    std::size_t size_ = 0;
};

// The first and last entry of each name of a contact list, by the name's folded text:
// one open-addressed table of places in one array of groups, where a table of nodes
// would take a block of memory for every name of a phone book, and give each back.
class ContactGroups {
public:
    struct Group {
        ContactEntries::Index first = ContactEntries::kNone;
        ContactEntries::Index last = ContactEntries::kNone;
    };
    using Place = uint32_t;
    static constexpr Place kNoPlace = ~Place{0};

    // The group's place, or kNoPlace.
    Place find(std::string_view key) const;
    // The place of the key's group, made empty when there is none; the key's text must
    // live as long as the group (it lies in the list's text store).
    Place findOrAdd(std::string_view key);
    // A place stays the group's until an erase.
    Group& operator[](Place place) { return groups_[place].group; }
    void erase(Place place);
    bool empty() const { return groups_.empty(); }
    std::size_t size() const { return groups_.size(); }
    void clear();

private:
    struct Entry {
        std::string_view key;
        Group group;
    };
    std::size_t slotOf(std::string_view key) const;  // where the key is, or the empty slot it would take
    void grow();

    std::vector<Entry> groups_;
    std::vector<Place> table_;  // a group's place + 1; 0 is an empty slot
};

// Contacts are found by name on every add: each name (folded case) keeps its entries
// linked in list order, with the first and the last of them in the index.
struct ContactList {
    using Index = ContactEntries::Index;
    using Group = ContactGroups::Group;
    // The texts of one name as its entries keep them.
    struct Name {
        std::string_view given;  // at most 100 characters
        std::string_view codes;  // in watch codes
        std::string_view folded; // the key of its group
    };

    ContactEntries items;
    ContactGroups byName;  // keys lie in the text store

    ContactList() = default;
    ContactList(const ContactList&) = delete;
    ContactList& operator=(const ContactList&) = delete;

    std::size_t size() const { return items.size(); }
    bool empty() const { return items.empty(); }
    void clear();

    // The stored texts of a name (given as it comes, at most 100 characters): the
    // same name as the last add's is found without a look-up.
    const Name& name(std::string_view given);
    // An empty vector to build the nodes of one add in; reused, so it allocates nothing
    // once it has grown.
    std::vector<ContactNode>& unit();
    // Queues the nodes of one number, in their order, before the first entry of the
    // same name whose ordinal is not smaller (else last). Either all go in or, when
    // memory runs out, none.
    void add(const Name& name, uint16_t ordinal, std::vector<ContactNode>& nodes);
    // Removes every entry with the ordinal; false when there is none.
    bool remove(uint16_t ordinal);

private:
    // The name as the index keys it; valid until the next call.
    const std::string& foldedName(std::string_view name);

    TextStore texts_;
    Name last_;
    bool haveLast_ = false;
    ContactGroups::Place lastGroup_ = ContactGroups::kNoPlace;  // of last_, once an add has looked it up
    std::vector<ContactNode> unit_;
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

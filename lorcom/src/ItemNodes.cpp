#include "ItemNodes.h"

#include "WatchText.h"

#include <platform/codec.h>
#include <platform/oledate.h>

#include <algorithm>
#include <array>

namespace lorx {

WatchDate WatchDate::split(double date)
{
    WatchDate w;
    const auto parts = px::splitOleDate(date);
    if (!parts)
        return w;
    w.valid = true;
    w.century = toBcd(parts->year / 100);
    w.year = toBcd(parts->year % 100);
    w.month = toBcd(parts->month);
    w.day = toBcd(parts->day);
    w.hour = toBcd(parts->hour);
    w.minute = toBcd(parts->minute);
    w.second = toBcd(parts->second);
    w.dayOfWeek = static_cast<uint8_t>(parts->dayOfWeek);
    return w;
}

const char* WatchText::pcText(TextStore& store)
{
    // Converted once, through the watch's codes and back, so that a second fetch
    // hands out the same text.
    if (!pc) {
        char* p = store.place(given.size() + 1);
        ToWatchCodes(given, p);
        FromWatchCodes({p, given.size()}, p);
        p[given.size()] = '\0';
        pc = p;
    }
    return pc;
}

namespace { namespace PX_UNIT_ID {

// The watch codes of every byte: one table lookup a character for every name a phone
// book queues (lower case: px::cp1252::lowerTable).
const std::array<unsigned char, 256>& watchTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c)
            t[static_cast<std::size_t>(c)] = pcToWatch(static_cast<uint8_t>(c));
        return t;
    }();
    return table;
}

}}  // namespace

void ContactEntries::reserve(std::size_t n)
{
    while (freeCount_ + (blocks_.size() * kBlock - used_) < n)
        blocks_.push_back(std::make_unique<Slot[]>(kBlock));
}

ContactEntries::Index ContactEntries::insert(Index before, Index sameNameBefore, Index& sameNameFirst,
                                             Index& sameNameLast, ContactNode&& node)
{
    Index i;
    if (free_ != kNone) {
        i = free_;
        free_ = slot(i).next;
        --freeCount_;
    } else {
        i = used_++;
    }
    Slot& s = slot(i);
    s.node = std::move(node);

    s.next = before;
    s.prev = before == kNone ? tail_ : slot(before).prev;
    (s.prev == kNone ? head_ : slot(s.prev).next) = i;
    (before == kNone ? tail_ : slot(before).prev) = i;

    s.sameNameNext = sameNameBefore;
    s.sameNamePrev = sameNameBefore == kNone ? sameNameLast : slot(sameNameBefore).sameNamePrev;
    (s.sameNamePrev == kNone ? sameNameFirst : slot(s.sameNamePrev).sameNameNext) = i;
    (sameNameBefore == kNone ? sameNameLast : slot(sameNameBefore).sameNamePrev) = i;

    ++size_;
    return i;
}

void ContactEntries::erase(Index i, Index& sameNameFirst, Index& sameNameLast)
{
    Slot& s = slot(i);
    (s.prev == kNone ? head_ : slot(s.prev).next) = s.next;
    (s.next == kNone ? tail_ : slot(s.next).prev) = s.prev;
    (s.sameNamePrev == kNone ? sameNameFirst : slot(s.sameNamePrev).sameNameNext) = s.sameNameNext;
    (s.sameNameNext == kNone ? sameNameLast : slot(s.sameNameNext).sameNamePrev) = s.sameNamePrev;
    s.node = ContactNode();
    s.prev = s.sameNamePrev = s.sameNameNext = kNone;
    s.next = free_;
    free_ = i;
    ++freeCount_;
    --size_;
}

void ContactEntries::clear()
{
    blocks_.clear();
    used_ = 0;
    free_ = kNone;
    freeCount_ = 0;
    head_ = tail_ = kNone;
    size_ = 0;
}

char* TextStore::placeInNewBlock(std::size_t n)
{
    if (n > kBlock) {
        // A text larger than a block gets one of its own, in front of the block being
        // filled.
        auto own = std::unique_ptr<char[]>(new char[n]);
        char* p = own.get();
        blocks_.insert(blocks_.empty() ? blocks_.end() : blocks_.end() - 1, std::move(own));
        return p;
    }
    blocks_.push_back(std::unique_ptr<char[]>(new char[kBlock]));
    last_ = blocks_.back().get();
    used_ = n;
    return last_;
}

std::string_view TextStore::add(std::string_view text)
{
    char* p = place(text.size());
    std::copy(text.begin(), text.end(), p);
    return {p, text.size()};
}

void TextStore::clear()
{
    // The last block is always a whole block (one made for a longer text goes in front
    // of it, or is larger).
    if (blocks_.empty())
        return;
    std::unique_ptr<char[]> keep = std::move(blocks_.back());
    blocks_.clear();
    blocks_.push_back(std::move(keep));
    last_ = blocks_.back().get();
    used_ = 0;
}

std::size_t ContactGroups::slotOf(std::string_view key) const
{
    const std::size_t mask = table_.size() - 1;
    for (std::size_t slot = std::hash<std::string_view>{}(key) & mask;; slot = (slot + 1) & mask) {
        const Place at = table_[slot];
        if (at == 0 || groups_[at - 1].key == key)
            return slot;
    }
}

ContactGroups::Place ContactGroups::find(std::string_view key) const
{
    if (table_.empty())
        return kNoPlace;
    const Place at = table_[slotOf(key)];
    return at == 0 ? kNoPlace : at - 1;
}

ContactGroups::Place ContactGroups::findOrAdd(std::string_view key)
{
    // At most half the slots taken, so that a look-up ends after a few.
    if (2 * (groups_.size() + 1) > table_.size())
        grow();
    const std::size_t slot = slotOf(key);
    if (table_[slot] != 0)
        return table_[slot] - 1;
    groups_.push_back({key, Group{}});
    table_[slot] = static_cast<Place>(groups_.size());
    return static_cast<Place>(groups_.size() - 1);
}

void ContactGroups::grow()
{
    std::vector<Place> table(std::max<std::size_t>(16, 2 * table_.size()), 0);
    groups_.reserve(table.size() / 2);
    table_.swap(table);
    for (std::size_t i = 0; i < groups_.size(); ++i)
        table_[slotOf(groups_[i].key)] = static_cast<Place>(i + 1);
}

void ContactGroups::erase(Place place)
{
    const std::size_t mask = table_.size() - 1;
    // The slot goes empty, and the slots after it in its run move up where their keys
    // would have been found had it been empty all along.
    std::size_t hole = slotOf(groups_[place].key);
    for (std::size_t slot = (hole + 1) & mask; table_[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t home = std::hash<std::string_view>{}(groups_[table_[slot] - 1].key) & mask;
        // Moves when its home does not lie in the run's part between the hole and it.
        if (((slot - home) & mask) >= ((slot - hole) & mask)) {
            table_[hole] = table_[slot];
            hole = slot;
        }
    }
    table_[hole] = 0;
    // The last group takes the place of the one that went.
    const Place last = static_cast<Place>(groups_.size() - 1);
    if (place != last) {
        table_[slotOf(groups_[last].key)] = place + 1;
        groups_[place] = groups_[last];
    }
    groups_.pop_back();
}

void ContactGroups::clear()
{
    groups_.clear();
    table_.clear();
}

void ContactList::clear()
{
    items.clear();
    byName.clear();
    texts_.clear();
    last_ = Name();
    haveLast_ = false;
    lastGroup_ = ContactGroups::kNoPlace;
}

const std::string& ContactList::foldedName(std::string_view name)
{
    const auto& lower = px::cp1252::lowerTable();
    folded_.resize(name.size());
    for (std::size_t i = 0; i < name.size(); ++i)
        folded_[i] = static_cast<char>(lower[static_cast<unsigned char>(name[i])]);
    return folded_;
}

const ContactList::Name& ContactList::name(std::string_view given)
{
    // A contact's numbers come one after the other under one name.
    if (haveLast_ && given == last_.given)
        return last_;
    const std::size_t n = given.size();
    char* p = texts_.place(3 * n);
    const auto& watch = PX_UNIT_ID::watchTable();
    const auto& lower = px::cp1252::lowerTable();
    for (std::size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(given[i]);
        p[i] = given[i];
        p[n + i] = static_cast<char>(watch[c]);
        p[2 * n + i] = static_cast<char>(lower[c]);
    }
    last_ = {{p, n}, {p + n, n}, {p + 2 * n, n}};
    haveLast_ = true;
    lastGroup_ = ContactGroups::kNoPlace;
    return last_;
}

std::vector<ContactNode>& ContactList::unit()
{
    unit_.clear();
    return unit_;
}

void ContactList::add(const Name& name, uint16_t ordinal, std::vector<ContactNode>& nodes)
{
    if (nodes.empty())
        return;
    // Everything that can fail comes before the first link.
    items.reserve(nodes.size());
    // The group of the last name is looked up once for all of its numbers.
    const bool lastName = &name == &last_;
    ContactGroups::Place place = lastName ? lastGroup_ : ContactGroups::kNoPlace;
    if (place == ContactGroups::kNoPlace) {
        place = byName.findOrAdd(name.folded);
        if (lastName)
            lastGroup_ = place;
    }
    Group* group = &byName[place];
    // The entries of a name lie in the order of their ordinals (each add goes before
    // the first whose ordinal is not smaller), so that one is found from the end:
    // at once for a new contact, after its own entries for its next number.
    Index later = ContactEntries::kNone;
    for (Index i = group->last; i != ContactEntries::kNone && items[i].ordinal >= ordinal; i = items.sameNamePrev(i))
        later = i;
    for (ContactNode& node : nodes)
        items.insert(later, later, group->first, group->last, std::move(node));
}

bool ContactList::remove(uint16_t ordinal)
{
    bool found = false;
    for (Index i = items.begin().index(); i != ContactEntries::kNone;) {
        const Index next = items.next(i);
        if (items[i].ordinal == ordinal) {
            const ContactGroups::Place group = byName.find(foldedName(items[i].givenName()));
            Group none;
            Group& g = group != ContactGroups::kNoPlace ? byName[group] : none;
            items.erase(i, g.first, g.last);
            if (group != ContactGroups::kNoPlace && g.first == ContactEntries::kNone) {
                byName.erase(group);
                lastGroup_ = ContactGroups::kNoPlace;
            }
            found = true;
        }
        i = next;
    }
    return found;
}

SoundTable::SoundTable()
{
    for (auto& tune : tunes)
        tune.fill(0xFF);
    lengths.fill(1);
}

}  // namespace lorx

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

void ContactList::clear()
{
    items.clear();
    byName.clear();
    texts_.clear();
    last_ = Name();
    haveLast_ = false;
    lastGroup_ = nullptr;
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
    lastGroup_ = nullptr;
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
    Group* group = lastName ? lastGroup_ : nullptr;
    if (!group) {
        group = &byName.try_emplace(name.folded).first->second;
        if (lastName)
            lastGroup_ = group;
    }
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
            const auto group = byName.find(foldedName(items[i].givenName));
            Group none;
            Group& g = group != byName.end() ? group->second : none;
            items.erase(i, g.first, g.last);
            if (group != byName.end() && g.first == ContactEntries::kNone) {
                byName.erase(group);
                lastGroup_ = nullptr;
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

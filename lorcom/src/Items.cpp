// Queuing items: each record is copied into the list of its type and slot, converted
// to what the watch stores, and kept in the order the watch needs.
#include "DeviceType1.h"

#include "WatchText.h"

#include <platform/oledate.h>

#include <algorithm>
#include <cstring>

namespace lorx {

namespace { namespace PX_UNIT_ID {

constexpr std::size_t kTimerLimit = 100;
constexpr std::size_t kListLimit = 32768;
constexpr std::size_t kScheduleLimit = 250;

std::string_view view(const char* p) { return p ? std::string_view(p) : std::string_view(); }

std::string encode(const char* pc, std::size_t places)
{
    return EncodeWatchText(view(pc), places, EncodeMode::Plain);
}

// A copy of a PC text in the list's store, its codes made when an image is written
// (WatchText). Only the characters taken are looked at: a long note is cut at the
// watch's limit without being measured whole.
std::string_view keep(TextStore& texts, const char* pc, std::size_t places)
{
    const std::size_t n = pc ? strnlen(pc, places) : 0;
    return n ? texts.add({pc, n}) : std::string_view();
}

// What LorxGetItem hands out for a text: the PC form, kept in the list's store, so a
// second fetch gives the same text.
char* fetched(WatchText& text, TextStore& texts)
{
    return const_cast<char*>(text.pcText(texts));
}

// What every list of items shares, whatever its kind: adding in the kind's order,
// removing by ordinal, emptying it, and the cursor walk of LorxGetItem.
template <typename Node>
struct ListOps {
    using List = ItemList<Node>;

    // Inserts before the first item for which `before` holds, else at the end; true
    // when the list then holds more than `limit` items (the item is kept). The node is
    // allocated before the list changes, so running out of memory leaves it intact.
    // Where the list is kept sorted by `before` (it holds for a tail of the list and
    // nowhere else), the search runs from the end: callers add items in the order the
    // watch needs, so the place is found at once even in long lists that are queued
    // again on every update of the memory figures.
    template <typename Before>
    static bool add(List& list, Node&& node, Before before, std::size_t limit, bool sorted = true)
    {
        std::list<Node> one;
        one.push_back(std::move(node));
        auto pos = list.items.end();
        if (sorted) {
            while (pos != list.items.begin() && before(*std::prev(pos)))
                --pos;
        } else {
            pos = std::find_if(list.items.begin(), list.items.end(), before);
        }
        list.items.splice(pos, one);
        return list.size() > limit;
    }

    // The same for a kind kept in its watch order: the item goes after every item whose
    // key is not larger than its own (see KeptInOrder). Equal keys keep the order they
    // were added in, whatever order the items come in (the measuring pass queues every
    // record again after each change). While LorxGetItem's cursor is on the list, the
    // item takes its place at once, and the cursor stays on its item.
    static bool addInOrder(List& list, Node&& node, std::size_t limit)
    {
        auto& items = list.items;
        if (!list.cursor && items.canWait(node)) {
            items.wait(std::move(node));
        } else {
            const std::size_t pos = items.placeOf(node);
            items.insert(pos, std::move(node));
            if (list.cursor && pos <= *list.cursor)
                ++*list.cursor;
        }
        return list.size() > limit;
    }

    // Removes the first item with the ordinal; 9 when there is none.
    static int remove(List& list, uint16_t ordinal)
    {
        const auto sameOrdinal = [&](const Node& n) { return n.ordinal == ordinal; };
        if constexpr (WatchOrder<Node>::kKeyed) {
            auto& nodes = list.items.settled();
            const auto it = std::find_if(nodes.begin(), nodes.end(), sameOrdinal);
            if (it == nodes.end())
                return LORX_BAD_ARGUMENT;
            const auto pos = static_cast<std::size_t>(it - nodes.begin());
            if (list.cursor && *list.cursor == pos)
                list.cursor.reset();
            else if (list.cursor && *list.cursor > pos)
                --*list.cursor;
            list.items.erase(pos);
        } else {
            auto it = std::find_if(list.items.begin(), list.items.end(), sameOrdinal);
            if (it == list.items.end())
                return LORX_BAD_ARGUMENT;
            list.erase(it);
        }
        return LORX_OK;
    }

    static int removeAll(List& list)
    {
        list.clear();
        return LORX_OK;
    }

    // The cursor rules of LorxGetItem: 0 first, 1 next, 2 first modified, 3 next
    // modified. `fill` gets the node found; 18 when there is none.
    template <typename Modified, typename Fill>
    static int get(List& list, int cursor, Modified modified, Fill fill)
    {
        if constexpr (WatchOrder<Node>::kKeyed) {
            auto& items = list.items.settled();
            const std::size_t end = items.size();
            const auto firstFrom = [&](std::size_t from) {
                while (from < end && !modified(items[from]))
                    ++from;
                return from;
            };
            std::size_t at = 0;
            switch (cursor) {
            case LORX_CURSOR_NEXT:
                at = list.cursor ? *list.cursor + 1 : 0;
                break;
            case LORX_CURSOR_FIRST_MODIFIED:
                at = firstFrom(0);
                break;
            case LORX_CURSOR_NEXT_MODIFIED:
                at = list.cursor ? firstFrom(*list.cursor + 1) : 0;
                break;
            default:
                break;
            }
            if (at >= end) {
                list.cursor.reset();
                return LORX_NO_MORE_ITEMS;
            }
            list.cursor = at;
            fill(items[at]);
        } else {
            auto& items = list.items;
            auto it = items.begin();
            switch (cursor) {
            case LORX_CURSOR_NEXT:
                it = list.cursor ? std::next(*list.cursor) : items.begin();
                break;
            case LORX_CURSOR_FIRST_MODIFIED:
                it = std::find_if(items.begin(), items.end(), modified);
                break;
            case LORX_CURSOR_NEXT_MODIFIED:
                it = list.cursor ? std::find_if(std::next(*list.cursor), items.end(), modified)
                                 : items.begin();
                break;
            default:
                break;
            }
            if (it == items.end()) {
                list.cursor.reset();
                return LORX_NO_MORE_ITEMS;
            }
            list.cursor = it;
            fill(*it);
        }
        return LORX_OK;
    }
};

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

template <typename Node>
bool isModified(const Node& node)
{
    return node.modified != 0;
}

bool validSlot(int slot) { return slot >= 0 && slot < kSlots; }

}}  // namespace

int LorxDeviceType1::countLimit(std::size_t count, std::size_t limit)
{
    return count > limit ? LORX_LIMIT_PASSED : LORX_OK;
}

// ------------------------------------------------------------------ time of day

int LorxDeviceType1::AddDaytime(const LORX_DAYTIME_ITEM& r)
{
    DaytimeNode n;
    n.timeIndex = r.timeIndex;
    n.label = PX_UNIT_ID::encode(r.label, 3);
    n.timeValue = r.timeValue;
    n.offset = r.offset;
    n.settings = {static_cast<uint8_t>(r.setting1), static_cast<uint8_t>(r.setting2),
                  static_cast<uint8_t>(r.setting3), static_cast<uint8_t>(r.setting4),
                  static_cast<uint8_t>(r.setting5), static_cast<uint8_t>(r.setting6),
                  r.setting7};
    PX_UNIT_ID::ListOps<DaytimeNode>::add(daytime_, std::move(n),
                              [&](const DaytimeNode& it) { return r.timeIndex < it.timeIndex; }, PX_UNIT_ID::kNoLimit);
    return LORX_OK;
}

int LorxDeviceType1::RemoveAllDaytime()
{
    return PX_UNIT_ID::ListOps<DaytimeNode>::removeAll(daytime_);
}

// ------------------------------------------------------------------ chronograph

int LorxDeviceType1::AddChrono(int slot, const LORX_CHRONO_ITEM& r)
{
    ChronoNode n;
    n.item = r;
    PX_UNIT_ID::ListOps<ChronoNode>::add(
        this->slot(slot).chrono, std::move(n),
        [&](const ChronoNode& it) {
            return r.workoutNumber < it.item.workoutNumber ||
                   (r.workoutNumber == it.item.workoutNumber && r.itemNumber == it.item.itemNumber);
        },
        PX_UNIT_ID::kNoLimit, false);
    // Not counted here: the caller sets the record count with option 62.
    return LORX_OK;
}

int LorxDeviceType1::GetChrono(int slot, LORX_CHRONO_ITEM& r, int cursor)
{
    const int c = cursor == LORX_CURSOR_NEXT ? LORX_CURSOR_NEXT : LORX_CURSOR_FIRST;
    return PX_UNIT_ID::ListOps<ChronoNode>::get(this->slot(slot).chrono, c, [](const ChronoNode&) { return true; },
                                    [&](const ChronoNode& n) { r = n.item; });
}

int LorxDeviceType1::RemoveAllChrono(int slot)
{
    auto& s = this->slot(slot);
    s.chronoRecords = 0;
    return PX_UNIT_ID::ListOps<ChronoNode>::removeAll(s.chrono);
}

// ----------------------------------------------------------------------- timers

namespace { namespace PX_UNIT_ID {
TimerNode timerNode(const LORX_TIMER_ITEM& r)
{
    TimerNode n;
    n.ordinal = r.ordinal;
    n.label = encode(r.label, 9);
    n.hours = toBcd(r.hours);
    n.minutes = toBcd(r.minutes);
    n.seconds = toBcd(r.seconds);
    n.setting1 = r.setting1;
    n.setting2 = r.setting2;
    n.setting3 = (r.hours != 0 || r.minutes != 0) ? r.setting3 : 0;
    return n;
}
}}  // namespace

int LorxDeviceType1::AddTimer(int slot, const LORX_TIMER_ITEM& r)
{
    return PX_UNIT_ID::ListOps<TimerNode>::add(this->slot(slot).timers, PX_UNIT_ID::timerNode(r),
                                   [&](const TimerNode& it) { return r.ordinal < it.ordinal; }, PX_UNIT_ID::kTimerLimit)
               ? LORX_LIMIT_PASSED
               : LORX_OK;
}

int LorxDeviceType1::RemoveAllTimer(int slot)
{
    return PX_UNIT_ID::ListOps<TimerNode>::removeAll(this->slot(slot).timers);
}

int LorxDeviceType1::AddIntTimer(int slot, const LORX_TIMER_ITEM& r)
{
    return PX_UNIT_ID::ListOps<TimerNode>::add(this->slot(slot).intTimers, PX_UNIT_ID::timerNode(r),
                                   [&](const TimerNode& it) { return r.ordinal < it.ordinal; }, PX_UNIT_ID::kTimerLimit)
               ? LORX_LIMIT_PASSED
               : LORX_OK;
}

int LorxDeviceType1::RemoveAllIntTimer(int slot)
{
    return PX_UNIT_ID::ListOps<TimerNode>::removeAll(this->slot(slot).intTimers);
}

// ----------------------------------------------------------------------- alarms

int LorxDeviceType1::AddAlarm(int slot, const ALARM_ITEM& r)
{
    auto& list = this->slot(slot).alarms;
    AlarmNode n;
    n.ordinal = r.ordinal;
    n.message.given = PX_UNIT_ID::keep(list.texts, r.message, kTextMax);
    n.code1 = static_cast<uint8_t>(r.code1);
    n.code2 = static_cast<uint8_t>(r.code2);
    n.hour = toBcd(r.hour);
    n.minute = toBcd(r.minute);
    n.modified = r.modified;
    return PX_UNIT_ID::ListOps<AlarmNode>::addInOrder(list, std::move(n), PX_UNIT_ID::kListLimit) ? LORX_LIMIT_PASSED
                                                                                               : LORX_OK;
}

int LorxDeviceType1::GetAlarm(int slot, ALARM_ITEM& r, int cursor)
{
    auto& list = this->slot(slot).alarms;
    return PX_UNIT_ID::ListOps<AlarmNode>::get(list, cursor, PX_UNIT_ID::isModified<AlarmNode>, [&](AlarmNode& n) {
        r.ordinal = n.ordinal;
        r.message = PX_UNIT_ID::fetched(n.message, list.texts);
        r.messageLength = static_cast<int32_t>(n.message.length());
        r.code1 = n.code1;
        r.code2 = n.code2;
        r.hour = static_cast<BYTE>(fromBcd(n.hour));
        r.minute = static_cast<BYTE>(fromBcd(n.minute));
        r.modified = n.modified;
    });
}

int LorxDeviceType1::RemoveAlarm(int slot, uint16_t ordinal)
{
    return PX_UNIT_ID::ListOps<AlarmNode>::remove(this->slot(slot).alarms, ordinal);
}

int LorxDeviceType1::RemoveAllAlarm(int slot)
{
    return PX_UNIT_ID::ListOps<AlarmNode>::removeAll(this->slot(slot).alarms);
}

// ----------------------------------------------------------------- appointments

int LorxDeviceType1::AddDatebook(int slot, const LORX_DATEBOOK_ITEM& r)
{
    auto& list = this->slot(slot).datebook;
    DatebookNode n;
    n.ordinal = r.ordinal;
    n.message.given = PX_UNIT_ID::keep(list.texts, r.message, kTextMax);
    n.date = r.date;
    n.kind = static_cast<uint8_t>(r.kind);
    n.code2 = static_cast<uint8_t>(r.code2);
    n.code3 = static_cast<uint8_t>(r.code3);
    n.modified = r.modified;
    return PX_UNIT_ID::ListOps<DatebookNode>::addInOrder(list, std::move(n), PX_UNIT_ID::kListLimit)
               ? LORX_LIMIT_PASSED
               : LORX_OK;
}

int LorxDeviceType1::GetDatebook(int slot, LORX_DATEBOOK_ITEM& r, int cursor)
{
    auto& list = this->slot(slot).datebook;
    return PX_UNIT_ID::ListOps<DatebookNode>::get(list, cursor, PX_UNIT_ID::isModified<DatebookNode>, [&](DatebookNode& n) {
        r.ordinal = n.ordinal;
        r.message = PX_UNIT_ID::fetched(n.message, list.texts);
        r.messageLength = static_cast<int32_t>(n.message.length());
        // The watch keeps minutes only; a date whose parts make no real day is left alone.
        const WatchDate when = n.when();
        if (auto d = px::makeOleDate(fromBcd(when.century) * 100 + fromBcd(when.year), fromBcd(when.month),
                                     fromBcd(when.day), fromBcd(when.hour), fromBcd(when.minute), 0))
            r.date = *d;
        else if (n.date == LORX_NO_DATE)
            r.date = LORX_NO_DATE;  // read back without a real day: never the caller's stale value
        r.kind = n.kind;
        r.code2 = n.code2;
        r.code3 = n.code3;
        r.modified = n.modified;
    });
}

int LorxDeviceType1::RemoveDatebook(int slot, uint16_t ordinal)
{
    return PX_UNIT_ID::ListOps<DatebookNode>::remove(this->slot(slot).datebook, ordinal);
}

int LorxDeviceType1::RemoveAllDatebook(int slot)
{
    return PX_UNIT_ID::ListOps<DatebookNode>::removeAll(this->slot(slot).datebook);
}

// ------------------------------------------------------------------------ notes

int LorxDeviceType1::AddNote(int slot, const LORX_NOTE_ITEM& r)
{
    auto& list = this->slot(slot).notes;
    NoteNode n;
    n.ordinal = r.ordinal;
    n.text.given = PX_UNIT_ID::keep(list.texts, r.text, kTextMax);
    n.orderFlag = r.orderFlag;
    n.modified = r.modified;
    // Notes past the limit are told through the library's last result only.
    if (PX_UNIT_ID::ListOps<NoteNode>::addInOrder(list, std::move(n), PX_UNIT_ID::kListLimit) && lastResult_)
        *lastResult_ = LORX_LIMIT_PASSED;
    return LORX_OK;
}

int LorxDeviceType1::GetNote(int slot, LORX_NOTE_ITEM& r, int cursor)
{
    auto& list = this->slot(slot).notes;
    return PX_UNIT_ID::ListOps<NoteNode>::get(list, cursor, PX_UNIT_ID::isModified<NoteNode>, [&](NoteNode& n) {
        r.ordinal = n.ordinal;
        r.text = PX_UNIT_ID::fetched(n.text, list.texts);
        r.textLength = static_cast<int32_t>(n.text.length());
        r.orderFlag = n.orderFlag;
        r.modified = n.modified;
    });
}

int LorxDeviceType1::RemoveNote(int slot, uint16_t ordinal)
{
    return PX_UNIT_ID::ListOps<NoteNode>::remove(this->slot(slot).notes, ordinal);
}

int LorxDeviceType1::RemoveAllNote(int slot)
{
    return PX_UNIT_ID::ListOps<NoteNode>::removeAll(this->slot(slot).notes);
}

// -------------------------------------------------------------------- occasions

int LorxDeviceType1::AddOccasion(int slot, const OCCASION_ITEM& r)
{
    auto& list = this->slot(slot).occasions;
    OccasionNode n;
    n.ordinal = r.ordinal;
    n.text = PX_UNIT_ID::keep(list.texts, r.text, kTextMax);
    n.date = r.date;
    n.when = WatchDate::split(r.date);
    n.recurring = r.recurring;
    n.type = (r.type >= 1 && r.type <= 4) ? static_cast<uint8_t>(r.type) : 0;
    n.ignoreYear = r.ignoreYear != 0;
    if (n.ignoreYear) {
        n.recurring = 1;
        n.when.century = 0x99;
        n.when.year = 0x99;
    }
    if (PX_UNIT_ID::ListOps<OccasionNode>::addInOrder(list, std::move(n), PX_UNIT_ID::kListLimit) && lastResult_)
        *lastResult_ = LORX_LIMIT_PASSED;
    return LORX_OK;
}

int LorxDeviceType1::RemoveAllOccasion(int slot)
{
    return PX_UNIT_ID::ListOps<OccasionNode>::removeAll(this->slot(slot).occasions);
}

// --------------------------------------------------------------------- contacts

namespace { namespace PX_UNIT_ID {

// The entry of one number, and after it the entries that carry what the display
// cannot show of it. The name's texts are the list's, stored once for all entries.
void appendContactEntries(const LORX_CONTACT_ITEM& r, const ContactList::Name& name, std::string_view numberText,
                          std::vector<ContactNode>& out)
{
    ContactNode& n = out.emplace_back();
    n.ordinal = r.ordinal;
    n.setName(name.given, name.codes);
    n.flags = r.flags;
    if (r.flags & LORX_CONTACT_EXTENSION) {
        n.label = {101, 10};
    } else {
        // Two places, padded with blanks.
        const std::string_view label = view(r.label);
        for (std::size_t i = 0; i < 2; ++i)
            n.label[i] = i < label.size() ? pcToWatch(static_cast<uint8_t>(label[i])) : kWatchBlank;
    }
    n.label[1] = (r.flags & LORX_CONTACT_HAS_EXTENSION) ? (n.label[1] | 0x80) : (n.label[1] & 0x7F);
    n.label[0] = (r.flags & LORX_CONTACT_MARK_FIRST) ? (n.label[0] | 0x80) : (n.label[0] & 0x7F);
    if (r.flags & LORX_CONTACT_KEEP_NUMBER) {
        n.label[0] &= 0x7F;
        n.label[1] &= 0x7F;
    }
    std::string number(numberText), overflow;
    FitPhoneLine(number, overflow, false);
    n.setNumber(number);
    n.packed = PackPhoneDigits(number);

    if (!overflow.empty()) {
        LORX_CONTACT_ITEM more = r;
        more.flags = static_cast<BYTE>(r.flags & LORX_CONTACT_KEEP_NUMBER);
        TrimText(overflow);
        if (!overflow.empty())
            appendContactEntries(more, name, overflow, out);
    }
}

}}  // namespace

int LorxDeviceType1::AddContact(int slot, const LORX_CONTACT_ITEM& r)
{
    auto& list = this->slot(slot).contacts;
    const ContactList::Name& name = list.name(PX_UNIT_ID::view(r.name).substr(0, kTextMax));
    std::string number(PX_UNIT_ID::view(r.number).substr(0, kTextMax));
    LORX_CONTACT_ITEM entry = r;
    // Every entry of this number is built before the list changes: running out of
    // memory leaves the list as it was.
    std::vector<ContactNode>& unit = list.unit();
    const bool keep = (r.flags & (LORX_CONTACT_KEEP_NUMBER | LORX_CONTACT_EXTENSION)) != 0;
    if (!keep) {
        // The extension is split off before cleaning, which would turn its marker
        // letters into digits.
        std::string extension;
        if (SplitPhoneExtension(number, extension) && !extension.empty()) {
            LORX_CONTACT_ITEM ext = r;
            ext.flags = LORX_CONTACT_EXTENSION;
            PX_UNIT_ID::appendContactEntries(ext, name, extension, unit);
            entry.flags = static_cast<BYTE>(entry.flags | LORX_CONTACT_HAS_EXTENSION);
        }
        CleanPhoneNumber(number);
    }
    PX_UNIT_ID::appendContactEntries(entry, name, number, unit);

    // The program adds a contact's numbers from the last to the first: each goes
    // before the first entry of the same name (without regard to case) whose ordinal
    // is not smaller, so the watch shows them first to last. The entries of one
    // number go in as one, so an extension stays right before its main number.
    list.add(name, r.ordinal, unit);
    return countLimit(list.size(), PX_UNIT_ID::kListLimit);
}

int LorxDeviceType1::RemoveContact(int slot, uint16_t ordinal)
{
    return this->slot(slot).contacts.remove(ordinal) ? LORX_OK : LORX_BAD_ARGUMENT;
}

int LorxDeviceType1::RemoveAllContact(int slot)
{
    this->slot(slot).contacts.clear();
    return LORX_OK;
}

// -------------------------------------------------------------------- schedules

int LorxDeviceType1::AddSchedule(int slot, const LORX_SCHEDULE_ITEM& r)
{
    ScheduleNode n;
    n.group = r.group;
    n.name = PX_UNIT_ID::encode(r.name, kTextMax);
    n.shortName = PX_UNIT_ID::encode(r.shortName, 14);
    n.setType = r.setType;
    n.entryNumber = r.entryNumber;
    n.text = PX_UNIT_ID::encode(r.text, kTextMax);
    n.date = r.date;
    const WatchDate split = WatchDate::split(r.date);
    if (r.setType == 2) {
        // Day and time: the weekday as given and the time of day only.
        n.dayOfWeek = static_cast<uint8_t>(std::clamp(r.dayOfWeek, 0, 7));
        n.when.valid = split.valid;
        n.when.hour = split.hour;
        n.when.minute = split.minute;
    } else {
        n.when = split;
        if (r.setType == 1) {
            n.when.hour = 0;
            n.when.minute = 0;
            n.when.second = 0;
        }
    }
    auto& s = this->slot(slot);
    PX_UNIT_ID::ListOps<ScheduleNode>::add(
        s.schedules, std::move(n),
        [&](const ScheduleNode& it) {
            if (r.group != it.group)
                return r.group < it.group;
            return r.setType == 2 ? r.entryNumber < it.entryNumber : r.date < it.date;
        },
        PX_UNIT_ID::kNoLimit, false);
    // The list is ordered by schedule number, so every change of number is a new schedule.
    int groups = 0;
    const ScheduleNode* prev = nullptr;
    for (const auto& e : s.schedules.items) {
        if (!prev || prev->group != e.group)
            ++groups;
        prev = &e;
    }
    s.scheduleGroups = groups;
    return (s.schedules.size() > PX_UNIT_ID::kScheduleLimit || static_cast<std::size_t>(groups) > PX_UNIT_ID::kScheduleLimit)
               ? LORX_LIMIT_PASSED
               : LORX_OK;
}

int LorxDeviceType1::RemoveAllSchedule(int slot)
{
    auto& s = this->slot(slot);
    s.scheduleGroups = 0;
    return PX_UNIT_ID::ListOps<ScheduleNode>::removeAll(s.schedules);
}

// ---------------------------------------------------------------------- options

int LorxDeviceType1::AddOption(const LORX_OPTION_ITEM& r)
{
    OptionNode n;
    n.values = r;
    n.values.password = nullptr;
    n.nightBcd = {toBcd(r.nightOnMinute), toBcd(r.nightOnHour), toBcd(r.nightOffMinute),
                  toBcd(r.nightOffHour)};
    n.chimeOnBcd = toBcd(r.chimeOnHour);
    n.chimeOffBcd = toBcd(r.chimeOffHour);
    // Capitals on a copy: the caller's text is never written to.
    std::string password(PX_UNIT_ID::view(r.password).substr(0, 2));
    for (char& c : password)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 32);
    const std::string codes = EncodeWatchText(password, 2, EncodeMode::Padded);
    n.password = {static_cast<uint8_t>(codes[0]), static_cast<uint8_t>(codes[1])};
    options_ = n;
    return LORX_OK;
}

int LorxDeviceType1::RemoveAllOption()
{
    options_.reset();
    return LORX_OK;
}

// ----------------------------------------------------------------------- sounds

int LorxDeviceType1::AddSound(const LORX_SOUND_ITEM& r)
{
    if (r.index < 0 || r.index >= LORX_SOUND_COUNT || r.length < 0 || r.length > LORX_SOUND_BYTES)
        return LORX_BAD_ARGUMENT;
    if (r.length > 0 && !r.bytes)
        return LORX_BAD_ARGUMENT;
    if (!sounds_)
        sounds_.emplace();
    auto& tune = sounds_->tunes[static_cast<std::size_t>(r.index)];
    // A new tune replaces the old one whole, so no tail of a longer one survives.
    tune.fill(0xFF);
    std::copy_n(r.bytes, r.length, tune.begin());
    auto end = std::find(tune.begin(), tune.end(), 0xFF);
    if (end == tune.end()) {
        tune.back() = 0xFF;
        sounds_->lengths[static_cast<std::size_t>(r.index)] = LORX_SOUND_BYTES;
    } else {
        sounds_->lengths[static_cast<std::size_t>(r.index)] =
            static_cast<uint8_t>(end - tune.begin() + 1);
    }
    return LORX_OK;
}

int LorxDeviceType1::RemoveAllSound()
{
    sounds_.reset();
    return LORX_OK;
}

// ------------------------------------------------------- export-level dispatch

int LorxDeviceType1::AddItem(int type, int slot, const void* record)
{
    if (!record)
        return LORX_BAD_ARGUMENT;
    switch (type) {
    case LORX_ITEM_DAYTIME:
        return AddDaytime(*static_cast<const LORX_DAYTIME_ITEM*>(record));
    case LORX_ITEM_OPTION:
        return AddOption(*static_cast<const LORX_OPTION_ITEM*>(record));
    case LORX_ITEM_SOUND:
        return AddSound(*static_cast<const LORX_SOUND_ITEM*>(record));
    default:
        break;
    }
    switch (type) {
    case LORX_ITEM_CHRONO: case LORX_ITEM_TIMER: case LORX_ITEM_INTTIMER: case LORX_ITEM_ALARM:
    case LORX_ITEM_DATEBOOK: case LORX_ITEM_NOTE: case LORX_ITEM_OCCASION: case LORX_ITEM_CONTACT:
    case LORX_ITEM_SCHEDULE:
        // The slot picks a list; anything else would write beside the slot tables.
        if (!PX_UNIT_ID::validSlot(slot))
            return LORX_BAD_ARGUMENT;
        break;
    default:
        return LORX_BAD_ARGUMENT;
    }
    switch (type) {
    case LORX_ITEM_CHRONO:
        return AddChrono(slot, *static_cast<const LORX_CHRONO_ITEM*>(record));
    case LORX_ITEM_TIMER:
        return AddTimer(slot, *static_cast<const LORX_TIMER_ITEM*>(record));
    case LORX_ITEM_INTTIMER:
        return AddIntTimer(slot, *static_cast<const LORX_TIMER_ITEM*>(record));
    case LORX_ITEM_ALARM:
        return AddAlarm(slot, *static_cast<const ALARM_ITEM*>(record));
    case LORX_ITEM_DATEBOOK:
        return AddDatebook(slot, *static_cast<const LORX_DATEBOOK_ITEM*>(record));
    case LORX_ITEM_NOTE:
        return AddNote(slot, *static_cast<const LORX_NOTE_ITEM*>(record));
    case LORX_ITEM_OCCASION:
        return AddOccasion(slot, *static_cast<const OCCASION_ITEM*>(record));
    case LORX_ITEM_CONTACT:
        return AddContact(slot, *static_cast<const LORX_CONTACT_ITEM*>(record));
    default:
        return AddSchedule(slot, *static_cast<const LORX_SCHEDULE_ITEM*>(record));
    }
}

int LorxDeviceType1::GetItem(int type, int slot, void* record, int cursor)
{
    switch (type) {
    case LORX_ITEM_CHRONO: case LORX_ITEM_ALARM: case LORX_ITEM_DATEBOOK: case LORX_ITEM_NOTE:
        break;
    case LORX_ITEM_DAYTIME: case LORX_ITEM_TIMER: case LORX_ITEM_INTTIMER: case LORX_ITEM_OPTION:
    case LORX_ITEM_OCCASION: case LORX_ITEM_CONTACT: case LORX_ITEM_SCHEDULE: case LORX_ITEM_SOUND:
        return LORX_OK;  // nothing of these comes back from the watch
    default:
        return LORX_BAD_ARGUMENT;
    }
    if (!record)
        return LORX_BAD_ARGUMENT;
    if (!PX_UNIT_ID::validSlot(slot))
        return LORX_NO_MORE_ITEMS;
    switch (type) {
    case LORX_ITEM_CHRONO:
        return GetChrono(slot, *static_cast<LORX_CHRONO_ITEM*>(record), cursor);
    case LORX_ITEM_ALARM:
        return GetAlarm(slot, *static_cast<ALARM_ITEM*>(record), cursor);
    case LORX_ITEM_DATEBOOK:
        return GetDatebook(slot, *static_cast<LORX_DATEBOOK_ITEM*>(record), cursor);
    default:
        return GetNote(slot, *static_cast<LORX_NOTE_ITEM*>(record), cursor);
    }
}

int LorxDeviceType1::RemoveItem(int type, int slot, uint16_t ordinal)
{
    if (!PX_UNIT_ID::validSlot(slot))
        return LORX_BAD_ARGUMENT;
    switch (type) {
    case LORX_ITEM_ALARM:
        return RemoveAlarm(slot, ordinal);
    case LORX_ITEM_DATEBOOK:
        return RemoveDatebook(slot, ordinal);
    case LORX_ITEM_NOTE:
        return RemoveNote(slot, ordinal);
    case LORX_ITEM_CONTACT:
        return RemoveContact(slot, ordinal);
    default:
        return LORX_BAD_ARGUMENT;
    }
}

int LorxDeviceType1::RemoveAllItems(int type, int slot)
{
    switch (type) {
    case LORX_ITEM_DAYTIME:
        return RemoveAllDaytime();
    case LORX_ITEM_OPTION:
        return RemoveAllOption();
    case LORX_ITEM_SOUND:
        return RemoveAllSound();
    case LORX_ITEM_CHRONO: case LORX_ITEM_TIMER: case LORX_ITEM_INTTIMER: case LORX_ITEM_ALARM:
    case LORX_ITEM_DATEBOOK: case LORX_ITEM_NOTE: case LORX_ITEM_OCCASION: case LORX_ITEM_CONTACT:
    case LORX_ITEM_SCHEDULE:
        if (!PX_UNIT_ID::validSlot(slot))
            return LORX_BAD_ARGUMENT;
        break;
    default:
        return LORX_BAD_ARGUMENT;
    }
    switch (type) {
    case LORX_ITEM_CHRONO:
        return RemoveAllChrono(slot);
    case LORX_ITEM_TIMER:
        return RemoveAllTimer(slot);
    case LORX_ITEM_INTTIMER:
        return RemoveAllIntTimer(slot);
    case LORX_ITEM_ALARM:
        return RemoveAllAlarm(slot);
    case LORX_ITEM_DATEBOOK:
        return RemoveAllDatebook(slot);
    case LORX_ITEM_NOTE:
        return RemoveAllNote(slot);
    case LORX_ITEM_OCCASION:
        return RemoveAllOccasion(slot);
    case LORX_ITEM_CONTACT:
        return RemoveAllContact(slot);
    default:
        return RemoveAllSchedule(slot);
    }
}

void LorxDeviceType1::removeAllItemsOfEverySlot()
{
    RemoveAllDaytime();
    RemoveAllOption();
    RemoveAllSound();
    for (int s = 0; s < kSlots; ++s) {
        RemoveAllChrono(s);
        RemoveAllTimer(s);
        RemoveAllIntTimer(s);
        RemoveAllSchedule(s);
        RemoveAllAlarm(s);
        RemoveAllDatebook(s);
        RemoveAllOccasion(s);
        RemoveAllContact(s);
        RemoveAllNote(s);
    }
}

}  // namespace lorx

// What a wearer does on the watch itself, done on the databases the way the watch
// keeps them, so that every read-back path has real changes to find.
#include <algorithm>
#include <array>
#include <chrono>

#include "state.h"

namespace watchsim {


namespace { namespace PX_UNIT_ID {

using Guard = std::lock_guard<std::recursive_mutex>;

std::uint8_t bcd(int v) { return static_cast<std::uint8_t>(((v / 10 % 10) << 4) | (v % 10)); }

std::uint16_t le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return at + 1 < b.size() ? static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)) : 0;
}

void put(std::vector<std::uint8_t>& b, std::size_t at, unsigned v) {
    b[at] = static_cast<std::uint8_t>(v & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
}

// One entry of an alarm, appointment or note list: its fixed part after the two
// chain words (length byte first) and its text.
struct ListEntry {
    std::vector<std::uint8_t> fixed;
    std::vector<std::uint8_t> text;
    bool used = true;
};

// The doubly linked lists with their chain of unused entries. fixedSize counts
// the chain words: 8 for notes, 16 for alarms and appointments.
struct ListImage {
    std::size_t fixedSize = 0;
    std::vector<ListEntry> entries;

    bool parse(const std::vector<std::uint8_t>& image, std::size_t size) {
        fixedSize = size;
        if (image.size() < 9 || image[4] != 10)
            return false;
        const std::size_t used = std::min<std::size_t>(le16(image, 2), image.size());
        if (image.size() < 15 || used < 15)
            return true;  // an empty list
        for (int chain = 0; chain < 2; ++chain) {
            std::size_t at = le16(image, chain == 0 ? 9 : 13);
            std::size_t guard = 0;
            while (at != 0 && guard++ < 4096) {
                if (at + fixedSize > used)
                    return false;
                const std::size_t n = image[at + 4];
                if (at + fixedSize + n > used)
                    return false;
                ListEntry e;
                e.used = chain == 0;
                e.fixed.assign(image.begin() + static_cast<std::ptrdiff_t>(at + 4),
                               image.begin() + static_cast<std::ptrdiff_t>(at + fixedSize));
                e.text.assign(image.begin() + static_cast<std::ptrdiff_t>(at + fixedSize),
                              image.begin() + static_cast<std::ptrdiff_t>(at + fixedSize + n));
                entries.push_back(std::move(e));
                at = le16(image, at);
            }
        }
        return true;
    }

    std::vector<std::uint8_t> build() const {
        std::vector<const ListEntry*> order;
        for (const ListEntry& e : entries) if (e.used) order.push_back(&e);
        const std::size_t usedCount = order.size();
        for (const ListEntry& e : entries) if (!e.used) order.push_back(&e);
        std::vector<std::uint8_t> image(15, 0);
        image[4] = 10;
        put(image, 5, static_cast<unsigned>(order.size()));
        put(image, 7, static_cast<unsigned>(order.size() - usedCount));
        std::vector<std::size_t> offsets;
        for (const ListEntry* e : order) {
            offsets.push_back(image.size());
            image.resize(image.size() + 4, 0);
            image.insert(image.end(), e->fixed.begin(), e->fixed.end());
            image[image.size() - e->fixed.size()] = static_cast<std::uint8_t>(e->text.size());
            image.insert(image.end(), e->text.begin(), e->text.end());
        }
        for (std::size_t i = 0; i < order.size(); ++i) {
            const bool lastOfChain = i + 1 == order.size() || i + 1 == usedCount;
            const bool firstOfChain = i == 0 || i == usedCount;
            put(image, offsets[i], lastOfChain ? 0 : static_cast<unsigned>(offsets[i + 1]));
            put(image, offsets[i] + 2, firstOfChain ? 0 : static_cast<unsigned>(offsets[i - 1]));
        }
        put(image, 9, usedCount ? static_cast<unsigned>(offsets[0]) : 0);
        put(image, 11, usedCount ? static_cast<unsigned>(offsets[usedCount - 1]) : 0);
        put(image, 13, usedCount < order.size() ? static_cast<unsigned>(offsets[usedCount]) : 0);
        put(image, 2, static_cast<unsigned>(image.size()));
        put(image, 0, static_cast<unsigned>(((image.size() - 1) / 64 + 1) * 64));
        return image;
    }

    // Moves an entry to the end of the used chain.
    void makeUsed(std::size_t i) {
        makeUsedBefore(i, [](const ListEntry&) { return false; });
    }
    // Moves an unused entry into the used chain, before the first used entry that
    // `later` picks, else to the chain's end.
    template <typename Later>
    void makeUsedBefore(std::size_t i, Later later) {
        if (entries[i].used) return;
        ListEntry e = entries[i];
        e.used = true;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        std::size_t at = 0;
        while (at < entries.size() && entries[at].used && !later(entries[at])) ++at;
        entries.insert(entries.begin() + static_cast<std::ptrdiff_t>(at), e);
    }
};

// An appointment's moment as its fixed part keeps it: century, year, month, day,
// hour, minute, all BCD, so that the bytes compare in time order.
std::array<std::uint8_t, 6> moment(const std::vector<std::uint8_t>& fixed) {
    return {fixed[9], fixed[8], fixed[7], fixed[6], fixed[5], fixed[4]};
}

std::vector<std::uint8_t> endedText(const std::string& text) {
    std::vector<std::uint8_t> codes = watchText(text);
    codes.push_back(0x68);
    return codes;
}

int dayOfWeek(int y, int m, int d) {
    using namespace std::chrono;
    const sys_days day{year{y} / month{static_cast<unsigned>(m)} / static_cast<unsigned>(d)};
    return static_cast<int>(std::chrono::weekday{day}.c_encoding());  // 0 = Sunday
}

// Changes the first entry that `pick` chooses in the list database of that type and
// slot with `change` (which moves it where it belongs) and writes the list back. False
// when there is no such database or entry, or the list no longer fits its room.
template <typename Pick, typename Change>
bool changeEntry(Watch& watch, std::uint8_t watchType, int slot, std::size_t fixedSize, Pick pick,
                 Change change) {
    const auto app = watch.findApp(watchType, slot);
    if (!app)
        return false;
    ListImage list;
    if (!list.parse(watch.database(app->index), fixedSize))
        return false;
    for (std::size_t i = 0; i < list.entries.size(); ++i) {
        if (!pick(list.entries[i]))
            continue;
        change(list, i);
        return watch.setDatabase(app->index, list.build());
    }
    return false;
}

}}  // namespace

bool Watch::editNote(int slot, std::uint16_t ordinal, const std::string& text) {
    PX_UNIT_ID::Guard g(detail::lock());
    return PX_UNIT_ID::changeEntry(
        *this, kWatchNote, slot, 8, [&](const PX_UNIT_ID::ListEntry& e) { return PX_UNIT_ID::le16(e.fixed, 2) == ordinal; },
        [&](PX_UNIT_ID::ListImage& list, std::size_t i) {
            PX_UNIT_ID::ListEntry& e = list.entries[i];
            e.text = PX_UNIT_ID::endedText(text);
            e.fixed[1] |= 0x01 | 0x02;  // in use, changed on the watch
            list.makeUsed(i);
        });
}

bool Watch::armAlarm(int slot, std::uint16_t ordinal, int hour, int minute) {
    PX_UNIT_ID::Guard g(detail::lock());
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return false;
    return PX_UNIT_ID::changeEntry(
        *this, kWatchAlarm, slot, 16, [&](const PX_UNIT_ID::ListEntry& e) { return PX_UNIT_ID::le16(e.fixed, 10) == ordinal; },
        [&](PX_UNIT_ID::ListImage& list, std::size_t i) {
            PX_UNIT_ID::ListEntry& e = list.entries[i];
            // Flag bits 0 and 1 together say first code 3, armed (bit 0 alone is a
            // disarmed alarm); bit 2 marks the entry changed on the watch.
            e.fixed[1] = static_cast<std::uint8_t>(e.fixed[1] | 0x01 | 0x02 | 0x04);
            e.fixed[4] = PX_UNIT_ID::bcd(minute);
            e.fixed[5] = PX_UNIT_ID::bcd(hour);
            list.makeUsed(i);
        });
}

bool Watch::recordWorkout(int slot, const Workout& w) {
    PX_UNIT_ID::Guard g(detail::lock());
    const auto app = findApp(kWatchChrono, slot);
    if (!app || w.month < 1 || w.month > 12 || w.day < 1 || w.day > 31 || w.laps.size() > 99)
        return false;
    std::vector<std::uint8_t> image = database(app->index);
    if (image.size() < 17 || image[4] != 12)
        return false;
    const int capacity = image[12];
    const int inUse = image[12] - image[11];
    const int records = 1 + static_cast<int>(w.laps.size());
    if (inUse < 0 || inUse + records > capacity || 17u + 5u * static_cast<unsigned>(capacity) > image.size())
        return false;

    std::size_t at = 17 + 5 * static_cast<std::size_t>(inUse);
    const std::size_t header = at;
    image[at++] = PX_UNIT_ID::bcd(w.day);
    image[at++] = static_cast<std::uint8_t>(PX_UNIT_ID::dayOfWeek(w.year, w.month, w.day) * 16 + w.month);
    image[at++] = PX_UNIT_ID::bcd(w.year % 100);
    image[at++] = 1;  // fastest lap, found below
    image[at++] = static_cast<std::uint8_t>(w.laps.size());
    long previous = 0, fastest = 0;
    for (std::size_t i = 0; i < w.laps.size(); ++i) {
        const Lap& l = w.laps[i];
        const long total = l.hours * 360000L + l.minutes * 6000L + l.seconds * 100L + l.hundredths;
        const long split = total - previous;
        if (i == 0 || split < fastest) {
            fastest = split;
            image[header + 3] = static_cast<std::uint8_t>(i + 1);
        }
        previous = total;
        image[at++] = PX_UNIT_ID::bcd(l.hundredths);
        image[at++] = PX_UNIT_ID::bcd(l.seconds);
        image[at++] = PX_UNIT_ID::bcd(l.minutes);
        image[at++] = PX_UNIT_ID::bcd(l.hours);
        image[at++] = static_cast<std::uint8_t>(i + 1);
    }
    image[11] = static_cast<std::uint8_t>(image[11] - records);
    image[13] = static_cast<std::uint8_t>(image[13] + records);
    image[15] = static_cast<std::uint8_t>(image[15] + records);
    image[14] = static_cast<std::uint8_t>(inUse);
    image[9] = inUse + records >= capacity - 1 ? 4 : 0;
    return setDatabase(app->index, image);
}

bool Watch::addAppointment(int slot, const Appointment& a) {
    PX_UNIT_ID::Guard g(detail::lock());
    using namespace std::chrono;
    const year_month_day date{year{a.year}, month{static_cast<unsigned>(a.month)},
                              day{static_cast<unsigned>(a.day)}};
    static constexpr std::array<int, 7> kRecurrences = {0, 1, 2, 3, 11, 12, 13};
    if (a.year < 1 || a.year > 9999 || a.month < 1 || a.month > 12 || a.day < 1 || !date.ok() ||
        a.hour < 0 || a.hour > 23 || a.minute < 0 || a.minute > 59 || a.alert < 0 || a.alert > 15 ||
        std::find(kRecurrences.begin(), kRecurrences.end(), a.recurrence) == kRecurrences.end())
        return false;
    // The first blank entry; none left is a full list.
    return PX_UNIT_ID::changeEntry(
        *this, kWatchAppointment, slot, 16, [](const PX_UNIT_ID::ListEntry& e) { return !e.used; },
        [&](PX_UNIT_ID::ListImage& list, std::size_t i) {
            PX_UNIT_ID::ListEntry& e = list.entries[i];
            e.text = PX_UNIT_ID::endedText(a.text);
            // in use, kind 3 when armed, changed on the watch; bit 4 stays as the download left it
            e.fixed[1] = static_cast<std::uint8_t>((e.fixed[1] & 0x10) | 0x01 | (a.armed ? 0x02 : 0) | 0x04);
            e.fixed[2] = static_cast<std::uint8_t>(a.recurrence);
            e.fixed[3] = static_cast<std::uint8_t>(a.alert);
            e.fixed[4] = PX_UNIT_ID::bcd(a.minute);
            e.fixed[5] = PX_UNIT_ID::bcd(a.hour);
            e.fixed[6] = PX_UNIT_ID::bcd(a.day);
            e.fixed[7] = PX_UNIT_ID::bcd(a.month);
            e.fixed[8] = PX_UNIT_ID::bcd(a.year % 100);
            e.fixed[9] = PX_UNIT_ID::bcd(a.year / 100);
            const auto when = PX_UNIT_ID::moment(e.fixed);
            list.makeUsedBefore(i, [&](const PX_UNIT_ID::ListEntry& other) { return PX_UNIT_ID::moment(other.fixed) > when; });
        });
}

std::vector<std::uint8_t> watchText(const std::string& text) {
    std::vector<std::uint8_t> codes;
    for (unsigned char c : text) {
        if (c >= '0' && c <= '9') codes.push_back(static_cast<std::uint8_t>(c - '0'));
        else if (c == ' ') codes.push_back(0x0A);
        else if (c >= 'A' && c <= 'Z') codes.push_back(static_cast<std::uint8_t>(0x0B + c - 'A'));
        else if (c >= 'a' && c <= 'z') codes.push_back(static_cast<std::uint8_t>(0x8B + c - 'a'));
        else codes.push_back(0x31);
    }
    return codes;
}

std::string plainText(const std::vector<std::uint8_t>& codes) {
    std::string text;
    for (std::uint8_t c : codes) {
        if (c <= 9) text += static_cast<char>('0' + c);
        else if (c == 0x0A || c == 0x68 || c == 0x8A) text += ' ';
        else if (c >= 0x0B && c <= 0x24) text += static_cast<char>('A' + c - 0x0B);
        else if (c >= 0x8B && c <= 0xA4) text += static_cast<char>('a' + c - 0x8B);
        else text += '-';
    }
    return text;
}

}  // namespace watchsim

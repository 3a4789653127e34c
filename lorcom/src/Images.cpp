/*
 * Turns the queued lists of a slot into the byte images for the watch and, when a folder is given,
 * saves them as files. For a directory entry, buildEntryImage either passes a Bandlet's stored
 * images through or has buildListImage pick the builder for the entry's type. A builder writes its
 * header, leaves cleared places for tables and links, writes the records, and fills in those
 * places as the offsets become known. The builders write through ImageWriter, which remembers an
 * overflow until finish, so they need no check after each write.
 */
#include "Images.h"

#include "Files.h"
#include "WatchText.h"

#include <platform/paths.h>

#include <algorithm>
#include <cstdio>

namespace lorx {

namespace { namespace PX_UNIT_ID {

// Both capacities in use, 31424 (491 blocks) and 384 (6 blocks), are multiples of this. finish
// relies on that: the rounded-up size must not pass the end of the buffer it copies from.
constexpr std::size_t kBlock = 64;
constexpr std::size_t kTimerLabel = 9;
constexpr std::size_t kShortName = 14;
constexpr uint8_t kLinkedFormat = 10;

// A cleared buffer of fixed capacity written from the front. A write that would pass
// the capacity is dropped and remembered; the build then fails as a whole.
class ImageWriter {
public:
    explicit ImageWriter(std::size_t capacity = kImageCapacity) : buf_(capacity, 0)
    {
        pos_ = 4;  // the two size words are written last
    }

    std::size_t pos() const { return pos_; }
    bool overflow() const { return overflow_; }

    // Stores the low 8 bits of v. The overflow flag tells about the capacity, not about a value
    // too large for its byte.
    void u8(unsigned v)
    {
        if (room(1))
            buf_[pos_++] = static_cast<uint8_t>(v);
    }
    void u16(unsigned v)
    {
        u8(v & 0xFF);
        u8((v >> 8) & 0xFF);
    }
    void bytes(const uint8_t* p, std::size_t n)
    {
        // All or nothing: a block that does not fit is dropped whole, not cut short.
        if (room(n)) {
            std::copy_n(p, n, buf_.begin() + static_cast<std::ptrdiff_t>(pos_));
            pos_ += n;
        }
    }
    // Takes text that is already in watch codes; a PC text goes through pcText instead.
    void text(std::string_view codes)
    {
        bytes(reinterpret_cast<const uint8_t*>(codes.data()), codes.size());
    }
    // A PC text as its watch codes, made where they go.
    void pcText(std::string_view pc)
    {
        // Room is claimed as one code per PC byte, and has to be checked first because the
        // conversion writes straight into the buffer.
        if (room(pc.size())) {
            ToWatchCodes(pc, reinterpret_cast<char*>(buf_.data() + pos_));
            pos_ += pc.size();
        }
    }
    // Leaves n cleared bytes (a table or record filled in later).
    void skip(std::size_t n)
    {
        if (room(n))
            pos_ += n;
    }
    // Fills in a place already passed.
    void set8(std::size_t at, unsigned v)
    {
        // Neither moves the position nor sets the overflow flag. The bound matters after an
        // overflow, when a remembered place may be the very end of the buffer.
        if (at < buf_.size())
            buf_[at] = static_cast<uint8_t>(v);
    }
    void set16(std::size_t at, unsigned v)
    {
        set8(at, v & 0xFF);
        set8(at + 1, (v >> 8) & 0xFF);
    }

    // Writes the size words and hands the image out, allocated-size bytes long.
    int finish(std::vector<uint8_t>& image, std::size_t usedLength)
    {
        // Cleared before the check, so a failed build leaves the caller an empty image and not an
        // older one.
        image.clear();
        if (overflow_ || usedLength > buf_.size())
            return kImageTooLarge;
        // Rounds up to whole blocks: 64 used bytes give (63 / 64 + 1) * 64 = 64, and 65 give (64 /
        // 64 + 1) * 64 = 128. Zero is handled apart because 0 - 1 would wrap around.
        const std::size_t allocated = usedLength == 0 ? 0 : ((usedLength - 1) / kBlock + 1) * kBlock;
        set16(0, static_cast<unsigned>(allocated));
        set16(2, static_cast<unsigned>(usedLength));
        image.assign(buf_.begin(), buf_.begin() + static_cast<std::ptrdiff_t>(allocated));
        return LORX_OK;
    }
    int finish(std::vector<uint8_t>& image) { return finish(image, pos_); }

private:
    // Once the capacity is passed the position stays at the end: nothing more is
    // written, and the build fails when it finishes.
    bool room(std::size_t n)
    {
        // Compares n with the space left instead of adding it to the position, so a huge n cannot
        // wrap around. Once the flag is set even an empty write is refused.
        if (overflow_ || pos_ > buf_.size() || n > buf_.size() - pos_) {
            overflow_ = true;
            pos_ = buf_.size();
            return false;
        }
        return true;
    }

    std::vector<uint8_t> buf_;
    std::size_t pos_ = 0;
    bool overflow_ = false;
};

// Day of the week 0 (Sunday) to 6 of a split date; 0 when the date was not split.
unsigned weekday0(const WatchDate& d) { return d.dayOfWeek > 0 ? d.dayOfWeek - 1u : 0u; }

// Alarms, appointments and notes share one layout: a doubly linked chain of the
// entries in use, then a second chain of the unused ones, which the lists keep at
// their end.
template <typename Node, typename Unused, typename WriteBody>
int buildLinkedImage(const ItemList<Node>& list, Unused unused, WriteBody writeBody,
                     std::vector<uint8_t>& image)
{
    ImageWriter w;
    const auto& items = list.items;
    const std::size_t n = items.size();
    // The list is split at the first unused entry, while the count below runs over the whole list.
    // The two agree only while the unused entries stand together at the end, and the link loop
    // depends on that too.
    const auto firstUnusedIt = std::find_if(items.begin(), items.end(), unused);
    const std::size_t used = static_cast<std::size_t>(std::distance(items.begin(), firstUnusedIt));
    const std::size_t unusedCount = static_cast<std::size_t>(
        std::count_if(items.begin(), items.end(), unused));

    w.u8(kLinkedFormat);
    w.u16(static_cast<unsigned>(n));
    w.u16(static_cast<unsigned>(unusedCount));
    // An empty list ends after the two counts, without the three header links: 9 used bytes, 64
    // allocated.
    if (n == 0)
        return w.finish(image);
    const std::size_t headerLinks = w.pos();
    w.skip(6);  // first used, last used, first unused

    std::vector<std::size_t> offsets;
    offsets.reserve(n);
    for (const Node& node : items) {
        // These offsets count from the start of the image. The first record lies at 4 + 5 + 6 =
        // 15, so an offset of 0 is free to mean that there is no entry.
        offsets.push_back(w.pos());
        w.skip(4);  // next and previous offsets
        writeBody(w, node);
        if (w.overflow())
            return w.finish(image);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The chain is cut between the last used and the first unused entry. With records at 15,
        // 26 and 37, the last one unused, the next offsets are 26, 0, 0, the previous ones 0, 15,
        // 0, and the header links 15, 26, 37.
        const bool chainEnd = i + 1 == n || i + 1 == used;
        const bool chainStart = i == 0 || i == used;
        w.set16(offsets[i], chainEnd ? 0u : static_cast<unsigned>(offsets[i + 1]));
        w.set16(offsets[i] + 2, chainStart ? 0u : static_cast<unsigned>(offsets[i - 1]));
    }
    w.set16(headerLinks, used > 0 ? static_cast<unsigned>(offsets[0]) : 0u);
    w.set16(headerLinks + 2, used > 0 ? static_cast<unsigned>(offsets[used - 1]) : 0u);
    w.set16(headerLinks + 4, used < n ? static_cast<unsigned>(offsets[used]) : 0u);
    return w.finish(image);
}

}}  // namespace

// ------------------------------------------------------------------------ names

std::string imageBaseName(int appType, int slot)
{
    const char* base = nullptr;
    switch (appType) {
    case LORX_ITEM_CHRONO: base = "chrono"; break;
    case LORX_ITEM_TIMER: base = "timer"; break;
    case LORX_ITEM_INTTIMER: base = "inttimer"; break;
    case LORX_ITEM_ALARM: base = "alarm"; break;
    case LORX_ITEM_DATEBOOK: base = "datebook"; break;
    case LORX_ITEM_NOTE: base = "note"; break;
    case LORX_ITEM_OPTION: base = "options"; break;
    case LORX_ITEM_OCCASION: base = "occasion"; break;
    case LORX_ITEM_CONTACT: base = "contact"; break;
    case LORX_ITEM_SCHEDULE: base = "schedule"; break;
    case LORX_APP_SYNCHRO: base = "synchro"; break;
    case LORX_APP_COUNTER: base = "counter"; break;
    case LORX_APP_BANDLET: base = "bandletdb"; break;
    default: return {};
    }
    return base + std::to_string(slot);
}

std::string codeImageBaseName(int slot) { return "bandletcode" + std::to_string(slot); }

uint16_t imageAllocated(const std::vector<uint8_t>& image) { return AppEntry::sizeWord(image); }

uint16_t imageUsed(const std::vector<uint8_t>& image)
{
    // The used length is the second word, low byte first, so all four bytes must be present.
    if (image.size() < 4)
        return 0;
    return static_cast<uint16_t>(image[2] | (image[3] << 8));
}

// ------------------------------------------------------------------ chronograph

int buildChronoImage(const SlotLists& slot, std::vector<uint8_t>& image)
{
    // Held to 200 so that the number of places, at most 201, fits in one byte of the header.
    const unsigned c = static_cast<unsigned>(std::clamp(slot.chronoRecords, 0, 200));
    const unsigned places = c + 1;
    PX_UNIT_ID::ImageWriter w;
    w.u8(12);
    w.u16(places);
    w.u8(5);
    w.u8(static_cast<unsigned>(slot.chronoValue) & 0xFF);
    const std::size_t counts = w.pos();  // bytes 9 to 16, known after the records
    w.skip(8);

    // The image has room for c + 1 records; the main program never queues more.
    unsigned workouts = 0, laps = 0, written = 0;
    // The position of the newest workout header among the records, and how many laps were written
    // before it.
    unsigned lastHeaderIndex = 0, lapsBeforeLastHeader = 0;
    std::size_t header = 0;
    bool inWorkout = false, firstLap = true;
    long smallest = 0, previous = 0;
    for (const ChronoNode& node : slot.chrono.items) {
        if (written == places)
            break;
        const LORX_CHRONO_ITEM& r = node.item;
        if (r.kind == 1) {
            const WatchDate d = WatchDate::split(r.start);
            header = w.pos();
            w.u8(d.day);
            // Weekday in the high half, month in the low half: a Wednesday (dayOfWeek 4) in
            // December gives 3 * 16 + 12 = 60. An invalid date gives 0, since its weekday and
            // month cannot be relied on.
            w.u8(d.valid ? (d.dayOfWeek - 1u) * 16u + static_cast<unsigned>(fromBcd(d.month)) : 0u);
            w.u8(d.year);
            w.u8(1);  // fastest lap, found while the laps are written
            w.u8(r.laps);
            lastHeaderIndex = written;
            lapsBeforeLastHeader = laps;
            ++workouts;
            inWorkout = true;
            firstLap = true;
            previous = 0;
        } else {
            w.u8(toBcd(r.hundredths));
            w.u8(toBcd(r.seconds));
            w.u8(toBcd(r.minutes));
            w.u8(toBcd(r.hours));
            w.u8(r.lapNumber);
            // Lap times run on from the start of the workout, so a lap's own time is its
            // difference from the lap before. Each header sets previous back to 0 for that reason.
            const long cumulative =
                r.hours * 360000L + r.minutes * 6000L + r.seconds * 100L + r.hundredths;
            const long split = cumulative - previous;
            // Totals of 1:00.00, 1:55.00 and 3:00.00 are 6000, 11500 and 18000 hundredths. The
            // splits are 6000, 5500 and 6500, so the header ends up with the second lap's number.
            // Of equal splits the earlier one stays. Laps ahead of any header are written but have
            // no header to update.
            if (inWorkout && (firstLap || split < smallest)) {
                smallest = split;
                w.set8(header + 3, r.lapNumber);
            }
            firstLap = false;
            previous = cumulative;
            ++laps;
        }
        ++written;
    }

    const bool empty = slot.chrono.empty();
    // The empty list is ruled out first, because with c = 0 the size test alone would hold for it.
    w.set8(counts + 0, !empty && slot.chrono.size() >= c ? 4u : 0u);
    w.set8(counts + 1, 1);
    // The places still free. It cannot go below 0, as the loop stops after c + 1 records. With c =
    // 10, one workout and three laps it is 10 - 3 - 1 + 1 = 7.
    w.set8(counts + 2, c - laps - workouts + 1);
    w.set8(counts + 3, places);
    w.set8(counts + 4, workouts + laps);
    // Stays 0 when no lap comes before the last header. The order workout, lap, lap, workout, lap
    // gives 3.
    w.set8(counts + 5, lapsBeforeLastHeader > 0 ? lastHeaderIndex : 0u);
    w.set8(counts + 6, workouts + laps);
    w.set8(counts + 7, 0);
    // The used length covers the free places too, so it is passed in instead of the write
    // position: 17 bytes of header and 5 per place, at most 17 + 5 * 201 = 1022.
    return w.finish(image, 17 + 5 * places);
}

// ----------------------------------------------------------------------- timers

int buildTimerImage(const ItemList<TimerNode>& timers, bool interval, std::vector<uint8_t>& image)
{
    PX_UNIT_ID::ImageWriter w;
    w.u8(interval ? 4 : 3);
    w.u16(static_cast<unsigned>(timers.size()));
    w.u8(13);
    // Interval timers share one setting1, taken from the first entry. For the other timers each
    // record carries its own in the flags byte.
    if (interval)
        w.u8(timers.empty() ? 0u : timers.items.front().setting1 & 0xFF);
    for (const TimerNode& t : timers.items) {
        unsigned flags = interval ? 0u : (t.setting1 & 0xFF);
        if (t.setting3 == 1)
            flags |= 0x04;
        // These bits build on each other for times under a minute. Apart from the setting bits,
        // seconds of 0x30 give 0x20, 0x10 give 0x30, and 0 gives 0x38.
        if (t.hours == 0 && t.minutes == 0) {
            flags |= 0x20;
            if (t.seconds <= 0x14)
                flags |= 0x10;
            if (t.seconds == 0)
                flags |= 0x08;
        }
        w.u8(flags);
        w.u8(t.seconds);
        w.u8(t.minutes);
        w.u8(t.hours);
        // Nine places; a shorter label is padded with blanks, as the display shows it.
        std::string label = t.label.substr(0, PX_UNIT_ID::kTimerLabel);
        // With longer labels cut above and shorter ones filled here, each record is 4 + 9 = 13
        // bytes long.
        label.resize(PX_UNIT_ID::kTimerLabel, static_cast<char>(kWatchBlank));
        w.text(label);
    }
    return w.finish(image);
}

// ----------------------------------------------------- alarms, appointments, notes

int buildAlarmImage(const ItemList<AlarmNode>& alarms, std::vector<uint8_t>& image)
{
    return PX_UNIT_ID::buildLinkedImage(
        alarms, [](const AlarmNode& a) { return a.code1 == 0; },
        [](PX_UNIT_ID::ImageWriter& w, const AlarmNode& a) {
            w.u8(static_cast<unsigned>(a.message.length()));
            // A code1 of 3 gives 0x03, another non-zero value 0x01, and an unused entry 0.
            w.u8((a.code1 != 0 ? 0x01u : 0u) | (a.code1 == 3 ? 0x02u : 0u));
            w.u8(a.code2);
            w.u8(0);
            w.u8(a.minute);
            w.u8(a.hour);
            // Stays zero where an appointment has its day, month, year and century, so the ordinal
            // lies 14 bytes into the record in both layouts.
            w.skip(4);
            w.u16(a.ordinal);
            w.pcText(a.message.given);
        },
        image);
}

int buildDatebookImage(const ItemList<DatebookNode>& items, std::vector<uint8_t>& image)
{
    return PX_UNIT_ID::buildLinkedImage(
        items, [](const DatebookNode& d) { return d.kind == 0; },
        [](PX_UNIT_ID::ImageWriter& w, const DatebookNode& d) {
            w.u8(static_cast<unsigned>(d.message.length()));
            // The 0x10 bit is set for unused entries as well: kind 0 gives 0x10, kind 3 gives
            // 0x13, and other kinds 0x11.
            w.u8((d.kind != 0 ? 0x01u : 0u) | (d.kind == 3 ? 0x02u : 0u) | 0x10u);
            w.u8(d.code2);
            w.u8(d.code3);
            const WatchDate when = d.when();
            w.u8(when.minute);
            w.u8(when.hour);
            w.u8(when.day);
            w.u8(when.month);
            w.u8(when.year);
            w.u8(when.century);
            w.u16(d.ordinal);
            w.pcText(d.message.given);
        },
        image);
}

int buildNoteImage(const ItemList<NoteNode>& notes, std::vector<uint8_t>& image)
{
    // A note has no time or date fields. Its text starts 8 bytes into the record, after the two
    // links, the length, the flag and the ordinal.
    return PX_UNIT_ID::buildLinkedImage(
        notes, [](const NoteNode& n) { return n.orderFlag == 0; },
        [](PX_UNIT_ID::ImageWriter& w, const NoteNode& n) {
            w.u8(static_cast<unsigned>(n.text.length()));
            w.u8(n.orderFlag != 0 ? 0x01u : 0u);
            w.u16(n.ordinal);
            w.pcText(n.text.given);
        },
        image);
}

// -------------------------------------------------------------------- occasions

int buildOccasionImage(const ItemList<OccasionNode>& occasions, std::vector<uint8_t>& image)
{
    PX_UNIT_ID::ImageWriter w;
    const unsigned n = static_cast<unsigned>(occasions.size());
    const unsigned r = static_cast<unsigned>(std::count_if(
        occasions.items.begin(), occasions.items.end(),
        [](const OccasionNode& o) { return o.recurring != 0; }));
    w.u8(PX_UNIT_ID::kLinkedFormat);
    w.u16(n);
    w.u16(n - r);
    w.u16(r);
    // The last two words are the total and the recurring count, each less one. Five occasions with
    // two recurring give 5, 3, 2, 4, 1 for the five words. A count of 0 wraps to 0xFFFF.
    w.u16((n - 1) & 0xFFFF);
    w.u16((r - 1) & 0xFFFF);
    const std::size_t table = w.pos();
    w.skip(2 * static_cast<std::size_t>(n));
    std::size_t i = 0;
    for (const OccasionNode& o : occasions.items) {
        // Table entries count from the table itself, which starts at byte 15, and not from the
        // start of the image. With three occasions the table takes 6 bytes, so the first record at
        // 21 is entered as 6.
        w.set16(table + 2 * i++, static_cast<unsigned>(w.pos() - 15));
        const bool recurring = o.recurring != 0;
        unsigned flags = o.type;
        if (recurring)
            flags |= 0x10;
        // Only types 1 and 2 get this second bit: a recurring type 1 gives 0x31, a recurring type
        // 3 gives 0x13.
        if (recurring && (o.type == 1 || o.type == 2))
            flags |= 0x20;
        w.u8(flags);
        w.u8(o.when.day);
        w.u8(o.when.month);
        // When the year is to be ignored this fixed pair replaces year and century, whatever the
        // stored date holds.
        if (o.ignoreYear) {
            w.u8(0x00);
            w.u8(0x21);
        } else {
            w.u8(o.when.year);
            w.u8(o.when.century);
        }
        w.u8(static_cast<unsigned>(o.text.size()));
        w.pcText(o.text);
        // Further records would be dropped anyway; finish reports the overflow and leaves the
        // image empty.
        if (w.overflow())
            break;
    }
    return w.finish(image);
}

// --------------------------------------------------------------------- contacts

int buildContactImage(const ContactList& contacts, std::vector<uint8_t>& image)
{
    PX_UNIT_ID::ImageWriter w;
    const std::size_t n = contacts.size();
    w.u8(2);
    w.u16(static_cast<unsigned>(n));
    const std::size_t table = w.pos();
    w.skip(2 * n);
    // The name is written once per run of numbers under one name; a run holds at most
    // 255 entries after its head.
    std::optional<std::string_view> runName;
    unsigned run = 0;
    std::size_t i = 0;
    for (const ContactNode& c : contacts.items) {
        // Counts from the table at byte 7. With two contacts the table takes 4 bytes, and the
        // first record at 11 is entered as 4.
        w.set16(table + 2 * i++, static_cast<unsigned>(w.pos() - 7));
        w.u8(c.label[0]);
        w.u8(c.label[1]);
        w.bytes(c.packed.data(), c.packed.size());
        // Only neighbours in the list are joined, so its order decides how often a name is
        // written. Three numbers under one name get the run bytes 0, 1 and 2, with the name after
        // the 0. The run byte ends at 255, and the next entry starts a new head. An unset runName
        // keeps a first contact with an empty name from passing as a continuation.
        if (runName && *runName == c.givenName() && run < 255) {
            ++run;
            w.u8(run);
            w.u8(0);  // no name text follows
        } else {
            runName = c.givenName();
            run = 0;
            w.u8(0);
            w.u8(static_cast<unsigned>(c.name().size()));
            w.text(c.name());
        }
        if (w.overflow())
            break;
    }
    return w.finish(image);
}

// -------------------------------------------------------------------- schedules

int buildScheduleImage(const ItemList<ScheduleNode>& entries, std::vector<uint8_t>& image)
{
    PX_UNIT_ID::ImageWriter w;
    const auto& items = entries.items;
    // Runs of entries with the same schedule number, in list order.
    std::vector<std::pair<std::list<ScheduleNode>::const_iterator, std::size_t>> runs;
    for (auto it = items.begin(); it != items.end(); ++it) {
        // Only neighbours are joined: the schedule numbers 1, 1, 2, 1 give three runs. A run is
        // kept as an iterator to its first entry and a count, so the list must not change during
        // the build.
        if (runs.empty() || runs.back().first->group != it->group)
            runs.emplace_back(it, 0);
        ++runs.back().second;
    }
    const ScheduleNode* first = items.empty() ? nullptr : &items.front();
    w.u8(22);
    w.u16(static_cast<unsigned>(runs.size()));
    // The set type and the short name in the header are those of the first entry and stand for the
    // whole image.
    w.u8(first ? first->setType & 0xFF : 0u);
    for (unsigned b : {0x02u, 0xF9u, 0x02u, 0xFAu})
        w.u8(b);
    const std::string shortName = first ? first->shortName.substr(0, PX_UNIT_ID::kShortName) : std::string();
    w.u8(static_cast<unsigned>(shortName.size()));
    w.text(shortName);
    // Fills the name field up to 14 cleared bytes. This keeps the table at byte 27, which the
    // record offsets below are counted from.
    w.skip(PX_UNIT_ID::kShortName - shortName.size());
    const std::size_t table = w.pos();
    w.skip(2 * runs.size());

    std::size_t g = 0;
    for (const auto& [head, count] : runs) {
        const std::size_t record = w.pos();
        w.set16(table + 2 * g++, static_cast<unsigned>(record - 27));
        w.skip(4);  // the record length, twice
        // The distance from the end of this byte to the entry table: two bytes of count, one of
        // name length, then the name. A name of 6 codes gives 9.
        w.u8(static_cast<unsigned>(head->name.size()) + 3);
        w.u16(static_cast<unsigned>(count));
        w.u8(static_cast<unsigned>(head->name.size()));
        w.text(head->name);
        const std::size_t entryTable = w.pos();
        w.skip(2 * count);
        auto it = head;
        for (std::size_t e = 0; e < count; ++e, ++it) {
            // Counts from this run's own entry table. With two entries the first offset is 4; if
            // its text has 5 codes, the record takes 7 + 5 = 12 bytes and the second offset is 16.
            w.set16(entryTable + 2 * e, static_cast<unsigned>(w.pos() - entryTable));
            // Set type 2 goes by weekday, so the date bytes are zero and the entry's own dayOfWeek
            // is written. For other set types the weekday is worked out from the date.
            const bool dayAndTime = it->setType == 2;
            w.u8(it->when.minute);
            w.u8(it->when.hour);
            w.u8(dayAndTime ? 0u : it->when.day);
            w.u8(dayAndTime ? 0u : it->when.month);
            w.u8(dayAndTime ? 0u : it->when.year);
            w.u8(dayAndTime ? it->dayOfWeek : PX_UNIT_ID::weekday0(it->when));
            w.u8(static_cast<unsigned>(it->text.size()));
            w.text(it->text);
        }
        if (w.overflow())
            break;
        // Known only now that the entries are written. It takes in the whole record, its own two
        // length words included.
        const unsigned length = static_cast<unsigned>(w.pos() - record);
        w.set16(record, length);
        w.set16(record + 2, length);
    }
    return w.finish(image);
}

// ----------------------------------------------------------------------- sounds

int buildSoundsImage(const SoundTable& sounds, std::vector<uint8_t>& image)
{
    PX_UNIT_ID::ImageWriter w(kSoundsCapacity);
    const unsigned longest = *std::max_element(sounds.lengths.begin(), sounds.lengths.end());
    // All tunes are written at the length of the longest, so they can be found by multiplying:
    // with lengths of 10 and 40, each takes 40 bytes. The limit keeps the copy within the bytes a
    // tune holds.
    const unsigned L = std::min<unsigned>(longest, LORX_SOUND_BYTES);
    w.u8(3);
    w.u8(LORX_SOUND_COUNT);
    w.u8(0);
    w.u8(L);
    for (const auto& tune : sounds.tunes)
        w.bytes(tune.data(), L);
    return w.finish(image);
}

// --------------------------------------------------------------- per application

bool hasListImage(const LorxDeviceType1& device, int appType, int slot)
{
    // The slot must be in range before it is used to look up the lists.
    if (slot < 0 || slot >= kSlots)
        return false;
    const SlotLists& s = device.slot(slot);
    switch (appType) {
    // Goes by the record setting and not by the list, so a chronograph without any stored workout
    // still gets an image with free places.
    case LORX_ITEM_CHRONO: return s.chronoRecords != 0;
    case LORX_ITEM_TIMER: return !s.timers.empty();
    case LORX_ITEM_INTTIMER: return !s.intTimers.empty();
    case LORX_ITEM_ALARM: return !s.alarms.empty();
    case LORX_ITEM_DATEBOOK: return !s.datebook.empty();
    case LORX_ITEM_NOTE: return !s.notes.empty();
    case LORX_ITEM_OCCASION: return !s.occasions.empty();
    case LORX_ITEM_CONTACT: return !s.contacts.empty();
    case LORX_ITEM_SCHEDULE: return !s.schedules.empty();
    default: return false;
    }
}

int buildListImage(const LorxDeviceType1& device, int appType, int slot,
                   std::vector<uint8_t>& image)
{
    image.clear();
    if (!hasListImage(device, appType, slot))
        return LORX_OK;
    const SlotLists& s = device.slot(slot);
    switch (appType) {
    case LORX_ITEM_CHRONO: return buildChronoImage(s, image);
    case LORX_ITEM_TIMER: return buildTimerImage(s.timers, false, image);
    case LORX_ITEM_INTTIMER: return buildTimerImage(s.intTimers, true, image);
    case LORX_ITEM_ALARM: return buildAlarmImage(s.alarms, image);
    case LORX_ITEM_DATEBOOK: return buildDatebookImage(s.datebook, image);
    case LORX_ITEM_NOTE: return buildNoteImage(s.notes, image);
    case LORX_ITEM_OCCASION: return buildOccasionImage(s.occasions, image);
    case LORX_ITEM_CONTACT: return buildContactImage(s.contacts, image);
    // Reached only by schedules, because hasListImage has turned away the types it does not know.
    // A new list type needs a case in both switches, or it would be built as a schedule here.
    default: return buildScheduleImage(s.schedules, image);
    }
}

int writeImageFile(const std::string& folder, const std::string& baseName,
                   const std::vector<uint8_t>& image)
{
    const std::string path = px::paths::join(folder, baseName + ".bin");
    // Only 1 is success. A missing folder (-1) and a failed write (7) both end as
    // LORX_WRITE_FAILED.
    if (writeWholeFile(path, image.data(), image.size()) == 1)
        return LORX_OK;
    std::remove(path.c_str());
    return LORX_WRITE_FAILED;
}

int buildEntryImage(const LorxDeviceType1& device, const AppEntry& entry,
                    const std::string& folder, std::vector<uint8_t>& image)
{
    image.clear();
    if (entry.isFree())
        return LORX_OK;
    if (entry.type == LORX_APP_BANDLET) {
        // Handed out before any file is written, so the caller has the image even when saving
        // fails.
        image = entry.db;
        if (folder.empty())
            return LORX_OK;
        const int db = writeImageFile(folder, imageBaseName(entry.type, entry.slot), entry.db);
        // The code image is written even if the database image failed; when both fail, the
        // database result is the one returned.
        const int code = writeImageFile(folder, codeImageBaseName(entry.slot), entry.code);
        return db != LORX_OK ? db : code;
    }
    const int result = buildListImage(device, entry.type, entry.slot, image);
    // An image that is too large or empty creates no file, and without a folder the call only
    // builds in memory.
    if (result != LORX_OK || image.empty() || folder.empty())
        return result;
    return writeImageFile(folder, imageBaseName(entry.type, entry.slot), image);
}

}  // namespace lorx

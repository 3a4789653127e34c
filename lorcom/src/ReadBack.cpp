/*
 * Decodes raw database images into item structures and passes them to the device's Add methods.
 * Notes, appointments and alarms are linked entries: their parsers share walkChain(), which does
 * the bounds checks, and each supplies a lambda that decodes one entry. Chronograph data is a
 * plain run of 5-byte records, so its parser tracks by itself whether a header or a lap comes
 * next. The parsers only add, so the caller must empty the lists beforehand, as the session does.
 */
#include "ReadBack.h"

#include "Library.h"
#include "WatchText.h"

#include <platform/messages.h>
#include <platform/oledate.h>
#include <platform/strings.h>

#include <vector>

namespace lorx {

namespace { namespace PX_UNIT_ID {

constexpr std::size_t kChronoRecords = 17;  // offset of the first chronograph record
constexpr std::size_t kChronoRecordSize = 5;
constexpr std::size_t kEmptyHeader = 9;     // header of a linked image without entries
constexpr std::size_t kLinkedHeader = 15;   // header of a linked image with entries
constexpr int kDamagedText = 140;

void markDamaged(bool* damaged)
{
    if (damaged)
        *damaged = true;
}

// Low byte first: the bytes 0x0F 0x01 give 0x010F, or 271.
unsigned word(const uint8_t* p) { return static_cast<unsigned>(p[0] | (p[1] << 8)); }

// Both nibbles must be decimal digits: 0x59 passes, 0x5A does not.
bool isBcd(uint8_t v) { return (v & 0x0F) <= 9 && (v >> 4) <= 9; }

// Walks the chain of used entries of an alarm, appointment or note image from its
// first-used offset. `visit` gets the entry's offset and text length once the entry
// with its text is known to lie inside the image, and answers false to end the walk.
// False when the image is damaged.
template <typename Visit>
bool walkChain(const uint8_t* image, std::size_t length, std::size_t entryHeader, Visit visit)
{
    // From here on bytes 0 to 8 can be read, which covers the word at offset 5 tested for short
    // images.
    if (!image || length < kEmptyHeader)
        return false;
    if (length < kLinkedHeader)
        return word(image + 5) == 0;  // an image without entries ends after 9 bytes
    // One flag per byte of the image. An offset met twice means the chain loops, and since each
    // round marks a new offset the walk must end.
    std::vector<bool> seen(length, false);
    std::size_t offset = word(image + 9);
    while (offset != 0) {
        // The order of the tests matters: the second one proves that offset lies below length, so
        // seen[offset] is a valid index. With 40 bytes and an 8-byte entry header, offset 32 is
        // the last one accepted.
        if (offset < kLinkedHeader || offset + entryHeader > length || seen[offset])
            return false;
        seen[offset] = true;
        const std::size_t n = image[offset + 4];
        // The text must fit as well: in a 40-byte image, an entry at 20 with an 8-byte header can
        // hold at most 12 codes.
        if (offset + entryHeader + n > length)
            return false;
        // Stopping early counts as sound, and the links of the remaining entries are not looked
        // at.
        if (!visit(offset, n))
            return true;
        // An entry begins with the offset of the next one; 0 ends the chain.
        offset = word(image + offset);
    }
    return true;
}

const px::StringTable& readBackStrings()
{
    // Built on the first call and kept. The numbers given to add() below are the values
    // languageOffset takes for the other languages.
    static const px::StringTable table = [] {
        px::StringTable t{
            {kDamagedText, "Some data read from the device was damaged. "
                           "The items that could be read have been kept."},
        };
        // The literals are split after an escape because a hex escape swallows every hex digit
        // that follows: unsplit, the "e" after \xE9 would become part of the number.
        t.add(1, {{kDamagedText, "Certaines donn\xE9""es lues dans l'appareil \xE9""taient "
                                 "endommag\xE9""es. Les \xE9l\xE9""ments lisibles ont \xE9t\xE9 "
                                 "conserv\xE9""s."}});
        t.add(2, {{kDamagedText, "Algunos datos le\xED""dos del dispositivo estaban da\xF1""ados. "
                                 "Se han conservado los elementos que se pudieron leer."}});
        t.add(3, {{kDamagedText, "Einige vom Ger\xE4""t gelesene Daten waren besch\xE4""digt. "
                                 "Die lesbaren Eintr\xE4""ge wurden \xFC""bernommen."}});
        t.add(4, {{kDamagedText, "Alcuni dati letti dal dispositivo erano danneggiati. "
                                 "Gli elementi leggibili sono stati conservati."}});
        return t;
    }();
    return table;
}

}}  // namespace

std::string readBackText(const uint8_t* codes, std::size_t n)
{
    if (!codes || n == 0)
        return {};
    // Only the last code is examined, and at most one end mark is dropped. A text of just the mark
    // becomes empty.
    if (codes[n - 1] == kWatchEnd)
        --n;
    return DecodeWatchText(std::string_view(reinterpret_cast<const char*>(codes), n));
}

double readBackDate(uint8_t century, uint8_t year, uint8_t month, uint8_t day, uint8_t hour,
                    uint8_t minute)
{
    // Checked before any conversion, as a nibble above 9 stands for no decimal digit.
    for (uint8_t v : {century, year, month, day, hour, minute})
        if (!PX_UNIT_ID::isBcd(v))
            return LORX_NO_DATE;
    // Century 0x20 and year 0x24 give 20 * 100 + 24 = 2024. Fields can be valid BCD and still name
    // no real day, such as 30 February; the result is then empty.
    const auto d = px::makeOleDate(fromBcd(century) * 100 + fromBcd(year), fromBcd(month),
                                   fromBcd(day), fromBcd(hour), fromBcd(minute), 0);
    return d ? *d : LORX_NO_DATE;
}

// ------------------------------------------------------------------ chronograph

int parseChronoImage(LorxDeviceType1& device, int slot, const uint8_t* image, std::size_t length,
                     bool* damaged)
{
    // The 17 bytes required here make image[11] and image[12] readable and keep the subtraction
    // for room from wrapping around.
    if (!image || length < PX_UNIT_ID::kChronoRecords) {
        PX_UNIT_ID::markDamaged(damaged);
        return LORX_OK;
    }
    // Records in use: the places minus the free ones, bounded by what the image holds.
    int count = static_cast<int>(image[12]) - static_cast<int>(image[11]);
    // Whole records only: 34 bytes leave 17 after the header, which is room for 3 records, and the
    // last 2 bytes are ignored.
    const int room = static_cast<int>((length - PX_UNIT_ID::kChronoRecords) / PX_UNIT_ID::kChronoRecordSize);
    // A count that cannot be right is cut to what can be read: 5 records claimed with room for 3
    // yields 3 and sets the flag.
    if (count < 0 || count > room) {
        PX_UNIT_ID::markDamaged(damaged);
        count = count < 0 ? 0 : room;
    }

    // Records carry no type that is tested here, so their order decides: a header, then its laps,
    // then the next header.
    bool expectHeader = true;
    // Starts at -1 because each header increments it first, which gives the first workout number
    // 0.
    int workout = -1;
    int headerLaps = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = PX_UNIT_ID::kChronoRecords + static_cast<std::size_t>(i) * PX_UNIT_ID::kChronoRecordSize;
        const uint8_t* rec = image + at;
        LORX_CHRONO_ITEM item{};
        // Numbers headers and laps in one common sequence.
        item.itemNumber = static_cast<int16_t>(i);
        // The header's month is binary while readBackDate() expects BCD, hence the toBcd() call
        // below: month 12 is passed as 0x12.
        if (expectHeader) {
            ++workout;
            item.workoutNumber = static_cast<uint16_t>(workout);
            item.kind = 1;
            item.laps = rec[4];
            // Day BCD, weekday and month binary, year BCD.
            item.start = readBackDate(0x20, rec[2], toBcd(rec[1] & 0x0F), rec[0], 0, 0);
            const std::size_t after = at + PX_UNIT_ID::kChronoRecordSize;
            // This bit is taken from the first byte of the record after the header. When the image
            // ends with the header, spare is 0.
            item.spare = (after < length && (image[after] & 0x04)) ? 1 : 0;
            headerLaps = rec[4];
            // A workout without laps is followed by the next header.
            expectHeader = headerLaps == 0;
        } else {
            item.workoutNumber = static_cast<uint16_t>(workout);
            item.kind = 2;
            item.lapNumber = rec[4];
            // The time is stored smallest unit first: 0x45 0x30 0x12 0x01 reads as 1:12:30.45.
            item.hours = static_cast<BYTE>(fromBcd(rec[3]));
            item.minutes = static_cast<BYTE>(fromBcd(rec[2]));
            item.seconds = static_cast<BYTE>(fromBcd(rec[1]));
            item.hundredths = static_cast<BYTE>(fromBcd(rec[0]));
            // The lap's own number ends the workout, not a tally of laps read: with 3 laps
            // announced, lap 3 makes the next record a header.
            if (headerLaps <= rec[4])
                expectHeader = true;
        }
        device.AddChrono(slot, item);
    }
    return LORX_OK;
}

// ------------------------------------------------------------------------ notes

int parseNoteImage(LorxDeviceType1& device, int slot, const uint8_t* image, std::size_t length,
                   bool* damaged)
{
    const bool sound = PX_UNIT_ID::walkChain(image, length, 8, [&](std::size_t at, std::size_t n) {
        const uint8_t* e = image + at;
        if (!(e[5] & 0x01))
            return false;  // the unused entries begin here
        const std::string text = readBackText(e + 8, n);
        LORX_NOTE_ITEM item{};
        item.ordinal = static_cast<uint16_t>(PX_UNIT_ID::word(e + 6));
        // The cast is needed because the field is a plain char*. The string dies with this call of
        // the lambda, so the pointer holds only while AddNote() runs.
        item.text = const_cast<char*>(text.c_str());
        item.orderFlag = 1;
        // Notes keep this flag in bit 0x02; appointments and alarms use 0x04, since 0x02 is part
        // of their kind.
        item.modified = (e[5] & 0x02) ? 1 : 0;
        device.AddNote(slot, item);
        return true;
    });
    // Entries visited before the damage have already been added and stay in the list.
    if (!sound)
        PX_UNIT_ID::markDamaged(damaged);
    return LORX_OK;
}

// ----------------------------------------------------------------- appointments

namespace { namespace PX_UNIT_ID {
// The kind an alarm or appointment entry carries in its flag bits 0 and 1.
int entryKind(uint8_t flags) { return !(flags & 0x01) ? 0 : !(flags & 0x02) ? 1 : 3; }
}}  // namespace

int parseDatebookImage(LorxDeviceType1& device, int slot, const uint8_t* image,
                       std::size_t length, bool* damaged)
{
    const bool sound = PX_UNIT_ID::walkChain(image, length, 16, [&](std::size_t at, std::size_t n) {
        const uint8_t* e = image + at;
        const int kind = PX_UNIT_ID::entryKind(e[5]);
        // Kind 0 alone does not end the list here, unlike in alarms: flags 0x04 stop the walk,
        // while 0x00 is added as an appointment of kind 0.
        if (kind == 0 && (e[5] & 0x04))
            return false;
        const std::string text = readBackText(e + 16, n);
        LORX_DATEBOOK_ITEM item{};
        item.ordinal = static_cast<uint16_t>(PX_UNIT_ID::word(e + 14));
        item.message = const_cast<char*>(text.c_str());
        item.kind = kind;
        item.code2 = e[6];
        item.code3 = e[7];
        // The fields lie in reverse, from the minute at byte 8 to the century at byte 13. An
        // impossible date becomes LORX_NO_DATE; the entry is still added and not reported as
        // damage.
        item.date = readBackDate(e[13], e[12], e[11], e[10], e[9], e[8]);
        item.modified = (e[5] & 0x04) ? 1 : 0;
        device.AddDatebook(slot, item);
        return true;
    });
    if (!sound)
        PX_UNIT_ID::markDamaged(damaged);
    return LORX_OK;
}

// ----------------------------------------------------------------------- alarms

int parseAlarmImage(LorxDeviceType1& device, int slot, const uint8_t* image, std::size_t length,
                    bool* damaged)
{
    const bool sound = PX_UNIT_ID::walkChain(image, length, 16, [&](std::size_t at, std::size_t n) {
        const uint8_t* e = image + at;
        const int kind = PX_UNIT_ID::entryKind(e[5]);
        // Any entry with flag bit 0 clear ends the alarms, whatever its other flags are.
        if (kind == 0)
            return false;
        const std::string text = readBackText(e + 16, n);
        ALARM_ITEM item{};
        item.ordinal = static_cast<uint16_t>(PX_UNIT_ID::word(e + 14));
        item.message = const_cast<char*>(text.c_str());
        item.code1 = kind;
        item.code2 = e[6];
        // Alarms carry a time of day only: 0x07 in byte 9 and 0x30 in byte 8 mean 7:30.
        item.hour = static_cast<BYTE>(fromBcd(e[9]));
        item.minute = static_cast<BYTE>(fromBcd(e[8]));
        item.modified = (e[5] & 0x04) ? 1 : 0;
        device.AddAlarm(slot, item);
        return true;
    });
    if (!sound)
        PX_UNIT_ID::markDamaged(damaged);
    return LORX_OK;
}

// ---------------------------------------------------------------------- warning

void warnDamagedDatabase(void* owner)
{
    const LorxLibrary& lib = library();
    px::Message m;
    // The text comes from this file's own table, as lib.text() looks only in strings().
    m.text = PX_UNIT_ID::readBackStrings().get(PX_UNIT_ID::kDamagedText, lib.languageOffset);
    m.caption = lib.caption();
    m.buttons = px::MsgButtons::Ok;
    m.icon = px::MsgIcon::Warning;
    m.owner = owner;
    px::showMessage(m);
}

}  // namespace lorx

// The 55 exported functions. They check what the caller hands over, forward to the
// library object and its device, and never let an exception out.
#include "Lorx.h"

#include "Beep.h"
#include "DeviceType1.h"
#include "Files.h"
#include "Library.h"

#include <algorithm>
#include <cstring>
#include <new>


namespace { namespace PX_UNIT_ID {

// Runs a body that returns a result code and turns anything it throws into another code, since an
// exception must not cross the extern "C" boundary. withDevice builds on this and withType1 builds
// on withDevice, so a body wrapped by either needs no try of its own.
template <typename F>
int guarded(F&& f) noexcept
{
    try {
        return f();
    } catch (const std::bad_alloc&) {
        return LORX_OUT_OF_MEMORY;
    } catch (...) {
        // This code stands for every exception other than bad_alloc, so a caller that gets it
        // cannot conclude that one of its parameters was refused.
        return LORX_BAD_ARGUMENT;
    }
}

// The device pointer is looked up again on each call and never kept, so a call made after
// LorxSetDeviceType works on the device that is current then. The body can rely on a non-null
// device.
template <typename F>
int withDevice(F&& f) noexcept
{
    return guarded([&]() -> int {
        lorx::LorxDevice* d = lorx::library().device();
        if (!d)
            return LORX_NO_DEVICE;
        return f(*d);
    });
}

// Calls that only a type-1 device serves; any other device ignores them.
template <typename F>
int withType1(F&& f) noexcept
{
    // The result is LORX_OK even when the body is skipped, so for another device type a getter
    // built on this reports success with its output parameters untouched.
    return withDevice([&](lorx::LorxDevice& d) -> int {
        if (d.deviceType() != 1)
            return LORX_OK;
        // The type check above is what makes this downcast valid: a class that reports type 1 must
        // be LorxDeviceType1 or derive from it.
        return f(static_cast<lorx::LorxDeviceType1&>(d));
    });
}

// Copies an identification string the way a fixed buffer takes it: cut to the
// buffer, terminated only when there is room.
void copyId(char* to, WORD size, const std::array<char, LORX_DEVICE_ID_SIZE>& id)
{
    // A null buffer or a size of 0 means the caller does not want this string.
    if (!to || size == 0)
        return;
    // The stored id may fill its array with no terminator, so the search for the end is bounded by
    // the array size.
    const std::size_t n = strnlen(id.data(), id.size());
    const std::size_t m = std::min<std::size_t>(n, size);
    std::memcpy(to, id.data(), m);
    // With a five-character id, a size of 8 copies 5 characters and puts the terminator at index
    // 5, while a size of 5 or less leaves no terminator and the caller has to go by the size.
    if (m < size)
        to[m] = '\0';
}

// Copies a fetched text into the caller's buffer: at most the longest item text.
void copyText(char* to, const char* from, int32_t length, bool terminate)
{
    // A negative length is raised to 0 before the cast; cast directly, -1 would become a huge
    // unsigned value and the limit would turn it into a copy of LORX_TEXT_MAX bytes.
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(length, 0)),
                                                LORX_TEXT_MAX);
    std::memcpy(to, from, n);
    // The terminator comes after the text, so a caller that asks for it must supply LORX_TEXT_MAX
    // + 1 bytes to cover the longest text.
    if (terminate)
        to[n] = '\0';
}

// Writes an optional output parameter: a null pointer means the caller does not need the value.
// The value is converted to the caller's type, which may be narrower or wider than the record
// field.
template <typename T, typename V>
void put(T* out, V value)
{
    if (out)
        *out = static_cast<T>(value);
}

// Both timer exports take the same parameters, so they share this builder and differ only in the
// item type they pass on. Only the label pointer is stored here, so the caller's text must stay
// valid until the add call returns.
LORX_TIMER_ITEM timerRecord(int ordinal, char* label, int labelLength, int hours, int minutes,
                            int seconds, uint32_t setting1, int setting2, int setting3)
{
    LORX_TIMER_ITEM r{};
    r.ordinal = static_cast<int16_t>(ordinal);
    r.label = label;
    r.labelLength = labelLength;
    // The casts to BYTE keep the low eight bits and check no range: 300 hours would arrive as 44.
    r.hours = static_cast<BYTE>(hours);
    r.minutes = static_cast<BYTE>(minutes);
    r.seconds = static_cast<BYTE>(seconds);
    r.setting1 = setting1;
    r.setting2 = static_cast<BYTE>(setting2);
    r.setting3 = static_cast<BYTE>(setting3);
    return r;
}

// Serves the exports that hand back a data file. On entry *size is the capacity of the buffer, on
// success it becomes the number of bytes read, and on failure it keeps the caller's value. Only
// the library's data folder is used, so this works with no device set.
int readBackFile(const char* name, int index, uint32_t* size, BYTE* buffer)
{
    return guarded([&]() -> int {
        // A null buffer is accepted only together with a capacity of 0.
        if (!size || (*size > 0 && !buffer))
            return LORX_BAD_ARGUMENT;
        std::size_t read = 0;
        const std::string path = lorx::dataFile(lorx::library().dataFolder, name, index);
        if (lorx::readWholeFile(path, buffer, *size, &read) != 1)
            return LORX_IMAGE_MISSING;
        *size = static_cast<uint32_t>(read);
        return LORX_OK;
    });
}
}}  // namespace

extern "C" {

// ------------------------------------------------------------------ sessions

LORX_API int LorxSendData(void* parent)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) -> int {
        if (d.deviceType() != 1)
            return LORX_OK;
        auto& dev = static_cast<lorx::LorxDeviceType1&>(d);
        lorx::LorxLibrary& lib = lorx::library();
        // Starting at 0 lets the send go ahead if GetOption leaves the figure unwritten.
        int32_t percent = 0;
        dev.GetOption(LORX_OPT_MEMORY_PERCENT, &percent, 0);
        // Exactly 100 percent still fits; from 101 on the user gets the message and no session is
        // started, so the queued data stays as it was.
        if (percent > 100) {
            lib.message(103, px::MsgButtons::Ok, px::MsgIcon::None, parent);
            return LORX_TOO_MUCH_DATA;
        }
        return lib.send(parent);
    });
}

LORX_API int LorxGetData(void* parent)
{
    // Reading needs no memory check, so only the device type is tested before the session is run.
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) -> int {
        if (d.deviceType() != 1)
            return LORX_OK;
        return lorx::library().read(parent);
    });
}

// --------------------------------------------------------------------- setup

LORX_API int LorxSetDeviceType(int type)
{
    // Uses guarded and not withDevice because this call has to work before any device exists. A
    // type other than 1 returns early and leaves the current device in place.
    return PX_UNIT_ID::guarded([&]() -> int {
        if (type != 1)
            return LORX_NO_DEVICE;
        lorx::library().replaceDevice();
        return LORX_OK;
    });
}

LORX_API int LorxSetAppTitle(const char* title)
{
    return PX_UNIT_ID::guarded([&]() -> int {
        if (!title)
            return LORX_BAD_ARGUMENT;
        // The title is copied, so the caller may free it afterwards. strnlen looks at no more than
        // kTitleMax characters: a longer title is cut there, and one that long needs no
        // terminator.
        lorx::library().appTitle.assign(title, strnlen(title, lorx::LorxLibrary::kTitleMax));
        return LORX_OK;
    });
}

LORX_API int LorxShowDialog(int show)
{
    return PX_UNIT_ID::guarded([&]() -> int {
        // Any non-zero argument is stored as 1, so readers of the flag see only 0 or 1.
        lorx::library().showDialog = show != 0 ? 1 : 0;
        return LORX_OK;
    });
}

LORX_API int LorxForceFullDownload(void)
{
    return PX_UNIT_ID::guarded([&]() -> int {
        // Only raises a flag on the library object, so it needs no device and starts no session.
        lorx::library().forceFullDownload = 1;
        return LORX_OK;
    });
}

LORX_API int LorxSetOption(int16_t code, int32_t value, int32_t slot)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.SetOption(code, value, slot); });
}

LORX_API int LorxGetOption(int16_t code, int32_t* value, int32_t slot)
{
    // The null check comes first, so it covers the two codes answered here as well as those passed
    // to the device.
    return PX_UNIT_ID::guarded([&]() -> int {
        if (!value)
            return LORX_BAD_ARGUMENT;
        // Answered from the library object before the device lookup, so the last result can still
        // be read when there is no device.
        if (code == LORX_OPT_LAST_RESULT) {
            *value = lorx::library().lastResult;
            return LORX_OK;
        }
        if (code == LORX_OPT_ONE) {
            *value = 1;
            return LORX_OK;
        }
        // withDevice brings its own guard, so an exception from the device is already a result
        // code when it gets back to the outer one.
        return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.GetOption(code, value, slot); });
    });
}

LORX_API int LorxGetDeviceVersion(char* first, WORD firstSize, char* second, WORD secondSize)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) -> int {
        // A null buffer is allowed with size 0, and copyId then skips it. Both pairs are checked
        // before either is written, so a bad second pair leaves the first buffer untouched.
        if ((!first && firstSize) || (!second && secondSize))
            return LORX_BAD_ARGUMENT;
        PX_UNIT_ID::copyId(first, firstSize, d.firstId());
        PX_UNIT_ID::copyId(second, secondSize, d.secondId());
        return LORX_OK;
    });
}

LORX_API int LorxIsChronoModified(void)
{
    // A virtual call on the base class, as in the other withDevice forwards: there is no type
    // test, and each device class decides what to answer.
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.IsChronoModified(); });
}

LORX_API int LorxResetDevice(void)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.ResetDevice(); });
}

LORX_API int LorxSaveROMApps(void)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.SaveROMApps(); });
}

LORX_API int LorxSetTimeLine(int first, int second)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.SetTimeLine(first, second); });
}

// --------------------------------------------------------------------- items

LORX_API int LorxAddItem(int type, BYTE slot, const void* record)
{
    // The record is untyped, so the caller must pass the structure that belongs to the item type;
    // nothing here can detect a mismatch. The typed add functions below fill that structure and
    // end in this call, which gives them the guard and the device check.
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) { return d.AddItem(type, slot, record); });
}

LORX_API int LorxGetItem(int type, BYTE slot, void* record, int cursor)
{
    // The record is both the destination and, for datebook items, a carrier of input:
    // LorxGetDatebookItem puts the caller's date in it before the fetch.
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) { return d.GetItem(type, slot, record, cursor); });
}

LORX_API int LorxRemoveItem(int type, BYTE slot, WORD ordinal)
{
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) { return d.RemoveItem(type, slot, ordinal); });
}

LORX_API int LorxRemoveAllItems(int type, BYTE slot)
{
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) { return d.RemoveAllItems(type, slot); });
}

LORX_API int LorxAddDaytimeItem(BYTE slot, int timeIndex, char* label, int labelLength,
                                int timeValue, int offset, int setting1, int setting3,
                                int setting2, int setting4, int setting5, int setting6,
                                int setting7)
{
    // The record lives on this stack frame, here and in the other typed add functions, so the
    // device has to take what it needs before AddItem returns.
    LORX_DAYTIME_ITEM r{};
    r.timeIndex = static_cast<BYTE>(timeIndex);
    r.label = label;
    r.labelLength = labelLength;
    r.timeValue = timeValue;
    r.offset = static_cast<BYTE>(offset);
    r.setting1 = setting1;
    // In the parameter list setting3 comes before setting2, so fields are matched by name; filling
    // them in parameter order would swap the two.
    r.setting2 = setting2;
    r.setting3 = setting3;
    r.setting4 = setting4;
    r.setting5 = setting5;
    r.setting6 = setting6;
    r.setting7 = static_cast<BYTE>(setting7);
    return LorxAddItem(LORX_ITEM_DAYTIME, slot, &r);
}

LORX_API int LorxAddChronoItem(BYTE slot, int itemNumber, int workoutNumber, int kind, int laps,
                               double start, int lapNumber, int hours, int minutes, int seconds,
                               int hundredths)
{
    // Zeroing the record also sets spare, which has no parameter here although LorxGetChronoItem
    // hands it back.
    LORX_CHRONO_ITEM r{};
    r.itemNumber = static_cast<int16_t>(itemNumber);
    r.workoutNumber = static_cast<uint16_t>(workoutNumber);
    r.kind = static_cast<BYTE>(kind);
    r.laps = static_cast<BYTE>(laps);
    r.start = start;
    r.lapNumber = static_cast<BYTE>(lapNumber);
    r.hours = static_cast<BYTE>(hours);
    r.minutes = static_cast<BYTE>(minutes);
    r.seconds = static_cast<BYTE>(seconds);
    r.hundredths = static_cast<BYTE>(hundredths);
    return LorxAddItem(LORX_ITEM_CHRONO, slot, &r);
}


LORX_API int LorxAddTimerItem(BYTE slot, int ordinal, char* label, int labelLength, int hours,
                              int minutes, int seconds, uint32_t setting1, int setting2,
                              int setting3)
{
    // The record is built outside the guard, which is fine because it consists of plain
    // assignments that cannot throw.
    const LORX_TIMER_ITEM r =
        PX_UNIT_ID::timerRecord(ordinal, label, labelLength, hours, minutes, seconds, setting1, setting2, setting3);
    return LorxAddItem(LORX_ITEM_TIMER, slot, &r);
}

LORX_API int LorxAddIntTimerItem(BYTE slot, int ordinal, char* label, int labelLength, int hours,
                                 int minutes, int seconds, uint32_t setting1, int setting2,
                                 int setting3)
{
    const LORX_TIMER_ITEM r =
        PX_UNIT_ID::timerRecord(ordinal, label, labelLength, hours, minutes, seconds, setting1, setting2, setting3);
    // The item type is the only thing that sends this record to the interval timer list and not to
    // the one LorxAddTimerItem fills.
    return LorxAddItem(LORX_ITEM_INTTIMER, slot, &r);
}

LORX_API int LorxAddAlarmItem(BYTE slot, int ordinal, char* message, int messageLength,
                              int code1, int code2, int hour, int minute, uint32_t extra1,
                              uint32_t extra2)
{
    ALARM_ITEM r{};
    r.ordinal = static_cast<uint16_t>(ordinal);
    r.message = message;
    r.messageLength = messageLength;
    r.code1 = code1;
    r.code2 = code2;
    r.hour = static_cast<BYTE>(hour);
    r.minute = static_cast<BYTE>(minute);
    // The two trailing parameters become one array in the record, in the order given.
    r.extra[0] = extra1;
    r.extra[1] = extra2;
    return LorxAddItem(LORX_ITEM_ALARM, slot, &r);
}

LORX_API int LorxAddDatebookItem(BYTE slot, int ordinal, char* message, int messageLength,
                                 double date, int kind, int code2, int code3, double extra1,
                                 double extra2)
{
    LORX_DATEBOOK_ITEM r{};
    // Ordinals are reduced to 16 bits, so 65537 would arrive as 1. The same holds for the alarm,
    // note, occasion and contact records.
    r.ordinal = static_cast<uint16_t>(ordinal);
    r.message = message;
    r.messageLength = messageLength;
    r.date = date;
    r.kind = kind;
    r.code2 = code2;
    r.code3 = code3;
    r.extra1 = extra1;
    r.extra2 = extra2;
    return LorxAddItem(LORX_ITEM_DATEBOOK, slot, &r);
}

LORX_API int LorxAddNoteItem(BYTE slot, int ordinal, char* text, int textLength, int orderFlag)
{
    LORX_NOTE_ITEM r{};
    r.ordinal = static_cast<uint16_t>(ordinal);
    r.text = text;
    r.textLength = textLength;
    r.orderFlag = static_cast<BYTE>(orderFlag);
    return LorxAddItem(LORX_ITEM_NOTE, slot, &r);
}

LORX_API int LorxAddOptionItem(BYTE slot, uint32_t nightMode, uint32_t nightModeAuto,
                               int nightOnMinute, int nightOnHour, int nightOffMinute,
                               int nightOffHour, int backlight, uint32_t chime,
                               uint32_t chimeAuto, int chimeOnHour, int chimeOffHour,
                               uint32_t buttonBeep, int charset, char* password,
                               uint32_t passwordLength, uint32_t reserved)
{
    LORX_OPTION_ITEM r{};
    r.nightMode = nightMode;
    r.nightModeAuto = nightModeAuto;
    // The night mode times come minute first: for 22:30 the caller passes 30, then 22. The chime
    // times have hours only.
    r.nightOnMinute = static_cast<BYTE>(nightOnMinute);
    r.nightOnHour = static_cast<BYTE>(nightOnHour);
    r.nightOffMinute = static_cast<BYTE>(nightOffMinute);
    r.nightOffHour = static_cast<BYTE>(nightOffHour);
    r.backlight = static_cast<BYTE>(backlight);
    r.chime = chime;
    r.chimeAuto = chimeAuto;
    r.chimeOnHour = static_cast<BYTE>(chimeOnHour);
    r.chimeOffHour = static_cast<BYTE>(chimeOffHour);
    r.buttonBeep = buttonBeep;
    r.charset = static_cast<BYTE>(charset);
    r.password = password;
    r.passwordLength = passwordLength;
    r.reserved = reserved;
    return LorxAddItem(LORX_ITEM_OPTION, slot, &r);
}

LORX_API int LorxAddOccasionItem(BYTE slot, int ordinal, char* text, int textLength, double date,
                                 int recurring, int type, uint32_t ignoreYear, double extra)
{
    OCCASION_ITEM r{};
    r.ordinal = static_cast<uint16_t>(ordinal);
    r.text = text;
    r.textLength = textLength;
    r.date = date;
    // Only the low byte is kept, so the flag should be passed as a small value; 256 would arrive
    // as 0.
    r.recurring = static_cast<BYTE>(recurring);
    r.type = type;
    r.ignoreYear = ignoreYear;
    r.extra = extra;
    return LorxAddItem(LORX_ITEM_OCCASION, slot, &r);
}

LORX_API int LorxAddContactItem(BYTE slot, int ordinal, char* name, int nameLength, char* label,
                                int labelLength, char* number, int numberLength, int flags)
{
    // Name, label and number each travel as a pointer with its own length, and both are passed on
    // as given, with no check at this level.
    LORX_CONTACT_ITEM r{};
    r.ordinal = static_cast<uint16_t>(ordinal);
    r.name = name;
    r.nameLength = nameLength;
    r.label = label;
    r.labelLength = labelLength;
    r.number = number;
    r.numberLength = numberLength;
    r.flags = static_cast<BYTE>(flags);
    return LorxAddItem(LORX_ITEM_CONTACT, slot, &r);
}

LORX_API int LorxAddScheduleItem(BYTE slot, int group, char* name, int nameLength,
                                 char* shortName, int shortNameLength, uint32_t setType,
                                 int entryNumber, char* text, int textLength, double date,
                                 int dayOfWeek)
{
    LORX_SCHEDULE_ITEM r{};
    // The group and entry numbers are cut to 16 bits, while dayOfWeek and setType keep their full
    // width.
    r.group = static_cast<uint16_t>(group);
    r.name = name;
    r.nameLength = nameLength;
    r.shortName = shortName;
    r.shortNameLength = shortNameLength;
    r.setType = setType;
    r.entryNumber = static_cast<uint16_t>(entryNumber);
    r.text = text;
    r.textLength = textLength;
    r.date = date;
    r.dayOfWeek = dayOfWeek;
    return LorxAddItem(LORX_ITEM_SCHEDULE, slot, &r);
}

LORX_API int LorxAddSoundItem(BYTE slot, int index, int length, const BYTE* bytes)
{
    LORX_SOUND_ITEM r{};
    // Index and length go through at full width and unchecked, so negative values reach the
    // device's AddItem as they are.
    r.index = index;
    r.length = length;
    r.bytes = bytes;
    return LorxAddItem(LORX_ITEM_SOUND, slot, &r);
}

LORX_API int LorxGetChronoItem(BYTE slot, int* itemNumber, int* workoutNumber, int* kind,
                               int* laps, double* start, int* lapNumber, int* hours,
                               int* minutes, int* seconds, int* hundredths, int* spare,
                               int cursor)
{
    // Zeroed first, so a fetch that succeeds without filling a field yields 0 and not stack
    // contents.
    LORX_CHRONO_ITEM r{};
    const int result = LorxGetItem(LORX_ITEM_CHRONO, slot, &r, cursor);
    // On failure none of the caller's variables is written.
    if (result != LORX_OK)
        return result;
    PX_UNIT_ID::put(itemNumber, r.itemNumber);
    PX_UNIT_ID::put(workoutNumber, r.workoutNumber);
    PX_UNIT_ID::put(kind, r.kind);
    PX_UNIT_ID::put(laps, r.laps);
    PX_UNIT_ID::put(start, r.start);
    PX_UNIT_ID::put(lapNumber, r.lapNumber);
    PX_UNIT_ID::put(hours, r.hours);
    PX_UNIT_ID::put(minutes, r.minutes);
    PX_UNIT_ID::put(seconds, r.seconds);
    PX_UNIT_ID::put(hundredths, r.hundredths);
    PX_UNIT_ID::put(spare, r.spare);
    return LORX_OK;
}

LORX_API int LorxGetAlarmItem(BYTE slot, int16_t* ordinal, char** message, int* code1,
                              int* code2, char* hour, char* minute, double* extra,
                              int* modified, int cursor)
{
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) -> int {
        // The caller supplies the text buffer through a pointer to its pointer, and a missing
        // buffer is reported as out of memory. This runs inside withType1, so having no device is
        // reported first.
        if (!message || !*message)
            return LORX_OUT_OF_MEMORY;
        ALARM_ITEM r{};
        const int result = d.GetItem(LORX_ITEM_ALARM, slot, &r, cursor);
        if (result != LORX_OK)
            return result;
        // The text is terminated, so the buffer needs room for LORX_TEXT_MAX + 1 characters. Its
        // length is not returned; the terminator is how the caller finds the end.
        PX_UNIT_ID::copyText(*message, r.message, r.messageLength, true);
        PX_UNIT_ID::put(ordinal, r.ordinal);
        PX_UNIT_ID::put(code1, r.code1);
        PX_UNIT_ID::put(code2, r.code2);
        PX_UNIT_ID::put(hour, r.hour);
        PX_UNIT_ID::put(minute, r.minute);
        PX_UNIT_ID::put(extra, 0.0);  // the watch does not supply it
        PX_UNIT_ID::put(modified, r.modified);
        return LORX_OK;
    });
}

LORX_API int LorxGetDatebookItem(BYTE slot, int* ordinal, char** message, double* date,
                                 int* kind, int* code2, int* code3, double* extra1,
                                 double* extra2, int* modified, int cursor)
{
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) -> int {
        if (!message || !*message)
            return LORX_OUT_OF_MEMORY;
        LORX_DATEBOOK_ITEM r{};
        // date is both input and output: its value goes into the record before the fetch and is
        // replaced by the item's date on success. A caller that passes the pointer must therefore
        // set it first; a null pointer sends 0.0.
        if (date)
            r.date = *date;
        const int result = d.GetItem(LORX_ITEM_DATEBOOK, slot, &r, cursor);
        if (result != LORX_OK)
            return result;
        PX_UNIT_ID::copyText(*message, r.message, r.messageLength, true);
        PX_UNIT_ID::put(ordinal, r.ordinal);
        PX_UNIT_ID::put(date, r.date);
        PX_UNIT_ID::put(kind, r.kind);
        PX_UNIT_ID::put(code2, r.code2);
        PX_UNIT_ID::put(code3, r.code3);
        // Both extras are always returned as 0.0, whatever was given to LorxAddDatebookItem.
        PX_UNIT_ID::put(extra1, 0.0);
        PX_UNIT_ID::put(extra2, 0.0);
        PX_UNIT_ID::put(modified, r.modified);
        return LORX_OK;
    });
}

LORX_API int LorxGetNoteItem(BYTE slot, int* ordinal, char** text, int* orderFlag,
                             int* modified, int cursor)
{
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) -> int {
        if (!text || !*text)
            return LORX_OUT_OF_MEMORY;
        LORX_NOTE_ITEM r{};
        const int result = d.GetItem(LORX_ITEM_NOTE, slot, &r, cursor);
        if (result != LORX_OK)
            return result;
        // Unlike the alarm and datebook texts, a note is copied without a terminator, so bytes
        // after the text keep what the caller had there.
        PX_UNIT_ID::copyText(*text, r.text, r.textLength, false);
        PX_UNIT_ID::put(ordinal, r.ordinal);
        PX_UNIT_ID::put(orderFlag, r.orderFlag);
        PX_UNIT_ID::put(modified, r.modified);
        return LORX_OK;
    });
}

// -------------------------------------------------------------- applications

LORX_API int LorxAddApp(BYTE type, BYTE slot, int password, const char* name)
{
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) { return d.AddApp(type, slot, password, name); });
}

LORX_API int LorxAddAppExt(BYTE type, BYTE slot, int password, const char* name,
                           const BYTE* par, BYTE parLength, const BYTE* code, WORD codeLength,
                           const BYTE* db, WORD dbLength)
{
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) {
        // Parameters, code and database each come with their own length. parLength is a BYTE and
        // the other two are WORDs, which limits them to 255 and 65535 bytes.
        return d.AddAppExt(type, slot, password, name, par, parLength, code, codeLength, db,
                           dbLength);
    });
}

LORX_API int LorxRemoveAllApps(void)
{
    return PX_UNIT_ID::withType1([&](lorx::LorxDeviceType1& d) { return d.ClearApps(); });
}

LORX_API int LorxAddPeriodicTask(WORD length, const BYTE* image)
{
    // The length is a WORD, so an image cannot exceed 65535 bytes. The call goes through the base
    // class, so it is not limited to type 1 as the application calls above are.
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.AddPeriodicTask(length, image); });
}

LORX_API int LorxRemovePeriodicTask(void)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.RemovePeriodicTask(); });
}

// ------------------------------------------------------- binary data, packets

LORX_API int LorxAddBinaryData(BYTE type, int32_t address, int32_t length, const BYTE* data)
{
    // Address and length are signed and pass through as given, so judging negative values is left
    // to the device.
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.AddBinaryData(type, address, length, data); });
}

LORX_API int LorxRequestBinaryData(BYTE type, int32_t address, int32_t length)
{
    // Only records the request; LorxGetData is the call that runs a reading session.
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.RequestBinaryData(type, address, length); });
}

LORX_API int LorxGetBinaryData(BYTE type, int32_t address, int32_t size, BYTE* buffer)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.GetBinaryData(type, address, size, buffer); });
}

LORX_API int LorxRemoveAllBinaryData(void)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.RemoveAllBinaryData(); });
}

LORX_API int LorxRemoveAllRequestBinaryData(void)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.RemoveAllRequestBinaryData(); });
}

LORX_API int LorxRemoveAllBinaryIntData(void)
{
    // Internal data has its own queue, apart from the one LorxRemoveAllBinaryData empties.
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.RemoveAllBinaryIntData(); });
}

LORX_API int LorxAddPacket(const BYTE* packet)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.AddPacket(packet); });
}

LORX_API int LorxRemoveAllPackets(void)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.RemoveAllPackets(); });
}

// ----------------------------------------------------------------- databases


LORX_API int LorxGetBandletDB(int index, uint32_t* size, BYTE* buffer)
{
    // The name differs from the one LorxGetChronoDB uses, so equal indexes of the two kinds do not
    // collide.
    return PX_UNIT_ID::readBackFile("upbandletdb", index, size, buffer);
}

LORX_API int LorxGetChronoDB(int index, uint32_t* size, BYTE* buffer)
{
    // LorxSetChronoDB writes under another name, so this does not return what that call stored.
    return PX_UNIT_ID::readBackFile("upchrono", index, size, buffer);
}

LORX_API int LorxSetChronoDB(int index, int size, const BYTE* data)
{
    return PX_UNIT_ID::guarded([&]() -> int {
        // A negative size must be refused before the cast to size_t below would make it huge. Size
        // 0 with a null pointer is valid and goes on to the write.
        if (size < 0 || (size > 0 && !data))
            return LORX_BAD_ARGUMENT;
        const std::string path = lorx::dataFile(lorx::library().dataFolder, "chrono", index);
        return lorx::writeWholeFile(path, data, static_cast<std::size_t>(size)) == 1 ? LORX_OK
                                                                               : LORX_WRITE_FAILED;
    });
}

// ------------------------------------------------- not supported by type 1

LORX_API int LorxAddMelody(unsigned short length, unsigned char* tune)
{
    // LorxDeviceType1 does not override this or the two calls below, so for a type 1 device the
    // base class gives the answer.
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.AddMelody(length, tune); });
}

LORX_API int LorxReleaseMelody(void)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.ReleaseMelody(); });
}

LORX_API int LorxReleaseChrono(void)
{
    return PX_UNIT_ID::withDevice([&](lorx::LorxDevice& d) { return d.ReleaseChrono(); });
}

// ------------------------------------------------------------------- utility

LORX_API int LorxBeep(int frequency, int duration)
{
    // Both values are cut to 16 bits before any test: a frequency of -1 becomes 0xFFFF and gives a
    // silent wait, and a duration of 70000 becomes 4464.
    const auto f = static_cast<uint16_t>(frequency);
    const auto ms = static_cast<uint16_t>(duration);
    try {
        // Both marker values keep the timing of a rest, whereas an unplayable frequency such as 20
        // returns at once without waiting.
        if (f == 0 || f == 0xFFFF)
            lorx::waitSilently(ms);
        else if (f >= 38 && f <= 32766)
            lorx::playTone(f, ms);
        // Other frequencies are not played at all.
    } catch (...) {
    }
    // The result is 1 whether a tone was played, skipped or failed, which is why this function has
    // its own try and does not use guarded.
    return 1;
}

LORX_API int LorxCalculateChecksum(const BYTE* data, WORD length)
{
    // The sum cannot overflow: 65535 bytes of 255 add up to 16711425.
    unsigned sum = 0;
    if (data)
        for (WORD i = 0; i < length; ++i)
            sum += data[i];
    // The negated sum is the value that brings the total to 0 modulo 256. Bytes 0x10 and 0x20 add
    // up to 0x30, so the result is -48, whose low byte is 0xD0; with that byte appended the sum is
    // 0x100 and LorxVerifyChecksum accepts the block. Null data gives 0.
    return -static_cast<int>(sum & 0xFF);
}

LORX_API int LorxVerifyChecksum(const BYTE* data, WORD length)
{
    // No data with length 0 counts as an empty block, whose sum is 0 and therefore valid; a null
    // pointer with any other length fails.
    if (!data)
        return length == 0 ? 1 : 0;
    unsigned sum = 0;
    for (WORD i = 0; i < length; ++i)
        sum += data[i];
    // The checksum byte must be inside the counted length, since the test is that all bytes
    // together add up to a multiple of 256.
    return (sum & 0xFF) == 0 ? 1 : 0;
}

}  // extern "C"

/*
 * Holds in memory what a session is to exchange with the watch: the application directory, lists
 * and options per slot, binary blocks, packets and the periodic task. The add methods check their
 * arguments and then copy the bytes, so callers may release their buffers afterwards. Data,
 * internal data and read requests are separate block lists that share one ordering through
 * insertOrdered(). A request is a block with a zeroed buffer, and GetBinaryData() copies from that
 * buffer. Close() empties these stores, whereas Open() leaves queued content in place.
 */
#include "DeviceType1.h"

#include "WatchText.h"

#include <algorithm>
#include <tuple>

namespace lorx {

namespace { namespace PX_UNIT_ID {

// SetOption() enforces this limit and GetOption() reports it under code 63, so the two must keep
// using the same constant.
constexpr int kMaxChronoRecords = 200;

bool validSlot(int slot) { return slot >= 0 && slot < kSlots; }

// Null data gives a zeroed buffer of the same length, as read requests need. Callers must have
// refused negative addresses and lengths beforehand, because both are converted to unsigned types
// here.
BinaryBlock makeBlock(uint8_t type, int32_t address, int32_t length, const uint8_t* data)
{
    BinaryBlock b;
    b.type = type;
    b.address = static_cast<uint32_t>(address);
    if (data)
        b.data.assign(data, data + length);
    else
        b.data.assign(static_cast<std::size_t>(length), 0);
    return b;
}

}}  // namespace

void insertOrdered(BlockList& list, BinaryBlock&& block)
{
    // The block sits in a list of its own so that splice can relink the node without copying its
    // data; b stays valid meanwhile.
    BlockList one;
    one.push_back(std::move(block));
    const BinaryBlock& b = one.front();
    // The search stops at the first strictly greater key, so blocks with equal keys keep the order
    // in which they were added. Adding type 0, address 5 to (0,3), (0,5), (1,0) puts it just
    // before (1,0).
    auto pos = std::find_if(list.begin(), list.end(), [&](const BinaryBlock& x) {
        return std::tie(b.type, b.address) < std::tie(x.type, x.address);
    });
    list.splice(pos, one);
}

LorxDeviceType1::LorxDeviceType1() = default;
LorxDeviceType1::~LorxDeviceType1() = default;

int LorxDeviceType1::Open(int* lastResult)
{
    LorxDevice::Open(lastResult);
    deviceType_ = 1;
    // A reset asked for before Open() is forgotten, so ResetDevice() has to come after it.
    resetRequested_ = false;
    return LORX_OK;
}

int LorxDeviceType1::Close()
{
    // Requests are dropped along with the rest, so their data must be fetched before closing. The
    // time line and the ROM application switch are not touched.
    removeAllItemsOfEverySlot();
    for (auto& app : apps_)
        app = AppEntry();
    binaryData_.clear();
    internalData_.clear();
    requests_.clear();
    packets_.clear();
    task_.reset();
    return LORX_OK;
}

int LorxDeviceType1::IsChronoModified() { return 0; }

// ---------------------------------------------------------------------- options

int LorxDeviceType1::SetOption(int16_t code, int32_t value, int32_t slot)
{
    switch (code) {
    case LORX_OPT_CHRONO_RECORDS:
        // Both ends are allowed, 0 and kMaxChronoRecords; the chrono value below is stored without
        // a range check.
        if (!PX_UNIT_ID::validSlot(slot) || value < 0 || value > PX_UNIT_ID::kMaxChronoRecords)
            return LORX_BAD_ARGUMENT;
        this->slot(slot).chronoRecords = value;
        return LORX_OK;
    case LORX_OPT_CHRONO_VALUE:
        if (!PX_UNIT_ID::validSlot(slot))
            return LORX_BAD_ARGUMENT;
        this->slot(slot).chronoValue = value;
        return LORX_OK;
    default:
        return LORX_BAD_ARGUMENT;
    }
}

int LorxDeviceType1::GetOption(int16_t code, int32_t* value, int32_t slot)
{
    if (!value)
        return LORX_BAD_ARGUMENT;
    // The answer is gathered locally, so a refused code or slot leaves the caller's value
    // unchanged.
    int32_t answer = 0;
    switch (code) {
    case 1: case 2: case 3: case 5: case 6:
        answer = LORX_TEXT_MAX;
        break;
    case 4: case 15: case 33:
        answer = LORX_APP_SLOTS;
        break;
    case 7: case 9:
        answer = 3;
        break;
    case 8:
        answer = 255;
        break;
    case 10:
        answer = deviceType_;
        break;
    case 12:
        answer = LORX_MEMORY_SIZE;
        break;
    case 13:
        answer = MemoryInUse();
        // This query also refreshes the member, so asking for the figure changes the object.
        memoryInUse_ = answer;
        break;
    case 14:
        answer = MemoryPercent();
        break;
    case 27: case 54: case 55: case 56: case 57: case 58:
        answer = 32768;
        break;
    case 28:
        answer = 384;
        break;
    case 29: case 30:
        answer = 100;
        break;
    case 31: case 32:
        answer = 250;
        break;
    case 45: case 46: case 47: case 48:
    case 64: case 65: case 66: case 68: case 71: case 73:
        answer = 1;
        break;
    case 60:
        answer = 9;
        break;
    case 61:
        answer = 0;
        break;
    case 63:
        answer = PX_UNIT_ID::kMaxChronoRecords;
        break;
    case 67:
        answer = LORX_TASK_AREA;
        break;
    case 34: case 35: case 36: case 37: case 50: case 51: case 52: case 53: case 62: case 72: {
        // Only these codes look at the slot; the others ignore it. One test here covers the whole
        // inner switch.
        if (!PX_UNIT_ID::validSlot(slot))
            return LORX_BAD_ARGUMENT;
        const SlotLists& s = this->slot(slot);
        switch (code) {
        case 34: answer = static_cast<int32_t>(s.schedules.size()); break;
        case 35: answer = static_cast<int32_t>(s.intTimers.size()); break;
        case 36: answer = static_cast<int32_t>(s.timers.size()); break;
        case 37: answer = static_cast<int32_t>(s.alarms.size()); break;
        case 50: answer = static_cast<int32_t>(s.datebook.size()); break;
        case 51: answer = static_cast<int32_t>(s.notes.size()); break;
        case 52: answer = static_cast<int32_t>(s.contacts.size()); break;
        case 53: answer = static_cast<int32_t>(s.occasions.size()); break;
        case 62: answer = s.chronoRecords; break;
        // Of the outer labels only 72 is left for this branch, so a code added to that list needs
        // its own case here or it would report the chrono value.
        default: answer = s.chronoValue; break;
        }
        break;
    }
    default:
        return LORX_BAD_ARGUMENT;
    }
    *value = answer;
    return LORX_OK;
}

// ------------------------------------------------------------- session switches

int LorxDeviceType1::SetTimeLine(int first, int second)
{
    timeLine_ = {first, second};
    return LORX_OK;
}

int LorxDeviceType1::ResetDevice()
{
    resetRequested_ = true;
    return LORX_OK;
}

int LorxDeviceType1::SaveROMApps()
{
    romAppsKept_ = true;
    return LORX_OK;
}

// ---------------------------------------------------------------------- packets

int LorxDeviceType1::AddPacket(const uint8_t* packet)
{
    if (!packet)
        return LORX_BAD_ARGUMENT;
    // The first byte is the packet's length and counts itself: with 5 in it, five bytes are copied
    // starting at that byte. The caller must supply at least that many. A length of 0 has its own
    // result code.
    if (packet[0] == 0)
        return LORX_EMPTY_PACKET;
    packets_.emplace_back(packet, packet + packet[0]);
    return LORX_OK;
}

int LorxDeviceType1::RemoveAllPackets()
{
    packets_.clear();
    return LORX_OK;
}

// ------------------------------------------------------------------ binary data

int LorxDeviceType1::AddBinaryData(uint8_t type, int32_t address, int32_t length,
                                   const uint8_t* data)
{
    if (type > 1 || address < 0 || length <= 0 || !data)
        return LORX_BAD_ARGUMENT;
    if (type == 1) {
        if (address > LORX_TASK_AREA || length > LORX_BLOCK_SIZE)
            return LORX_BAD_ARGUMENT;
    } else {
        // The length is tested before the address, so a block that breaks both limits is reported
        // as too long.
        if (length > LORX_SYSTEM_BLOCK_SIZE)
            return LORX_BLOCK_TOO_LONG;
        if (address > 0xFFFF)  // the packets carry 16-bit addresses
            return LORX_BAD_ARGUMENT;
    }
    insertOrdered(binaryData_, PX_UNIT_ID::makeBlock(type, address, length, data));
    return LORX_OK;
}

int LorxDeviceType1::AddBinaryIntData(uint8_t type, int32_t address, int32_t length,
                                      const uint8_t* data)
{
    if (type > 1 || address < 0 || length <= 0 || !data)
        return LORX_BAD_ARGUMENT;
    if ((type == 0 && length > LORX_SYSTEM_BLOCK_SIZE) || (type == 1 && length > LORX_BLOCK_SIZE))
        return LORX_BLOCK_TOO_LONG;
    // The sum is formed in 64 bits because a large address plus the length could overflow 32. A
    // block may end exactly at the limit: address 0x7E00 with length 0x100 passes, and one byte
    // more fails.
    if (type == 1 && static_cast<int64_t>(address) + length > LORX_TASK_AREA)
        return LORX_BAD_ARGUMENT;
    if (type == 0 && address > 0xFFFF)
        return LORX_BAD_ARGUMENT;
    insertOrdered(internalData_, PX_UNIT_ID::makeBlock(type, address, length, data));
    return LORX_OK;
}

int LorxDeviceType1::RequestBinaryData(uint8_t type, int32_t address, int32_t length)
{
    // A block's buffer holds 0x7F00 bytes; the read asks the watch for what is requested.
    if (type > 1 || address < 0 || address > 0xFFFF || length <= 0 || length > LORX_BLOCK_SIZE)
        return LORX_BAD_ARGUMENT;
    // The buffer is made at the requested length, which later decides how large a caller's buffer
    // has to be.
    insertOrdered(requests_, PX_UNIT_ID::makeBlock(type, address, length, nullptr));
    return LORX_OK;
}

int LorxDeviceType1::GetBinaryData(uint8_t type, int32_t address, int32_t size, uint8_t* buffer)
{
    if (!buffer || size < 0)
        return LORX_BAD_ARGUMENT;
    // Type and address must match a request exactly, and the block must fit the caller's buffer. A
    // request of 64 bytes is not found with size 32; with size 100 its 64 bytes are copied and the
    // rest of the buffer stays untouched. When several requests match, the one added first wins.
    auto it = std::find_if(requests_.begin(), requests_.end(), [&](const BinaryBlock& b) {
        return b.type == type && static_cast<int64_t>(b.address) == address &&
               b.data.size() <= static_cast<std::size_t>(size);
    });
    if (it == requests_.end())
        return LORX_BAD_ARGUMENT;
    std::copy(it->data.begin(), it->data.end(), buffer);
    return LORX_OK;
}

int LorxDeviceType1::RemoveAllBinaryData()
{
    binaryData_.clear();
    return LORX_OK;
}

int LorxDeviceType1::RemoveAllRequestBinaryData()
{
    requests_.clear();
    return LORX_OK;
}

int LorxDeviceType1::RemoveAllBinaryIntData()
{
    internalData_.clear();
    return LORX_OK;
}

// ---------------------------------------------------------------- periodic task

int LorxDeviceType1::AddPeriodicTask(uint16_t length, const uint8_t* image)
{
    // A length of 0 succeeds without doing anything, even with a null image, and an earlier task
    // stays queued. Dropping that one takes RemovePeriodicTask().
    if (length == 0)
        return LORX_OK;
    if (!image)
        return LORX_BAD_ARGUMENT;
    // The task must fit the task area it is loaded into from the top.
    if (length > LORX_TASK_AREA)
        return LORX_BLOCK_TOO_LONG;
    // The copy is complete before it replaces the queued task, so a failed allocation leaves the
    // earlier task in place.
    PeriodicTask t;
    t.image.assign(image, image + length);
    task_ = std::move(t);
    return LORX_OK;
}

int LorxDeviceType1::RemovePeriodicTask()
{
    task_.reset();
    return LORX_OK;
}

// ----------------------------------------------------------------- applications

int LorxDeviceType1::AddApp(uint8_t type, uint8_t slot, int password, const char* name)
{
    // Null pointers are accepted for these parts because their lengths are 0.
    return AddAppExt(type, slot, password, name, nullptr, 0, nullptr, 0, nullptr, 0);
}

int LorxDeviceType1::AddAppExt(uint8_t type, uint8_t slot, int password, const char* name,
                               const uint8_t* par, uint8_t parLength, const uint8_t* code,
                               uint16_t codeLength, const uint8_t* db, uint16_t dbLength)
{
    if (!name || type == AppEntry::kFree || !PX_UNIT_ID::validSlot(slot))
        return LORX_BAD_ARGUMENT;
    if (parLength > LORX_BANDLET_PAR_SIZE || (parLength > 0 && !par))
        return LORX_BAD_ARGUMENT;
    // A null pointer is fine only together with a length of 0; the vectors below then come out
    // empty.
    if ((codeLength > 0 && !code) || (dbLength > 0 && !db))
        return LORX_BAD_ARGUMENT;
    if (codeLength > LORX_BANDLET_IMAGE_SIZE || dbLength > LORX_BANDLET_IMAGE_SIZE)
        return LORX_BLOCK_TOO_LONG;
    std::vector<uint8_t> codeImage(code, code + codeLength);
    std::vector<uint8_t> dbImage(db, db + dbLength);
    // The size an image states is what the download writes of it: it must lie within
    // the bytes given.
    if (AppEntry::sizeWord(codeImage) > codeLength || AppEntry::sizeWord(dbImage) > dbLength)
        return LORX_BAD_ARGUMENT;

    // The first free entry is taken, so the order of the calls becomes the order of the directory.
    // That order matters to the change check, which compares entries by position. A full directory
    // refuses the application.
    auto entry = std::find_if(apps_.begin(), apps_.end(), [](const AppEntry& e) { return e.isFree(); });
    if (entry == apps_.end())
        return LORX_BAD_ARGUMENT;
    // The entry is put together aside and moved in last, so an exception while encoding or copying
    // cannot leave a half-filled entry in the directory.
    AppEntry e;
    e.type = type;
    e.slot = slot;
    e.password = password;
    const std::string label = EncodeWatchText(name, AppEntry::kNamePlaces, EncodeMode::TwoLine);
    std::copy(label.begin(), label.end(), e.name.begin());
    // Bytes past parLength keep the values a new AppEntry starts with.
    std::copy_n(par, parLength, e.par.begin());
    e.code = std::move(codeImage);
    e.db = std::move(dbImage);
    *entry = std::move(e);
    return LORX_OK;
}

int LorxDeviceType1::ClearApps()
{
    // Unlike Close(), this leaves binary blocks, requests and packets queued; entries, slot lists
    // and the periodic task go together.
    for (auto& app : apps_)
        app = AppEntry();
    removeAllItemsOfEverySlot();
    return RemovePeriodicTask();
}

}  // namespace lorx

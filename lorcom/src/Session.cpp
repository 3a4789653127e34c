#include "Session.h"

#include "DeviceType1.h"
#include "Files.h"
#include "Images.h"
#include "Library.h"
#include "ReadBack.h"
#include "SessionDialogs.h"
#include "WatchText.h"

#include <lorcom_link/codes.h>
#include <lorcom_link/device_ids.h>
#include <lorcom_link/packet_builders.h>

#include <platform/ini.h>
#include <platform/paths.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>

namespace lorx {

namespace link = lorcom::link;
namespace packets = lorcom::link::packets;

namespace { namespace PX_UNIT_ID {

constexpr uint8_t kFlagInstalled = 0x10;
constexpr uint8_t kFlagNoRead = 0x02;
constexpr uint8_t kFlagBandlet = 0x04;

constexpr uint8_t kWatchChrono = 0x20;
constexpr uint8_t kWatchNote = 0x60;
constexpr uint8_t kWatchAlarm = 0xE0;
constexpr uint8_t kWatchAppointment = 0xE1;

constexpr std::size_t kSessionIdSize = 16;
constexpr std::size_t kSessionIdCompared = 14;

// Set in lorcom.ini, to the session id the download will leave in the watch, before a
// download changes what the PC records of the watch (the images in DB and the APP
// table), and removed only once the watch has confirmed the whole download. A send
// that finds it set knows that an earlier one died part-way: its record is not what
// the watch holds, so the download is a full one.
constexpr const char* kSendStartedKey = "SendStarted";

bool isListType(uint8_t watchType)
{
    return watchType == kWatchChrono || watchType == kWatchNote || watchType == kWatchAlarm ||
           watchType == kWatchAppointment;
}

// A directory entry whose database a reading session fetches.
bool readable(uint8_t flags, uint8_t watchType)
{
    if (!(flags & kFlagInstalled))
        return false;
    return (isListType(watchType) && !(flags & kFlagNoRead)) || (flags & kFlagBandlet);
}

// An empty id on either side matches: the first download, or a watch fresh from the
// factory, is never "another watch".
bool anotherWatch(const std::string& watchId, const std::string& storedId)
{
    const std::string a = watchId.substr(0, kSessionIdCompared);
    const std::string b = storedId.substr(0, kSessionIdCompared);
    return !a.empty() && !b.empty() && a != b;
}

std::string localStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char id[32];
    std::snprintf(id, sizeof id, "%04d%02d%02d%02d%02d%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return id;
}

uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The session's own packets come from valid builders; an empty one can only mean that
// an address taken from the watch's pointer table lies outside its memory.
int queuePacket(link::PacketQueue& queue, const link::Packet& packet)
{
    if (packet.empty())
        return LORX_INVALID_ANSWER;
    return queue.add(packet);
}

int queuePackets(link::PacketQueue& queue, const std::vector<link::Packet>& list)
{
    for (const link::Packet& p : list)
        if (const int r = queuePacket(queue, p); r != LORX_OK)
            return r;
    return LORX_OK;
}

const char* readBackName(uint8_t watchType)
{
    switch (watchType) {
    case kWatchChrono: return "upchrono";
    case kWatchNote: return "upnote";
    case kWatchAppointment: return "updatebook";
    case kWatchAlarm: return "upalarm";
    default: return "upbandletdb";
    }
}

// The read-back file an incremental download must replace, for the types that have one.
const char* readBackNameOf(int appType)
{
    switch (appType) {
    case LORX_ITEM_ALARM: return "upalarm";
    case LORX_ITEM_DATEBOOK: return "updatebook";
    case LORX_ITEM_NOTE: return "upnote";
    default: return nullptr;
    }
}

bool isListApp(int appType)
{
    switch (appType) {
    case LORX_ITEM_CHRONO: case LORX_ITEM_TIMER: case LORX_ITEM_INTTIMER: case LORX_ITEM_ALARM:
    case LORX_ITEM_DATEBOOK: case LORX_ITEM_NOTE: case LORX_ITEM_OCCASION: case LORX_ITEM_CONTACT:
    case LORX_ITEM_SCHEDULE:
        return true;
    default:
        return false;
    }
}

link::MemoryBlock dataBlock(uint32_t address, const std::vector<uint8_t>& image, std::size_t n)
{
    link::MemoryBlock b;
    b.area = link::kAreaData;
    b.address = address;
    b.bytes.assign(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(std::min(n, image.size())));
    return b;
}

}}  // namespace

void deleteMatchingFiles(const std::string& folder, const char* pattern)
{
    for (const std::string& name : px::paths::list(folder, pattern))
        std::remove(px::paths::join(folder, name).c_str());
}

Session::Session(LorxLibrary& library, std::unique_ptr<link::Transport> transport)
    : lib_(library), hid_(std::move(transport)), protocol_(hid_)
{
}

Session::~Session() = default;

bool Session::openWatch()
{
    hid_.setDeviceIds(link::readDeviceIds(lib_.iniPath));
    return hid_.OpenWatch();
}

int Session::send(LorxDeviceType1& device, void* parent) { return run(device, parent, 0); }

int Session::read(LorxDeviceType1& device, void* parent) { return run(device, parent, 1); }

void Session::begin(int direction)
{
    state_ = kStart;
    direction_ = direction;
    settleUntil_.reset();
    newSessionId_.clear();
    queue_.clear();
    protocol_.clearReceived();
    protocol_.clearDeviceInfo();
    deviceInfoReceived_ = false;
    readDamaged_ = false;
    incremental_ = false;
    taskChanged_ = false;
    taskNew_ = false;
    hid_.setInterpacketDelay(lib_.interpacketDelay);
    protocol_.setPacketGap(std::chrono::milliseconds(std::max(timing_.tickMs, 0)));

    std::string logFile;
    if (!lib_.packetLogFolder.empty()) {
        const std::time_t now = std::time(nullptr);
        std::tm t{};
        localtime_r(&now, &t);
        logFile = link::PacketLog::FileName(lib_.packetLogFolder, t);
    }
    hid_.log().setFile(logFile);
}

int Session::run(LorxDeviceType1& device, void* parent, int direction)
{
    begin(direction);
    SessionRun r;
    r.step = [this, &device](SessionPacer* pacer, uint8_t* percent, uint16_t* count,
                             std::string* status) {
        return step(device, pacer, percent, count, status);
    };
    r.tickMs = timing_.tickMs;
    r.clock = &protocol_.pace().clock();
    r.link = &protocol_.pace();
    r.packetPause = lib_.packetPause != 0;
    r.caption = lib_.caption();
    r.text = lib_.text(direction == 1 ? 116 : 117);
    r.lastResult = &lib_.lastResult;
    lib_.lastResult = 0;

    // Reading always shows the dialog; a program without widgets runs it without one.
    const bool dialog = direction == 1 || lib_.showDialog != 0;
    int result;
    if (dialog && qobject_cast<QApplication*>(QCoreApplication::instance()))
        result = runProgressDialog(r, static_cast<QWidget*>(parent));
    else
        result = runWithoutWindow(r);

    lib_.lastResult = result;
    finish(device, result, parent);
    // Leave the device to others between sessions; the next session opens it again.
    hid_.CloseWatch();
    return result;
}

void Session::finish(LorxDeviceType1& device, int result, void* parent)
{
    if (result != LORX_OK && result != LORX_DECLINED) {
        showSessionResult(lib_, result, parent);
        if (incremental_ || taskChanged_)
            deleteFiles("*.bin");
        // A failed send's record is not what the watch holds. When even clearing it
        // fails (lorcom.ini cannot be written), the images it names go instead, so the
        // next send cannot take the record for a true one.
        if (direction_ == 0 && !clearAppTable())
            deleteFiles("*.bin");
    }
    if (result == LORX_OK && readDamaged_)
        warnDamagedDatabase(parent);

    // A read that broke off leaves its own block requests behind; the next session
    // would take them for the caller's and read them instead of doing its work.
    if (direction_ == 0 || result != LORX_OK)
        device.RemoveAllRequestBinaryData();
    device.RemoveAllBinaryData();
    queue_.clear();
    protocol_.clearReceived();

    if (result == LORX_OK && deviceInfoReceived_)
        device.setIds(dev1_, dev2_);
}

// ------------------------------------------------------------------------ step

int Session::step(LorxDeviceType1& device, void* window, uint8_t* percentOut, uint16_t* countOut,
                  std::string* statusOut)
{
    uint8_t percentLocal = 0;
    uint16_t countLocal = 0;
    std::string statusLocal;
    uint8_t* percent = percentOut ? percentOut : &percentLocal;
    uint16_t* count = countOut ? countOut : &countLocal;
    std::string* status = statusOut ? statusOut : &statusLocal;
    auto* pacer = static_cast<SessionPacer*>(window);

    using Work = int (Session::*)(LorxDeviceType1&, SessionPacer*);
    constexpr int kKeep = -1;
    // The states and what a step does in each, with the progress it shows. A state
    // with work shows its status text, and its percent with the count 0 (kKeep: both
    // as they were). A state without work is an exchange phase: one packet per step,
    // the percent running from `percent` by `scale` over the queue; after the last
    // packet it goes on to `next`, or runs `atEnd`.
    struct Row {
        int state;
        Work work;
        const char* status;
        int percent;
        int scale;
        int next;
        Work atEnd;
    };
    static const Row kRows[] = {
        {kStart, &Session::stepStart, "Initializing 1", 0, 0, 0, nullptr},
        {kIdentify, nullptr, "Initializing 2", 0, 5, kReadIds, nullptr},
        {kReadIds, &Session::stepReadIds, "Initializing 3", 0, 0, 0, nullptr},
        {kReadDirectory, &Session::stepReadDirectory, "Initializing 4", 0, 0, 0, nullptr},
        {kDirectoryBlocks, nullptr, "Initializing 5", 0, 5, kParseDirectory, nullptr},
        {kParseDirectory, &Session::stepParseDirectory, "Initializing 6", 5, 0, 0, nullptr},
        {kPrepareRead, &Session::stepPrepareRead, "Reading 1", 0, 0, 0, nullptr},
        {kReadData, nullptr, "Reading 2", 20, 80, kStoreReadData, nullptr},
        {kStoreReadData, &Session::stepStoreReadData, "Reading 3", kKeep, 0, 0, nullptr},
        {kPrepareSend, &Session::stepPrepareSend, "Sending 1", 20, 0, 0, nullptr},
        {kSend, nullptr, "Sending 2", 20, 80, kSend, &Session::stepFinishSend},
    };

    // A question inside a step runs a nested event loop; the step must not run again
    // from it.
    if (stepping_)
        return LORX_OK;
    stepping_ = true;
    int r = LORX_OK;
    try {
        const Row* row = std::find_if(std::begin(kRows), std::end(kRows),
                                      [this](const Row& x) { return x.state == state_; });
        if (row == std::end(kRows)) {
            state_ = kDone;
            *percent = 101;
        } else if (row->work) {
            r = (this->*row->work)(device, pacer);
            *status = row->status;
            if (row->percent != kKeep) {
                *count = 0;
                *percent = static_cast<uint8_t>(row->percent);
            }
        } else {
            r = stepExchange(row->scale, row->percent, row->status, percent, count, status);
            if (r == LORX_OK && queue_.atEnd()) {
                if (row->atEnd)
                    r = (this->*row->atEnd)(device, pacer);
                else
                    state_ = row->next;
            }
        }
    } catch (const std::bad_alloc&) {
        r = LORX_OUT_OF_MEMORY;
    } catch (...) {
        r = LORX_BAD_ARGUMENT;
    }
    stepping_ = false;
    return r;
}

int Session::stepStart(LorxDeviceType1& device, SessionPacer*)
{
    // The watch settles after it has been opened. The wait passes between steps, not
    // inside one: the timer that drives the steps keeps running, so the dialog keeps
    // painting and the program's windows stay alive.
    if (timing_.settleMs > 0) {
        const auto now = protocol_.pace().clock().now();
        if (!settleUntil_)
            settleUntil_ = now + std::chrono::milliseconds(timing_.settleMs);
        if (now < *settleUntil_)
            return LORX_OK;
    }
    settleUntil_.reset();
    chronoModified_ = false;
    loadStoredIds();
    queue_.clear();
    int r = LORX_OK;
    if (!device.packets().empty()) {
        for (const auto& p : device.packets())
            if (r == LORX_OK)
                r = queue_.add(p.data());
        state_ = kSend;
    } else if (!device.requests().empty()) {
        r = queue_.add(packets::deviceInfoRequest());
        r = r == LORX_OK ? queueRequests(device) : r;
        state_ = kSend;
    } else if (!device.internalData().empty()) {
        r = queue_.add(packets::deviceInfoRequest());
        for (const BinaryBlock& b : device.internalData()) {
            if (r != LORX_OK)
                break;
            const auto writes = packets::writeBlocks(b.type, b.address, b.data.data(), b.data.size());
            r = writes.empty() ? LORX_BAD_ARGUMENT : queue_.add(writes);
        }
        state_ = kSend;
    } else {
        r = queue_.add(packets::deviceInfoRequest());
        state_ = kIdentify;
    }
    queue_.rewind();
    return r;
}

// Read packets for every requested block, in the order of the request list.
int Session::queueRequests(LorxDeviceType1& device)
{
    for (const BinaryBlock& b : device.requests()) {
        // A block outside the watch's memory cannot be read; it is not silently skipped.
        const auto reads = packets::readBlocks(b.type, b.address, b.data.size());
        if (reads.empty())
            return LORX_BAD_ARGUMENT;
        if (const int r = queue_.add(reads); r != LORX_OK)
            return r;
    }
    return LORX_OK;
}

// One packet of an exchange phase; the caller moves on once the queue is at its end.
int Session::stepExchange(int scale, int base, const char* text, uint8_t* percent, uint16_t* count,
                          std::string* status)
{
    if (const link::Packet* p = queue_.current()) {
        const int r = protocol_.Exchange(*p);
        if (r == LORX_OK) {
            if (p->command() == link::kCmdDeviceInfo)
                deviceInfoReceived_ = true;
            *status = text;
            ++queue_.counter;
            *count = queue_.counter;
            *percent = static_cast<uint8_t>(queue_.counter * scale / queue_.count() + base);
        }
        queue_.advance();
        if (r != LORX_OK)
            return r;
    }
    return LORX_OK;
}

int Session::readSessionId(std::string& id)
{
    uint8_t buf[PX_UNIT_ID::kSessionIdSize] = {};
    const int r = protocol_.ReadMemory(link::kAreaData, kSessionIdAddress, PX_UNIT_ID::kSessionIdSize, buf);
    if (r != LORX_OK)
        return r;
    id.assign(reinterpret_cast<const char*>(buf), strnlen(reinterpret_cast<const char*>(buf), PX_UNIT_ID::kSessionIdSize));
    return LORX_OK;
}

int Session::stepReadIds(LorxDeviceType1& device, SessionPacer*)
{
    device.RemoveAllRequestBinaryData();
    queue_.clear();
    protocol_.clearReceived();
    if (const int r = readSessionId(watchSessionId_); r != LORX_OK)
        return r;
    uint8_t table[24] = {};
    if (const int r = protocol_.ReadMemory(link::kAreaSystem, kPointerTableAddress, sizeof table, table);
        r != LORX_OK)
        return r;
    for (std::size_t i = 0; i < pointers_.size(); ++i)
        pointers_[i] = PX_UNIT_ID::le16(table + 2 * i);
    state_ = kReadDirectory;
    return LORX_OK;
}

int Session::stepReadDirectory(LorxDeviceType1& device, SessionPacer*)
{
    const uint32_t flagsAt = pointers_[5] + 2u;
    const uint32_t entriesAt = pointers_[6] + 28u;
    // The pointer table comes from the watch: a directory outside its memory is an
    // answer that cannot be right.
    if (!packets::fitsArea(link::kAreaSystem, flagsAt, kDirectorySize) ||
        !packets::fitsArea(link::kAreaSystem, entriesAt, kDirectoryBytes)) {
        hid_.CloseWatch();
        return LORX_INVALID_ANSWER;
    }
    if (const int r = protocol_.ReadMemory(link::kAreaSystem, static_cast<uint16_t>(flagsAt),
                                           kDirectorySize, dirFlags_.data());
        r != LORX_OK)
        return r;
    if (const int r = device.RequestBinaryData(link::kAreaSystem, static_cast<int32_t>(entriesAt),
                                               static_cast<int32_t>(kDirectoryBytes));
        r != LORX_OK)
        return r;
    queue_.clear();
    if (const int r = queueRequests(device); r != LORX_OK)
        return r;
    queue_.rewind();
    state_ = kDirectoryBlocks;
    return LORX_OK;
}

void Session::mergeReceived(LorxDeviceType1& device)
{
    for (BinaryBlock& b : device.requests())
        protocol_.assemble(b.type, b.address, b.data);
}

void Session::clearReadState(LorxDeviceType1& device)
{
    device.RemoveAllRequestBinaryData();
    queue_.clear();
    protocol_.clearReceived();
}

int Session::stepParseDirectory(LorxDeviceType1& device, SessionPacer*)
{
    std::vector<uint8_t> bytes(kDirectoryBytes, 0);
    const uint32_t entriesAt = pointers_[6] + 28u;
    if (!protocol_.assemble(link::kAreaSystem, entriesAt, bytes)) {
        hid_.CloseWatch();
        return LORX_INVALID_ANSWER;
    }
    for (int i = 0; i < kDirectorySize; ++i) {
        const uint8_t* e = bytes.data() + 14 * i;
        WatchDirEntry entry;
        entry.type = e[0];
        entry.slot = e[1];
        for (std::size_t w = 0; w < entry.words.size(); ++w)
            entry.words[w] = PX_UNIT_ID::le16(e + 2 + 2 * w);
        dir_[static_cast<std::size_t>(i)] = entry;
    }
    clearReadState(device);
    if (const int r = installed_.read(lib_.iniPath, lib_.dataFolder); r != LORX_OK)
        return r;
    state_ = direction_ == 1 ? kPrepareRead : kPrepareSend;
    return LORX_OK;
}

// ----------------------------------------------------------------------- reading

int Session::stepPrepareRead(LorxDeviceType1& device, SessionPacer*)
{
    loadStoredIds();
    if (const int r = readSessionId(watchSessionId_); r != LORX_OK)
        return r;
    deleteFiles("up*.bin");
    for (int s = 0; s < kSlots; ++s) {
        device.RemoveAllChrono(s);
        device.RemoveAllAlarm(s);
        device.RemoveAllDatebook(s);
        device.RemoveAllNote(s);
    }
    // Another watch is not read. The session must not end as a success either: the
    // read-back lists are empty now, and whoever takes the result as "read" would
    // save the empty lists over what was read before.
    if (otherWatch())
        return LORX_DECLINED;

    for (int i = 0; i < kDirectorySize; ++i) {
        const WatchDirEntry& e = dir_[static_cast<std::size_t>(i)];
        if (!PX_UNIT_ID::readable(dirFlags_[static_cast<std::size_t>(i)], e.type))
            continue;
        const uint32_t address = e.words[1];
        uint8_t lengthWord[2] = {};
        if (!packets::fitsArea(link::kAreaData, address + 2u, 2)) {
            hid_.CloseWatch();
            return LORX_INVALID_ANSWER;
        }
        if (const int r = protocol_.ReadMemory(link::kAreaData, static_cast<uint16_t>(address + 2),
                                               2, lengthWord);
            r != LORX_OK)
            return r;
        const uint16_t length = PX_UNIT_ID::le16(lengthWord);
        // The length comes from the watch; a database reaching past its memory is not
        // read at all rather than read from somewhere else.
        if (!packets::fitsArea(link::kAreaData, address, length)) {
            hid_.CloseWatch();
            return LORX_INVALID_ANSWER;
        }
        if (length == 0)
            continue;
        if (const int r = device.RequestBinaryData(link::kAreaData, static_cast<int32_t>(address), length);
            r != LORX_OK)
            return r;
    }
    queue_.clear();
    if (const int r = queueRequests(device); r != LORX_OK)
        return r;
    queue_.rewind();
    state_ = kReadData;
    return LORX_OK;
}

int Session::stepStoreReadData(LorxDeviceType1& device, SessionPacer*)
{
    mergeReceived(device);
    for (int i = 0; i < kDirectorySize; ++i) {
        const WatchDirEntry& e = dir_[static_cast<std::size_t>(i)];
        const uint8_t flags = dirFlags_[static_cast<std::size_t>(i)];
        if (!PX_UNIT_ID::readable(flags, e.type))
            continue;
        auto block = std::find_if(device.requests().begin(), device.requests().end(),
                                  [&](const BinaryBlock& b) {
                                      return b.type == link::kAreaData && b.address == e.words[1];
                                  });
        if (block == device.requests().end())
            continue;  // an empty database: nothing was read
        const std::vector<uint8_t>& data = block->data;
        const bool parsed = PX_UNIT_ID::isListType(e.type) && !(flags & PX_UNIT_ID::kFlagNoRead);
        if (parsed && e.slot >= kSlots) {
            // The slot number comes from the watch; one outside the slots is no list of ours.
            readDamaged_ = true;
            continue;
        }
        const int slot = e.slot;
        if (parsed) {
            switch (e.type) {
            case PX_UNIT_ID::kWatchChrono:
                device.RemoveAllChrono(0);
                parseChronoImage(device, 0, data.data(), data.size(), &readDamaged_);
                chronoModified_ = true;
                break;
            case PX_UNIT_ID::kWatchNote:
                parseNoteImage(device, slot, data.data(), data.size(), &readDamaged_);
                break;
            case PX_UNIT_ID::kWatchAppointment:
                parseDatebookImage(device, slot, data.data(), data.size(), &readDamaged_);
                break;
            default:
                parseAlarmImage(device, slot, data.data(), data.size(), &readDamaged_);
                break;
            }
        } else if (data.size() < 2 || PX_UNIT_ID::le16(data.data()) == 0) {
            continue;
        }
        if (!lib_.dataFolder.empty())
            writeWholeFile(dataFile(lib_.dataFolder, PX_UNIT_ID::readBackName(parsed ? e.type : 0), e.slot),
                           data.data(), data.size());
    }
    clearReadState(device);
    device.RemoveAllBinaryData();
    state_ = kDone;
    return LORX_OK;
}

// ----------------------------------------------------------------------- sending

int Session::stepPrepareSend(LorxDeviceType1& device, SessionPacer* pacer)
{
    queue_.clear();
    const int r = buildDownload(device, pacer);
    queue_.rewind();
    if (r != LORX_OK)
        return r;
    state_ = kSend;
    return LORX_OK;
}

// The watch lays the databases out one after the other in directory order, from the
// sizes the directory entries carry. An application left without items gets no entry,
// so every database after it would move while an incremental download writes them at
// their old addresses.
bool Session::keepsLayout(const LorxDeviceType1& device) const
{
    std::size_t index = 0;
    for (const AppEntry& app : device.apps()) {
        if (app.isFree())
            break;
        if (PX_UNIT_ID::isListApp(app.type) && !hasListImage(device, app.type, app.slot) &&
            installed_.entry(index).dbAllocation != 0)
            return false;
        ++index;
    }
    return true;
}

int Session::buildDownload(LorxDeviceType1& device, SessionPacer* pacer)
{
    loadStoredIds();
    if (const int r = readSessionId(watchSessionId_); r != LORX_OK)
        return r;
    incremental_ = false;

    if (otherWatch()) {
        if (lib_.showDialog) {
            if (pacer)
                pacer->pause();
            if (lib_.message(102, px::MsgButtons::YesNo, px::MsgIcon::Warning, nullptr) !=
                px::MsgResult::Yes) {
                deleteFiles("up*.bin");
                deleteFiles("*.bin");
                return LORX_DECLINED;
            }
            if (pacer)
                pacer->resume();
        }
    } else if (!watchSessionId_.empty() && !storedSessionId_.empty() && !lib_.forceFullDownload &&
               sendStartedId_.empty()) {
        const ChangeCheck check = runChangeCheck(device, installed_, lib_.dataFolder);
        incremental_ = check.incremental && keepsLayout(device);
        taskChanged_ = check.taskChanged;
        taskNew_ = check.taskNew;
    }
    // From here on the PC's record of the watch changes; it counts only once the watch
    // has taken the whole download.
    newSessionId_ = PX_UNIT_ID::localStamp();
    if (!px::ini::writeString(lib_.iniPath, kDeviceSection, PX_UNIT_ID::kSendStartedKey, newSessionId_))
        return LORX_WRITE_FAILED;
    sendStartedId_ = newSessionId_;
    if (!incremental_) {
        // A full download replaces everything the folder keeps of the last one.
        deleteFiles("*.bin");
        const TaskCheck task = checkPeriodicTask(device, lib_.dataFolder);
        taskChanged_ = task.send;
        taskNew_ = task.isNew;
    }

    if (const int r = queueSettings(device); r != LORX_OK)
        return r;

    // The periodic task, or the pointers that say there is none.
    const auto& task = device.periodicTask();
    if (task) {
        writeImageFile(lib_.dataFolder, kTaskImageName, task->image);
        if (taskChanged_ || !incremental_)
            for (const link::MemoryBlock& b : packets::periodicTask(task->image))
                insertOrdered(device.binaryData(), BinaryBlock{b.area, b.address, b.bytes});
    } else {
        std::remove(px::paths::join(lib_.dataFolder, std::string(kTaskImageName) + ".bin").c_str());
        for (const link::MemoryBlock& b : packets::periodicTask({}))
            insertOrdered(device.binaryData(), BinaryBlock{b.area, b.address, b.bytes});
    }

    if (const int r = PX_UNIT_ID::queuePacket(queue_, packets::command0A()); r != LORX_OK)
        return r;
    if (!device.romAppsKept())
        if (const int r = PX_UNIT_ID::queuePacket(queue_, packets::command03()); r != LORX_OK)
            return r;
    for (const BinaryBlock& b : device.binaryData()) {
        // LorxAddBinaryData takes blocks that run past the end of data memory; they
        // cannot be written, and dropping them silently would report a success.
        const auto writes = packets::writeBlocks(b.type, b.address, b.data.data(), b.data.size());
        if (writes.empty())
            return LORX_BAD_ARGUMENT;
        if (const int r = queue_.add(writes); r != LORX_OK)
            return r;
    }
    device.binaryData().clear();

    std::vector<link::MemoryBlock> writes;
    if (const int r = queueApplications(device, writes); r != LORX_OK)
        return r;
    std::stable_sort(writes.begin(), writes.end(), [](const link::MemoryBlock& a, const link::MemoryBlock& b) {
        return std::tie(a.area, a.address) < std::tie(b.area, b.address);
    });
    for (const link::MemoryBlock& b : writes) {
        const auto packetsOut = packets::writeBlocks(b.area, b.address, b.bytes.data(), b.bytes.size());
        if (packetsOut.empty())
            return LORX_TOO_MUCH_DATA;
        if (const int r = queue_.add(packetsOut); r != LORX_OK)
            return r;
    }
    return LORX_OK;
}

// Time of day, options, the time-line byte and the sounds.
int Session::queueSettings(LorxDeviceType1& device)
{
    // Addresses taken from the watch's pointer table must lie in its system memory.
    if (!packets::fitsArea(link::kAreaSystem, pointers_[7], 21) ||
        !packets::fitsArea(link::kAreaSystem, pointers_[9], 18)) {
        hid_.CloseWatch();
        return LORX_INVALID_ANSWER;
    }
    if (!device.daytime().empty()) {
        std::vector<packets::DaytimeFields> records;
        for (const DaytimeNode& n : device.daytime().items) {
            packets::DaytimeFields f;
            f.timeIndex = n.timeIndex;
            for (std::size_t i = 0; i < f.label.size() && i < n.label.size(); ++i)
                f.label[i] = static_cast<uint8_t>(n.label[i]);
            f.offsetSeconds = n.timeValue;
            f.offsetByte = n.offset;
            f.setting2 = n.settings[1];
            f.setting3 = n.settings[2];
            f.setting4 = n.settings[3];
            f.setting5 = n.settings[4];
            f.setting6 = n.settings[5];
            f.setting7 = n.settings[6];
            records.push_back(f);
        }
        if (const int r = PX_UNIT_ID::queuePacket(queue_, packets::timeOfDay(records, std::time(nullptr))); r != LORX_OK)
            return r;
    }
    if (const auto& o = device.options()) {
        const LORX_OPTION_ITEM& v = o->values;
        packets::OptionFields f;
        f.value0 = v.nightMode;
        f.value4 = v.nightModeAuto;
        f.values8 = {v.nightOnMinute, v.nightOnHour, v.nightOffMinute, v.nightOffHour};
        f.byte12 = v.backlight;
        f.value16 = v.chime;
        f.value20 = v.chimeAuto;
        f.value24 = v.chimeOnHour;
        f.value25 = v.chimeOffHour;
        f.value28 = v.buttonBeep;
        f.byte32 = v.charset;
        f.text = o->password;
        if (const int r = PX_UNIT_ID::queuePacket(queue_, packets::options(pointers_[7], f)); r != LORX_OK)
            return r;
    }
    if (const int r = PX_UNIT_ID::queuePacket(queue_, packets::timeLine(pointers_[7], device.timeLineFirst() != 0,
                                                            device.timeLineSecond() != 0));
        r != LORX_OK)
        return r;
    if (const auto& sounds = device.sounds()) {
        std::vector<uint8_t> image;
        if (const int r = buildSoundsImage(*sounds, image); r != LORX_OK)
            return LORX_TOO_MUCH_DATA;
        writeImageFile(lib_.dataFolder, kSoundsImageName, image);
        // A sound that holds nothing but its end mark is not in use.
        std::array<bool, 9> used{};
        for (std::size_t i = 0; i < used.size(); ++i)
            used[i] = sounds->lengths[i] > 1;
        const auto update = packets::soundUpdate(pointers_[9], pointers_[10], pointers_[11], image, used);
        if (update.empty())
            return LORX_TOO_MUCH_DATA;
        if (const int r = PX_UNIT_ID::queuePackets(queue_, update); r != LORX_OK)
            return r;
    }
    return LORX_OK;
}

// The directory entries, in directory order, and the images they need; records each
// entry in lorcom.ini as it goes.
int Session::queueApplications(LorxDeviceType1& device, std::vector<link::MemoryBlock>& writes)
{
    const std::string& folder = lib_.dataFolder;
    const int reserve = incremental_ ? 0 : device.SpareRoom(kFirstDataAddress);
    uint32_t nextAddress = kFirstDataAddress;
    const auto& task = device.periodicTask();
    const uint32_t taskStart = task ? task->loadAddress() : uint32_t{LORX_TASK_AREA};
    uint32_t codeTop = taskStart;
    uint32_t dataEnd = kFirstDataAddress;
    int visited = 0;
    std::vector<std::string> record;

    for (const AppEntry& app : device.apps()) {
        if (app.isFree())
            break;
        const int index = visited++;
        const InstalledApp& old = installed_.entry(static_cast<std::size_t>(index));
        InstalledApp rec;
        rec.type = app.type;
        rec.slot = app.slot;
        rec.dbName = imageBaseName(app.type, app.slot);
        const uint8_t* name = app.hasName() ? app.name.data() : nullptr;
        std::vector<uint8_t> image;

        if (PX_UNIT_ID::isListApp(app.type)) {
            if (hasListImage(device, app.type, app.slot)) {
                // The files of an incremental download are replaced only where the
                // database changed, after comparing with them.
                if (buildEntryImage(device, app, incremental_ ? std::string() : folder, image) ==
                    kImageTooLarge)
                    return LORX_TOO_MUCH_DATA;
                const uint16_t used = imageUsed(image);
                uint32_t size = 0;
                if (!incremental_) {
                    size = imageAllocated(image) + static_cast<uint32_t>(reserve);
                    writes.push_back(PX_UNIT_ID::dataBlock(nextAddress, image, used));
                    rec.seventh = static_cast<int32_t>(nextAddress);
                    rec.dbLength = used;
                    nextAddress += size;
                } else {
                    size = static_cast<uint32_t>(old.dbAllocation);
                    rec.seventh = old.seventh;
                    const char* upName = PX_UNIT_ID::readBackNameOf(app.type);
                    const std::string upFile = upName ? dataFile(folder, upName, app.slot) : std::string();
                    const bool readBack = upName && px::paths::exists(upFile);
                    const std::size_t oldLength = static_cast<std::size_t>(std::max(old.dbLength, 0));
                    // Any difference sends the database again: a text edited to the same
                    // length changes the bytes, not the length.
                    const bool changed =
                        !old.dbImage || used != oldLength || old.dbImage->size() < oldLength ||
                        image.size() < oldLength ||
                        !std::equal(image.begin(), image.begin() + static_cast<std::ptrdiff_t>(oldLength),
                                    old.dbImage->begin());
                    if (changed || readBack) {
                        writes.push_back(PX_UNIT_ID::dataBlock(static_cast<uint32_t>(old.seventh), image, used));
                        writeImageFile(folder, rec.dbName, image);
                        if (readBack)
                            std::remove(upFile.c_str());
                    }
                    rec.dbLength = used;
                    dataEnd = std::max<uint32_t>(dataEnd, static_cast<uint32_t>(std::max(old.seventh, 0)) + size);
                }
                rec.dbAllocation = static_cast<int32_t>(size);
                if (const int r = PX_UNIT_ID::queuePacket(queue_, packets::appEntry(static_cast<uint16_t>(size), app.password != 0,
                                                                        app.slot, app.type, name));
                    r != LORX_OK)
                    return r;
            }
        } else if (app.type == LORX_ITEM_OPTION || app.type == LORX_APP_SYNCHRO ||
                   app.type == LORX_APP_COUNTER) {
            if (const int r = PX_UNIT_ID::queuePacket(queue_, packets::appEntry(0, app.password != 0, app.slot, app.type, name));
                r != LORX_OK)
                return r;
        } else if (app.type == LORX_APP_BANDLET) {
            rec.codeName = codeImageBaseName(app.slot);
            buildEntryImage(device, app, folder, image);
            const uint16_t dbUsed = imageUsed(app.db);
            const uint16_t codeLength = app.codeSize();
            rec.codeAllocation = codeLength;
            rec.codeValue = app.code.size() >= 4 ? PX_UNIT_ID::le16(app.code.data() + 2) : 0;
            rec.dbLength = dbUsed;
            uint32_t size = 0;
            uint32_t dbAddress = 0;
            if (!incremental_) {
                size = app.dbSize() + static_cast<uint32_t>(reserve);
                dbAddress = nextAddress;
                nextAddress += size;
            } else {
                size = static_cast<uint32_t>(old.dbAllocation);
                dbAddress = static_cast<uint32_t>(std::max(old.seventh, 0));
                dataEnd = std::max<uint32_t>(dataEnd, dbAddress + size);
            }
            rec.dbAllocation = static_cast<int32_t>(size);
            rec.seventh = static_cast<int32_t>(dbAddress);
            // The database states its own lengths; one longer than its room (or than
            // the bytes given) would run into the next database.
            if (dbUsed > size || dbUsed > app.db.size())
                return LORX_TOO_MUCH_DATA;
            if (dbUsed > 0)
                writes.push_back(PX_UNIT_ID::dataBlock(dbAddress, app.db, dbUsed));
            if (!incremental_ || taskChanged_) {
                if (codeLength > codeTop)
                    return LORX_TOO_MUCH_DATA;
                codeTop -= codeLength;
                if (codeLength > 0)
                    writes.push_back(PX_UNIT_ID::dataBlock(codeTop, app.code, codeLength));
            }
            std::array<uint8_t, LORX_BANDLET_PAR_SIZE> par = app.par;
            const std::array<uint8_t, 2> codeHead = {app.code.size() > 0 ? app.code[0] : uint8_t{0},
                                                     app.code.size() > 1 ? app.code[1] : uint8_t{0}};
            if (const int r = PX_UNIT_ID::queuePacket(queue_, packets::bandletEntry(par, codeHead, static_cast<uint16_t>(size),
                                                                        app.password != 0, app.slot, name));
                r != LORX_OK)
                return r;
        }
        record.push_back(formatAppValue(rec));
    }
    // The whole table in one write; a table that cannot be kept fails the send, so the
    // next read-back and send do not go by a record the watch does not match.
    if (!writeAppTable(record, record.size()))
        return LORX_WRITE_FAILED;

    // Databases grow upward from 0x440, code and task downward from the top: where
    // they meet the watch would overwrite one with the other.
    dataEnd = std::max(dataEnd, nextAddress);
    if (dataEnd > codeTop || dataEnd > LORX_TASK_AREA)
        return LORX_TOO_MUCH_DATA;
    return LORX_OK;
}

int Session::stepFinishSend(LorxDeviceType1& device, SessionPacer*)
{
    // Data read by hand-queued requests goes to the requests, for LorxGetBinaryData.
    mergeReceived(device);
    // Sessions that carry only hand-queued work built no download and set no mark.
    const std::string id = newSessionId_.empty() ? PX_UNIT_ID::localStamp() : newSessionId_;
    // A watch that is gone by now did not take the download: the new session id and
    // the closing packet must both arrive before the session counts as done.
    if (const int r = protocol_.WriteMemory(link::kAreaData, kSessionIdAddress, static_cast<uint8_t>(id.size()),
                                            reinterpret_cast<const uint8_t*>(id.data()));
        r != LORX_OK)
        return r;
    if (device.resetRequested()) {
        device.clearResetRequest();
        protocol_.ResetWatch();  // the watch may restart before it answers
    } else if (const int r = protocol_.EndSession(); r != LORX_OK) {
        return r;
    }
    watchSessionId_ = id;
    if (deviceInfoReceived_) {
        const auto& info = protocol_.deviceInfo();
        dev1_ = DecodeWatchText(std::string_view(reinterpret_cast<const char*>(info.data()), 6));
        dev2_ = hid_.versionText();
    }
    if (!writeStoredIds(id))
        return LORX_WRITE_FAILED;
    state_ = kDone;
    return LORX_OK;
}

// ------------------------------------------------------------------ lorcom.ini

void Session::loadStoredIds()
{
    dev1_ = px::ini::getString(lib_.iniPath, kDeviceSection, "Dev1ID", "", LORX_DEVICE_ID_SIZE);
    dev2_ = px::ini::getString(lib_.iniPath, kDeviceSection, "Dev2ID", "", LORX_DEVICE_ID_SIZE);
    storedSessionId_ = px::ini::getString(lib_.iniPath, kDeviceSection, "SessionID", "", PX_UNIT_ID::kSessionIdSize + 1);
    sendStartedId_ = px::ini::getString(lib_.iniPath, kDeviceSection, PX_UNIT_ID::kSendStartedKey, "", PX_UNIT_ID::kSessionIdSize + 1);
}

// A download that died after the watch took its new session id left that id in the
// mark: the watch is still ours.
bool Session::otherWatch() const
{
    return PX_UNIT_ID::anotherWatch(watchSessionId_, storedSessionId_) &&
           (sendStartedId_.empty() || PX_UNIT_ID::anotherWatch(watchSessionId_, sendStartedId_));
}

bool Session::writeStoredIds(const std::string& sessionId)
{
    // One write: the ids and the end of the download's mark change together.
    auto doc = px::ini::Document::loadForWrite(lib_.iniPath);
    if (!doc)
        return false;
    doc->set(kDeviceSection, "Dev1ID", dev1_);
    doc->set(kDeviceSection, "Dev2ID", dev2_);
    doc->set(kDeviceSection, "SessionID", sessionId);
    // Only the download that set the mark may take it away: a session of hand-queued
    // packets leaves an earlier download's mark for the next send.
    if (!newSessionId_.empty())
        doc->removeKey(kDeviceSection, PX_UNIT_ID::kSendStartedKey);
    if (!doc->save(lib_.iniPath))
        return false;
    storedSessionId_ = sessionId;
    return true;
}

bool Session::writeAppTable(const std::vector<std::string>& entries, std::size_t total)
{
    auto doc = px::ini::Document::loadForWrite(lib_.iniPath);
    if (!doc)
        return false;
    for (std::size_t i = 0; i < entries.size(); ++i)
        doc->set(kDeviceSection, "APP" + std::to_string(i), entries[i]);
    doc->set(kDeviceSection, "TotalApps", std::to_string(total));
    return doc->save(lib_.iniPath);
}

bool Session::clearAppTable()
{
    return writeAppTable(std::vector<std::string>(LORX_APP_SLOTS + 1), 0);
}

void Session::deleteFiles(const char* pattern)
{
    if (!lib_.dataFolder.empty())
        deleteMatchingFiles(lib_.dataFolder, pattern);
}

std::unique_ptr<Transfer> makeTransfer(LorxLibrary& library)
{
    return std::make_unique<Session>(library);
}

}  // namespace lorx

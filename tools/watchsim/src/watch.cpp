// The test interface of the simulated watch.
#include <algorithm>

#include "state.h"

namespace watchsim {


namespace { namespace PX_UNIT_ID {

using Guard = std::lock_guard<std::recursive_mutex>;

// Maps area 0 to system memory and area 1 to data memory; other numbers give null, which callers
// must check. The pointer leads into the shared state, so use it only while holding the lock.
std::vector<std::uint8_t>* memory(watchsim::detail::State& s, int area) {
    return area == 0 ? &s.system : area == 1 ? &s.data : nullptr;
}

}}  // namespace

// Numbers without a case, such as 14 to 16, give 0, so 0 means no watch type.
std::uint8_t watchTypeFor(int lorxType) {
    switch (lorxType) {
    case 2: return kWatchChrono;
    case 3: return kWatchTimer;
    case 4: return kWatchIntTimer;
    case 5: return kWatchAlarm;
    case 6: return kWatchAppointment;
    case 7: return kWatchNote;
    case 8: return kWatchOptions;
    case 9: return kWatchOccasion;
    case 10: return kWatchContact;
    case 11: return kWatchSchedule;
    case 12: return kWatchSynchro;
    case 13: return kWatchCounter;
    case 17: return kWatchBandlet;
    default: return 0;
    }
}

// The static is built on the first call, and that is thread-safe. The watch's contents live in
// detail::state(), not in this object.
Watch& Watch::get() {
    static Watch watch;
    return watch;
}

void Watch::reset() {
    // The mutex is recursive, so a method holding it can call others that lock again, as
    // database() does with directory(), read() and word().
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::freshWatch(watchsim::detail::state());
    watchsim::detail::state().input.clear();
    watchsim::detail::state().partial.clear();
    watchsim::detail::save();
}

void Watch::reload() {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::load();
}

std::string Watch::stateFolder() const { return watchsim::detail::folder(); }

void Watch::setIds(std::uint16_t vendorId, std::uint16_t productId) {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::state().vendorId = vendorId;
    watchsim::detail::state().productId = productId;
    watchsim::detail::save();
}

std::uint16_t Watch::vendorId() const { PX_UNIT_ID::Guard g(detail::lock()); return watchsim::detail::state().vendorId; }
std::uint16_t Watch::productId() const { PX_UNIT_ID::Guard g(detail::lock()); return watchsim::detail::state().productId; }

void Watch::setRelease(std::uint16_t release) {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::state().release = release;
    watchsim::detail::save();
}

std::array<std::uint8_t, 64> Watch::deviceInfo() const { PX_UNIT_ID::Guard g(detail::lock()); return watchsim::detail::state().deviceInfo; }

void Watch::setDeviceInfo(const std::array<std::uint8_t, 64>& block) {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::state().deviceInfo = block;
    watchsim::detail::save();
}

// Clips a read at the end of the area: in an area of 100 bytes, 16 bytes from 90 give 10. An
// unknown area or a start at or past the end gives an empty vector, so callers must look at the
// size.
std::vector<std::uint8_t> Watch::read(int area, std::uint32_t address, std::size_t n) const {
    PX_UNIT_ID::Guard g(detail::lock());
    const std::vector<std::uint8_t>* mem = PX_UNIT_ID::memory(watchsim::detail::state(), area);
    if (!mem || address >= mem->size())
        return {};
    n = std::min<std::size_t>(n, mem->size() - address);
    return {mem->begin() + address, mem->begin() + address + static_cast<std::ptrdiff_t>(n)};
}

// Writes everything or nothing, unlike read(), which clips. A refusal is silent, so a caller that
// needs to know must check the range first, as setDatabase() does.
void Watch::write(int area, std::uint32_t address, const std::vector<std::uint8_t>& bytes) {
    PX_UNIT_ID::Guard g(detail::lock());
    std::vector<std::uint8_t>* mem = PX_UNIT_ID::memory(watchsim::detail::state(), area);
    // Testing the address first keeps the subtraction from wrapping below zero.
    if (!mem || address > mem->size() || bytes.size() > mem->size() - address)
        return;
    std::copy(bytes.begin(), bytes.end(), mem->begin() + address);
    watchsim::detail::save();
}

// An unknown area gives 0, which looks the same as a stored zero.
std::uint16_t Watch::word(int area, std::uint32_t address) const {
    PX_UNIT_ID::Guard g(detail::lock());
    const std::vector<std::uint8_t>* mem = PX_UNIT_ID::memory(watchsim::detail::state(), area);
    return mem ? watchsim::detail::getWord(*mem, address) : 0;
}

std::string Watch::sessionId() const {
    const std::vector<std::uint8_t> bytes = read(1, kSessionIdAddress, 16);
    std::string id(bytes.begin(), bytes.end());
    // Cuts at the first zero byte. An id that fills all 16 bytes has none; find() then gives npos
    // and substr() keeps the whole id.
    return id.substr(0, id.find('\0'));
}

void Watch::setSessionId(const std::string& id) {
    // The zero fill wipes the tail of a longer earlier id. Ids over 16 characters are cut.
    std::vector<std::uint8_t> bytes(16, 0);
    std::copy_n(id.begin(), std::min<std::size_t>(id.size(), 16), bytes.begin());
    write(1, kSessionIdAddress, bytes);
}

// Decoded afresh from system memory on each call, except for password and name, which the state
// keeps beside it. Entries that are not installed are skipped, so a position in the result can
// differ from the entry's index.
std::vector<AppEntry> Watch::directory() const {
    PX_UNIT_ID::Guard g(detail::lock());
    const detail::State& s = detail::state();
    std::vector<AppEntry> out;
    // The directory's place comes from addresses held in the watch's own memory, and the indexing
    // below has no range check, so this test must come first.
    if (!watchsim::detail::directoryInMemory(s))
        return out;
    for (int i = 0; i < kDirectorySize; ++i) {
        const std::uint32_t at = watchsim::detail::directoryEntryAddress(s, i);
        const std::uint8_t flags = s.system[watchsim::detail::directoryFlagsAddress(s) + i];
        if (!(flags & kFlagInstalled))
            continue;
        AppEntry e;
        e.index = i;
        e.flags = flags;
        // Type and slot are single bytes, followed by four words, low byte first. The bytes 60 02
        // 40 00 40 04 give slot 2, 0x0040 allotted and address 0x0440.
        e.watchType = s.system[at];
        e.slot = s.system[at + 1];
        e.allotted = watchsim::detail::getWord(s.system, at + 2);
        e.address = watchsim::detail::getWord(s.system, at + 4);
        e.codeAddress = watchsim::detail::getWord(s.system, at + 6);
        e.codeLength = watchsim::detail::getWord(s.system, at + 8);
        e.password = s.passwords[i];
        e.name = s.names[i];
        out.push_back(std::move(e));
    }
    return out;
}

std::optional<AppEntry> Watch::findApp(std::uint8_t watchType, int slot) const {
    for (const AppEntry& e : directory())
        if (e.watchType == watchType && e.slot == slot)
            return e;
    return std::nullopt;
}

// Clearing kFlagInstalled hides the entry from directory(), and so from findApp(), database() and
// setDatabase().
void Watch::setDirectoryFlags(int index, std::uint8_t flags) {
    if (index < 0 || index >= kDirectorySize)
        return;
    PX_UNIT_ID::Guard g(detail::lock());
    if (!watchsim::detail::directoryInMemory(watchsim::detail::state()))
        return;
    watchsim::detail::state().system[watchsim::detail::directoryFlagsAddress(watchsim::detail::state()) + index] = flags;
    watchsim::detail::save();
}

// Takes the directory index, not a position in directory()'s result. The length is the word at
// offset 2 of the database itself, not the allotted room, and read() clips it to data memory.
std::vector<std::uint8_t> Watch::database(int index) const {
    PX_UNIT_ID::Guard g(detail::lock());
    for (const AppEntry& e : directory())
        if (e.index == index)
            return read(1, e.address, word(1, e.address + 2u));
    return {};
}

bool Watch::setDatabase(int index, const std::vector<std::uint8_t>& image) {
    PX_UNIT_ID::Guard g(detail::lock());
    for (const AppEntry& e : directory()) {
        if (e.index != index)
            continue;
        // write() drops what does not fit without a word, so the range is checked here to make
        // true mean stored. With 64 bytes allotted, an image of 65 is refused.
        if (image.size() > e.allotted || e.address + image.size() > kDataSize)
            return false;
        write(1, e.address, image);
        return true;
    }
    return false;
}

std::array<std::uint8_t, 39> Watch::timeOfDay() const { PX_UNIT_ID::Guard g(detail::lock()); return watchsim::detail::state().timeOfDay; }

std::vector<std::vector<std::uint8_t>> Watch::packets() const { PX_UNIT_ID::Guard g(detail::lock()); return watchsim::detail::state().packets; }

std::vector<std::chrono::steady_clock::time_point> Watch::packetTimes() const {
    PX_UNIT_ID::Guard g(detail::lock());
    return watchsim::detail::state().packetTimes;
}

// Both lists are emptied together so that packets and times still pair up. packetCount stays,
// because faults and disconnectAt are set against it.
void Watch::clearPackets() {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::state().packets.clear();
    watchsim::detail::state().packetTimes.clear();
}

int Watch::commandCount(std::uint8_t command) const {
    PX_UNIT_ID::Guard g(detail::lock());
    // find() rather than operator[], so that asking about a command does not add an entry for it.
    const auto it = watchsim::detail::state().commandCounts.find(command);
    return it == watchsim::detail::state().commandCounts.end() ? 0 : it->second;
}

int Watch::resets() const { PX_UNIT_ID::Guard g(detail::lock()); return watchsim::detail::state().resets; }

// Stores the start as an absolute packet count: with packetCount 10 and skip 1 it is 11. A
// negative skip counts as 0, and a negative count becomes -1, which lasts until clearFaults().
// Faults already queued stay.
void Watch::failNext(Fault fault, int count, int skip, std::uint8_t code) {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::State& s = watchsim::detail::state();
    s.faults.push_back({fault, code, s.packetCount + static_cast<std::uint64_t>(std::max(skip, 0)),
                        count < 0 ? -1 : count});
    watchsim::detail::save();
}

void Watch::clearFaults() {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::state().faults.clear();
    watchsim::detail::save();
}

// Zero or less unplugs at once. Otherwise the limit is absolute: 5 packets so far and an argument
// of 1 store 6, and that last packet is still answered. -1 means no unplugging is pending.
void Watch::disconnectAfter(int packets) {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::State& s = watchsim::detail::state();
    if (packets <= 0) {
        s.connected = false;
        s.disconnectAt = -1;
    } else {
        s.disconnectAt = static_cast<std::int64_t>(s.packetCount) + packets;
    }
    watchsim::detail::save();
}

void Watch::plugIn() {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::state().connected = true;
    // Drops a pending unplugging too, so an old limit cannot act after the watch is back.
    watchsim::detail::state().disconnectAt = -1;
    watchsim::detail::save();
}

bool Watch::connected() const { PX_UNIT_ID::Guard g(detail::lock()); return watchsim::detail::state().connected; }

void Watch::setMemoryFull(bool full) {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::state().memoryFull = full;
    watchsim::detail::save();
}

void Watch::setNumberedInputReports(bool numbered) {
    PX_UNIT_ID::Guard g(detail::lock());
    watchsim::detail::state().numberedReports = numbered;
    watchsim::detail::save();
}

}  // namespace watchsim

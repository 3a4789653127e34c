// The watch's side of the packet protocol.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "state.h"

namespace watchsim::detail {

namespace { namespace PX_UNIT_ID {

enum : std::uint8_t {
    kErrChecksum = 0, kErrLength = 1, kErrRefused = 3,
};

// Turns a body with a placeholder first byte into a complete packet. The first byte becomes the
// total length, counting the checksum still to come, and the checksum makes all bytes sum to 0
// modulo 256. For error code 3 the body 00 FF 03 becomes 04 FF 03, which sums to 0x106, so FA is
// appended.
std::vector<std::uint8_t> finish(std::vector<std::uint8_t> p) {
    p[0] = static_cast<std::uint8_t>(p.size() + 1);
    unsigned sum = 0;
    for (std::uint8_t b : p) sum += b;
    p.push_back(static_cast<std::uint8_t>(0u - sum));
    return p;
}

// An acknowledgement is the length, 0x0D, the command it answers, the payload if there is one, and
// the checksum.
std::vector<std::uint8_t> ack(std::uint8_t command, const std::uint8_t* data = nullptr, std::size_t n = 0) {
    std::vector<std::uint8_t> p{0, 0x0D, command};
    if (n) p.insert(p.end(), data, data + n);
    return finish(std::move(p));
}

std::vector<std::uint8_t> error(std::uint8_t code) { return finish({0, 0xFF, code}); }

std::vector<std::uint8_t>* area(State& s, std::uint8_t a) {
    return a == 0 ? &s.system : a == 1 ? &s.data : nullptr;
}

// The address is tested first so that the subtraction cannot wrap. In a memory of 0x100 bytes,
// address 0xFF with one byte fits and with two does not.
bool inArea(const std::vector<std::uint8_t>& mem, std::uint32_t address, std::size_t n) {
    return address <= mem.size() && n <= mem.size() - address;
}

constexpr std::uint32_t kCodeTopUnset = 0xFFFFFFFF;

// Bandlet code goes below the periodic task, whose start the task pointer holds. The
// pointer is written after the directory begins, so it is read at the first need.
std::uint32_t codeTop(State& s) {
    // The value is capped at the size of data memory and then kept, so later changes of the
    // pointer do not move it until a directory begins again.
    if (s.codeTop == kCodeTopUnset)
        s.codeTop = std::min<std::uint32_t>(getWord(s.system, 0xF223), kDataSize);
    return s.codeTop;
}

// Writes that lie wholly inside the memory, and only those. The directory may overlap
// the pointer table that places it, so a write can move the next one: every write
// checks its own address, taken afresh from the table.
bool fillIn(std::vector<std::uint8_t>& mem, std::uint64_t address, std::size_t n, std::uint8_t value) {
    if (address > mem.size() || n > mem.size() - address)
        return false;
    std::fill_n(mem.begin() + static_cast<std::ptrdiff_t>(address), n, value);
    return true;
}

bool copyIn(std::vector<std::uint8_t>& mem, std::uint64_t address, const std::uint8_t* bytes, std::size_t n) {
    if (address > mem.size() || n > mem.size() - address)
        return false;
    std::copy_n(bytes, n, mem.begin() + static_cast<std::ptrdiff_t>(address));
    return true;
}

// False when the pointer table puts the directory outside system memory, before or
// while it is emptied.
bool beginDirectory(State& s) {
    if (!directoryInMemory(s))
        return false;
    s.directoryIndex = 0;
    s.nextAddress = kFirstDataAddress;
    s.codeTop = kCodeTopUnset;
    for (int i = 0; i < kDirectorySize; ++i) {
        if (!fillIn(s.system, std::uint64_t{directoryFlagsAddress(s)} + i, 1, 0) ||
            !fillIn(s.system, directoryEntryAddress(s, i), 14, 0xFF))
            return false;
        s.names[i].clear();
        s.passwords[i] = false;
    }
    return true;
}

// Shared by the two install commands. Room is checked first, then entry and flags are written, and
// only then do the index and addresses advance, so a refused install leaves the next one at the
// same position. name is null or points to 27 readable bytes.
std::vector<std::uint8_t> installEntry(State& s, std::uint8_t watchType, std::uint8_t slot,
                                       std::uint16_t allotted, std::uint8_t flagBits,
                                       std::uint16_t codeLength, const std::uint8_t* name,
                                       std::uint8_t command) {
    if (s.directoryIndex >= kDirectorySize || watchType == 0 || !directoryInMemory(s))
        return error(kErrRefused);
    std::uint32_t codeAddress = 0;
    if (codeLength) {
        // Code is stacked downward. With the top at 0x7F00 and 0x200 bytes of code, the code
        // starts at 0x7D00, which becomes the top for the next install. The length is checked
        // first because the subtraction is unsigned.
        if (codeLength > codeTop(s)) return error(kErrRefused);
        codeAddress = codeTop(s) - codeLength;
    }
    // Data grows upward from 0x440 and must stay below the code; a full watch has no room.
    const std::uint32_t top = codeLength ? codeAddress : codeTop(s);
    // Ending exactly at the top is allowed: from 0x440, an allotment of 0x100 ends at 0x540 and is
    // refused only if top is lower. With memoryFull set, only an entry that asks for neither data
    // nor code gets in.
    if (s.memoryFull ? (allotted || codeLength) : s.nextAddress + allotted > top)
        return error(kErrRefused);
    const int i = s.directoryIndex;
    std::uint8_t entry[14] = {watchType, slot};
    const auto word = [&entry](int at, unsigned value) {
        entry[at] = static_cast<std::uint8_t>(value & 0xFF);
        entry[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    };
    word(2, allotted);
    word(4, s.nextAddress);
    word(6, codeAddress);
    word(8, codeLength);
    // An application without room has no database to read back. Its flags go where
    // the table says once the entry is written.
    const auto flag = static_cast<std::uint8_t>(kFlagInstalled | flagBits | (allotted ? 0 : kFlagNoRead));
    if (!copyIn(s.system, directoryEntryAddress(s, i), entry, sizeof entry) ||
        !copyIn(s.system, std::uint64_t{directoryFlagsAddress(s)} + i, &flag, 1))
        return error(kErrRefused);
    s.directoryIndex++;
    s.names[i] = name ? std::vector<std::uint8_t>(name, name + 27) : std::vector<std::uint8_t>{};
    s.passwords[i] = false;
    s.nextAddress += allotted;
    if (codeLength) s.codeTop = codeAddress;
    return ack(command);
}

std::vector<std::uint8_t> handle(State& s, const std::vector<std::uint8_t>& p) {
    const std::size_t length = p.size();
    unsigned sum = 0;
    for (std::uint8_t b : p) sum += b;
    // A packet has at least length, command and checksum. This test comes before the checksum, so
    // a packet that is short and also corrupt is answered as a length error.
    if (length < 3)
        return error(kErrLength);
    if ((sum & 0xFF) != 0)
        return error(kErrChecksum);
    const std::uint8_t command = p[1];
    // Counted once the checksum holds, whether or not the command is known or its arguments are
    // accepted.
    s.commandCounts[command]++;
    switch (command) {
    case 0x01:
        if (length != 3) return error(kErrLength);
        return ack(command, s.deviceInfo.data(), s.deviceInfo.size());
    case 0x02:
    case 0x03:
        if (length != 3) return error(kErrLength);
        return ack(command);
    case 0x0A:
        if (length != 3) return error(kErrLength);
        if (!beginDirectory(s)) return error(kErrRefused);
        return ack(command);
    case 0x06:
        if (length != 5) return error(kErrLength);
        if ((p[2] | (p[3] << 8)) == 0x6E5B) s.resets++;
        return ack(command);
    case 0x0C: {
        if (length != 7) return error(kErrLength);
        const std::uint32_t address = p[2] | (p[3] << 8);
        const std::size_t n = p[5];
        std::vector<std::uint8_t>* mem = area(s, p[4]);
        if (n == 0 || n > 64) return error(kErrLength);
        if (!mem || !inArea(*mem, address, n)) return error(kErrRefused);
        return ack(command, mem->data() + address, n);
    }
    case 0x0B: {
        if (length < 7) return error(kErrLength);
        const std::uint32_t address = p[2] | (p[3] << 8);
        // Five bytes come before the data and the checksum after it, so a 7-byte packet writes one
        // byte.
        const std::size_t n = length - 6;
        std::vector<std::uint8_t>* mem = area(s, p[4]);
        if (!mem || !inArea(*mem, address, n)) return error(kErrRefused);
        // A full watch still takes writes to data memory that end at or below the first data
        // address.
        if (p[4] == 1 && s.memoryFull && address + n > kFirstDataAddress) return error(kErrRefused);
        std::copy_n(p.begin() + 5, n, mem->begin() + address);
        return ack(command);
    }
    case 0x07:
        if (length != 42) return error(kErrLength);
        std::copy_n(p.begin() + 2, 39, s.timeOfDay.begin());
        return ack(command);
    case 0x08: {
        if (length != 8 && length != 35) return error(kErrLength);
        const std::uint16_t allotted = static_cast<std::uint16_t>(p[2] | (p[3] << 8));
        const bool named = length == 35;
        // The low bit of p[6] must be clear and the rest selects the watch type. Bandlets are
        // refused here because they carry code and have their own command, 0x09.
        const std::uint8_t type = watchTypeFor(p[6] / 2);
        if (type == kWatchBandlet || p[6] % 2) return error(kErrRefused);
        auto r = installEntry(s, type, p[5], allotted, 0, 0, named ? &p[7] : nullptr, command);
        // A successful installEntry has already advanced the index, so the new entry is one behind
        // it. Byte 1 tells success, 0x0D, from an error, 0xFF.
        if (r[1] == 0x0D) s.passwords[s.directoryIndex - 1] = (p[4] & 0x40) != 0;
        return r;
    }
    case 0x09: {
        if (length != 31 && length != 58) return error(kErrLength);
        // The 28 parameter bytes run from p[2] to p[29]. In the 58-byte form 27 bytes of name
        // follow at p[30]; in the 31-byte form p[30] is the checksum.
        const std::uint8_t* par = &p[2];
        const std::uint16_t codeLength = static_cast<std::uint16_t>(par[11] | (par[12] << 8));
        const std::uint16_t allotted = static_cast<std::uint16_t>(par[15] | (par[16] << 8));
        const bool named = length == 58;
        auto r = installEntry(s, kWatchBandlet, par[19], allotted, kFlagBandlet, codeLength,
                              named ? &p[30] : nullptr, command);
        if (r[1] == 0x0D) s.passwords[s.directoryIndex - 1] = (par[17] & 0x40) != 0;
        return r;
    }
    default:
        return error(kErrRefused);
    }
}

bool hits(const ArmedFault& f, std::uint64_t packet) {
    // With first 5 and count 2 this matches packets 5 and 6. A negative count has no end and a
    // count of 0 matches nothing.
    return packet >= f.first && (f.count < 0 || packet < f.first + static_cast<std::uint64_t>(f.count));
}

void queueAnswer(State& s, const std::vector<std::uint8_t>& answer) {
    // The answer is cut into 8-byte reports and the last is filled with zeros: 68 bytes become
    // nine reports, with four zeros at the end.
    for (std::size_t at = 0; at < answer.size(); at += 8) {
        std::vector<std::uint8_t> report;
        if (s.numberedReports) report.push_back(0);
        for (std::size_t i = 0; i < 8; ++i)
            report.push_back(at + i < answer.size() ? answer[at + i] : 0);
        s.input.push_back(std::move(report));
    }
}

void handlePacket(State& s, const std::vector<std::uint8_t>& p, std::chrono::steady_clock::time_point since) {
    const std::uint64_t number = s.packetCount++;
    // A program that runs for days under LD_PRELOAD keeps only the latest packets.
    if (s.packets.size() >= 100000) {
        // Both lists lose the same number from the front, so an index still means the same packet
        // in each.
        s.packets.erase(s.packets.begin(), s.packets.begin() + 50000);
        s.packetTimes.erase(s.packetTimes.begin(), s.packetTimes.begin() + 50000);
    }
    s.packets.push_back(p);
    s.packetTimes.push_back(since);
    bool silent = false, corrupt = false, programDies = false;
    std::vector<std::uint8_t> answer;
    // Several faults may hit one packet and combine. An error fault supplies the answer, the first
    // one winning, and handle is then skipped, so the command is not carried out; silence skips it
    // too. A bad checksum still lets the command run and spoils only the answer.
    for (const ArmedFault& f : s.faults) {
        if (!hits(f, number)) continue;
        if (f.kind == Fault::ProgramDies) programDies = true;
        else if (f.kind == Fault::NoAnswer) silent = true;
        else if (f.kind == Fault::BadChecksum) corrupt = true;
        else if (answer.empty()) answer = error(f.code);
    }
    if (!silent) {
        if (answer.empty())
            answer = handle(s, p);
        if (corrupt)
            answer.back() = static_cast<std::uint8_t>(answer.back() + 1);
        queueAnswer(s, answer);
    }
    if (programDies) {
        // The watch took the packet and keeps its memory; the program is gone.
        save();
        std::_Exit(kProgramDiedExitCode);
    }
    // A finished session, a reset or a pull of the plug leave the watch as it is on disk.
    const bool closing = !p.empty() && (p[1] == 0x02 || (p[1] == 0x06 && p.size() == 5 && p[2] == 0x5B && p[3] == 0x6E));
    // packetCount already includes this packet, so disconnectAt 5 unplugs after the packet
    // numbered 4, and an answer to it stays queued. Going back to -1 keeps a watch that is plugged
    // in again from being unplugged by its next packet.
    if (s.disconnectAt >= 0 && s.packetCount >= static_cast<std::uint64_t>(s.disconnectAt)) {
        s.connected = false;
        s.disconnectAt = -1;
        save();
    } else if (closing) {
        save();
    }
}

}}  // namespace

void receiveReport(const std::uint8_t* bytes) {
    State& s = state();
    if (s.partial.empty() && bytes[0] == 0) {
        // A report that cannot start a packet: the watch complains about its length.
        PX_UNIT_ID::queueAnswer(s, PX_UNIT_ID::error(PX_UNIT_ID::kErrLength));
        return;
    }
    if (s.partial.empty())
        s.partialSince = std::chrono::steady_clock::now();
    s.partial.insert(s.partial.end(), bytes, bytes + 8);
    // The first byte is the packet's length. A 42-byte packet is complete with the sixth report,
    // and the 6 bytes after it are padding and dropped. The zero test above applies only to the
    // first report, so later ones may begin with 0.
    const std::size_t length = s.partial[0];
    if (s.partial.size() < length)
        return;
    std::vector<std::uint8_t> packet(s.partial.begin(), s.partial.begin() + static_cast<std::ptrdiff_t>(length));
    s.partial.clear();
    PX_UNIT_ID::handlePacket(s, packet, s.partialSince);
}

}  // namespace watchsim::detail

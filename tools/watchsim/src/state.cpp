/*
 * Holds the one simulated watch of a process and mirrors it to a folder, so that a later process
 * can go on with the same watch. state() builds a fresh watch on first use and then lays the saved
 * one over it; save() writes it back. The two memories are stored as raw images and the rest as
 * key=value lines, so what save() writes and load() parses have to stay in step. Other helpers
 * turn the watch's pointer table into directory addresses. Without a folder the watch lives in
 * memory alone.
 */
#include "state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace watchsim::detail {

namespace fs = std::filesystem;

namespace { namespace PX_UNIT_ID {

bool g_loaded = false;

std::string hex(const std::uint8_t* p, std::size_t n) {
    static const char digits[] = "0123456789ABCDEF";
    std::string s;
    for (std::size_t i = 0; i < n; ++i) {
        s += digits[p[i] >> 4];
        s += digits[p[i] & 15];
    }
    return s;
}

std::vector<std::uint8_t> unhex(const std::string& s) {
    std::vector<std::uint8_t> out;
    // Works on pairs, so an odd last digit is ignored. A pair that does not begin with a number
    // makes stoul throw, which load catches for that line.
    for (std::size_t i = 0; i + 1 < s.size(); i += 2)
        out.push_back(static_cast<std::uint8_t>(std::stoul(s.substr(i, 2), nullptr, 16)));
    return out;
}

bool readWhole(const fs::path& p, std::vector<std::uint8_t>& out, std::size_t size) {
    std::ifstream in(p, std::ios::binary);
    if (!in)
        return false;
    std::vector<std::uint8_t> bytes(size);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size));
    // A file shorter than the memory counts as unreadable and leaves out untouched; bytes beyond
    // size are ignored.
    if (in.gcount() != static_cast<std::streamsize>(size))
        return false;
    out = std::move(bytes);
    return true;
}

// Written beside and renamed, so a watch file is never half written.
void writeWhole(const fs::path& p, const std::string& bytes) {
    const fs::path tmp = p.string() + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
            return;
    }
    // The block above has closed the stream, which flushes it before the rename. A failed rename
    // is ignored and leaves the earlier file in place.
    std::error_code ec;
    fs::rename(tmp, p, ec);
}

// One fault is kind:code:first:count and a semicolon, so kind 1, code 3, first 5 and count -1 give
// 1:3:5:-1; in the file. The kind is saved as its number, so reordering Fault changes what
// existing folders mean. The code is cast because a uint8_t would print as a character.
std::string faultsText(const std::vector<ArmedFault>& faults) {
    std::ostringstream o;
    for (const ArmedFault& f : faults)
        o << static_cast<int>(f.kind) << ':' << static_cast<int>(f.code) << ':' << f.first << ':'
          << f.count << ';';
    return o.str();
}

std::vector<ArmedFault> parseFaults(const std::string& text) {
    std::vector<ArmedFault> faults;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ';')) {
        int kind = 0, code = 0;
        unsigned long long first = 0;
        long long count = 0;
        // An item that lacks a field or has a kind out of range is dropped, and the others still
        // load. ProgramDies is taken as the highest kind.
        if (std::sscanf(item.c_str(), "%d:%d:%llu:%lld", &kind, &code, &first, &count) == 4 &&
            kind >= 0 && kind <= static_cast<int>(Fault::ProgramDies))
            faults.push_back({static_cast<Fault>(kind), static_cast<std::uint8_t>(code), first, count});
    }
    return faults;
}

}}  // namespace

std::recursive_mutex& lock() {
    // It has to be recursive: hid_get_device_info holds it while it calls hid_enumerate, which
    // locks again on the same thread.
    static std::recursive_mutex m;
    return m;
}

std::string folder() {
    const char* dir = std::getenv(kStateFolderVariable);
    return dir ? dir : "";
}

std::uint16_t getWord(const std::vector<std::uint8_t>& mem, std::uint32_t address) {
    // Both bytes must lie inside, so a word at the last byte reads as 0. Words are low byte first:
    // 00 7F is 0x7F00.
    if (address + 1 >= mem.size())
        return 0;
    return static_cast<std::uint16_t>(mem[address] | (mem[address + 1] << 8));
}

void putWord(std::vector<std::uint8_t>& mem, std::uint32_t address, unsigned value) {
    if (address + 1 >= mem.size())
        return;
    mem[address] = static_cast<std::uint8_t>(value & 0xFF);
    mem[address + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

std::uint32_t directoryFlagsAddress(const State& s) {
    // The pointer has 16 bits but the sum has 32, so a pointer of 0xFFFF gives 0x10001 and does
    // not wrap round to a low address.
    return getWord(s.system, kPointerTableAddress + 2 * 5) + 2u;
}

std::uint32_t directoryEntryAddress(const State& s, int index) {
    // Entries start 28 bytes past the pointer and take 14 bytes each, so index 3 lies 28 + 42 = 70
    // bytes past it.
    return getWord(s.system, kPointerTableAddress + 2 * 6) + 28u + 14u * static_cast<unsigned>(index);
}

bool directoryInMemory(const State& s) {
    const std::uint64_t size = s.system.size();
    return std::uint64_t{directoryFlagsAddress(s)} + kDirectorySize <= size &&
           std::uint64_t{directoryEntryAddress(s, 0)} + 14u * kDirectorySize <= size;
}

void freshWatch(State& s) {
    State fresh;
    fresh.system.assign(kSystemSize, 0);
    fresh.data.assign(kDataSize, 0);
    // The pointer table comes first, because directoryEntryAddress reads it in the next loop.
    for (int i = 0; i < 12; ++i)
        putWord(fresh.system, kPointerTableAddress + 2 * i, kPointerTable[i]);
    for (int i = 0; i < kDirectorySize; ++i)
        for (int b = 0; b < 14; ++b)
            fresh.system[directoryEntryAddress(fresh, i) + b] = 0xFF;
    // No periodic task yet: the task area ends at the top of data memory.
    putWord(fresh.system, 0xF223, 0x7F00);
    putWord(fresh.system, 0xF23B, 0x7EFF);
    fresh.system[0xF222] = 0;
    // Model text "SIMW01" in watch characters, then the release number.
    const std::uint8_t model[] = {0x1D, 0x13, 0x17, 0x21, 0x00, 0x01};
    std::copy(std::begin(model), std::end(model), fresh.deviceInfo.begin());
    // High byte first here, the reverse of putWord.
    fresh.deviceInfo[6] = static_cast<std::uint8_t>(kDefaultRelease >> 8);
    fresh.deviceInfo[7] = static_cast<std::uint8_t>(kDefaultRelease & 0xFF);
    // Programs may hold devices open across the replacement, so their count is carried over;
    // everything else, queued reports included, starts anew.
    fresh.openHandles = s.openHandles;
    s = std::move(fresh);
}

State& state() {
    static State s;
    if (!PX_UNIT_ID::g_loaded) {
        // Set before load, which calls state() itself; otherwise the two would call each other
        // without end.
        PX_UNIT_ID::g_loaded = true;
        freshWatch(s);
        load();
    }
    return s;
}

void load() {
    State& s = state();
    const std::string dir = folder();
    // While the watch is open this process holds its newest state.
    if (dir.empty() || s.openHandles > 0)
        return;
    const fs::path base(dir);
    std::vector<std::uint8_t> system, data;
    // Both images go into locals first, so if either is missing or short the watch keeps its
    // present memories and watch.txt is not read.
    if (!PX_UNIT_ID::readWhole(base / "system.bin", system, kSystemSize) ||
        !PX_UNIT_ID::readWhole(base / "data.bin", data, kDataSize))
        return;  // no watch saved yet: the fresh one stands
    s.system = std::move(system);
    s.data = std::move(data);
    std::ifstream in(base / "watch.txt");
    std::string line;
    while (std::getline(in, line)) {
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        // Each line is guarded by itself, so a number that cannot be parsed costs only that line.
        try {
            if (key == "VendorID") s.vendorId = static_cast<std::uint16_t>(std::stoul(value, nullptr, 16));
            else if (key == "ProductID") s.productId = static_cast<std::uint16_t>(std::stoul(value, nullptr, 16));
            else if (key == "Release") s.release = static_cast<std::uint16_t>(std::stoul(value, nullptr, 16));
            else if (key == "DeviceInfo") {
                const auto b = PX_UNIT_ID::unhex(value);
                std::copy_n(b.begin(), std::min(b.size(), s.deviceInfo.size()), s.deviceInfo.begin());
            } else if (key == "TimeOfDay") {
                const auto b = PX_UNIT_ID::unhex(value);
                std::copy_n(b.begin(), std::min(b.size(), s.timeOfDay.size()), s.timeOfDay.begin());
            } else if (key.rfind("Name", 0) == 0) {
                const int i = std::stoi(key.substr(4));
                if (i >= 0 && i < kDirectorySize) s.names[i] = PX_UNIT_ID::unhex(value);
            } else if (key.rfind("Password", 0) == 0) {
                const int i = std::stoi(key.substr(8));
                if (i >= 0 && i < kDirectorySize) s.passwords[i] = value == "1";
            } else if (key == "DirectoryIndex") {
                // The next entry goes to this position of the directory's tables.
                const int i = std::stoi(value);
                // kDirectorySize itself is allowed: it means the directory is full, and
                // installEntry then refuses.
                if (i >= 0 && i <= kDirectorySize) s.directoryIndex = i;
            } else if (key == "NextAddress") s.nextAddress = static_cast<std::uint32_t>(std::stoul(value));
            else if (key == "CodeTop") s.codeTop = static_cast<std::uint32_t>(std::stoul(value));
            else if (key == "PacketCount") s.packetCount = std::stoull(value);
            else if (key == "DisconnectAt") s.disconnectAt = std::stoll(value);
            else if (key == "Connected") s.connected = value == "1";
            else if (key == "MemoryFull") s.memoryFull = value == "1";
            else if (key == "NumberedReports") s.numberedReports = value == "1";
            else if (key == "Faults") s.faults = PX_UNIT_ID::parseFaults(value);
            else if (key == "Resets") s.resets = std::stoi(value);
            else if (key.rfind("Command", 0) == 0) s.commandCounts[std::stoi(key.substr(7), nullptr, 16)] = std::stoi(value);
        } catch (const std::exception&) {
            // A damaged line keeps the value the fresh watch had.
        }
    }
}

void save() {
    const State& s = state();
    const std::string dir = folder();
    if (dir.empty())
        return;
    std::error_code ec;
    fs::create_directories(dir, ec);
    const fs::path base(dir);
    PX_UNIT_ID::writeWhole(base / "system.bin", std::string(s.system.begin(), s.system.end()));
    PX_UNIT_ID::writeWhole(base / "data.bin", std::string(s.data.begin(), s.data.end()));
    std::ostringstream o;
    char buf[16];
    // The ids and the release are written in hex because load parses them in base 16; the counters
    // and addresses further down are decimal.
    std::snprintf(buf, sizeof buf, "%04X", s.vendorId);
    o << "VendorID=" << buf << '\n';
    std::snprintf(buf, sizeof buf, "%04X", s.productId);
    o << "ProductID=" << buf << '\n';
    std::snprintf(buf, sizeof buf, "%04X", s.release);
    o << "Release=" << buf << '\n';
    o << "DeviceInfo=" << PX_UNIT_ID::hex(s.deviceInfo.data(), s.deviceInfo.size()) << '\n';
    o << "TimeOfDay=" << PX_UNIT_ID::hex(s.timeOfDay.data(), s.timeOfDay.size()) << '\n';
    for (int i = 0; i < kDirectorySize; ++i) {
        o << "Name" << i << '=' << PX_UNIT_ID::hex(s.names[i].data(), s.names[i].size()) << '\n';
        o << "Password" << i << '=' << (s.passwords[i] ? 1 : 0) << '\n';
    }
    o << "DirectoryIndex=" << s.directoryIndex << '\n'
      << "NextAddress=" << s.nextAddress << '\n'
      << "CodeTop=" << s.codeTop << '\n'
      << "PacketCount=" << s.packetCount << '\n'
      << "DisconnectAt=" << s.disconnectAt << '\n'
      << "Connected=" << (s.connected ? 1 : 0) << '\n'
      << "MemoryFull=" << (s.memoryFull ? 1 : 0) << '\n'
      << "NumberedReports=" << (s.numberedReports ? 1 : 0) << '\n'
      << "Faults=" << PX_UNIT_ID::faultsText(s.faults) << '\n'
      << "Resets=" << s.resets << '\n';
    // The command goes into the key as two hex digits and the count stays decimal: command 0x0A
    // seen 12 times gives Command0A=12.
    for (const auto& [command, count] : s.commandCounts) {
        std::snprintf(buf, sizeof buf, "%02X", command);
        o << "Command" << buf << '=' << count << '\n';
    }
    PX_UNIT_ID::writeWhole(base / "watch.txt", o.str());
}

}  // namespace watchsim::detail

// The simulated watch's state, shared by the hidapi functions, the device logic and
// the test interface. Every access holds the lock.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "watchsim/watchsim.h"

namespace watchsim::detail {

struct ArmedFault {
    Fault kind = Fault::NoAnswer;
    std::uint8_t code = 0;
    std::uint64_t first = 0;  // number of the first packet it hits
    std::int64_t count = 1;   // -1: every packet from first on
};

struct State {
    // Kept in the state folder.
    std::vector<std::uint8_t> system;
    std::vector<std::uint8_t> data;
    std::array<std::uint8_t, 64> deviceInfo{};
    std::uint16_t vendorId = kDefaultVendorId;
    std::uint16_t productId = kDefaultProductId;
    std::uint16_t release = kDefaultRelease;
    std::array<std::uint8_t, 39> timeOfDay{};
    std::array<std::vector<std::uint8_t>, kDirectorySize> names;
    std::array<bool, kDirectorySize> passwords{};
    int directoryIndex = 0;        // next directory entry of the download
    std::uint32_t nextAddress = kFirstDataAddress;
    std::uint32_t codeTop = kDataSize;
    std::uint64_t packetCount = 0;
    std::int64_t disconnectAt = -1;
    bool connected = true;
    bool memoryFull = false;
    bool numberedReports = false;
    std::vector<ArmedFault> faults;
    std::map<int, int> commandCounts;
    int resets = 0;

    // This process only.
    std::vector<std::vector<std::uint8_t>> packets;
    std::vector<std::chrono::steady_clock::time_point> packetTimes;  // one per packet
    std::vector<std::uint8_t> partial;          // packet being received
    std::chrono::steady_clock::time_point partialSince;  // its first report
    std::deque<std::vector<std::uint8_t>> input;  // reports waiting to be read
    int openHandles = 0;
};

std::recursive_mutex& lock();
// The state, loaded from the folder on first use.
State& state();
void freshWatch(State& s);
// Reads the folder again (no folder: keeps the memory state).
void load();
// Writes the folder (no folder: nothing).
void save();
std::string folder();

// The device side: one output report's 8 bytes.
void receiveReport(const std::uint8_t* bytes);

std::uint16_t getWord(const std::vector<std::uint8_t>& mem, std::uint32_t address);
void putWord(std::vector<std::uint8_t>& mem, std::uint32_t address, unsigned value);
std::uint32_t directoryFlagsAddress(const State& s);
std::uint32_t directoryEntryAddress(const State& s, int index);
// The pointer table may say anything (a wearer's edit, a damaged state file, a fuzzed
// memory): the directory's flags and entries are used only where they lie wholly in
// system memory.
bool directoryInMemory(const State& s);

}  // namespace watchsim::detail

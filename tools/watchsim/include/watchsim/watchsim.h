// The simulated watch. The library watchsim.so provides the hidapi functions, so a
// test links it in place of hidapi and the real program runs against it with
// LD_PRELOAD. The watch's state lives in the folder named by $WATCHSIM_DIR (memory
// only when it is not set), so a send in one process and a read-back in the next
// see the same watch. This header is what tests use to look at the watch and to
// change it as a wearer or a fault would.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace watchsim {

inline constexpr const char* kStateFolderVariable = "WATCHSIM_DIR";
inline constexpr std::uint16_t kDefaultVendorId = 0x1209;
inline constexpr std::uint16_t kDefaultProductId = 0x0001;
inline constexpr std::uint16_t kDefaultRelease = 0x0102;

inline constexpr std::uint32_t kSystemSize = 0x10000;   // area 0
inline constexpr std::uint32_t kDataSize = 0x7F00;      // area 1
inline constexpr std::uint16_t kPointerTableAddress = 40;  // area 0, 12 words
inline constexpr std::uint16_t kSessionIdAddress = 48;     // area 1, 16 bytes
inline constexpr std::uint16_t kFirstDataAddress = 0x440;
inline constexpr int kDirectorySize = 14;

// The pointer table the simulated watch carries (words 5, 6, 7, 9, 10, 11 are used
// by the protocol; the rest point at unused memory).
inline constexpr std::array<std::uint16_t, 12> kPointerTable = {
    0x0400, 0x0410, 0x0420, 0x0430, 0x0440, 0x0100,
    0x0120, 0x0200, 0x0210, 0x0220, 0x0240, 0x02C0};

// Directory flag bits as the read session interprets them.
enum : std::uint8_t { kFlagNoRead = 0x02, kFlagBandlet = 0x04, kFlagInstalled = 0x10 };

// Watch application types as the directory stores them.
enum : std::uint8_t {
    kWatchChrono = 0x20, kWatchTimer = 0x30, kWatchIntTimer = 0x40, kWatchNote = 0x60,
    kWatchOptions = 0x80, kWatchOccasion = 0x90, kWatchContact = 0xA0, kWatchSchedule = 0xB0,
    kWatchSynchro = 0xC0, kWatchCounter = 0xD0, kWatchAlarm = 0xE0, kWatchAppointment = 0xE1,
    kWatchBandlet = 0xF0,
};
// The watch type for a Lorx application type (2 to 13, 17); 0 for others.
std::uint8_t watchTypeFor(int lorxType);

struct AppEntry {
    int index = 0;                 // position in the directory (0 to 13)
    std::uint8_t flags = 0;        // directory flag byte
    std::uint8_t watchType = 0;
    std::uint8_t slot = 0;         // application slot given by the download
    std::uint16_t allotted = 0;
    std::uint16_t address = 0;     // database address in area 1
    std::uint16_t codeAddress = 0; // Bandlets
    std::uint16_t codeLength = 0;  // Bandlets
    bool password = false;
    std::vector<std::uint8_t> name;  // 27 watch characters, empty when none was sent
};

enum class Fault {
    NoAnswer,     // the packet is taken but never answered
    BadChecksum,  // the answer's checksum byte is wrong
    ErrorAnswer,  // the watch answers 04 FF code cs and ignores the packet
    // The program on the computer dies (a crash, a kill, a power cut) right after the
    // packet reached the watch: the watch keeps what it took, and the process ends at
    // once with kProgramDiedExitCode, without any clean-up. For tests that run the
    // session in a child process.
    ProgramDies,
};
inline constexpr int kProgramDiedExitCode = 86;

struct Lap {
    int hours = 0, minutes = 0, seconds = 0, hundredths = 0;  // cumulative time
};
struct Workout {
    int year = 2024, month = 1, day = 1;
    std::vector<Lap> laps;
};
// An appointment as the wearer enters it on the watch.
struct Appointment {
    int year = 2024, month = 1, day = 1, hour = 12, minute = 0;
    std::string text;
    bool armed = false;   // its alert on
    int recurrence = 0;   // 0 once, 1, 2, 3, 11, 12 or 13 as the watch codes them
    int alert = 0;        // how long before, 0 to 15
};

class Watch {
public:
    // The simulated watch of this process.
    static Watch& get();

    // A watch fresh from the factory: blank memory, no faults, plugged in, default
    // ids. Kept in the state folder.
    void reset();
    // Reads the state folder again (another process may have changed the watch).
    void reload();
    std::string stateFolder() const;

    // Identity.
    void setIds(std::uint16_t vendorId, std::uint16_t productId);
    std::uint16_t vendorId() const;
    std::uint16_t productId() const;
    void setRelease(std::uint16_t release);
    std::array<std::uint8_t, 64> deviceInfo() const;
    void setDeviceInfo(const std::array<std::uint8_t, 64>& block);

    // Memory, as the wearer's watch holds it. Out-of-range parts read as nothing
    // and are not written.
    std::vector<std::uint8_t> read(int area, std::uint32_t address, std::size_t n) const;
    void write(int area, std::uint32_t address, const std::vector<std::uint8_t>& bytes);
    std::uint16_t word(int area, std::uint32_t address) const;
    // The session id text (up to 16 characters, cut at the first NUL).
    std::string sessionId() const;
    void setSessionId(const std::string& id);

    // The application directory installed by the last download, in order.
    std::vector<AppEntry> directory() const;
    std::optional<AppEntry> findApp(std::uint8_t watchType, int slot) const;
    void setDirectoryFlags(int index, std::uint8_t flags);
    // An application's database: its used length (the word at +2) from its address.
    std::vector<std::uint8_t> database(int index) const;
    // Replaces it; false when it does not fit the allotted room.
    bool setDatabase(int index, const std::vector<std::uint8_t>& image);

    // What the watch was sent.
    std::array<std::uint8_t, 39> timeOfDay() const;  // the last three zone blocks
    std::vector<std::vector<std::uint8_t>> packets() const;  // in this process
    // When the first report of each of those packets arrived, in the same order: the
    // pace the computer keeps with the watch.
    std::vector<std::chrono::steady_clock::time_point> packetTimes() const;
    void clearPackets();
    // Packets of that command with a good checksum since reset(), refused ones too.
    int commandCount(std::uint8_t command) const;
    int resets() const;                             // 05 06 5B 6E received

    // Faults. A fault hits `count` packets (-1: every one) after `skip` packets.
    void failNext(Fault fault, int count = 1, int skip = 0, std::uint8_t code = 0);
    void clearFaults();
    // The watch is unplugged after answering `packets` more packets (0: now).
    void disconnectAfter(int packets);
    void plugIn();
    bool connected() const;
    // A full watch refuses (error 3) every write into data memory from 0x440 on and
    // every directory entry that needs room.
    void setMemoryFull(bool full);
    // Input reports with the report id in front (9 bytes), as stacks other than
    // hidraw deliver them.
    void setNumberedInputReports(bool numbered);

    // The wearer at work. Texts are plain letters, digits and blanks.
    // Changes the text of the note with that ordinal and marks it modified.
    bool editNote(int slot, std::uint16_t ordinal, const std::string& text);
    // Arms the alarm with that ordinal (kind 1) at hour:minute and marks it modified;
    // an unused blank alarm joins the used ones.
    bool armAlarm(int slot, std::uint16_t ordinal, int hour, int minute);
    // Records a workout with its laps (cumulative times) in the chronograph.
    bool recordWorkout(int slot, const Workout& workout);
    // Enters a new appointment into the first blank entry (it keeps the blank's
    // ordinal), in use, armed when asked and marked modified, placed among the used
    // ones by its date and time. False when no blank is left, the values are not
    // ones the watch takes, or the text does not fit the room the download gave.
    bool addAppointment(int slot, const Appointment& appointment);
};

// Plain text to watch characters (digits, letters, blank; others become '-').
std::vector<std::uint8_t> watchText(const std::string& text);
// Watch characters back to plain text (the letters and digits of watchText).
std::string plainText(const std::vector<std::uint8_t>& codes);

}  // namespace watchsim

// The simulated watch's side of the protocol, through the hidapi functions.
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "sim_rig.h"

using namespace simtest;
using watchsim::Fault;
using watchsim::Watch;

namespace { namespace PX_UNIT_ID {
using Device = SimTest;

// A fresh watch whose pointer table puts the directory's flags at flagsWord + 2 and its
// entries at entriesWord + 28 (words 5 and 6).
void placeDirectory(std::uint16_t flagsWord, std::uint16_t entriesWord) {
    Watch::get().reset();
    Watch::get().write(0, watchsim::kPointerTableAddress + 10,
                       {static_cast<std::uint8_t>(flagsWord), static_cast<std::uint8_t>(flagsWord >> 8),
                        static_cast<std::uint8_t>(entriesWord), static_cast<std::uint8_t>(entriesWord >> 8)});
}
}}

using PX_UNIT_ID::Device;
TEST_F(Device, EnumeratesOnlyWithItsIds) {
    hid_device_info* all = hid_enumerate(0, 0);
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->vendor_id, watchsim::kDefaultVendorId);
    EXPECT_EQ(all->product_id, watchsim::kDefaultProductId);
    EXPECT_EQ(all->release_number, 0x0102);
    EXPECT_EQ(all->next, nullptr);
    hid_device* byPath = hid_open_path(all->path);
    EXPECT_NE(byPath, nullptr);
    hid_close(byPath);
    hid_free_enumeration(all);
    EXPECT_EQ(hid_enumerate(watchsim::kDefaultVendorId, 0x9999), nullptr);
    EXPECT_EQ(hid_open(0x9999, watchsim::kDefaultProductId, nullptr), nullptr);
    EXPECT_EQ(hid_open_path("/dev/hidraw0"), nullptr);
}

TEST_F(Device, OutputReportsMustBeNineBytesWithReportIdZero) {
    const unsigned char eight[8] = {0x03, 0x01, 0xFC};
    EXPECT_EQ(hid_write(dev, eight, 8), -1);
    EXPECT_EQ(errno, EINVAL);
    const unsigned char numbered[9] = {0x01, 0x03, 0x01, 0xFC};
    EXPECT_EQ(hid_write(dev, numbered, 9), -1);
    unsigned char in[9];
    EXPECT_EQ(hid_read_timeout(dev, in, 9, 3000), 0) << "nothing to read returns at once as a time-out";
}

TEST_F(Device, AnswersEveryCommand) {
    Bytes info = exchange({0x03, 0x01, 0xFC});
    ASSERT_EQ(info.size(), 68u);
    EXPECT_EQ(Bytes(info.begin(), info.begin() + 9), (Bytes{0x44, 0x0D, 0x01, 0x1D, 0x13, 0x17, 0x21, 0x00, 0x01}));

    struct Case { const char* what; Bytes request; Bytes answer; };
    const Case cases[] = {
        {"closing", {0x03, 0x02, 0xFB}, {0x04, 0x0D, 0x02, 0xED}},
        {"command 03", {0x03, 0x03, 0xFA}, {0x04, 0x0D, 0x03, 0xEC}},
        {"command 0A", {0x03, 0x0A, 0xF3}, {0x04, 0x0D, 0x0A, 0xE5}},
        {"reset", {0x05, 0x06, 0x5B, 0x6E, 0x2C}, {0x04, 0x0D, 0x06, 0xE9}},
        {"write 2 bytes", {0x08, 0x0B, 0xC0, 0x04, 0x01, 0x80, 0x81, 0x27}, {0x04, 0x0D, 0x0B, 0xE4}},
        {"read them", {0x07, 0x0C, 0xC0, 0x04, 0x01, 0x02, 0x26}, packet({0x0D, 0x0C, 0x80, 0x81})},
        {"checksum wrong", {0x03, 0x02, 0xFC}, {0x04, 0xFF, 0x00, 0xFD}},
        {"length wrong for the command", {0x04, 0x01, 0x00, 0xFB}, {0x04, 0xFF, 0x01, 0xFC}},
        {"read of 65 bytes", {0x07, 0x0C, 0x40, 0x04, 0x01, 0x41, 0x67}, {0x04, 0xFF, 0x01, 0xFC}},
        {"read past data memory", {0x07, 0x0C, 0xF0, 0x7E, 0x01, 0x20, 0x5E}, {0x04, 0xFF, 0x03, 0xFA}},
        {"write to area 2", {0x07, 0x0B, 0x00, 0x00, 0x02, 0x11, 0xDB}, {0x04, 0xFF, 0x03, 0xFA}},
        {"unknown command", {0x03, 0x55, 0xA8}, {0x04, 0xFF, 0x03, 0xFA}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(exchange(c.request), c.answer) << c.what;
    EXPECT_EQ(Watch::get().resets(), 1);
    EXPECT_EQ(Watch::get().commandCount(0x0C), 3);  // refused reads count too
}

TEST_F(Device, KeepsTheTimeOfDay) {
    Bytes body = {0x07, 0x3F};
    body.resize(40, 0x21);
    ASSERT_EQ(exchange(packet(body)), (Bytes{0x04, 0x0D, 0x07, 0xE8}));
    EXPECT_EQ(Watch::get().timeOfDay()[0], 0x3F);
    EXPECT_EQ(Watch::get().timeOfDay()[38], 0x21);
}

TEST_F(Device, InstallsTheApplicationDirectory) {
    // A periodic task of 256 bytes starts at 0x7E00.
    ASSERT_EQ(exchange({0x03, 0x0A, 0xF3}), (Bytes{0x04, 0x0D, 0x0A, 0xE5}));
    ASSERT_EQ(exchange({0x08, 0x0B, 0x23, 0xF2, 0x00, 0x00, 0x7E, 0x5A})[1], 0x0D);
    Bytes name = {0x18, 0x19, 0x1E, 0x0F, 0x1D};
    name.resize(27, 0x0A);
    Bytes noteEntry = {0x08, 0x40, 0x00, 0xC0, 0x02, 0x0E};  // 64 bytes, password and name, slot 2, note
    noteEntry.insert(noteEntry.end(), name.begin(), name.end());
    ASSERT_EQ(exchange(packet(noteEntry))[1], 0x0D);
    ASSERT_EQ(exchange({0x08, 0x08, 0x00, 0x00, 0x00, 0x05, 0x10, 0xDB})[1], 0x0D);  // options, no room
    Bytes par(28, 0);
    par[11] = 0x00; par[12] = 0x01;  // code of 256 bytes
    par[15] = 0x80; par[16] = 0x00;  // 128 bytes of data
    par[19] = 7;
    Bytes bandlet = {0x09};
    bandlet.insert(bandlet.end(), par.begin(), par.end());
    ASSERT_EQ(exchange(packet(bandlet))[1], 0x0D);

    const auto dir = Watch::get().directory();
    ASSERT_EQ(dir.size(), 3u);
    EXPECT_EQ(dir[0].watchType, watchsim::kWatchNote);
    EXPECT_EQ(dir[0].slot, 2);
    EXPECT_EQ(dir[0].address, 0x0440);
    EXPECT_EQ(dir[0].allotted, 64);
    EXPECT_EQ(dir[0].flags, watchsim::kFlagInstalled);
    EXPECT_TRUE(dir[0].password);
    EXPECT_EQ(dir[0].name, name);
    EXPECT_EQ(dir[1].watchType, watchsim::kWatchOptions);
    EXPECT_EQ(dir[1].flags, watchsim::kFlagInstalled | watchsim::kFlagNoRead);
    EXPECT_EQ(dir[2].watchType, watchsim::kWatchBandlet);
    EXPECT_EQ(dir[2].flags, watchsim::kFlagInstalled | watchsim::kFlagBandlet);
    EXPECT_EQ(dir[2].slot, 7);
    EXPECT_EQ(dir[2].address, 0x0480);
    EXPECT_EQ(dir[2].codeAddress, 0x7D00);  // below the task

    // The same as the read session finds it: flags at word 5 + 2, entries at word 6 + 28.
    const Bytes flags = Watch::get().read(0, 0x0102, 14);
    EXPECT_EQ(Bytes(flags.begin(), flags.begin() + 4), (Bytes{0x10, 0x12, 0x14, 0x00}));
    const Bytes entry = Watch::get().read(0, 0x013C, 14);
    EXPECT_EQ(entry, (Bytes{0x60, 0x02, 0x40, 0x00, 0x40, 0x04, 0, 0, 0, 0, 0, 0, 0, 0}));

    // A new download starts the directory over.
    ASSERT_EQ(exchange({0x03, 0x0A, 0xF3})[1], 0x0D);
    EXPECT_TRUE(Watch::get().directory().empty());
}

TEST_F(Device, RefusesEntriesWithoutRoom) {
    ASSERT_EQ(exchange({0x03, 0x0A, 0xF3})[1], 0x0D);
    // 0x7F00 - 0x440 bytes fit exactly; one more entry with room does not.
    const unsigned all = 0x7F00 - 0x440;
    EXPECT_EQ(exchange(packet({0x08, static_cast<std::uint8_t>(all & 0xFF), static_cast<std::uint8_t>(all >> 8), 0x00, 0x00, 0x0E}))[1], 0x0D);
    EXPECT_EQ(exchange(packet({0x08, 0x40, 0x00, 0x00, 0x01, 0x0E})), (Bytes{0x04, 0xFF, 0x03, 0xFA}));
    // Entries without room still fit, up to fourteen.
    for (int i = 1; i < 14; ++i)
        EXPECT_EQ(exchange(packet({0x08, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(i), 0x10}))[1], 0x0D);
    EXPECT_EQ(exchange(packet({0x08, 0x00, 0x00, 0x00, 0x0E, 0x10})), (Bytes{0x04, 0xFF, 0x03, 0xFA}));

    Watch::get().setMemoryFull(true);
    ASSERT_EQ(exchange({0x03, 0x0A, 0xF3})[1], 0x0D);
    EXPECT_EQ(exchange(packet({0x08, 0x40, 0x00, 0x00, 0x00, 0x0E})), (Bytes{0x04, 0xFF, 0x03, 0xFA}));
    EXPECT_EQ(exchange(packet({0x0B, 0x40, 0x04, 0x01, 0x55})), (Bytes{0x04, 0xFF, 0x03, 0xFA}));
}

TEST_F(Device, Faults) {
    const Bytes close = {0x03, 0x02, 0xFB};
    Watch::get().failNext(Fault::NoAnswer);
    EXPECT_TRUE(exchange(close).empty());
    EXPECT_EQ(exchange(close), (Bytes{0x04, 0x0D, 0x02, 0xED}));

    Watch::get().failNext(Fault::BadChecksum);
    EXPECT_EQ(exchange(close), (Bytes{0x04, 0x0D, 0x02, 0xEE}));

    Watch::get().failNext(Fault::ErrorAnswer, 2, 1, 4);
    EXPECT_EQ(exchange(close)[1], 0x0D);
    EXPECT_EQ(exchange(close), (Bytes{0x04, 0xFF, 0x04, 0xF9}));
    EXPECT_EQ(exchange(close), (Bytes{0x04, 0xFF, 0x04, 0xF9}));
    EXPECT_EQ(exchange(close)[1], 0x0D);

    Watch::get().failNext(Fault::ErrorAnswer, -1, 0, 0x22);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(exchange(close), packet({0xFF, 0x22}));
    Watch::get().clearFaults();
    EXPECT_EQ(exchange(close)[1], 0x0D);
}

// The program dies after the watch took a packet: the process ends at once, and the
// next process finds the watch holding what that packet wrote.
TEST_F(Device, ProgramDiesAfterAPacket) {
    close();
    Watch::get().failNext(Fault::ProgramDies, 1, 1);
    EXPECT_EXIT(
        {
            open();
            exchange({0x03, 0x01, 0xFC});
            exchange({0x08, 0x0B, 0xC0, 0x04, 0x01, 0x80, 0x81, 0x27});  // 80 81 at 0x4C0
            std::exit(0);  // not reached
        },
        testing::ExitedWithCode(watchsim::kProgramDiedExitCode), "");
    Watch::get().reload();
    EXPECT_EQ(Watch::get().read(1, 0x4C0, 2), (Bytes{0x80, 0x81}));
    open();
    EXPECT_EQ(exchange({0x03, 0x02, 0xFB})[1], 0x0D) << "the fault hit its packet only";
}

TEST_F(Device, UnplugAfterSomePackets) {
    Watch::get().disconnectAfter(1);
    EXPECT_EQ(exchange({0x03, 0x01, 0xFC}).size(), 68u);  // answered, then gone
    const unsigned char report[9] = {0x00, 0x03, 0x02, 0xFB};
    EXPECT_EQ(hid_write(dev, report, 9), -1);
    EXPECT_EQ(errno, ENODEV);
    unsigned char in[9];
    EXPECT_EQ(hid_read_timeout(dev, in, 9, 10), -1);
    EXPECT_EQ(hid_enumerate(0, 0), nullptr);
    EXPECT_EQ(hid_open(watchsim::kDefaultVendorId, watchsim::kDefaultProductId, nullptr), nullptr);
    Watch::get().plugIn();
    open();
    EXPECT_EQ(exchange({0x03, 0x02, 0xFB})[1], 0x0D);
}

// The state file is read back as it stands; a directory position it cannot hold must
// not send the next entry outside the directory.
TEST_F(Device, DamagedDirectoryPositionInTheStateFile) {
    close();
    for (const char* value : {"-3", "15", "100000"}) {
        SCOPED_TRACE(value);
        Watch::get().reset();
        dir.write("watch/watch.txt", dir.read("watch/watch.txt") + "DirectoryIndex=" + value + "\n");
        Watch::get().reload();
        open();
        EXPECT_EQ(exchange(packet({0x08, 0x00, 0x00, 0x00, 0x05, 0x10}))[1], 0x0D);
        const auto entries = Watch::get().directory();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].index, 0);
        EXPECT_EQ(entries[0].slot, 5);
        close();
    }
}

// The directory lies where the pointer table says; a table that puts it at the end of
// system memory (or past it) gets refusals, and nothing is written outside the memory.
TEST_F(Device, PointerTableOutsideTheMemory) {
    struct Case { std::uint16_t flagsWord, entriesWord; };
    for (const Case c : {Case{0xFFFF, 0x0120}, Case{0x0100, 0xFFFF}, Case{0x0100, 0xFFF0},
                         Case{0xFFF3, 0x0120}, Case{0x0100, 0xFF40}}) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flagsWord << " " << c.entriesWord);
        close();
        PX_UNIT_ID::placeDirectory(c.flagsWord, c.entriesWord);
        const Bytes top = Watch::get().read(0, 0xFE00, 0x200);
        open();
        EXPECT_EQ(exchange(packet({0x0A})), packet({0xFF, 0x03}));
        EXPECT_EQ(exchange(packet({0x08, 0x00, 0x00, 0x00, 0x05, 0x10})), packet({0xFF, 0x03}));
        Watch::get().setDirectoryFlags(13, 0xFF);
        EXPECT_TRUE(Watch::get().directory().empty());
        EXPECT_EQ(Watch::get().read(0, 0xFE00, 0x200), top);
    }
}

// A table may put the directory over the table itself: emptying the entries then
// changes the words that place them. Each write goes where the table says at that
// moment, and a write that would land outside system memory is not done: the watch
// refuses the download's start instead.
TEST_F(Device, DirectoryOverThePointerTable) {
    struct Case {
        const char* what;
        std::uint16_t flagsWord, entriesWord;
        Bytes answer;
    };
    const Case cases[] = {
        // Entries from 28: entry 1 covers words 1 to 7, word 6 turns 0xFFFF and entry 2
        // would lie 55 bytes past the end.
        {"entries over the whole table", 0x0100, 0x0000, packet({0xFF, 0x03})},
        // Entry 0 covers words 1 to 7: entry 1 would lie past the end.
        {"entry 0 over words 5 and 6", 0x0100, 0x000E, packet({0xFF, 0x03})},
        // The flags cover words 0 to 6 and zero them: the rest of the flags and all the
        // entries move down, still inside the memory.
        {"flags over the table", 0x0026, 0x0120, packet({0x0D, 0x0A})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close();
        PX_UNIT_ID::placeDirectory(c.flagsWord, c.entriesWord);
        const Bytes top = Watch::get().read(0, 0xFE00, 0x200);
        open();
        EXPECT_EQ(exchange(packet({0x0A})), c.answer);
        EXPECT_EQ(Watch::get().read(0, 0, watchsim::kSystemSize).size(), watchsim::kSystemSize);
        EXPECT_EQ(Watch::get().read(0, 0xFE00, 0x200), top);
        EXPECT_TRUE(Watch::get().directory().empty());
    }
}

namespace { namespace PX_UNIT_ID {
// The first addresses where two memory images differ, empty when they are alike.
std::string differences(const Bytes& got, const Bytes& want) {
    std::ostringstream out;
    int shown = 0;
    for (std::size_t i = 0; i < got.size() && i < want.size() && shown < 8; ++i)
        if (got[i] != want[i]) {
            out << std::hex << "at " << i << ": " << int(got[i]) << " not " << int(want[i]) << "; ";
            ++shown;
        }
    if (got.size() != want.size()) out << "size " << got.size() << " not " << want.size();
    return out.str();
}
}}  // namespace

// The directory over only one of the two words that place it (word 5 for the flags,
// word 6 for the entries): only that one moves, and every write goes where the table
// says at that moment. The whole memory image shows where each write went.
TEST_F(Device, DirectoryOverOneOfTheWordsThatPlaceIt) {
    const auto fill = [](Bytes& m, std::size_t at, std::size_t n, std::uint8_t v) {
        std::fill_n(m.begin() + static_cast<std::ptrdiff_t>(at), n, v);
    };
    struct Case {
        const char* what;
        bool placedAfterStart;  // the table is changed once the download has begun
        std::uint16_t flagsWord, entriesWord;
        Bytes request, answer;
        std::function<void(Bytes&)> expect;  // turns the memory before into the memory after
    };
    const Case cases[] = {
        // Flags at 38 to 51: flag 12 zeroes word 5's low byte (0x24), so word 5 is 0 and
        // flag 13 goes to 2 + 13 = 15. The entries stay at 0x200 + 28.
        {"flags over word 5 only", false, 0x0024, 0x0200, packet({0x0A}), packet({0x0D, 0x0A}),
         [&](Bytes& m) {
             fill(m, 38, 13, 0x00);  // flags 0 to 12, word 5's low byte the last
             m[15] = 0x00;           // flag 13, placed by the word 5 just zeroed
             fill(m, 0x21C, 14 * 14, 0xFF);
         }},
        // Entry 0 at 53 to 66: it turns word 6's high byte to 0xFF, so word 6 is 0xFF19
        // and entry 1 lies at 0xFF19 + 28 + 14 = 0xFF43, entry 13 ending at 0xFFF8.
        // The flags stay at 0x100 + 2.
        {"entries over word 6 only", false, 0x0100, 0x0019, packet({0x0A}), packet({0x0D, 0x0A}),
         [&](Bytes& m) {
             fill(m, 0x102, 14, 0x00);
             fill(m, 53, 14, 0xFF);
             fill(m, 0xFF43, 13 * 14, 0xFF);
         }},
        // Installing: entry 0 at 38 to 51 ends with two zero bytes over word 5, so the
        // entry's flag byte goes to 0 + 2, not to 0x102.
        {"entry over word 5 only", true, 0x0100, 0x000A,
         packet({0x08, 0x00, 0x00, 0x00, 0x05, 0x10}), packet({0x0D, 0x08}),
         [&](Bytes& m) {
             // options (0x80), slot 5, room 0, data at 0x440, no code, four spare bytes
             const Bytes entry = {0x80, 0x05, 0x00, 0x00, 0x40, 0x04, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
             std::copy(entry.begin(), entry.end(), m.begin() + 38);
             m[2] = watchsim::kFlagInstalled | watchsim::kFlagNoRead;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        close();
        Watch::get().reset();
        // Marks where zeros would not show: below the table and where the flags go.
        Watch::get().write(0, 0, Bytes(40, 0xAA));
        Watch::get().write(0, 0x100, Bytes(0x20, 0xAA));
        open();
        if (c.placedAfterStart) {
            ASSERT_EQ(exchange(packet({0x0A})), packet({0x0D, 0x0A}));
        }
        close();
        Watch::get().write(0, watchsim::kPointerTableAddress + 10,
                           {static_cast<std::uint8_t>(c.flagsWord), static_cast<std::uint8_t>(c.flagsWord >> 8),
                            static_cast<std::uint8_t>(c.entriesWord), static_cast<std::uint8_t>(c.entriesWord >> 8)});
        Bytes want = Watch::get().read(0, 0, watchsim::kSystemSize);
        c.expect(want);
        open();
        EXPECT_EQ(exchange(c.request), c.answer);
        EXPECT_EQ(PX_UNIT_ID::differences(Watch::get().read(0, 0, watchsim::kSystemSize), want), "");
    }
}

TEST_F(Device, NumberedInputReports) {
    Watch::get().setNumberedInputReports(true);
    const unsigned char report[9] = {0x00, 0x03, 0x02, 0xFB};
    ASSERT_EQ(hid_write(dev, report, 9), 9);
    unsigned char in[16] = {};
    ASSERT_EQ(hid_read_timeout(dev, in, sizeof in, 100), 9);
    EXPECT_EQ(Bytes(in, in + 9), (Bytes{0x00, 0x04, 0x0D, 0x02, 0xED, 0, 0, 0, 0}));
}

TEST_F(Device, StateFolderCarriesTheWatchToTheNextProcess) {
    ASSERT_EQ(exchange({0x08, 0x0B, 0xC0, 0x04, 0x01, 0x80, 0x81, 0x27})[1], 0x0D);
    close();  // closing keeps the watch on disk
    const std::string folder = dir.path() + "watch/";
    const std::string data = dir.read("watch/data.bin");
    ASSERT_EQ(data.size(), watchsim::kDataSize);
    EXPECT_EQ(static_cast<std::uint8_t>(data[0x4C0]), 0x80);
    EXPECT_TRUE(std::filesystem::exists(folder + "system.bin"));

    // Another process changes the watch; the next open sees it.
    std::string changed = data;
    changed[0x4C1] = 0x42;
    dir.write("watch/data.bin", changed);
    open();
    EXPECT_EQ(exchange({0x07, 0x0C, 0xC0, 0x04, 0x01, 0x02, 0x26}), packet({0x0D, 0x0C, 0x80, 0x42}));

    // A damaged state file leaves the watch as this process knows it.
    close();
    dir.write("watch/data.bin", "short");
    Watch::get().reload();
    EXPECT_EQ(Watch::get().read(1, 0x4C0, 2), (Bytes{0x80, 0x42}));
}

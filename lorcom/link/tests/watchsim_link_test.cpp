// The hidapi transport and the protocol against the simulated watch, linked in place
// of hidapi: framing of real hidraw-style reports and every fault switch as the
// protocol sees it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "lorcom_link/codes.h"
#include "lorcom_link/packet_builders.h"
#include "lorcom_link/protocol.h"
#include "testenv.h"
#include "watchsim/watchsim.h"

using namespace lorcom::link;
using watchsim::Fault;
using watchsim::Watch;
using Bytes = std::vector<std::uint8_t>;

namespace { namespace PX_UNIT_ID {

// Gives each test a reset simulated watch with its state in a temporary folder, and a transport
// already open on it. hid stands before protocol because members are built in that order and
// protocol is made from hid.
class WatchLink : public ::testing::Test {
protected:
    void SetUp() override {
        setenv(watchsim::kStateFolderVariable, (dir.path() + "watch").c_str(), 1);
        Watch::get().reset();
        // A failed assertion here skips the test body, but TearDown still runs.
        ASSERT_TRUE(hid.OpenWatch());
    }
    void TearDown() override {
        hid.CloseWatch();
        unsetenv(watchsim::kStateFolderVariable);
    }

    px::test::TempDir dir;
    HidTransport hid;  // the hidapi transport, answered by the simulator
    Protocol protocol{hid};
};


TEST_F(WatchLink, FindsTheWatchByItsIdsOnly) {
    EXPECT_EQ(hid.versionText(), "1.02");
    // The simulated watch does not have these ids, so opening fails; it opens again once both
    // sides are given the same pair.
    hid.setDeviceIds({0x1209, 0x0002});
    EXPECT_FALSE(hid.OpenWatch());
    Watch::get().setIds(0x04D8, 0x1234);
    hid.setDeviceIds({0x04D8, 0x1234});
    EXPECT_TRUE(hid.OpenWatch());
}

TEST_F(WatchLink, DeviceInformationThroughEightByteReports) {
    ASSERT_EQ(protocol.Exchange(packets::deviceInfoRequest()), kOk);
    EXPECT_EQ(Bytes(protocol.deviceInfo().begin(), protocol.deviceInfo().begin() + 6),
              (Bytes{0x1D, 0x13, 0x17, 0x21, 0x00, 0x01}));  // "SIMW01" in watch characters
}

TEST_F(WatchLink, NineByteInputReportsReadTheSame) {
    Watch::get().setNumberedInputReports(true);
    std::uint8_t table[24] = {};
    ASSERT_EQ(protocol.ReadMemory(0, 40, 24, table), kOk);
    // The table is twelve 16-bit values, low byte first: the bytes 40 04 would give 0x0440.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(table[2 * i] | (table[2 * i + 1] << 8), watchsim::kPointerTable[i]) << i;
}

TEST_F(WatchLink, WriteThenReadBackAcrossBlocks) {
    Bytes data(130);
    // XOR with a constant keeps all 130 values different, so a swapped or shifted block would show
    // up in the comparison.
    for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i ^ 0x5A);
    for (const Packet& p : packets::writeBlocks(1, 0x0440, data.data(), data.size()))
        ASSERT_EQ(protocol.Exchange(p), kOk);
    for (const Packet& p : packets::readBlocks(1, 0x0440, data.size()))
        ASSERT_EQ(protocol.Exchange(p), kOk);
    Bytes block(130);
    // assemble joins the answers kept by the exchanges above, by area and address, and is false if
    // the range is not covered.
    ASSERT_TRUE(protocol.assemble(1, 0x0440, block));
    EXPECT_EQ(block, data);
    // Looks into the simulator's own memory, so the write is also checked without the read path.
    EXPECT_EQ(Watch::get().read(1, 0x0440, 130), data);
}

TEST_F(WatchLink, SessionIdOfAnotherWatch) {
    Watch::get().setSessionId("19991231235959");
    std::uint8_t id[16] = {};
    ASSERT_EQ(protocol.ReadMemory(1, 48, 16, id), kOk);
    // The id fills 14 of the 16 bytes read, so the length is given instead of relying on an end
    // mark.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(id), 14), "19991231235959");
    EXPECT_EQ(id[14], 0);
}

TEST_F(WatchLink, FaultSwitchesGiveTheirResults) {
    // count is the number of packets the fault hits, and code is the error number of an
    // ErrorAnswer. An exchange makes three tries at most, so a count of 3 uses them all up, while
    // 2 leaves the third to succeed.
    struct Case { const char* what; Fault fault; int count; std::uint8_t code; int result; };
    const Case cases[] = {
        {"no answer three times", Fault::NoAnswer, 3, 0, kPacketTimeout},
        {"bad checksum", Fault::BadChecksum, 1, 0, kInvalidAnswer},
        {"error 0 three times", Fault::ErrorAnswer, 3, 0, kWatchChecksumError},
        {"error 1 three times", Fault::ErrorAnswer, 3, 1, kWatchLengthError},
        {"error 2", Fault::ErrorAnswer, 1, 2, kNoDeviceInfoRequest},
        {"error 3", Fault::ErrorAnswer, 1, 3, kPacketRefused},
        {"error 4 three times", Fault::ErrorAnswer, 3, 4, kPacketTimeout},
        {"error 9", Fault::ErrorAnswer, 1, 9, kInvalidAnswer},
        {"one lost answer is retried", Fault::NoAnswer, 1, 0, kOk},
        {"error 0 twice, then good", Fault::ErrorAnswer, 2, 0, kOk},
    };
    for (const Case& c : cases) {
        Watch::get().clearFaults();
        // A failed exchange closes the transport, so each case has to open it anew.
        ASSERT_TRUE(hid.OpenWatch());
        Watch::get().failNext(c.fault, c.count, 0, c.code);
        const Bytes data = {1, 2, 3};
        EXPECT_EQ(protocol.Exchange(packets::writeMemory(1, 0x0440, data.data(), 3)), c.result) << c.what;
        EXPECT_EQ(hid.isOpen(), c.result == kOk) << c.what;
    }
}

TEST_F(WatchLink, FaultCanWaitForItsPacket) {
    // Two packets pass first, then the third gets error 3, which is not retried.
    Watch::get().failNext(Fault::ErrorAnswer, 1, 2, 3);
    const Bytes data = {7};
    EXPECT_EQ(protocol.Exchange(packets::writeMemory(1, 0x0440, data.data(), 1)), kOk);
    EXPECT_EQ(protocol.Exchange(packets::writeMemory(1, 0x0441, data.data(), 1)), kOk);
    EXPECT_EQ(protocol.Exchange(packets::writeMemory(1, 0x0442, data.data(), 1)), kPacketRefused);
    // The refused packet changed nothing.
    EXPECT_EQ(Watch::get().read(1, 0x0440, 3), (Bytes{7, 7, 0}));
}

TEST_F(WatchLink, FullWatchRefusesData) {
    Watch::get().setMemoryFull(true);
    const Bytes data(8, 0x42);
    EXPECT_EQ(protocol.Exchange(packets::writeMemory(1, 48, data.data(), 8)), kOk);  // the session id still fits
    // The refusal comes last because it closes the transport.
    EXPECT_EQ(protocol.Exchange(packets::writeMemory(1, 0x0440, data.data(), 8)), kPacketRefused);
}

TEST_F(WatchLink, DisconnectAfterTwoPackets) {
    Watch::get().disconnectAfter(2);
    EXPECT_EQ(protocol.Exchange(packets::deviceInfoRequest()), kOk);
    EXPECT_EQ(protocol.Exchange(packets::command0A()), kOk);
    // The watch is gone: the write fails eleven times and the session shows "reconnect".
    EXPECT_EQ(protocol.Exchange(packets::closing()), kDeviceGone);
    EXPECT_FALSE(hid.isOpen());
    // Opening keeps failing until the watch is plugged in again.
    EXPECT_FALSE(hid.OpenWatch());
    Watch::get().plugIn();
    EXPECT_TRUE(hid.OpenWatch());
}

TEST_F(WatchLink, PacketTheWatchFindsCorruptIsRetried) {
    // A packet whose checksum is wrong on the way: the watch answers error 0 each time.
    Packet broken = packets::closing();
    // Byte 2 is the checksum: 03 02 FB adds up to 0x100, which is 0 in the low byte, while the
    // changed 03 02 04 adds up to 9.
    broken.bytes[2] ^= 0xFF;
    EXPECT_EQ(protocol.Exchange(broken), kWatchChecksumError);
    // The command was sent three times but never counted as carried out.
    EXPECT_EQ(Watch::get().commandCount(0x02), 0);
}

}}  // namespace

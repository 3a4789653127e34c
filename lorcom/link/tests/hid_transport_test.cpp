// Report framing, write retries and the read time-out of the HID transport.
#include <gtest/gtest.h>

#include <chrono>

#include "lorcom_link/codes.h"
#include "lorcom_link/hid_transport.h"
#include "lorcom_link/packet_builders.h"
#include "scripted_transport.h"
#include "testenv.h"

using namespace lorcom::link;
using linktest::Bytes;
using linktest::ScriptedTransport;

namespace { namespace PX_UNIT_ID {

// hid owns the transport, and t is a plain pointer for scripting and inspecting it while the rig
// lives. t must stay declared before hid, since members are initialised in that order and hid is
// built from it.
struct Rig {
    ScriptedTransport* t = new ScriptedTransport;
    HidTransport hid{std::unique_ptr<Transport>(t)};
    Rig() { hid.OpenWatch(); }
};

}}  // namespace

TEST(HidTransport, OpensWithTheConfiguredIdsAndKeepsTheVersion) {
    PX_UNIT_ID::Rig rig;
    // The rig has already opened the watch once, so the new ids are seen only through the next
    // OpenWatch.
    rig.hid.setDeviceIds({0x1234, 0x5678});
    ASSERT_TRUE(rig.hid.OpenWatch());
    EXPECT_EQ(rig.t->vendor, 0x1234);
    EXPECT_EQ(rig.t->product, 0x5678);
    EXPECT_EQ(rig.hid.versionText(), "1.02");
    rig.hid.CloseWatch();
    EXPECT_FALSE(rig.hid.isOpen());
    rig.t->present = false;
    EXPECT_FALSE(rig.hid.OpenWatch());
}

TEST(HidTransport, VersionTextOfAReleaseNumber) {
    // Both bytes are shown in hexadecimal, the high one without a leading zero and the low one
    // with two digits.
    EXPECT_EQ(formatVersionText(0x0102), "1.02");
    EXPECT_EQ(formatVersionText(0x1A05), "1A.05");
    EXPECT_EQ(formatVersionText(0x0000), "0.00");
}

TEST(HidTransport, ReadRequestGoesOutAsOneReport) {
    PX_UNIT_ID::Rig rig;
    ASSERT_EQ(rig.hid.SendPacket(packets::readRequest(1, 48, 16).data()), kOk);
    ASSERT_EQ(rig.t->written.size(), 1u);
    // report id 0, the 7 packet bytes, one zero byte of padding
    EXPECT_EQ(rig.t->written[0], (Report{0x00, 0x07, 0x0C, 0x30, 0x00, 0x01, 0x10, 0xAC, 0x00}));
}

// At 8 packet bytes per report, 70 bytes fill eight reports and leave 6 for the ninth.
TEST(HidTransport, SeventyBytePacketGoesOutAsNineReports) {
    PX_UNIT_ID::Rig rig;
    Bytes data(64);
    for (int i = 0; i < 64; ++i) data[i] = static_cast<std::uint8_t>(0xA0 + i);
    const Packet p = packets::writeMemory(1, 0x0440, data.data(), 64);
    ASSERT_EQ(p.length(), 70);
    ASSERT_EQ(rig.hid.SendPacket(p.data()), kOk);
    ASSERT_EQ(rig.t->written.size(), 9u);
    for (const Report& r : rig.t->written) EXPECT_EQ(r[0], 0x00);
    // the last report carries packet bytes 64 to 69 and two zero bytes
    const Report& last = rig.t->written[8];
    EXPECT_EQ(Bytes(last.begin() + 1, last.begin() + 7), Bytes(p.bytes.begin() + 64, p.bytes.begin() + 70));
    EXPECT_EQ(last[7], 0);
    EXPECT_EQ(last[8], 0);
    Bytes sent = rig.t->sentBytes();
    // Nine reports carry 72 bytes, so the two bytes of padding are cut off before comparing.
    sent.resize(70);
    EXPECT_EQ(sent, p.toVector());
}

TEST(HidTransport, FailedWriteIsTriedElevenTimesAndEveryTryIsLogged) {
    px::test::TempDir dir;
    PX_UNIT_ID::Rig rig;
    rig.hid.log().setFile(dir.file("log.hex"));
    // Eleven failures use up the first try and its ten repeats, and the code of the failure is
    // what SendPacket returns.
    rig.t->writeResults.assign(11, 1000 + 5);
    EXPECT_EQ(rig.hid.SendPacket(packets::closing().data()), 1005);
    EXPECT_EQ(rig.t->written.size(), 11u);
    std::string expected;
    // The log shows the whole 9-byte report, with the report id in front and the padding behind
    // the three packet bytes.
    for (int i = 0; i < 11; ++i) expected += "Send: 00 03 02 FB 00 00 00 00 00\n";
    EXPECT_EQ(dir.read("log.hex"), expected);

    // Ten failures and a success: the packet goes on; a failure stops the packet.
    rig.t->written.clear();
    rig.t->writeResults.assign(10, kDeviceGone);
    EXPECT_EQ(rig.hid.SendPacket(packets::closing().data()), kOk);
    EXPECT_EQ(rig.t->written.size(), 11u);
    rig.t->written.clear();
    rig.t->writeResults.assign(11, kDeviceGone);
    // 20 data bytes make a packet of 26, which would need four reports. Eleven writes in all
    // therefore mean that the second report was never tried.
    Bytes data(20, 1);
    EXPECT_EQ(rig.hid.SendPacket(packets::writeMemory(1, 0x440, data.data(), 20).data()), kDeviceGone);
    EXPECT_EQ(rig.t->written.size(), 11u);  // the first report only
}

TEST(HidTransport, AnswerOf68BytesIsReadAsNineReports) {
    PX_UNIT_ID::Rig rig;
    Bytes info = {0x0D, 0x01};
    for (int i = 0; i < 64; ++i) info.push_back(static_cast<std::uint8_t>(i));
    // The helper adds the length and the checksum, so 66 bytes become 68.
    const Bytes answer = linktest::packet(info);
    ASSERT_EQ(answer.size(), 68u);
    rig.t->answer(answer);
    rig.t->answer({0x04, 0x0D, 0x02, 0xED});  // a later answer must stay unread
    std::uint8_t buffer[kAnswerSize] = {};
    ASSERT_EQ(rig.hid.ReadPacket(buffer), kOk);
    EXPECT_EQ(Bytes(buffer, buffer + 68), answer);
    // One input left shows that reading stopped after nine reports, as the length byte of 68
    // demands, and did not run on into the next answer.
    EXPECT_EQ(rig.t->inputs.size(), 1u);
    EXPECT_EQ(rig.t->timeouts.front(), HidTransport::kDefaultReadTimeoutMs);
}

TEST(HidTransport, TimeOutsAndReadErrors) {
    PX_UNIT_ID::Rig rig;
    std::uint8_t buffer[kAnswerSize] = {};
    // Nothing at all: the watch's error 4 stands in for the answer.
    EXPECT_EQ(rig.hid.ReadPacket(buffer), kOk);
    // The four bytes sum to 0x200, so this is a well-formed answer that checkAnswer reports as a
    // watch error. Protocol::Exchange can then retry a time-out just like an error sent by the
    // watch.
    EXPECT_EQ(Bytes(buffer, buffer + 5), (Bytes{0x04, 0xFF, 0x04, 0xF9, 0x00}));

    // The first report of a 20-byte answer, then nothing: what came is kept.
    std::fill(std::begin(buffer), std::end(buffer), 0);
    Bytes body = {0x0D, 0x0C};
    body.resize(18, 0x77);
    const Bytes answer = linktest::packet(body);
    rig.t->answer(Bytes(answer.begin(), answer.begin() + 8));
    EXPECT_EQ(rig.hid.ReadPacket(buffer), kOk);
    // ReadPacket returns kOk for a partial answer as well and does not put error 4 over it, so
    // judging the bytes is left to checkAnswer.
    EXPECT_EQ(Bytes(buffer, buffer + 8), Bytes(answer.begin(), answer.begin() + 8));
    EXPECT_EQ(buffer[8], 0);

    // A read error, unlike a time-out, comes back as the return value.
    rig.t->readError(kSystemErrorBase + 5);
    EXPECT_EQ(rig.hid.ReadPacket(buffer), kSystemErrorBase + 5);
}

TEST(HidTransport, LargestAnswerFillsTheWholeBuffer) {
    PX_UNIT_ID::Rig rig;
    // An error answer of L = 255 takes 32 reports: 256 bytes with the padding.
    Bytes body = {0xFF, 0x07};
    // With length and checksum added, 253 bytes become 255, the largest length one byte can state.
    body.resize(253, 0x5A);
    const Bytes answer = linktest::packet(body);
    ASSERT_EQ(answer.size(), 255u);
    rig.t->answer(answer);
    // The 16 extra bytes keep the value 0xEE as a guard, while the part handed to ReadPacket is
    // cleared.
    std::uint8_t buffer[kAnswerSize + 16];
    std::fill(std::begin(buffer), std::end(buffer), 0xEE);
    std::fill(buffer, buffer + kAnswerSize, 0);
    ASSERT_EQ(rig.hid.ReadPacket(buffer), kOk);
    EXPECT_EQ(Bytes(buffer, buffer + 255), answer);
    EXPECT_EQ(buffer[255], 0);      // the padding of the last report
    EXPECT_EQ(buffer[256], 0xEE);   // nothing written past the buffer
    EXPECT_TRUE(rig.t->inputs.empty());
}

TEST(HidTransport, InterpacketDelayFollowsEveryReport) {
    PX_UNIT_ID::Rig rig;
    rig.hid.setInterpacketDelay(50);
    Bytes data(64, 3);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(rig.hid.SendPacket(packets::writeMemory(1, 0x440, data.data(), 64).data()), kOk);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Nine reports at 50 ms each make 450 ms. Pauses only between the reports would come to 400
    // ms, so this also proves the delay after the last one. There is no upper bound, so a slow
    // machine cannot fail the test.
    EXPECT_GE(elapsed, std::chrono::milliseconds(450));
}

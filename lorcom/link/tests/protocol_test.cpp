// The exchange: acknowledgements, the watch's errors with their retries, invalid
// answers, and the packet log lines it writes.
#include <gtest/gtest.h>

#include "lorcom_link/codes.h"
#include "lorcom_link/packet_builders.h"
#include "lorcom_link/protocol.h"
#include "scripted_transport.h"
#include "testenv.h"

using namespace lorcom::link;
using linktest::Bytes;
using linktest::packet;
using linktest::ScriptedTransport;

namespace { namespace PX_UNIT_ID {

struct Rig {
    ScriptedTransport* t = new ScriptedTransport;
    HidTransport hid{std::unique_ptr<Transport>(t)};
    Protocol protocol{hid};
    Rig() { hid.OpenWatch(); }
};

Bytes errorAnswer(std::uint8_t code) { return packet({0xFF, code}); }

}}  // namespace

TEST(Exchange, NullPacketIsNothingToDo) {
    PX_UNIT_ID::Rig rig;
    EXPECT_EQ(rig.protocol.Exchange(nullptr), kOk);
    EXPECT_TRUE(rig.t->written.empty());
}

TEST(Exchange, DeviceInformationIsKept) {
    PX_UNIT_ID::Rig rig;
    Bytes body = {0x0D, 0x01};
    for (int i = 0; i < 64; ++i) body.push_back(static_cast<std::uint8_t>(0x40 + i));
    rig.t->answer(packet(body));
    ASSERT_EQ(rig.protocol.Exchange(packets::deviceInfoRequest()), kOk);
    EXPECT_EQ(rig.protocol.deviceInfo()[0], 0x40);
    EXPECT_EQ(rig.protocol.deviceInfo()[63], 0x7F);
    EXPECT_TRUE(rig.hid.isOpen());
}

TEST(Exchange, WatchErrorsMapToResultCodes) {
    // code, answers before the result, result
    struct Case { std::uint8_t code; int tries; int result; };
    const Case cases[] = {
        {0, 3, kWatchChecksumError},   // retried twice
        {1, 3, kWatchLengthError},
        {4, 3, kPacketTimeout},
        {2, 1, kNoDeviceInfoRequest},  // at once
        {3, 1, kPacketRefused},
        {5, 1, kInvalidAnswer},
        {0x7F, 1, kInvalidAnswer},
    };
    for (const Case& c : cases) {
        PX_UNIT_ID::Rig rig;
        for (int i = 0; i < 3; ++i) rig.t->answer(PX_UNIT_ID::errorAnswer(c.code));
        EXPECT_EQ(rig.protocol.Exchange(packets::closing()), c.result) << int(c.code);
        EXPECT_EQ(static_cast<int>(rig.t->written.size()), c.tries) << int(c.code);
        EXPECT_FALSE(rig.hid.isOpen()) << "a failed exchange closes the transport";
    }
}

TEST(Exchange, RetriedErrorFollowedByAnAcknowledgementSucceeds) {
    px::test::TempDir dir;
    PX_UNIT_ID::Rig rig;
    rig.hid.log().setFile(dir.file("session.hex"));
    rig.t->answer(PX_UNIT_ID::errorAnswer(0));
    rig.t->answer(packet({0x0D, 0x02}));
    EXPECT_EQ(rig.protocol.Exchange(packets::closing()), kOk);
    EXPECT_TRUE(rig.hid.isOpen());
    // The exact lines: packet, report, report read, answer; "Retry"; again; blank line.
    EXPECT_EQ(dir.read("session.hex"),
              "03 02 FB \n"
              "Send: 00 03 02 FB 00 00 00 00 00\n"
              "Read: 00 04 FF 00 FD 00 00 00 00\n"
              "04 FF 00 FD \n"
              "Retry\n"
              "03 02 FB \n"
              "Send: 00 03 02 FB 00 00 00 00 00\n"
              "Read: 00 04 0D 02 ED 00 00 00 00\n"
              "04 0D 02 ED \n"
              "\n");
}

TEST(Exchange, WatchThatNeverAnswersEndsWith16AfterThreeTries) {
    px::test::TempDir dir;
    PX_UNIT_ID::Rig rig;
    rig.hid.log().setFile(dir.file("session.hex"));
    EXPECT_EQ(rig.protocol.Exchange(packets::closing()), kPacketTimeout);
    EXPECT_EQ(rig.t->written.size(), 3u);
    EXPECT_EQ(rig.t->timeouts.size(), 3u);
    // A time-out logs no "Read:" line; the stand-in answer is logged.
    const std::string once = "03 02 FB \nSend: 00 03 02 FB 00 00 00 00 00\n04 FF 04 F9 \n";
    EXPECT_EQ(dir.read("session.hex"), once + "Retry\n" + once + "Retry\n" + once + "\n");
}

TEST(Exchange, InvalidAnswersFailAtOnce) {
    Bytes tooLong = {0x0D, 0x0C};
    tooLong.resize(69, 0);
    Bytes badChecksum = packet({0x0D, 0x02});
    badChecksum.back() ^= 0x01;
    struct Case { const char* what; Bytes answer; };
    const Case cases[] = {
        {"acknowledgement of L = 71", packet(tooLong)},
        {"bad checksum", badChecksum},
        {"acknowledgement of another command", packet({0x0D, 0x01})},
        {"neither acknowledgement nor error", packet({0x0E, 0x02})},
    };
    for (const Case& c : cases) {
        PX_UNIT_ID::Rig rig;
        rig.t->answer(c.answer);
        rig.t->answer(packet({0x0D, 0x02}));
        EXPECT_EQ(rig.protocol.Exchange(packets::closing()), kInvalidAnswer) << c.what;
        EXPECT_EQ(rig.t->written.size(), 1u) << c.what;
    }
    PX_UNIT_ID::Rig rig;
    rig.t->readError(kSystemErrorBase + 71);
    EXPECT_EQ(rig.protocol.Exchange(packets::closing()), kInvalidAnswer);
}

TEST(Exchange, FailedWriteEndsWithItsCodeWithoutRetry) {
    PX_UNIT_ID::Rig rig;
    rig.t->writeResults.assign(11, kDeviceGone);
    EXPECT_EQ(rig.protocol.Exchange(packets::closing()), kDeviceGone);
    EXPECT_EQ(rig.t->written.size(), 11u);
    EXPECT_FALSE(rig.hid.isOpen());
    // The next exchange of the session fails too.
    EXPECT_EQ(rig.protocol.Exchange(packets::closing()), kDeviceGone);
}

TEST(Exchange, QueuedReadKeepsItsDataAndChecksTheLength) {
    PX_UNIT_ID::Rig rig;
    Bytes data(64);
    for (int i = 0; i < 64; ++i) data[i] = static_cast<std::uint8_t>(i + 1);
    Bytes body = {0x0D, 0x0C};
    body.insert(body.end(), data.begin(), data.end());
    rig.t->answer(packet(body));
    ASSERT_EQ(rig.protocol.Exchange(packets::readRequest(1, 0x0440, 64)), kOk);
    body.resize(2 + 4);
    rig.t->answer(packet(body));
    ASSERT_EQ(rig.protocol.Exchange(packets::readRequest(1, 0x0480, 4)), kOk);
    ASSERT_EQ(rig.protocol.received().size(), 2u);
    EXPECT_EQ(rig.protocol.received()[0].area, 1);
    EXPECT_EQ(rig.protocol.received()[0].address, 0x0440);
    EXPECT_EQ(rig.protocol.received()[0].bytes, data);

    std::vector<std::uint8_t> block(68);
    EXPECT_TRUE(rig.protocol.assemble(1, 0x0440, block));
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 64), data);
    EXPECT_EQ(Bytes(block.begin() + 64, block.end()), (Bytes{1, 2, 3, 4}));
    std::vector<std::uint8_t> longer(69);
    EXPECT_FALSE(rig.protocol.assemble(1, 0x0440, longer));
    EXPECT_FALSE(rig.protocol.assemble(0, 0x0440, block));

    // The watch sends 8 bytes where 16 were asked for: invalid, nothing kept.
    rig.t->answer(packet({0x0D, 0x0C, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(rig.protocol.Exchange(packets::readRequest(1, 0x0500, 16)), kInvalidAnswer);
    EXPECT_EQ(rig.protocol.received().size(), 2u);
    rig.protocol.clearReceived();
    EXPECT_TRUE(rig.protocol.received().empty());
}

TEST(Exchange, ReadMemoryAndWriteMemory) {
    PX_UNIT_ID::Rig rig;
    rig.t->answer(packet({0x0D, 0x0C, '2', '0', '2', '4'}));
    std::uint8_t id[4] = {};
    ASSERT_EQ(rig.protocol.ReadMemory(1, 48, 4, id), kOk);
    EXPECT_EQ(Bytes(id, id + 4), (Bytes{'2', '0', '2', '4'}));
    EXPECT_EQ(rig.t->sentBytes()[0], 7);

    // A short answer is refused before anything is copied.
    rig.t->answer(packet({0x0D, 0x0C, 'X', 'Y'}));
    std::uint8_t out[4] = {9, 9, 9, 9};
    EXPECT_EQ(rig.protocol.ReadMemory(1, 48, 4, out), kInvalidAnswer);
    EXPECT_EQ(Bytes(out, out + 4), (Bytes{9, 9, 9, 9}));

    rig.hid.OpenWatch();
    EXPECT_EQ(rig.protocol.ReadMemory(1, 48, 65, out), kBadArgument);
    EXPECT_EQ(rig.protocol.ReadMemory(1, 0x7EFE, 4, out), kBadArgument);

    rig.t->written.clear();
    rig.t->answer(packet({0x0D, 0x0B}));
    const Bytes sessionId = {'2', '0', '2', '4', '0', '3', '0', '5', '1', '4', '0', '7', '0', '9'};
    ASSERT_EQ(rig.protocol.WriteMemory(1, 48, 14, sessionId.data()), kOk);
    Bytes sent = rig.t->sentBytes();
    ASSERT_GE(sent.size(), 20u);
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 5), (Bytes{20, 0x0B, 0x30, 0x00, 0x01}));
    EXPECT_EQ(Bytes(sent.begin() + 5, sent.begin() + 19), sessionId);
}

TEST(Exchange, EndSessionAndResetWatch) {
    PX_UNIT_ID::Rig rig;
    rig.t->answer(packet({0x0D, 0x02}));
    rig.t->answer(packet({0x0D, 0x06}));
    EXPECT_EQ(rig.protocol.EndSession(), kOk);
    EXPECT_EQ(rig.protocol.ResetWatch(), kOk);
    Bytes sent = rig.t->sentBytes();
    EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 3), (Bytes{0x03, 0x02, 0xFB}));
    EXPECT_EQ(Bytes(sent.begin() + 8, sent.begin() + 13), (Bytes{0x05, 0x06, 0x5B, 0x6E, 0x2C}));
}

TEST(Exchange, AnswerBufferGetsTheWholeAnswer) {
    PX_UNIT_ID::Rig rig;
    Bytes body = {0xFF, 0x00};
    body.resize(253, 0x33);
    rig.t->answer(packet(body));
    rig.t->answer(packet(body));
    rig.t->answer(packet({0x0D, 0x02}));
    std::uint8_t answer[kAnswerSize] = {};
    ASSERT_EQ(rig.protocol.Exchange(packets::closing(), answer), kOk);
    EXPECT_EQ(Bytes(answer, answer + 4), (Bytes{0x04, 0x0D, 0x02, 0xED}));
}

// The packet gap, on a clock the test moves: every packet arrives a whole tick after the
// one before it arrived, a retry too, and no later. A write held before it reaches the
// watch moves the next packet with it, since the gap runs from the arrival, not from
// when the write began; an exchange that comes late goes at once and is not made up.
TEST(Exchange, PacketsArriveATickApart) {
    using ms = std::chrono::milliseconds;
    struct Case {
        const char* what;
        int gap;
        std::vector<int> idleBefore;  // ms the caller is away before each exchange
        std::deque<ms> holds;         // per write
        int watchErrors;              // checksum errors before the first acknowledgement
        std::vector<double> arrivals; // ms after the first exchange began
    };
    const Case cases[] = {
        {"back to back", 20, {0, 0, 0}, {}, 0, {0, 20, 40}},
        {"first write held 15 ms", 20, {0, 0, 0}, {ms(15)}, 0, {15, 35, 55}},
        {"second write held 15 ms", 20, {0, 0, 0}, {ms(0), ms(15)}, 0, {0, 35, 55}},
        {"retry after a watch error", 20, {0, 0}, {}, 1, {0, 20, 40}},
        {"caller late by 50 ms", 20, {0, 50, 0}, {}, 0, {0, 50, 70}},
        {"caller late by 15 ms", 20, {0, 15, 0}, {}, 0, {0, 20, 40}},
        {"no gap", 0, {0, 0, 0}, {ms(15)}, 0, {15, 15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        linktest::ManualClock clock;
        PX_UNIT_ID::Rig rig;
        rig.t->clock = &clock;
        rig.t->holds = c.holds;
        rig.protocol.pace().setClock(&clock);
        rig.protocol.setPacketGap(ms(c.gap));
        for (int i = 0; i < c.watchErrors; ++i) rig.t->answer(PX_UNIT_ID::errorAnswer(0));
        const auto start = clock.now();
        for (int idle : c.idleBefore) {
            clock.advance(ms(idle));
            rig.t->answer(packet({0x0D, 0x02}));
            ASSERT_EQ(rig.protocol.Exchange(packets::closing()), kOk);
        }
        std::vector<double> arrivals;
        for (const auto& t : rig.t->arrivals)
            arrivals.push_back(std::chrono::duration<double, std::milli>(t - start).count());
        EXPECT_EQ(arrivals, c.arrivals);
    }
}

// The pace by itself: due at once before anything happened, a tick after the last mark
// however long ago that was, and waiting moves only up to that moment.
TEST(Pace, NextIsDueATickAfterTheLastMark) {
    using ms = std::chrono::milliseconds;
    linktest::ManualClock clock;
    Pace pace(ms(20), &clock);
    const auto t0 = clock.now();
    pace.wait();
    EXPECT_EQ(clock.now(), t0) << "nothing came before";
    pace.mark();
    EXPECT_EQ(pace.due(), t0 + ms(20));
    clock.advance(ms(5));
    pace.wait();
    EXPECT_EQ(clock.now(), t0 + ms(20));
    clock.advance(ms(45));  // a late turn
    pace.wait();
    EXPECT_EQ(clock.now(), t0 + ms(65)) << "already due: no wait";
    pace.mark();
    EXPECT_EQ(pace.due(), t0 + ms(85)) << "the late turn is not made up";
    EXPECT_EQ(clock.timerUntil(pace.due()), ms(0));
    EXPECT_EQ(clock.now(), t0 + ms(85)) << "an event loop's timer gets there at once";
    pace.forget();
    EXPECT_LE(pace.due(), clock.now());

    // The steady clock rounds a timer up to whole milliseconds and never below 0.
    PaceClock& steady = PaceClock::steady();
    EXPECT_EQ(steady.timerUntil(steady.now() - ms(5)), ms(0));
    const auto soon = steady.timerUntil(steady.now() + std::chrono::microseconds(10500));
    EXPECT_GE(soon, ms(10));
    EXPECT_LE(soon, ms(11));
}

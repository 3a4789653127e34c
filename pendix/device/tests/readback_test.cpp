// The device check with the read-back, against the simulated watch, without a window.
#include "fixture.h"

#include <device/ReadBack.h>
#include <transfer/Transfer.h>

#include <Lorx.h>

#include <gtest/gtest.h>

#include <fstream>
#include <utility>
#include <vector>

using pendix::devicepart::CheckWatchAndReadBack;
using pendix::devicepart::ProgramPlace;
using watchsim::Fault;

namespace { namespace PX_UNIT_ID {

// Records every CommStat write with the number of packets the watch had received by
// then.
class RecordingHost : public CTransferHost {
public:
    void* TransferWindow() const override { return nullptr; }
    void SetCommStat(int on) override {
        writes.push_back({on, static_cast<int>(watchsim::Watch::get().packets().size())});
    }
    std::vector<std::pair<int, int>> writes;
};

class ReadBackTest : public devicetest::DeviceTest {
protected:
    ProgramPlace Place() const { return {0, Prog(), DataDir(), Prog() + "ORBISK.INI"}; }
    static int32_t Option(int16_t code, int32_t slot) {
        int32_t v = -1;
        EXPECT_EQ(LorxGetOption(code, &v, slot), 0);
        return v;
    }
};


TEST_F(ReadBackTest, ReadsThePluggedWatchWithCommStatAroundTheReadOnly) {
    // Left over from an earlier measuring pass: must not survive into the read-back.
    char name[] = "Ann", label[] = "HO", number[] = "555";
    ASSERT_EQ(LorxAddContactItem(3, 1, name, 3, label, 2, number, 3, 0), 0);
    ASSERT_EQ(Option(LORX_OPT_CONTACT_COUNT, 3), 1);
    watch().clearPackets();

    PX_UNIT_ID::RecordingHost host;
    EXPECT_TRUE(CheckWatchAndReadBack(host, Place()));

    ASSERT_EQ(host.writes.size(), 2u);
    EXPECT_EQ(host.writes[0], std::make_pair(1, 0)) << "CommStat 1 before the first packet";
    EXPECT_EQ(host.writes[1].first, 0);
    EXPECT_GT(host.writes[1].second, 0) << "CommStat 0 after the read";
    EXPECT_EQ(host.writes[1].second, static_cast<int>(watch().packets().size())) << "nothing after it";
    EXPECT_EQ(Option(LORX_OPT_CONTACT_COUNT, 3), 0) << "the lists were emptied first";
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ReadBackTest, WithoutTheWatchNothingHappens) {
    const struct {
        const char* name;
        void (*arrange)();
    } cases[] = {
        {"unplugged", [] { watch().disconnectAfter(0); }},
        {"another product of the same vendor", [] { watch().setIds(watchsim::kDefaultVendorId, 0x0002); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        watch().reset();
        c.arrange();
        PX_UNIT_ID::RecordingHost host;
        EXPECT_FALSE(CheckWatchAndReadBack(host, Place()));
        EXPECT_TRUE(host.writes.empty()) << "CommStat untouched";
        EXPECT_TRUE(watch().packets().empty());
        EXPECT_TRUE(messages->shown().empty());
    }
}

// A read that fails, or a watch that is not the one of the last download: not a
// success, and CommStat is back at 0. The failures are told by the device link
// library; another watch is passed over without a word.
TEST_F(ReadBackTest, FailedOrRefusedReadIsNoSuccess) {
    const struct {
        const char* name;
        void (*arrange)();
        std::size_t messages;
    } cases[] = {
        {"another watch",
         [] {
             watch().setSessionId("19990101000000");
             std::ofstream(Prog() + "lorcom.ini", std::ios::binary | std::ios::trunc)
                 << "[Olvari Norvane USB]\r\nSessionID=20200101000000\r\n";
         },
         0},
        {"unplugged during the read", [] { watch().disconnectAfter(4); }, 1},
        {"answers garbage", [] { watch().failNext(Fault::BadChecksum, -1, 2); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        watch().reset();
        std::remove((Prog() + "lorcom.ini").c_str());
        messages->clear();
        c.arrange();
        PX_UNIT_ID::RecordingHost host;
        EXPECT_FALSE(CheckWatchAndReadBack(host, Place()));
        ASSERT_EQ(host.writes.size(), 2u);
        EXPECT_EQ(host.writes[0].first, 1);
        EXPECT_EQ(host.writes[1].first, 0);
        EXPECT_EQ(messages->shown().size(), c.messages);
    }
}

}}  // namespace

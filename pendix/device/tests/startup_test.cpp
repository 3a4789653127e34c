// The main window's device check: at start-up and on the "connected" message, against
// the simulated watch, with stand-ins for the read-back module and a Bandlet plug-in.
#include "fixture.h"

#include <Lorx.h>

#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using watchsim::Fault;

namespace { namespace PX_UNIT_ID {

class StartUpTest : public devicetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        WriteDefaultIni({"10 1", "12 1 Zone.app"});
        WriteBandletApp("Zone.app");
        InstallModule("Backread");
        InstallModule("TestZone", "App");
    }

    std::string FromWatch(const std::string& notes = "") const {
        return "BackreadShow|" + DataDir() + "|0|1|1|" + notes;
    }
    std::string ProcessData() const { return "ProcessData|" + Prog() + "|0"; }
    std::string Imported(int quiet) const { return "BackreadShow|" + DataDir() + "|0|0|" + std::to_string(quiet) + "|"; }
    int ReadBacks() const {
        const auto calls = Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), FromWatch()));
    }
};

// One note application in slot 0, as a send would leave the watch.
void SendNotes() {
    LorxRemoveAllBinaryIntData();
    LorxRemoveAllApps();
    LorxSetTimeLine(0, 0);
    LorxRemovePeriodicTask();
    char first[] = "Buy milk", second[] = "Call";
    ASSERT_EQ(LorxAddNoteItem(0, 1, first, 8, 1), 0);
    ASSERT_EQ(LorxAddNoteItem(0, 2, second, 4, 1), 0);
    ASSERT_EQ(LorxAddApp(LORX_ITEM_NOTE, 0, 0, "Notes"), 0);
    ASSERT_EQ(LorxSendData(nullptr), 0);
}


TEST_F(StartUpTest, ReadsThePluggedWatchBackThenRefreshes) {
    PX_UNIT_ID::SendNotes();
    ASSERT_TRUE(watch().editNote(0, 2, "Call Joe"));
    ClearCalls();

    auto dlg = Start();
    // The read-back module gets the watch's data (the note changed on the watch is
    // there for it to take), quiet; then the Bandlets and the automatic import.
    EXPECT_EQ(Calls(), (std::vector<std::string>{FromWatch("Call Joe;"), ProcessData(), Imported(1)}));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(CommStat(), std::string(1, '\0'));
}

TEST_F(StartUpTest, WithoutTheWatchNothingIsReadNorShown) {
    watch().disconnectAfter(0);
    auto dlg = Start();
    EXPECT_EQ(Calls(), (std::vector<std::string>{ProcessData(), Imported(1)}));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(watch().packets().empty());
    EXPECT_EQ(CommStat(), "<none>") << "no transfer, no CommStat";
}

// A read that failed or was refused never reaches the read-back module and changes
// nothing stored; the program goes on as without the watch.
TEST_F(StartUpTest, FailedOrRefusedReadNeverOpensTheReadBackModule) {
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
        {"unplugged during the read", [] { watch().disconnectAfter(6); }, 1},
        {"answers garbage", [] { watch().failNext(Fault::BadChecksum, -1, 3); }, 1},
    };
    // A first start without the watch makes the stored data.
    watch().disconnectAfter(0);
    Start().reset();
    const auto stored = DataFiles();
    ASSERT_FALSE(stored.empty());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        watch().reset();
        std::remove((Prog() + "lorcom.ini").c_str());
        c.arrange();
        messages->clear();
        ClearCalls();
        auto dlg = Start();
        EXPECT_EQ(Calls(), (std::vector<std::string>{ProcessData(), Imported(1)}));
        EXPECT_EQ(messages->shown().size(), c.messages);
        EXPECT_EQ(CommStat(), std::string(1, '\0'));
        dlg.reset();
        EXPECT_EQ(DataFiles(), stored);
    }
}

TEST_F(StartUpTest, ConnectedDuringAModalDialogIsHandledOnceItCloses) {
    watch().disconnectAfter(0);
    auto dlg = Start();
    watch().plugIn();
    ClearCalls();

    QDialog modal(dlg.get());
    modal.setModal(true);
    int readsWhileOpen = -1;
    QTimer::singleShot(0, &modal, [&] {
        dlg->OnInstanceMessage("connected");
        EXPECT_TRUE(dlg->IsRebroadcastPending());
        // More messages while waiting change nothing.
        dlg->OnInstanceMessage("connected");
        QTimer::singleShot(200, &modal, [&] {
            readsWhileOpen = ReadBacks();
            modal.accept();
        });
    });
    modal.exec();

    EXPECT_EQ(readsWhileOpen, 0) << "nothing is read while the dialog is open";
    EXPECT_TRUE(WaitFor([&] { return ReadBacks() > 0; }));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(Calls(), std::vector<std::string>{FromWatch()});
    EXPECT_FALSE(dlg->IsRebroadcastPending());
}

TEST_F(StartUpTest, ConnectedForAnotherDeviceCostsNothing) {
    watch().setIds(watchsim::kDefaultVendorId, 0x0002);
    auto dlg = Start();
    ClearCalls();
    dlg->OnInstanceMessage("connected");
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(watch().packets().empty());
    EXPECT_TRUE(messages->shown().empty());
}

}}  // namespace

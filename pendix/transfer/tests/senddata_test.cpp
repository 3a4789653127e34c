// The Send Data command through a host without a window.
#include "fixture.h"
#include "modal.h"

#include <transfer/CapacityDialogs.h>
#include <transfer/SendData.h>

#include <QPushButton>

namespace { namespace PX_UNIT_ID {

// Runs SendDataCommand against a host that has no window and checks its outcome, its messages and
// the order of what it does. FakeHost turns the calls that change rows, button, focus, saved order
// or CommStat into strings in events, so one vector comparison proves their sequence. Its
// PrepareTransfer puts the recorder's functions in place of the device library, so a send ends in
// LorxRecorder. A test first fills the fixture's mode store, which the host shares by reference,
// then runs the command and reads events, asked and the recorder.
class FakeHost : public CSendDataHost {
public:
    FakeHost(CCorestore& modes, std::string program, std::string data)
        : modes_(modes), program_(std::move(program)), data_(std::move(data)) {}

    void* TransferWindow() const override { return nullptr; }
    void SetCommStat(int on) override { events.push_back(on ? "CommStat 1" : "CommStat 0"); }
    CCorestore* ModeStore() override { return &modes_; }
    int LanguageOffset() const override { return 0; }
    std::string ProgramFolder() const override { return program_; }
    std::string DataFolder() const override { return data_; }
    // Joined without a separator, so the program folder has to end in one.
    std::string IniPath() const override { return program_ + "ORBISK.INI"; }
    std::vector<CMain*> ModeRows() const override { return modes_.m_modeList; }
    void SetModeItem(int row, CMain* mode) override {
        // The flag is read at the time of the call, so the text tells whether the mode was already
        // out when its row was rewritten.
        events.push_back("row " + std::to_string(row) + (mode->m_nInWatch ? " in" : " out"));
    }
    void SaveModeOrder() override { events.push_back("save"); }
    void EnableSend(bool enable) override {
        events.push_back(enable ? "enable" : "disable");
        // Keeps the number of sends recorded when the button goes off: 0 means it was disabled
        // before the download, -1 that it never was.
        if (!enable) sendsSeenDisabled = LorxRecorder::get().sendCalls;
    }
    void FocusModeList() override { events.push_back("focus"); }
    bool AskNoData(const std::vector<CMain>& modes) override {
        // Holds the names of the latest question alone, while events goes on growing over several
        // commands.
        asked.clear();
        for (const CMain& m : modes) asked.push_back(m.m_strName);
        return answerYes;
    }
    void PrepareTransfer(CTransfer& transfer) override { transfer.SetLorxApi(&LorxRecorder::api()); }

    std::vector<std::string> events;
    std::vector<std::string> asked;
    bool answerYes = true;
    int sendsSeenDisabled = -1;

private:
    CCorestore& modes_;
    std::string program_, data_;
};

class SendDataTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        modes.SetDataPath(dataDir());
        fake = std::make_unique<FakeHost>(modes, programDir(), dataDir());
    }
    // The count is text: among rows in the watch, "0" gets a mode offered for removal, while "-1"
    // and "3" leave it alone.
    CMain* mode(int type, const std::string& name, int inWatch, const char* count) {
        CMain* m = addMode(type, inWatch, static_cast<int>(modes.m_modeList.size()));
        m->m_strName = name;
        m->m_strCount = count;
        return m;
    }
    std::unique_ptr<FakeHost> fake;
};


TEST_F(SendDataTest, SixteenModesInTheWatchAreRefused) {
    mode(kModeTimeOfDay, "Time", 1, "-1");
    // One and fifteen make 16, the first number over the limit.
    for (int i = 0; i < 15; ++i) mode(kModeSynchroTimer, "S", 1, "-1");
    EXPECT_EQ(SendDataCommand(*fake), SendDataOutcome::TooManyModes);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{
                                     "You are only allowed to have 15 modes in this watch. Please "
                                     "uncheck modes before trying to send to the watch."});
    EXPECT_TRUE(fake->events.empty());  // nothing saved, nothing refreshed
    EXPECT_EQ(recorder().sendCalls, 0);
}

TEST_F(SendDataTest, FifteenModesAndAnyPeriodicTasksGoOn) {
    // Twelve types here and the three Bandlets below make exactly 15, the highest number allowed;
    // T1 would be the sixteenth if it counted.
    for (int type : {kModeTimeOfDay, kModeAlarm, kModeAppointment, kModeNote, kModeContact,
                     kModeOccasion, kModeSchedule, kModeOptions, kModeChrono, kModeCountdownTimer,
                     kModeIntervalTimer, kModeSynchroTimer})
        mode(type, "M" + std::to_string(type), 1, "-1");
    const std::string par = dir().write("prog/App/b.par", std::string(28, '\0'));
    // The explicit length keeps the second byte: built from the bare literal, the string would end
    // at the zero.
    const std::string code = dir().write("prog/App/b.cod", std::string("\x02\x00", 2));
    for (const char* name : {"B1", "B2", "B3"}) {
        CMain* b = mode(kModeBandlet, name, 1, "-1");
        b->m_strParFile = par;
        b->m_strCodeFile = code;
    }
    // Periodic tasks do not count; the resource check then allows one in the watch.
    mode(kModePeriodicTask, "T1", 1, "-1");
    mode(kModePeriodicTask, "T2", 0, "-1");
    EXPECT_EQ(SendDataCommand(*fake), SendDataOutcome::Sent);
    EXPECT_EQ(recorder().sendCalls, 1);
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().front();
}

TEST_F(SendDataTest, ModesWithoutDataAreOfferedAndTakenOutOnYes) {
    mode(kModeTimeOfDay, "Time", 1, "-1");
    mode(kModeAlarm, "Alarms", 1, "0");
    mode(kModeOptions, "Options", 1, "-1");
    mode(kModeNote, "Notes", 1, "3");
    mode(kModeContact, "Contacts", 1, "0");
    mode(kModeSchedule, "Off", 0, "0");  // not in the watch: never offered

    fake->answerYes = false;
    EXPECT_EQ(SendDataCommand(*fake), SendDataOutcome::Declined);
    EXPECT_EQ(fake->asked, (std::vector<std::string>{"Alarms", "Contacts"}));
    EXPECT_TRUE(fake->events.empty());  // No: nothing changed, nothing saved
    EXPECT_EQ(modes.m_modeList[1]->m_nInWatch, 1);

    fake->answerYes = true;
    // The refusal left store and events untouched, so this run starts from the same state and the
    // expected list covers it alone.
    EXPECT_EQ(SendDataCommand(*fake), SendDataOutcome::Sent);
    EXPECT_EQ(modes.m_modeList[1]->m_nInWatch, 0);
    EXPECT_EQ(modes.m_modeList[4]->m_nInWatch, 0);
    // The rows show them out of the watch before the save, the save comes before the
    // send, and every row is rewritten after it.
    const std::vector<std::string> expected = {
        "row 1 out", "row 4 out", "save", "disable", "CommStat 1", "CommStat 0", "enable",
        "row 0 in", "row 1 out", "row 2 in", "row 3 in", "row 4 out", "row 5 out", "focus"};
    EXPECT_EQ(fake->events, expected);
    EXPECT_EQ(modes.m_modeList[1]->m_strCount, "0");
    EXPECT_EQ(fake->sendsSeenDisabled, 0);  // disabled before the download
}

TEST_F(SendDataTest, AFailedCheckKeepsTheSaveAndSendsNothing) {
    mode(kModeTimeOfDay, "Time", 1, "-1");
    mode(kModeAlarm, "A1", 1, "0");
    mode(kModeAlarm, "A2", 1, "2");
    mode(kModeAlarm, "A3", 1, "2");
    mode(kModeAppointment, "D", 1, "2");
    // The command blocks in the modal dialog, so the second function has to click OK for it to
    // return.
    const int dialogs = whileModal<COverCapacityDlg>(
        [&] { EXPECT_EQ(SendDataCommand(*fake), SendDataOutcome::ResourcesRefused); },
        [](COverCapacityDlg& dlg) { dlg.m_ok->click(); });
    EXPECT_EQ(dialogs, 1);
    // The refusal falls between the save and the disabling of the button: A1 stays out in the
    // saved order, and neither the button nor CommStat is touched.
    EXPECT_EQ(fake->events, (std::vector<std::string>{"row 1 out", "save", "focus"}));
    EXPECT_EQ(recorder().sendCalls, 0);
}

TEST_F(SendDataTest, NothingToAskGoesStraightToTheSave) {
    mode(kModeTimeOfDay, "Time", 1, "-1");
    mode(kModeSynchroTimer, "Synchro", 1, "-1");
    recorder().sendResult = 16;  // a failed download refreshes the rows all the same
    CTransfer::SendResult result{};
    // The outcome tells that the download was tried; how it ended comes back through the second
    // argument, here Failed.
    EXPECT_EQ(SendDataCommand(*fake, &result), SendDataOutcome::Sent);
    EXPECT_EQ(result, CTransfer::SendResult::Failed);
    EXPECT_TRUE(fake->asked.empty());
    // No mode has the count "0", so no row is rewritten ahead of the save.
    EXPECT_EQ(fake->events.front(), "save");
    EXPECT_EQ(fake->events.back(), "focus");
    EXPECT_EQ(modes.m_modeList[0]->m_strCount, "-1");
}

}}  // namespace

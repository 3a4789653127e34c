// Refresh Imported Data: the Bandlets in the watch rebuild their databases, then the
// automatic import runs, in the read-back module or silently behind its progress
// window.
#include "fixture.h"

#include <device/ImportProgressDlg.h>
#include <pendix/strings.h>

#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>

#include <algorithm>
#include <functional>
#include <filesystem>

namespace { namespace PX_UNIT_ID {

// Watches the real progress window through the calls the import makes.
class RecordingProgress : public CImportProgress {
public:
    RecordingProgress(std::vector<std::string>* log, int offset, std::function<void(int)> onStep)
        : log_(log), onStep_(std::move(onStep)) {
        dlg_.SetLanguageOffset(offset);
    }
    void Open() override {
        dlg_.Open();
        log_->push_back(std::string("open ") + (dlg_.isVisible() ? "shown" : "hidden") + " " + dlg_.Caption());
    }
    void SetPercent(int percent) override {
        dlg_.SetPercent(percent);
        log_->push_back(std::to_string(dlg_.Percent()));
        if (onStep_) onStep_(percent);
    }
    void Finish() override {
        dlg_.Finish();
        log_->push_back(std::string("finish ") + (dlg_.isVisible() ? "shown" : "hidden"));
    }

private:
    std::vector<std::string>* log_;
    std::function<void(int)> onStep_;
    CImportProgressDlg dlg_;
};

class RefreshTest : public devicetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // No watch: these tests are about the refresh.
        watch().disconnectAfter(0);
    }

    // Contacts and appointments whose stores import automatically from the test
    // add-in.
    void ChooseTestImporter() {
        InstallModule("TestImporter", "AddIns");
        std::filesystem::create_directories(DataDir());
        auto addIn = [] {
            auto* a = new CAddInData;
            a->m_strLibrary = Prog() + "AddIns/TestImporter.so";
            a->m_strName = "Test importer";
            return a;
        };
        CPhoneData contacts;
        contacts.SetDataPath(DataDir());
        contacts.LoadData(0, 0, 0, 0);
        ASSERT_EQ(contacts.AddAutoImportAddIn(addIn()), 1);
        ASSERT_EQ(contacts.SaveData(), 1);
        contacts.FreeMemory();
        CDatebookstore appointments;
        appointments.SetDataPath(DataDir());
        appointments.LoadData(1, 0, 0, 0, 0);
        ASSERT_EQ(appointments.AddAutoImportAddIn(addIn()), 1);
        ASSERT_EQ(appointments.SaveData(), 1);
        appointments.FreeMemory();
    }

    void WatchProgress() {
        device = nullptr;
        auto part = std::make_unique<pendix::devicepart::CWatchDevice>();
        part->SetProgressFactory(
            [this](int offset) { return std::make_unique<RecordingProgress>(&progress, offset, onStep); });
        device = part.get();
        pendix::setDevice(std::move(part));
    }

    int Count(const std::string& call) const {
        const auto calls = Calls();
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

    static std::vector<std::string> ContactNames() {
        CPhoneData store;
        store.SetDataPath(DataDir());
        store.LoadData(0, 0, 0, 0);
        std::vector<std::string> names;
        for (const CContact* c : store.m_contactList) names.push_back(c->m_strDisplayName);
        store.FreeMemory();
        return names;
    }
    static std::vector<std::string> AppointmentTexts() {
        CDatebookstore store;
        store.SetDataPath(DataDir());
        store.LoadData(1, 0, 0, 0, 0);
        std::vector<std::string> texts;
        for (const CDatebook* a : store.m_appointments) texts.push_back(a->m_strMessage);
        store.FreeMemory();
        return texts;
    }

    // Time of Day, Contact and Appointment, both importing from the test add-in, in a
    // window whose import progress is watched.
    std::unique_ptr<CMainDlg> StartImporting() {
        WriteDefaultIni({"9 1", "7 0"});
        WriteModeList(0);
        ChooseTestImporter();
        WatchProgress();
        return Start();
    }

    std::vector<std::string> progress;
    std::function<void(int)> onStep;
};

// Counts the refreshes of the memory meter and of the rows' counts.
struct CountingSendRoad : pendix::SendRoad {
    int measured = 0;
    int counted = 0;
    int MeasureAll(CMainDlg&) override { return ++measured, 0; }
    void UpdateModeCount(CMainDlg& dlg, CMain& mode) override {
        ++counted;
        pendix::SendRoad::UpdateModeCount(dlg, mode);
    }
};

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}


TEST_F(RefreshTest, SilentImportBringsTheItemsBehindItsProgressWindow) {
    WriteDefaultIni({"9 1", "7 0"});  // Time of Day, Contact, Appointment (not in the watch)
    WriteModeList(0);
    ChooseTestImporter();
    WatchProgress();

    auto dlg = Start();
    // Both stores ran their add-in, in the watch or not, and kept what it brought.
    EXPECT_EQ(Count("AutomaticImport|10|0"), 1);
    EXPECT_EQ(Count("AutomaticImport|6|0"), 1);
    EXPECT_TRUE(PX_UNIT_ID::Has(ContactNames(), "Imported Ida"));
    EXPECT_TRUE(PX_UNIT_ID::Has(AppointmentTexts(), "Imported review"));
    // Three modes: the bar goes 33, 66, 100, and the window is gone at the end.
    EXPECT_EQ(progress, (std::vector<std::string>{"open shown Automatic Import", "0", "33", "66", "100",
                                                  "finish hidden"}));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_FALSE(dlg->IsRebroadcastPending());

    // The command does it again; the add-in's items update what the first import made.
    // The window lets events through; a "connected" message meanwhile waits for the
    // import to end. Then the memory meter and every row's count are brought up to date.
    progress.clear();
    bool pendingDuringImport = false;
    onStep = [&](int percent) {
        if (percent != 33) return;
        dlg->OnInstanceMessage("connected");
        pendingDuringImport = dlg->IsRebroadcastPending();
    };
    auto* road = new PX_UNIT_ID::CountingSendRoad;
    pendix::setSendRoad(std::unique_ptr<pendix::SendRoad>(road));
    dlg->OnCommand(CMainDlg::ID_FILE_REFRESH);
    EXPECT_EQ(Count("AutomaticImport|10|0"), 2);
    EXPECT_EQ(progress.size(), 6u);
    const auto names = ContactNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Imported Ida"), 1);
    EXPECT_TRUE(pendingDuringImport);
    EXPECT_EQ(road->measured, 1);
    EXPECT_EQ(road->counted, 3);
    EXPECT_TRUE(WaitFor([&] { return !dlg->IsRebroadcastPending(); }, 5000));
    pendix::setSendRoad(nullptr);
}

TEST_F(RefreshTest, ClosingTheWindowDuringTheImportWaitsForItsEnd) {
    auto dlg = StartImporting();
    progress.clear();

    // The user closes the main window while the import goes on behind its progress
    // window, which lets events through between the stores.
    onStep = [&](int percent) {
        if (percent == 33) QCoreApplication::postEvent(dlg.get(), new QCloseEvent);
    };
    dlg->OnCommand(CMainDlg::ID_FILE_REFRESH);
    onStep = nullptr;
    EXPECT_EQ(progress.size(), 6u);
    EXPECT_EQ(Count("AutomaticImport|10|0"), 2);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->IsModeListLoaded());
    EXPECT_EQ(dlg->ModeList().GetItemCount(), 3);
}

TEST_F(RefreshTest, AClosePutOffByTheImportIsCarriedOutWhenItEnds) {
    auto dlg = StartImporting();
    progress.clear();

    int closes = 0;
    onStep = [&](int percent) {
        if (percent == 33 && closes++ == 0) QCoreApplication::postEvent(dlg.get(), new QCloseEvent);
    };
    dlg->OnCommand(CMainDlg::ID_FILE_REFRESH);
    onStep = nullptr;
    // The import and the refresh after it ran to their end with the list in place.
    ASSERT_EQ(progress.size(), 6u);
    EXPECT_EQ(dlg->ModeList().GetItemCount(), 3);
    EXPECT_TRUE(dlg->IsClosePending());

    // Back in the window's event loop, the user's close is carried out: the list is
    // saved and the window ends.
    std::filesystem::remove(DataDir() + "/Main.bin");
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg->IsDestroyed());
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(dlg->IsClosePending());
    EXPECT_TRUE(std::filesystem::exists(DataDir() + "/Main.bin"));
}

TEST_F(RefreshTest, AClosePutOffByTheImportIsCarriedOutOnce) {
    auto dlg = StartImporting();

    // Two clicks on Close during the import end the window once, with the first
    // click's result.
    onStep = [&](int percent) {
        if (percent == 33) dlg->OnCommand(CMainDlg::ID_FILE_CLOSE);
        if (percent == 66) QCoreApplication::postEvent(dlg.get(), new QCloseEvent);
    };
    dlg->OnCommand(CMainDlg::ID_FILE_REFRESH);
    onStep = nullptr;
    EXPECT_FALSE(dlg->IsDestroyed());
    QCoreApplication::processEvents();
    EXPECT_TRUE(dlg->IsDestroyed());
    EXPECT_EQ(dlg->result(), 1);
}

TEST_F(RefreshTest, SilentImportWithoutAddInsShowsNothing) {
    WriteDefaultIni({"9 1", "7 1", "10 1"});
    WriteModeList(0);
    WatchProgress();
    auto dlg = Start();
    dlg->OnCommand(CMainDlg::IDC_REFRESH);
    EXPECT_TRUE(progress.empty()) << "no progress window without an add-in";
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_TRUE(Calls().empty());
}

// With the option to show imported data (a new mode list's default), the read-back
// module runs the import: quiet at start-up, telling the user when nothing was found
// from the command. Only Bandlets in the watch rebuild their databases, first.
TEST_F(RefreshTest, ShownImportOpensTheReadBackModuleAfterTheBandlets) {
    WriteDefaultIni({"12 1 Zone.app", "12 0 Zone.app", "9 1"});
    WriteBandletApp("Zone.app");
    InstallModule("TestZone", "App");
    InstallModule("Backread");
    ChooseTestImporter();

    auto dlg = Start();
    const std::string process = "ProcessData|" + Prog() + "|0";
    EXPECT_EQ(Calls(), (std::vector<std::string>{process, "BackreadShow|" + DataDir() + "|0|0|1|"}));
    ClearCalls();
    for (int command : {CMainDlg::ID_FILE_REFRESH, CMainDlg::IDC_REFRESH}) {
        dlg->OnCommand(command);
        EXPECT_EQ(Calls(), (std::vector<std::string>{process, "BackreadShow|" + DataDir() + "|0|0|0|"})) << command;
        ClearCalls();
    }
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(RefreshTest, MissingReadBackModuleIsToldAndNothingIsImported) {
    WriteDefaultIni({"9 1"});
    ChooseTestImporter();
    const auto before = ContactNames();

    auto dlg = Start();
    EXPECT_EQ(messages->texts(), std::vector<std::string>{pendix::LoadString(pendix::IDS_MODULE_MISSING, 0)});
    EXPECT_TRUE(Calls().empty()) << "no silent import in its place";
    EXPECT_EQ(ContactNames(), before);
}

}}  // namespace

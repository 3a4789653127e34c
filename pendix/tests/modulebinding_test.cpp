// Module binding with small modules built for the tests: one that saves, one that does
// not, one without the entry, and one that is missing. Each module records what it
// received; the saved flag decides the mode's send marks.
#include "fixture.h"

#include "pendix/strings.h"

#include <platform/paths.h>

#include <filesystem>

using namespace pendixtest;

namespace { namespace PX_UNIT_ID {

// The fields of one recorded call.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
        out.push_back(line.substr(start, bar - start));
    out.push_back(line.substr(start));
    return out;
}

class ModuleBindingTest : public PendixTest {
protected:
    void SetUp() override {
        PendixTest::SetUp();
        InstallModule("TestSaver");
        InstallModule("TestIdle");
        InstallModule("TestNoEntry");
        // Default.ini: Alarm (out of the watch), Options, a Bandlet whose plug-in is ours.
        dir().write("prog/App/Beat.app",
                    "[Bandlet]\r\nName=Beat\r\nApp Interface=TestBandlet.dll\r\nLine1=BEAT\r\n");
        dir().write("prog/App/Idle.app", "[Bandlet]\r\nName=Idle\r\nApp Interface=TestBandlet.dll\r\n");
        InstallModule("TestBandlet", "App");
        WriteDefaultIni("Olvari", {"6 0", "11 1", "12 1 Beat.app", "12 0 Idle.app", "1 1"});
        SetLanguage(2);
        dlg = Start();
    }
    void TearDown() override {
        dlg.reset();
        PendixTest::TearDown();
    }
    CMain* Mode(int row) { return dlg->ModeList().GetMode(row); }
    void Bind(int row, const std::string& module, const std::string& entry) {
        Mode(row)->m_strModuleFile = module;
        Mode(row)->m_strEntryName = entry;
    }
    void Edit(int row) {
        dlg->ModeList().SelectRow(row);
        dlg->EditMode();
    }
    std::unique_ptr<CMainDlg> dlg;
};


TEST_F(ModuleBindingTest, ASavingEditorMarksTheModeAndGetsTheHostFieldsFirst) {
    Bind(1, "TestSaver.dll", "SaverShow");
    Mode(1)->m_nInstance = 3;
    dlg->Store().m_nCurrentInstance = 7;
    Edit(1);
    ASSERT_EQ(Calls().size(), 1u);
    const std::vector<std::string> call = PX_UNIT_ID::fields(Calls()[0]);
    // Entry, data folder without separator, mode name, instance, language id, offset,
    // saved flag as the module found it.
    EXPECT_EQ(call, (std::vector<std::string>{"SaverShow", DataDir(), Mode(1)->m_strName, "3", "1033", "2000", "0"}));
    EXPECT_EQ(Mode(1)->m_nInWatch, 1);
    EXPECT_EQ(dlg->Store().m_nSaved, 1);
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ModuleBindingTest, SavedFlagMarksSendDataForTimeOfDayAndOptions) {
    for (int row : {0, 2}) {
        SCOPED_TRACE(row);
        Bind(row, "TestSaver.dll", "SaverShow");
        Mode(row)->m_nSendData = 0;
        const int inWatch = Mode(row)->m_nInWatch;
        Edit(row);
        EXPECT_EQ(Mode(row)->m_nSendData, 1);
        EXPECT_EQ(Mode(row)->m_nInWatch, inWatch);
    }
}

TEST_F(ModuleBindingTest, AModuleThatDoesNotSaveChangesNothingAfterOneThatDid) {
    Bind(1, "TestSaver.dll", "SaverShow");
    Edit(1);
    Mode(1)->m_nInWatch = 0;
    Bind(1, "TestIdle.dll", "IdleShow");
    Edit(1);
    ASSERT_EQ(Calls().size(), 2u);
    // The flag was cleared before the call.
    EXPECT_EQ(PX_UNIT_ID::fields(Calls()[1]).back(), "0");
    EXPECT_EQ(Mode(1)->m_nInWatch, 0);
}

TEST_F(ModuleBindingTest, MissingModuleOrEntryShowsTheMessageAndChangesNothing) {
    struct Case {
        const char* module;
        const char* entry;
        int message;
    };
    const Case cases[] = {
        {"TestNoEntry.dll", "NoteShow", pendix::IDS_MODULE_MISSING},
        {"Missing.dll", "MissingShow", pendix::IDS_MODULE_MISSING},
        // The chronograph's module on another mode is just a missing module.
        {"Chrono.dll", "ChronoShow", pendix::IDS_MODULE_MISSING},
        {"", "", pendix::IDS_NO_DATA_TO_EDIT},
    };
    // A flag left set by an earlier call must not mark the mode either.
    Bind(1, "TestSaver.dll", "SaverShow");
    Edit(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        messages->clear();
        Mode(1)->m_nInWatch = 0;
        Bind(1, c.module, c.entry);
        Edit(1);
        EXPECT_EQ(messages->texts(), std::vector<std::string>{pendix::LoadString(c.message, 2000)});
        EXPECT_EQ(messages->shown()[0].caption, dlg->Title());
        EXPECT_EQ(Mode(1)->m_nInWatch, 0);
    }
    EXPECT_EQ(Calls().size(), 1u);
}

// The chronograph has no editor here: Enter on its row says where its workouts come from,
// in the program's language, and does not send the user to reinstall.
TEST_F(ModuleBindingTest, TheChronographSaysItsWorkoutsComeFromTheWatch) {
    int row = -1;
    for (int r = 0; r < dlg->ModeList().GetItemCount(); ++r)
        if (Mode(r) && Mode(r)->m_nType == kModeChrono) row = r;
    ASSERT_GE(row, 0);
    ASSERT_EQ(Mode(row)->m_strEntryName, "ChronoShow");
    Edit(row);
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_EQ(messages->texts()[0], pendix::LoadString(pendix::IDS_CHRONO_FROM_WATCH, 2000));
    EXPECT_NE(messages->texts()[0].find("reloj"), std::string::npos);
    EXPECT_EQ(messages->texts()[0].find("reinstal"), std::string::npos);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ModuleBindingTest, BandletShowGetsTheProgramFolder) {
    ASSERT_EQ(Mode(3)->m_nType, kModeBandlet);
    Mode(3)->m_nInWatch = 0;
    Edit(3);
    ASSERT_EQ(Calls().size(), 1u);
    const std::vector<std::string> call = PX_UNIT_ID::fields(Calls()[0]);
    EXPECT_EQ(call[0], "Show");
    EXPECT_EQ(call[1], programDir());
    EXPECT_EQ(Mode(3)->m_nInWatch, 1);
}

TEST_F(ModuleBindingTest, ProcessDataOnlyForBandletsInTheWatch) {
    dlg->RunBandletProcessData();
    // Beat is in the watch, Idle is not.
    EXPECT_EQ(Calls(), std::vector<std::string>{"ProcessData|" + programDir() + "|-|0"});
}

TEST_F(ModuleBindingTest, BackreadGetsInstanceZeroAndBothValues) {
    InstallModule("TestBackread");
    std::filesystem::rename(programDir() + "TestBackread.so", programDir() + "Backread.so");
    dlg->Store().m_nCurrentInstance = 4;
    dlg->OpenBackread(0, 1);
    ASSERT_EQ(Calls().size(), 1u);
    const std::vector<std::string> call = PX_UNIT_ID::fields(Calls()[0]);
    EXPECT_EQ(call[0], "BackreadShow");
    EXPECT_EQ(call[1], DataDir());
    EXPECT_EQ(call[3], "0");
    EXPECT_EQ(call[7], "0");  // from the watch
    EXPECT_EQ(call[8], "1");  // quiet
}

TEST_F(ModuleBindingTest, MissingBackreadShowsTheMessage) {
    dlg->OpenBackread(1, 1);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{pendix::LoadString(pendix::IDS_MODULE_MISSING, 2000)});
}

}}  // namespace

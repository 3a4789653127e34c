// The read-back dialog on the automatic-import road: a page per mode with what its
// add-in brought, the red texts, the schedules and their entries, and adding.
#include "dialogtest.h"

#include <backread/SmallDialogs.h>

#include "ImportProgressDlg.h"
#include "chooseaddin.h"

#include <alarmstore/Alarmstore.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <planstore/Planstore.h>

#include <platform/paths.h>

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include <filesystem>

using dialogtest::DialogTest;

namespace { namespace PX_UNIT_ID {

class AutoImportDialog : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        std::filesystem::create_directories(programDir() + "AddIns");
        std::filesystem::copy_file(TEST_TypesAddin, programDir() + "AddIns/TypesAddin.so");
    }
    template <class Store, class Load>
    void choose(Load load) {
        backreadtest::chooseOnlyAddIn<Store>(folder, load);
    }
    void chooseAddIns() {
        choose<CAlarmstore>([&](auto& s) { s.LoadData(0, 1, 0, 0); });
        choose<CNotestore>([&](auto& s) { s.LoadData(10, 0, 1, 0, 0); });
        choose<CFestostore>([&](auto& s) { s.LoadData(10, 0, 1, 0, 0); });
        choose<CPlanstore>([&](auto& s) { s.LoadData(0, 1, 0, 0); });
    }
};


TEST_F(AutoImportDialog, PagesOfWhatTheAddInsBroughtAndTheirCommands) {
    addMode(kModeSchedule, 0, "Plans");
    addMode(kModeNote, 0, "Notes");
    addMode(kModeOccasion, 0, "Days");
    addMode(kModeAlarm, 0, "Alarms");
    chooseAddIns();
    auto dlg = dialog(0, 0);
    ASSERT_TRUE(dlg->Start());
    dlg->show();
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Automatic Import Data");
    // Alarms, notes, occasions, schedules: the road's order, not the mode list's.
    EXPECT_EQ(tabs(*dlg), (std::vector<std::string>{"Alarms", "Notes", "Days", "Plans"}));
    EXPECT_TRUE(dlg->RedNote()->isVisible());
    EXPECT_EQ(dlg->ProgressDialog().PercentsShown().front(), 0);

    // Notes: the one with a length but no text shows empty, sorted first.
    dlg->ShowPage(1);
    EXPECT_EQ(rows(dlg->ShownPage()->list), (std::vector<std::string>{"", "Buy milk"}));
    // Occasions: the recurring column shows the picture, not the text.
    dlg->ShowPage(2);
    EXPECT_EQ(rows(dlg->ShownPage()->list, 2), (std::vector<std::string>{"Birthday"}));
    EXPECT_EQ(rows(dlg->ShownPage()->list, 0), (std::vector<std::string>{"Mum's birthday"}));
    EXPECT_EQ(rows(dlg->ShownPage()->list, 1), (std::vector<std::string>{backread::dateText(45400.0).toStdString()}));
    EXPECT_EQ(rows(dlg->ShownPage()->list, 3), (std::vector<std::string>{"1"}));
    EXPECT_EQ(dlg->ShownPage()->list->CheckColumn(), 3);

    // Schedules: the set of the schedule, one row per schedule, its entries in the
    // add-in's order.
    dlg->ShowPage(3);
    EXPECT_EQ(dlg->SplitsButton()->text().toStdString(), "Show Entries");
    EXPECT_TRUE(dlg->SetName()->isVisible());
    EXPECT_EQ(dlg->SetName()->text().toStdString(), "Training");
    EXPECT_EQ(dlg->SetType()->text().toStdString(), "Date Only");
    EXPECT_FALSE(dlg->RedNote()->isVisible());
    auto* plans = dlg->ShownPage()->list;
    EXPECT_EQ(rows(plans), (std::vector<std::string>{"Week 1"}));
    EXPECT_EQ(rows(plans, 1), (std::vector<std::string>{"2"}));
    std::vector<std::string> entries, days;
    dlg->runDialog = [&](QDialog& d) {
        auto* e = dynamic_cast<backread::CScheduleEntriesDlg*>(&d);
        EXPECT_NE(e, nullptr);
        if (e) {
            entries = rows(e->List());
            days = rows(e->List(), 1);
        }
        return int(QDialog::Accepted);
    };
    const QPoint at = plans->visualRect(plans->model()->index(0, 0)).center();
    QTest::mouseClick(plans->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(plans->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(entries, (std::vector<std::string>{"Run 5 km", "Swim"}));
    EXPECT_EQ(days, (std::vector<std::string>{"Monday", "Tuesday"}));

    select(plans, {0});
    dlg->OnAddToMode();
    EXPECT_EQ(rowCount(plans), 0);
    CPlanstore store;
    store.SetDataPath(folder);
    store.LoadData(0, 0, 0, 0);
    EXPECT_FALSE(store.m_scheduleSets.empty());
    store.FreeMemory();
    EXPECT_TRUE(messages->shown().empty());
}

// The add-in is told its items are saved only once every row it brought was added and
// saved: a note page added 1 of 2 rows keeps its time; adding the other one tells it.
TEST_F(AutoImportDialog, TheAddInIsToldOnlyWhenEveryRowWasAdded) {
    const std::string log = folder + "/calls.txt";
    setenv("BACKREAD_TEST_ADDIN_LOG", log.c_str(), 1);
    addMode(kModeNote, 0, "Notes");
    choose<CNotestore>([&](auto& s) { s.LoadData(10, 0, 1, 0, 0); });
    auto told = [&] {
        const std::string calls = px::paths::readFile(log).value_or("");
        return calls.find("saved 7 0") != std::string::npos;
    };
    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "every row" : "one row of two");
        std::filesystem::remove(log);
        {
            auto dlg = dialog(0, 0);
            ASSERT_TRUE(dlg->Start());
            dlg->show();
            auto* notes = dlg->ShownPage()->list;
            ASSERT_EQ(rowCount(notes), 2);
            select(notes, {1});
            dlg->OnAddToMode();
            ASSERT_EQ(rowCount(notes), 1);
            if (all) {
                select(notes, {0});
                dlg->OnAddToMode();
            }
        }
        EXPECT_NE(px::paths::readFile(log).value_or("").find("7 0"), std::string::npos) << "the add-in ran";
        EXPECT_EQ(told(), all);
    }
    unsetenv("BACKREAD_TEST_ADDIN_LOG");
}

}}  // namespace

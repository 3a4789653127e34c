// The read-back dialog offscreen: its pages and tabs, the keys, the add and export
// commands, the destination of the workouts, and stores that cannot be saved.
#include "dialogtest.h"

#include <backread/SmallDialogs.h>
#include <backread/Strings.h>

#include <platform/ini.h>
#include <platform/oledate.h>
#include <uikit/controlid.h>
#include <uikit/help.h>

#include <QApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QUrl>

#include <array>
#include <cstdio>
#include <filesystem>

using dialogtest::DialogTest;

namespace { namespace PX_UNIT_ID {

class ReadBackDialog : public DialogTest {
protected:
    // A chronograph, an alarm and two note modes; the watch changed two notes of the
    // first, one of the second and one alarm, and recorded two workouts.
    void watchWithEverything() {
        addMode(kModeChrono, 0, "Chrono");
        addMode(kModeNote, 0, "Notes A", 1);
        addMode(kModeAlarm, 0, "Alarms", 3);
        addMode(kModeNote, 1, "Notes B", 2);
        watchNote(1, 1, milk);
        watchNote(1, 2, bread);
        watchNote(2, 1, call);
        watchAlarm(3, 1, wake, 6, 45);
        watchWorkout(1, 45000.0, {{0, 1, 2, 50}, {0, 2, 0, 0}});
        watchWorkout(2, 45001.0, {{0, 0, 59, 50}});
        host.m_nReadWorkouts = 1;
    }
    backread::ReadBackPage& page(CReadBackDlg& dlg, int type, int nth = 0) {
        for (auto& p : dlg.Pages())
            if (p->type == type && nth-- == 0) return *p;
        throw std::runtime_error("no such page");
    }
    char milk[9] = "buy milk", bread[6] = "Bread", call[9] = "Call Joe", wake[5] = "Wake";
};


TEST_F(ReadBackDialog, APagePerModeATabForEachWithItemsAndCtrlTabGoesRound) {
    watchWithEverything();
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());
    dlg->show();
    // Built workouts, alarms, appointments, notes; each list numbered in that order.
    ASSERT_EQ(dlg->Pages().size(), 4u);
    for (std::size_t i = 0; i < dlg->Pages().size(); ++i)
        EXPECT_EQ(uikit::controlId(dlg->Pages()[i]->list), 4000 + static_cast<int>(i));
    EXPECT_EQ(tabs(*dlg), (std::vector<std::string>{"Chrono", "Alarms", "Notes A", "Notes B"}));
    EXPECT_EQ(dlg->windowTitle().toStdString(), "Modified Data Read from Watch");
    // Notes sorted by their text without regard to case.
    EXPECT_EQ(rows(page(*dlg, kModeNote).list), (std::vector<std::string>{"Bread", "buy milk"}));
    EXPECT_EQ(rows(page(*dlg, kModeNote, 1).list), (std::vector<std::string>{"Call Joe"}));
    EXPECT_EQ(rows(page(*dlg, kModeAlarm).list, 0), (std::vector<std::string>{"Armed"}));
    EXPECT_EQ(cell(page(*dlg, kModeAlarm).list, 0, 0, CColorListView::StateRole), "2");

    // The workout page first: Export, Show Splits shown but disabled.
    EXPECT_EQ(dlg->ShownPage(), &page(*dlg, kModeChrono));
    EXPECT_EQ(dlg->AddButton()->text().toStdString(), "Export");
    EXPECT_TRUE(dlg->SplitsButton()->isVisible());
    EXPECT_FALSE(dlg->SplitsButton()->isEnabled());
    EXPECT_FALSE(dlg->AddButton()->isEnabled());
    EXPECT_FALSE(dlg->RedNote()->isVisible()) << "nothing is cut short on the watch road";

    const std::vector<int> expected{1, 2, 3, 0};
    for (int next : expected) {
        QTest::keyClick(dlg->ShownPage()->list, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(dlg->TabBar()->currentIndex(), next);
        EXPECT_EQ(dlg->ShownPage()->tab, next);
        EXPECT_EQ(dlg->focusWidget(), dlg->TabBar());
    }
    QTest::keyClick(dlg->TabBar(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg->AddButton()->text().toStdString(), "Add To Mode");
    EXPECT_FALSE(dlg->SplitsButton()->isVisible());
}

// The dialog goes while shown on each of its pages, rows selected, as the main window
// closing under it makes it go: no list reads a record of a page that went before it
// (the sanitized build reads any that does).
TEST_F(ReadBackDialog, GoesWhileShownOnEachPage) {
    watchWithEverything();
    for (std::size_t shown = 0; shown < 4; ++shown) {
        SCOPED_TRACE(shown);
        auto dlg = dialog(1);
        ASSERT_TRUE(dlg->Start());
        dlg->show();
        ASSERT_EQ(dlg->Pages().size(), 4u);
        dlg->ShowPage(static_cast<int>(shown));
        dlg->Pages()[shown]->list->selectAll();
        QApplication::processEvents();
        EXPECT_TRUE(dlg->Pages()[shown]->list->isVisible());
        dlg.reset();
    }
}

TEST_F(ReadBackDialog, CtrlTabWithASingleTabOnlyMovesTheFocus) {
    addMode(kModeNote, 0, "Notes", 1);
    watchNote(1, 1, milk);
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());
    dlg->show();
    QTest::keyClick(dlg->ShownPage()->list, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(dlg->focusWidget(), dlg->TabBar());
    EXPECT_EQ(dlg->TabBar()->currentIndex(), 0);
    EXPECT_TRUE(dlg->ShownPage()->list->isVisible());
}

TEST_F(ReadBackDialog, ButtonsFollowTheSelectionAndShowSplitsShowsTheLaps) {
    watchWithEverything();
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());
    dlg->show();
    auto* list = dlg->ShownPage()->list;
    select(list, {0, 1});
    EXPECT_TRUE(dlg->AddButton()->isEnabled());
    EXPECT_FALSE(dlg->SplitsButton()->isEnabled());
    select(list, {0});
    EXPECT_TRUE(dlg->AddButton()->isEnabled());
    EXPECT_TRUE(dlg->SplitsButton()->isEnabled());

    std::vector<std::vector<std::string>> laps;
    dlg->runDialog = [&](QDialog& d) {
        auto* splits = dynamic_cast<backread::CWorkoutSplitsDlg*>(&d);
        EXPECT_NE(splits, nullptr);
        if (splits)
            for (int r = 0; r < rowCount(splits->List()); ++r)
                laps.push_back({rows(splits->List(), 0)[r], rows(splits->List(), 1)[r], rows(splits->List(), 2)[r]});
        return int(QDialog::Accepted);
    };
    QTest::mouseClick(dlg->SplitsButton(), Qt::LeftButton);
    EXPECT_EQ(laps, (std::vector<std::vector<std::string>>{{"1", "00:01.02.50", "00:01.02.50"},
                                                            {"2", "00:00.57.50", "00:02.00.00"}}));
    EXPECT_TRUE(dlg->AddButton()->isEnabled());
    EXPECT_TRUE(dlg->SplitsButton()->isEnabled());
}

TEST_F(ReadBackDialog, AddToModeTakesTheChosenRowsAndCtrlAActsOnTheShownPage) {
    watchWithEverything();
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());
    dlg->show();
    dlg->ShowPage(2);  // Notes A
    auto& notesA = page(*dlg, kModeNote);
    ASSERT_EQ(dlg->ShownPage(), &notesA);
    select(notesA.list, {1});
    QTest::mouseClick(dlg->AddButton(), Qt::LeftButton);
    EXPECT_EQ(noteTexts(0), (std::vector<std::string>{"buy milk"}));
    EXPECT_EQ(rows(notesA.list), (std::vector<std::string>{"Bread"}));
    EXPECT_FALSE(dlg->AddButton()->isEnabled());

    QTest::keyClick(notesA.list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedCount(notesA.list), 1);
    EXPECT_TRUE(dlg->AddButton()->isEnabled());
    EXPECT_EQ(selectedCount(page(*dlg, kModeNote, 1).list), 0) << "only the page on show";
    EXPECT_EQ(selectedCount(page(*dlg, kModeChrono).list), 0);
    QTest::mouseClick(dlg->AddButton(), Qt::LeftButton);
    EXPECT_EQ(noteTexts(0), (std::vector<std::string>{"buy milk", "Bread"}));
    EXPECT_EQ(noteTexts(1), (std::vector<std::string>{})) << "the other mode's store untouched";
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ReadBackDialog, AStoreThatCannotBeSavedKeepsItsRows) {
    addMode(kModeNote, 0, "Notes", 1);
    // Ordinals the store does not hold: both notes are new to it.
    watchNote(1, 7, milk);
    watchNote(1, 8, bread);
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());
    dlg->show();
    auto* list = dlg->ShownPage()->list;
    list->selectAll();
    px::test::withFileSizeLimit(16, [&] { dlg->OnAddToMode(); });
    EXPECT_EQ(messages->shown().size(), 1u) << "the store's own warning";
    EXPECT_EQ(rows(list).size(), 2u) << "nothing chosen is lost";
    EXPECT_TRUE(noteTexts(0).empty());
    // Once the store can be written again the same rows go in.
    list->selectAll();
    dlg->OnAddToMode();
    EXPECT_EQ(noteTexts(0), (std::vector<std::string>{"Bread", "buy milk"}));
    EXPECT_EQ(rowCount(list), 0);
}

// Show-modified-data 0: notes, then appointments, then alarms are added without showing;
// a store that could not be saved shows the dialog with the rows it kept.
TEST_F(ReadBackDialog, AddedUnseenUnlessAStoreCannotBeSaved) {
    addMode(kModeAlarm, 0, "Alarms", 3);
    addMode(kModeNote, 0, "Notes", 1);
    watchNote(1, 1, milk);
    watchAlarm(3, 1, wake, 7, 0, 1);
    host.m_nShowModified = 0;
    {
        auto dlg = dialog(1);
        EXPECT_FALSE(dlg->Start());
        EXPECT_EQ(dlg->Result(), 1);
    }
    EXPECT_EQ(noteTexts(0), (std::vector<std::string>{"buy milk"}));
    EXPECT_EQ(alarmTexts(0), (std::vector<std::string>{"Wake"}));

    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::unique_ptr<CReadBackDlg> dlg;
    px::test::withFileSizeLimit(16, [&] {
        dlg = dialog(1);
        EXPECT_TRUE(dlg->Start());
    });
    EXPECT_EQ(tabs(*dlg), (std::vector<std::string>{"Alarms", "Notes"}));
    EXPECT_EQ(rows(page(*dlg, kModeNote).list), (std::vector<std::string>{"buy milk"}));
}

TEST_F(ReadBackDialog, WithoutModifiedDataToReadNothingIsShown) {
    addMode(kModeNote, 0, "Notes", 1);
    host.m_nReadModified = 0;
    watchNote(1, 1, milk);
    auto dlg = dialog(1);
    EXPECT_FALSE(dlg->Start());
    EXPECT_EQ(dlg->Result(), 1);
    EXPECT_TRUE(dlg->Pages().empty());
    EXPECT_TRUE(messages->shown().empty());
}

// Where the workouts go, by whether the training-log product is installed, the
// destination option and the one-time question; the file name and where it lands.
TEST_F(ReadBackDialog, WorkoutDestination) {
    const std::string csv = dir().path() + "csv";
    const std::string product = dir().path() + "Stridemate/";
    struct Case {
        const char* name;
        bool installed;
        int option;
        const char* asked;       // ChronoMessage before
        px::MsgResult answer;    // to the question, if asked
        int dialogAnswer;        // -1 no dialog expected; 0 Cancel; 1 OK with Stridemate; 2 OK with CSV
        int questions;
        int optionAfter;
        const char* where;       // "csv", "product" or "" (nothing written)
        const char* askedAfter;
    } cases[] = {
        {"not installed, ask", false, 0, "", px::MsgResult::Ok, -1, 0, 0, "csv", ""},
        {"installed, option 1, not asked yet", true, 1, "", px::MsgResult::Ok, -1, 0, 1, "product", "1"},
        {"installed, ask, question answered Yes", true, 0, "", px::MsgResult::Yes, -1, 1, 1, "product", "1"},
        {"installed, ask, question answered No", true, 0, "", px::MsgResult::No, -1, 1, 2, "csv", "1"},
        {"installed, ask, asked before, dialog: CSV", true, 0, "1", px::MsgResult::Ok, 2, 0, 0, "csv", "1"},
        {"installed, ask, asked before, dialog: Stridemate", true, 0, "1", px::MsgResult::Ok, 1, 0, 0, "product",
         "1"},
        {"installed, ask, asked before, dialog cancelled", true, 0, "1", px::MsgResult::Ok, 0, 0, 0, "", "1"},
    };
    const std::string key = px::registry::keyPath(px::registry::kMachine, "SOFTWARE\\Coachvault\\Stridemate");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(csv);
        std::filesystem::remove_all(product);
        std::filesystem::remove(programDir() + "ORBISK.INI");
        px::registry::deleteValue(key, "Path");
        if (c.installed) px::registry::setString(key, "Path", product + "Stridemate.exe");
        if (*c.asked) px::ini::writeString(programDir() + "ORBISK.INI", "Backread", "ChronoMessage", c.asked);
        host.FreeMemory();
        link = dialogtest::FakeLink();
        addMode(kModeChrono, 0, "Chrono");
        watchWorkout(3, 45000.0, {{1, 2, 3, 50}});  // 2023-03-15
        host.m_nReadWorkouts = 1;
        host.m_nWorkoutDest = c.option;
        host.m_strWorkoutFolder = csv;
        messages.reset();  // the old one's end puts the message boxes back
        messages = std::make_unique<px::ScriptedMessages>(px::MsgResult::Ok);
        messages->answer(c.answer);

        auto dlg = dialog(1);
        int dialogs = 0;
        dlg->runDialog = [&](QDialog& d) {
            ++dialogs;
            auto* dest = dynamic_cast<backread::CChronoDestDlg*>(&d);
            EXPECT_NE(dest, nullptr);
            if (!dest || c.dialogAnswer == 0) return int(QDialog::Rejected);
            EXPECT_TRUE(dest->TrainingLog()->isChecked()) << "Stridemate is offered first";
            (c.dialogAnswer == 1 ? dest->TrainingLog() : dest->Csv())->setChecked(true);
            return int(QDialog::Accepted);
        };
        // Asked only while the dialog shows; with the option set the workouts go unseen.
        if (dlg->Start()) {
            EXPECT_EQ(c.option, 0);
            dlg->ShownPage()->list->selectAll();
            dlg->OnAddToMode();
        }
        EXPECT_EQ(dialogs, c.dialogAnswer >= 0 ? 1 : 0);
        EXPECT_EQ(messages->shown().size(), static_cast<std::size_t>(c.questions)) << ::testing::PrintToString(messages->texts());
        if (c.questions) {
            EXPECT_EQ(messages->shown()[0].caption, "Modified Data Read From Watch");
            EXPECT_EQ(messages->shown()[0].buttons, px::MsgButtons::YesNo);
        }
        EXPECT_EQ(host.m_nWorkoutDest, c.optionAfter);
        EXPECT_EQ(px::ini::getString(programDir() + "ORBISK.INI", "Backread", "ChronoMessage", ""), c.askedAfter);
        const std::string name = "20230315-3.csv";
        const std::string where = c.where;
        EXPECT_EQ(px::paths::exists(csv + "/" + name), where == "csv");
        EXPECT_EQ(px::paths::exists(product + "Data/autoimport/" + name), where == "product");
        EXPECT_EQ(rowCount(dlg->Pages()[0]->list), where.empty() ? 1 : 0);
        EXPECT_EQ(dlg->ExportFolder().empty(), where.empty());
    }
}

TEST_F(ReadBackDialog, WorkoutsNotWrittenStayAndAreReportedOnce) {
    addMode(kModeChrono, 0, "Chrono");
    watchWorkout(1, 45000.0, {{0, 1, 0, 0}});
    watchWorkout(2, 45001.0, {{0, 2, 0, 0}});
    host.m_nReadWorkouts = 1;
    host.m_strWorkoutFolder = dir().path() + "csv";  // the training log is not installed
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());
    dlg->ShownPage()->list->selectAll();
    px::test::withFileSizeLimit(16, [&] { dlg->OnAddToMode(); });
    EXPECT_EQ(rowCount(dlg->ShownPage()->list), 2);
    ASSERT_EQ(messages->shown().size(), 1u);
    EXPECT_NE(messages->shown()[0].text.find("csv"), std::string::npos);
    EXPECT_TRUE(px::paths::list(dir().path() + "csv", "*").empty()) << "no half files";

    // A folder that cannot be made: said once, nothing written, rows kept.
    messages->clear();
    auto again = dialog(1);
    host.m_strWorkoutFolder = dir().write("file", "x") + "/sub";
    ASSERT_TRUE(again->Start());
    again->ShownPage()->list->selectAll();
    again->OnAddToMode();
    EXPECT_EQ(rowCount(again->ShownPage()->list), 2);
    EXPECT_EQ(messages->shown().size(), 1u);
}

TEST_F(ReadBackDialog, ChronoDestinationSetExportsUnseen) {
    addMode(kModeChrono, 0, "Chrono");
    addMode(kModeNote, 0, "Notes", 1);
    watchWorkout(1, 45000.0, {{0, 1, 0, 0}});
    watchNote(1, 1, milk);
    host.m_nReadWorkouts = 1;
    host.m_nWorkoutDest = 2;
    host.m_strWorkoutFolder = dir().path() + "csv";
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start()) << "the notes are still to be shown";
    EXPECT_EQ(tabs(*dlg), (std::vector<std::string>{"Notes"}));
    EXPECT_TRUE(px::paths::exists(dir().path() + "csv/20230315-1.csv"));
}

TEST_F(ReadBackDialog, HelpFromTheButtonAndFromF1) {
    std::vector<std::string> opened;
    uikit::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url.fileName().toStdString());
        return true;
    });
    std::filesystem::create_directories(programDir() + "Help");
    for (const char* page : {"readback.html", "readbackimport.html", "readbackimportdata.html"})
        dir().write(std::string("prog/Help/") + page, "<html></html>");
    addMode(kModeNote, 0, "Notes", 1);
    watchNote(1, 1, milk);
    auto watchDlg = dialog(1);
    ASSERT_TRUE(watchDlg->Start());
    watchDlg->show();
    QTest::mouseClick(watchDlg->HelpButton(), Qt::LeftButton);
    QTest::keyClick(watchDlg->ShownPage()->list, Qt::Key_F1);
    watchDlg->hide();

    auto importDlg = dialog(0);
    importDlg->OnHelpButton();
    importDlg->OnContextHelp();
    uikit::setUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"readback.html", "readback.html", "readbackimport.html",
                                                "readbackimportdata.html"}));
    EXPECT_TRUE(messages->shown().empty());
}

// Automatic import with show-imported-data 0: the stores take their add-ins' data
// themselves; the road ends at once.
TEST_F(ReadBackDialog, AutomaticImportEndsAtOnceWithoutShowingImportedData) {
    addMode(kModeNote, 0, "Notes");
    host.m_nShowImported = 0;
    auto dlg = dialog(0, 0);
    EXPECT_FALSE(dlg->Start());
    EXPECT_EQ(dlg->Result(), 0);
    EXPECT_TRUE(dlg->Pages().empty());
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ReadBackDialog, AutomaticImportWithoutAnyModeConfigured) {
    addMode(kModeNote, 0, "Notes");
    // The program's window, which the box opens over (the dialog itself is not shown yet).
    QWidget main;
    main.show();
    QApplication::setActiveWindow(&main);
    for (int quiet : {0, 1}) {
        messages->clear();
        auto dlg = dialog(0, quiet);
        EXPECT_FALSE(dlg->Start());
        EXPECT_EQ(dlg->Result(), 1);
        ASSERT_EQ(messages->shown().size(), quiet ? 0u : 1u);
        if (!quiet) {
            EXPECT_EQ(messages->shown()[0].text,
                      "No modes have been configured for automatic import.\nTo set one up, open a mode's editor "
                      "(double-click it in the list) and choose Auto Import in its File menu.");
            EXPECT_EQ(messages->shown()[0].caption, "Automatic Import Data");
            EXPECT_EQ(messages->shown()[0].owner, &main);
        }
    }
}

// What the watch hands over is not trusted: a length without a text, a time or date that
// is none, codes out of range are shown empty or as the default text.
TEST_F(ReadBackDialog, BadRecordsFromTheWatchAreShownEmpty) {
    addMode(kModeAlarm, 0, "Alarms", 3);
    addMode(kModeAppointment, 0, "Dates", 4);
    ALARM_ITEM a{};
    a.ordinal = 1;
    a.message = nullptr;
    a.messageLength = 40;
    a.code1 = 3;
    a.code2 = 99;
    a.hour = 99;
    a.minute = 75;
    a.modified = 1;
    link.add(LORX_ITEM_ALARM, 3, &a, sizeof a);
    char late[] = "Late", early[] = "Early", never[] = "Never";
    auto appointment = [&](char* text, double date, int alert) {
        LORX_DATEBOOK_ITEM d{};
        d.ordinal = 1;
        d.message = text;
        d.messageLength = 1000;  // past the text's end: cut at its terminator
        d.date = date;
        d.kind = 1;
        d.code2 = -4;
        d.code3 = alert;
        d.modified = 1;
        link.add(LORX_ITEM_DATEBOOK, 4, &d, sizeof d);
    };
    appointment(late, 45001.5, 16);
    appointment(never, LORX_NO_DATE, -1);
    appointment(early, 45000.25, 2);
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());
    const auto* alarms = dlg->Pages()[0]->list;
    EXPECT_EQ((std::vector<std::string>{cell(alarms, 0, 1).toStdString(), cell(alarms, 0, 2).toStdString(),
                                        cell(alarms, 0, 3).toStdString()}),
              (std::vector<std::string>{"", "", "1-day"}));
    // Sorted by date, earliest first; the one without a date shows none.
    const auto* dates = dlg->Pages()[1]->list;
    EXPECT_EQ(rows(dates, 1), (std::vector<std::string>{"Early", "Late", "Never"}));
    EXPECT_EQ(rows(dates, 2), (std::vector<std::string>{"3/15/2023", "3/16/2023", ""}));
    EXPECT_EQ(rows(dates, 3), (std::vector<std::string>{"6:00 AM", "12:00 PM", ""}));
    // As the appointments editor and its imported-data list say it.
    EXPECT_EQ(rows(dates, 4), (std::vector<std::string>{"1-day", "1-day", "1-day"}));
    EXPECT_EQ(rows(dates, 5), (std::vector<std::string>{"10 Minutes", "0 Minutes", "0 Minutes"}));
}

// The appointment rows' texts are made once per day, time and string and shared: each row
// still shows its own moment's date and time, in date order; notes equal but for case keep
// the watch's order among themselves.
TEST_F(ReadBackDialog, RowsShowTheirOwnMomentsAndEqualKeysKeepTheirOrder) {
    addMode(kModeAppointment, 0, "Diary", 4);
    addMode(kModeNote, 0, "Notes", 1);
    const double early = *px::makeOleDate(2031, 3, 14, 9, 30), late = *px::makeOleDate(2031, 3, 14, 17, 5),
                 next = *px::makeOleDate(2031, 3, 15, 9, 30), noon = *px::makeOleDate(2031, 3, 15, 12, 0);
    char texts[4][8] = {"late", "early", "next", "noon"};
    const struct {
        double date;
        int status, recurrence, alert;
    } watched[] = {{late, 3, 12, 3}, {early, 1, 0, 0}, {next, 3, 12, 3}, {noon, 1, 5, 15}};
    for (int i = 0; i < 4; ++i) {
        LORX_DATEBOOK_ITEM r{};
        r.ordinal = static_cast<std::uint16_t>(i + 1);
        r.message = texts[i];
        r.messageLength = static_cast<std::int32_t>(std::strlen(texts[i]));
        r.date = watched[i].date;
        r.kind = watched[i].status;
        r.code2 = watched[i].recurrence;
        r.code3 = watched[i].alert;
        r.modified = 1;
        link.add(LORX_ITEM_DATEBOOK, 4, &r, sizeof r);
    }
    char tea[4] = "tea", Tea[4] = "Tea", apple[6] = "apple", TEA[4] = "TEA";
    for (char* n : {tea, Tea, apple, TEA}) watchNote(1, 1, n);
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());

    const QAbstractItemView* list = page(*dlg, kModeAppointment).list;
    EXPECT_EQ(rows(list, 1), (std::vector<std::string>{"early", "late", "next", "noon"}));
    const struct {
        double date;
        int status, recurrence, alert;
    } shown[] = {{early, 50251, 50012, 50034}, {late, 50250, 50017, 50021}, {next, 50250, 50017, 50021},
                 {noon, 50251, 50036, 50033}};
    for (int r = 0; r < 4; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(cell(list, r, 0), backread::qtext(shown[r].status, 0));
        EXPECT_EQ(cell(list, r, 2), backread::dateText(shown[r].date));
        EXPECT_EQ(cell(list, r, 3), backread::timeText(shown[r].date));
        EXPECT_EQ(cell(list, r, 4), backread::qtext(shown[r].recurrence, 0));
        EXPECT_EQ(cell(list, r, 5), backread::qtext(shown[r].alert, 0));
    }
    // The same day, two times; the same time, two days.
    EXPECT_EQ(cell(list, 0, 2), cell(list, 1, 2));
    EXPECT_NE(cell(list, 0, 3), cell(list, 1, 3));
    EXPECT_NE(cell(list, 0, 2), cell(list, 2, 2));
    EXPECT_EQ(cell(list, 0, 3), cell(list, 2, 3));

    EXPECT_EQ(rows(page(*dlg, kModeNote).list), (std::vector<std::string>{"apple", "tea", "Tea", "TEA"}));
}

// More rows with one key than a sort handles by simple insertion keep the watch's order:
// twenty-four appointments at one moment, the watch giving them last to first.
TEST_F(ReadBackDialog, ManyRowsWithOneKeyKeepTheWatchsOrder) {
    addMode(kModeAppointment, 0, "Diary", 4);
    const double moment = *px::makeOleDate(2031, 3, 14, 9, 30);
    std::vector<std::array<char, 4>> texts(24);
    std::vector<std::string> watchOrder;
    for (int i = 0; i < 24; ++i) {
        std::snprintf(texts[static_cast<std::size_t>(i)].data(), 4, "%02d", 23 - i);
        watchOrder.push_back(texts[static_cast<std::size_t>(i)].data());
        LORX_DATEBOOK_ITEM r{};
        r.ordinal = static_cast<std::uint16_t>(i + 1);
        r.message = texts[static_cast<std::size_t>(i)].data();
        r.messageLength = 2;
        r.date = moment;
        r.kind = 1;
        r.modified = 1;
        link.add(LORX_ITEM_DATEBOOK, 4, &r, sizeof r);
    }
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());
    EXPECT_EQ(rows(page(*dlg, kModeAppointment).list, 1), watchOrder);
}

// The buttons count chosen rows, not cells, however the selection was made: ranges that
// overlap count each row once, a row taken out of a range leaves the rest.
TEST_F(ReadBackDialog, TheButtonsCountRowsWhateverRangesTheSelectionHolds) {
    addMode(kModeChrono, 0, "Chrono");
    for (std::uint16_t w = 1; w <= 5; ++w) watchWorkout(w, 45000.0 + w, {{0, 1, 0, 0}});
    host.m_nReadWorkouts = 1;
    auto dlg = dialog(1);
    ASSERT_TRUE(dlg->Start());
    dlg->show();
    QTreeView* list = dlg->ShownPage()->list;
    ASSERT_EQ(rowCount(list), 5);
    QItemSelectionModel* model = list->selectionModel();
    auto rowsOf = [list](int top, int bottom) {
        return QItemSelection(list->model()->index(top, 0), list->model()->index(bottom, list->model()->columnCount() - 1));
    };
    // One selection holding both, as made in one step: the ranges stay as they are.
    auto joined = [](const QItemSelection& a, const QItemSelection& b) {
        QItemSelection both = a;
        both.append(b);
        return both;
    };
    const auto select = QItemSelectionModel::Select;
    const auto deselect = QItemSelectionModel::Deselect;
    const struct {
        const char* what;
        std::vector<std::pair<QItemSelection, QItemSelectionModel::SelectionFlags>> steps;
        bool add, splits;
    } cases[] = {
        {"nothing", {}, false, false},
        {"one row", {{rowsOf(2, 2), select}}, true, true},
        {"the same row twice", {{rowsOf(2, 2), select}, {rowsOf(2, 2), select}}, true, true},
        {"overlapping ranges", {{rowsOf(0, 2), select}, {rowsOf(1, 4), select}}, true, false},
        {"a range inside another", {{rowsOf(0, 4), select}, {rowsOf(1, 2), select}}, true, false},
        {"a range cut down to one row", {{rowsOf(1, 3), select}, {rowsOf(1, 1), deselect}, {rowsOf(3, 3), deselect}},
         true, true},
        {"one selection naming a row twice", {{joined(rowsOf(2, 2), rowsOf(2, 2)), select}}, true, true},
        {"one selection of overlapping ranges cut down to one row",
         {{joined(rowsOf(0, 2), rowsOf(2, 4)), select}, {rowsOf(0, 1), deselect}, {rowsOf(3, 4), deselect}}, true, true},
        {"everything taken out again", {{rowsOf(0, 4), select}, {rowsOf(0, 4), deselect}}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list->clearSelection();
        for (const auto& [rows, how] : c.steps) model->select(rows, how);
        EXPECT_EQ(dlg->AddButton()->isEnabled(), c.add);
        EXPECT_EQ(dlg->SplitsButton()->isEnabled(), c.splits);
    }
}

}}  // namespace

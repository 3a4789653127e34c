// The editor's main dialog through its widgets: the default set, sorting, the set
// commands, paste, save and close.
#include "fixture.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <testenv.h>

#include <editorcommon/recordlist.h>

#include <vector>

using px::test::hex;

namespace timertest {
namespace { namespace PX_UNIT_ID {

// Two sets, written by hand: "Bike" (not selected) with one timer and "Run" (selected)
// with three; the widths 0 take the defaults.
std::string twoSets() {
    return hex(
        "01 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // version, widths
        "03 00 00 00"                                 // default-timer count
        "02 00"                                       // two sets
        "FF FF 01 00 09 00 \"CTimerSet\""             // class #1, set object #2
        "03 \"Run\" 01 00 00 00"                      //   name, selected
        "03 00"                                       //   three timers
        "FF FF 01 00 06 00 \"CTimer\""                //   class #3, object #4
        "03 \"tea\" 00 00 00 00 04 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
        "03 80 03 \"Egg\" 00 00 00 00 04 00 00 00 00 00 00 00  02 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00"
        "03 80 03 \"TEA\" 00 00 00 00 04 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00 02 00 00 00"
        "01 80 04 \"Bike\" 00 00 00 00"               // class #1 again: "Bike", not selected
        "01 00"                                       //   one timer
        "03 80 04 \"Lap1\" 01 00 00 00 00 00 00 00 00 00 00 00  01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
}

TEST_F(TimerTest, SetWithoutSetsGetsTheWatchsNumberOfDefaultTimers) {
    struct Case {
        int option29;
        const char* last;  // the last timer's time
    } cases[] = {{0, nullptr}, {3, "00:07.00"}, {55, "00:59.00"}, {56, "01:00.00"}, {100, "01:44.00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option29);
        write("timer.bin", noSets());
        timers = c.option29;
        open();
        ASSERT_EQ(dlg->SetCombo()->count(), 1);
        EXPECT_EQ(dlg->SetCombo()->currentText(), "Default Timers");
        ASSERT_EQ(rowCount(), c.option29);
        if (c.last) {
            EXPECT_EQ(cell(0, 1), "00:05.00");
            EXPECT_EQ(cell(c.option29 - 1, 1), c.last);
            EXPECT_EQ(cell(0, 2), "Stop");
            EXPECT_EQ(cell(0, 3), "Off");
        }
        EXPECT_EQ(dlg->m_bChanged, 0);
        dlg.reset();
    }
}

TEST_F(TimerTest, ShowsTheSelectedSetInStoredOrderAndSetsSortByName) {
    write("timer.bin", twoSets());
    open();
    ASSERT_EQ(dlg->SetCombo()->count(), 2);
    EXPECT_EQ(dlg->SetCombo()->itemText(0), "Bike");
    EXPECT_EQ(dlg->SetCombo()->currentText(), "Run");
    EXPECT_EQ(column(0), (QStringList{"tea", "Egg", "TEA"}));
    EXPECT_TRUE(isRowSelected(0));
    EXPECT_EQ(headTip(2), "Sort by: Action At End");
}

TEST_F(TimerTest, HeaderClicksSortAndASecondClickReverses) {
    write("timer.bin", twoSets());
    open();
    // Equal message and time fall through to the action, then to the stored order,
    // which every sort rewrites as the rows stand.
    dlg->OnColumnClick(0);
    EXPECT_EQ(column(0), (QStringList{"Egg", "tea", "TEA"}));
    EXPECT_EQ(dlg->m_bChanged, 1);
    dlg->OnColumnClick(0);
    EXPECT_EQ(column(0), (QStringList{"TEA", "tea", "Egg"}));
    dlg->OnColumnClick(0);
    EXPECT_EQ(column(0), (QStringList{"Egg", "TEA", "tea"}));
    // Action: the two stops first, by their order, then Start Chrono.
    dlg->OnColumnClick(2);
    EXPECT_EQ(column(0), (QStringList{"TEA", "tea", "Egg"}));
    // The set holds the rows' order, and a refill keeps the direction.
    chooseSet(0);
    chooseSet(1);
    EXPECT_EQ(column(0), (QStringList{"TEA", "tea", "Egg"}));
    dlg->OnColumnClick(2);
    EXPECT_EQ(column(0), (QStringList{"Egg", "tea", "TEA"}));
    chooseSet(0);
    chooseSet(1);
    // Still descending: the two stops follow the order the last sort gave them backwards.
    EXPECT_EQ(column(0), (QStringList{"Egg", "TEA", "tea"}));
}

TEST_F(TimerTest, NewTimerIsOfferedAndAddedOnlyOnOk) {
    write("timer.bin", twoSets());
    open();
    std::string title;
    answerDetails([&](editorcommon::TimerDetailsDialog& d) { title = d.windowTitle().toStdString(); }, false);
    dlg->OnNew();
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(title, "Countdown Timer Details");
    EXPECT_EQ(dlg->m_bChanged, 0);
    answerDetails(nullptr);
    dlg->OnNew();
    ASSERT_EQ(rowCount(), 4);
    EXPECT_EQ(cell(3, 0), "TIMER");
    EXPECT_EQ(cell(3, 1), "00:05.00");
    EXPECT_EQ(dlg->SelectedRows(), std::vector<int>{3});
    EXPECT_EQ(dlg->ShownSet()->m_timerList.size(), 4u);
    EXPECT_EQ(dlg->m_bChanged, 1);
}

TEST_F(TimerTest, FrenchPutsDetailsFirstOnlyForAnExistingTimer) {
    write("timer.bin", twoSets());
    open(1000);
    std::string title;
    answerDetails([&](editorcommon::TimerDetailsDialog& d) { title = d.windowTitle().toStdString(); }, false);
    select({0});
    dlg->OnOpen();
    EXPECT_EQ(title, "Détails Countdown Timer");
    dlg->OnNew();
    EXPECT_EQ(title, "Countdown Timer Détails");
}

TEST_F(TimerTest, PasteReplacesTheTimerInTheSetSoSwitchingSetsKeepsIt) {
    write("timer.bin", twoSets());
    open();
    select({1});
    dlg->OnCopy();
    select({0});
    dlg->OnPaste();
    EXPECT_EQ(column(0), (QStringList{"Egg", "Egg", "TEA"}));
    EXPECT_EQ(dlg->m_bChanged, 1);
    chooseSet(0);
    EXPECT_EQ(column(0), (QStringList{"Lap1"}));
    chooseSet(1);
    EXPECT_EQ(column(0), (QStringList{"Egg", "Egg", "TEA"}));
    // Two copies, not one timer twice; the clipboard stays for another paste.
    EXPECT_NE(dlg->ItemAt(0), dlg->ItemAt(1));
    EXPECT_EQ(dlg->ShownSet()->m_timerList.size(), 3u);
    list()->clearSelection();
    dlg->OnPaste();
    EXPECT_EQ(column(0), (QStringList{"Egg", "Egg", "TEA", "Egg"}));
    EXPECT_EQ(dlg->ShownSet()->m_timerList.size(), 4u);
}

TEST_F(TimerTest, DeleteAsksOnlyForSeveralRows) {
    write("timer.bin", twoSets());
    open();
    select({0, 2});
    messages.answer(px::MsgResult::No);
    dlg->OnDelete();
    EXPECT_EQ(rowCount(), 3);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Are you sure that you want to delete the selected items?");
    EXPECT_EQ(messages.shown()[0].caption, "Countdown Timer");
    messages.answer(px::MsgResult::Yes);
    dlg->OnDelete();
    EXPECT_EQ(column(0), (QStringList{"Egg"}));
    select({0});
    dlg->OnDelete();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(dlg->ShownSet()->m_timerList.empty());
}

// A timer the list shows on two rows stays while either row does: one row deleted leaves
// the timer to the other, and it goes with the last, once (the sanitized build reads a
// timer that went too early, and frees none twice).
TEST_F(TimerTest, ATimerOnTwoRowsGoesWithItsLastRow) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> deletions;  // rows selected, one deletion each
    };
    const Case cases[] = {
        {"one row, then the other", {{0}, {2}}},
        {"both rows at once", {{0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("timer.bin", twoSets());
        open();
        auto* rows = dynamic_cast<px::module::RecordListModel<timer::CTimerDlg::Item>*>(list()->model());
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(rowCount(), 3);
        const QString twice = cell(0, 0);
        rows->insertRow(3, rows->at(0));
        messages.answer(px::MsgResult::Yes);
        for (std::size_t d = 0; d < c.deletions.size(); ++d) {
            list()->clearSelection();
            for (int r : c.deletions[d]) setRowSelected(r, true);
            list()->selectionModel()->setCurrentIndex(list()->model()->index(c.deletions[d].front(), 0),
                                                      QItemSelectionModel::NoUpdate);
            dlg->OnDelete();
            if (d + 1 < c.deletions.size()) {
                EXPECT_EQ(column(0).back(), twice);
                EXPECT_EQ(rowCount(), 3);
            }
        }
        EXPECT_EQ(rowCount(), 2);
        EXPECT_FALSE(column(0).contains(twice));
        EXPECT_EQ(dlg->ShownSet()->m_timerList.size(), 2u);
        dlg.reset();
    }
}

TEST_F(TimerTest, SetCommandsAndTheLastSetDeleted) {
    write("timer.bin", twoSets());
    open();
    std::string preset, title;
    answerName("Swim", true, &preset, &title);
    dlg->OnNewSet();
    EXPECT_EQ(preset, "New Set");
    EXPECT_EQ(title, "New Set");
    EXPECT_EQ(dlg->SetCombo()->currentText(), "Swim");
    EXPECT_EQ(rowCount(), 0);
    answerName("Apnoea", true, &preset, &title);
    dlg->OnRenameSet();
    EXPECT_EQ(preset, "Swim");
    EXPECT_EQ(title, "Rename Set");
    EXPECT_EQ(dlg->SetCombo()->itemText(0), "Apnoea");
    EXPECT_EQ(dlg->SetCombo()->currentIndex(), 0);
    for (int i = 0; i < 3; ++i) {
        messages.answer(px::MsgResult::Yes);
        dlg->OnDeleteSet();
    }
    EXPECT_EQ(messages.shown().back().text,
              "Are you sure you want to delete the currently selected Countdown Timer Set?");
    ASSERT_EQ(dlg->SetCombo()->count(), 1);
    EXPECT_EQ(dlg->SetCombo()->currentText(), "New Set");
    EXPECT_FALSE(dlg->Command("deleteSet")->isEnabled());
    EXPECT_EQ(rowCount(), 0);
}

TEST_F(TimerTest, CommandStatesFollowTheSelection) {
    write("timer.bin", twoSets());
    open();
    struct Case {
        std::vector<int> rows;
        bool clip;
        bool open, copy, paste, del;
    } cases[] = {
        {{}, false, false, false, false, false},
        {{0}, false, true, true, false, true},
        {{0}, true, true, true, true, true},
        {{0, 1}, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        list()->clearSelection();
        for (int r : c.rows) setRowSelected(r, true);
        if (c.clip && !dlg->m_pClipboard) dlg->m_pClipboard = std::make_unique<CTimer>();
        dlg->UpdateCommands();
        EXPECT_EQ(dlg->Command("open")->isEnabled(), c.open);
        EXPECT_EQ(dlg->Command("copy")->isEnabled(), c.copy);
        EXPECT_EQ(dlg->Command("paste")->isEnabled(), c.paste);
        EXPECT_EQ(dlg->Command("delete")->isEnabled(), c.del);
        auto menu = dlg->ContextMenu();
        EXPECT_EQ(menu->actions().size(), c.rows.empty() ? 0 : c.rows.size() == 1 ? 6 : 1);
    }
}

TEST_F(TimerTest, EnterOpensTheSelectedTimerAndCtrlASelectsEveryRow) {
    write("timer.bin", twoSets());
    open();
    int opened = 0;
    dlg->runDetails = [&](editorcommon::TimerDetailsDialog&) {
        ++opened;
        return false;
    };
    QTest::keyClick(dlg.get(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(dlg->SelectedRows(), (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(dlg->Command("open")->isEnabled());
    // Enter is the dialog's OK, which opens the first selected row even where the Open
    // command waits for a single one.
    QTest::keyClick(dlg.get(), Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    list()->clearSelection();
    QTest::keyClick(dlg.get(), Qt::Key_Return);
    EXPECT_EQ(opened, 1);
    select({1});
    QTest::keyClick(dlg.get(), Qt::Key_Return);
    EXPECT_EQ(opened, 2);
    // Esc is Close: nothing changed, so it closes without a question.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(TimerTest, SaveWritesTheShownSetAsSelectedInTheGoldenBytes) {
    write("timer.bin", noSets());
    timers = 2;
    open();
    ASSERT_EQ(dlg->OnSave(), 1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(dlg->m_bChanged, 0);
    EXPECT_EQ(read("timer.bin"), hex(
        "01 00"                                       // version 1
        "6E 00 00 00 46 00 00 00 6E 00 00 00 7D 00 00 00"  // widths 110, 70, 110, 125
        "02 00 00 00"                                 // default-timer count: option 29
        "01 00"                                       // one set
        "FF FF 01 00 09 00 \"CTimerSet\""             // new class CTimerSet, schema 1
        "0E \"Default Timers\" 01 00 00 00"           //   name, selected
        "02 00"                                       //   two timers
        "FF FF 01 00 06 00 \"CTimer\""                //   new class CTimer, schema 1
        "00  00 00 00 00 05 00 00 00 00 00 00 00"     //     no message, 0:05.00
        "00 00 00 00 00 00 00 00 00 00 00 00"         //     Stop, hidden 0, halfway off
        "00 00 00 00"                                 //     order 0
        "03 80"                                       //   class #3 again
        "00  00 00 00 00 06 00 00 00 00 00 00 00"     //     0:06.00
        "00 00 00 00 00 00 00 00 00 00 00 00"
        "01 00 00 00"));                              //     order 1
}

TEST_F(TimerTest, FailedSaveKeepsTheEditsAndTheDialogOpen) {
    write("timer.bin", twoSets());
    open();
    select({0});
    dlg->OnDelete();
    const std::string before = read("timer.bin");
    int result = -1;
    px::test::withFileSizeLimit(16, [&] { result = dlg->OnSave(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(dlg->m_bChanged, 1);
    EXPECT_EQ(read("timer.bin"), before);
    EXPECT_FALSE(messages.shown().empty());  // the store's warning
    // Close, Yes: the save fails again and the dialog stays with the edits.
    messages.clear();
    messages.answer(px::MsgResult::Yes);
    px::test::withFileSizeLimit(16, [&] { EXPECT_FALSE(dlg->OnClose()); });
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(column(0), (QStringList{"Egg", "TEA"}));
    EXPECT_EQ(dlg->SetCombo()->count(), 2);
}

TEST_F(TimerTest, CloseAsksWhenChangedAndCancelKeepsEveryEdit) {
    write("timer.bin", twoSets());
    open();
    EXPECT_TRUE(dlg->OnClose());  // nothing changed: no question
    EXPECT_TRUE(messages.shown().empty());
    open();
    select({0});
    dlg->OnDelete();
    messages.answer(px::MsgResult::Cancel);
    EXPECT_FALSE(dlg->OnClose());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "Countdown Timer data has changed.\nDo you want to save it?");
    EXPECT_EQ(column(0), (QStringList{"Egg", "TEA"}));
    messages.answer(px::MsgResult::No);
    EXPECT_TRUE(dlg->OnClose());
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(read("timer.bin"), twoSets());
    open();
    select({0});
    dlg->OnDelete();
    messages.answer(px::MsgResult::Yes);
    EXPECT_TRUE(dlg->OnClose());
    EXPECT_EQ(saved, 1);
    open();
    EXPECT_EQ(column(0), (QStringList{"Egg", "TEA"}));
}

}}  // namespace
// Help opens the timer page from F1, the menu, the tool bar and the details' F1.
TEST_F(TimerTest, HelpOpensTheTimerPageFromEveryEntry) {
    write("timer.bin", noSets());
    open();
    EXPECT_EQ(helpPagesOpened(), std::vector<std::string>(4, "timer.html"));
}

}  // namespace timertest

namespace timertest {
namespace { namespace PX_UNIT_ID {

// A tool tip names its command as plain text in every language: the menu's '&' is not
// shown in it.
TEST_F(TimerTest, ToolTipsShowNoMnemonicMark) {
    write("timer.bin", noSets());
    const std::pair<int, const char*> cases[] = {
        {0, "Countdown Timer Help"}, {1000, "Aide du minuteur"}, {2000, "Ayuda del temporizador"},
        {3000, "Countdown-Timer-Hilfe"}, {4000, "Guida del timer"}};
    for (const auto& [offset, help] : cases) {
        open(offset);
        EXPECT_EQ(dlg->findChild<QAction*>(QStringLiteral("helpTool"))->toolTip().toStdString(), help);
        for (const QAction* a : dlg->findChildren<QAction*>()) {
            if (a->objectName().endsWith(QStringLiteral("Tool"))) {
                EXPECT_FALSE(a->toolTip().contains(QLatin1Char('&'))) << offset << " " << a->toolTip().toStdString();
            }
        }
        dlg.reset();
    }
}

}}  // namespace
}  // namespace timertest

// The mode commands of the main window, driven through its widgets: toggles by click
// and Space, moving, dragging, deleting, the rename and add hand-offs, keys, the context
// menu, tips and the memory meter. After each command that saves, Main.bin holds the rows.
#include "fixture.h"

#include "pendix/ModeKinds.h"
#include "pendix/strings.h"

#include <alarmstore/Alarmstore.h>

#include <platform/codec.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace pendixtest;

namespace { namespace PX_UNIT_ID {

QPoint cell(CMainDlg& dlg, int row, int column) {
    CModeListCtrl& list = dlg.ModeList();
    return list.visualRect(list.model()->index(row, column)).center();
}

void clickCell(CMainDlg& dlg, int row, int column) {
    QTest::mouseClick(dlg.ModeList().viewport(), Qt::LeftButton, Qt::NoModifier, cell(dlg, row, column));
}

void mouse(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons) {
    QMouseEvent e(type, QPointF(pos), QPointF(w->mapToGlobal(pos)),
                  type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A drag with the mouse from one point of the list to another.
void dragWithMouse(CMainDlg& dlg, const QPoint& from, const QPoint& to) {
    QWidget* vp = dlg.ModeList().viewport();
    mouse(vp, QEvent::MouseButtonPress, from, Qt::LeftButton);
    mouse(vp, QEvent::MouseMove, from + QPoint(0, 10), Qt::LeftButton);
    mouse(vp, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(vp, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

std::vector<int> types(CMainDlg& dlg) {
    std::vector<int> out;
    for (int r = 0; r < dlg.ModeList().GetItemCount(); ++r) out.push_back(dlg.ModeList().GetMode(r)->m_nType);
    return out;
}

class CommandsTest : public PendixTest {
protected:
    void SetUp() override {
        PendixTest::SetUp();
        road = new FakeSendRoad;
        pendix::setSendRoad(std::unique_ptr<pendix::SendRoad>(road));
        dialogs = new FakeDialogs;
        pendix::setDialogs(std::unique_ptr<pendix::Dialogs>(dialogs));
        device = new FakeDevice;
        pendix::setDevice(std::unique_ptr<pendix::Device>(device));
    }
    FakeSendRoad* road = nullptr;
    FakeDialogs* dialogs = nullptr;
    FakeDevice* device = nullptr;
};


TEST_F(CommandsTest, ClicksAndSpaceToggleTheFlags) {
    auto dlg = Start();
    CMainDlg& d = *dlg;
    const int alarm = 6, options = 11, note = 10;

    const int measuredBefore = road->measured;
    PX_UNIT_ID::clickCell(d, alarm, 0);
    EXPECT_EQ(d.ModeList().GetMode(alarm)->m_nInWatch, 0);
    EXPECT_EQ(StoredModes(), ListedModes(d));
    EXPECT_EQ(road->measured, measuredBefore + 1);
    EXPECT_EQ(d.ModeList().GetMode(alarm)->m_strCount, "0");

    // Time of Day stays in the watch.
    PX_UNIT_ID::clickCell(d, 0, 0);
    EXPECT_NE(d.ModeList().GetMode(0)->m_nInWatch, 0);

    // Its Send Data cell toggles and switches "always send" off, without measuring.
    d.Store().m_nAlwaysSendTime = 1;
    const int sendBefore = d.ModeList().GetMode(0)->m_nSendData;
    const int measured = road->measured;
    PX_UNIT_ID::clickCell(d, 0, 2);
    EXPECT_EQ(d.ModeList().GetMode(0)->m_nSendData, sendBefore ? 0 : 1);
    EXPECT_EQ(d.Store().m_nAlwaysSendTime, 0);
    EXPECT_EQ(road->measured, measured);

    // The Send Data cell of an organiser mode holds its count, not a flag.
    const int alarmSend = d.ModeList().GetMode(alarm)->m_nSendData;
    PX_UNIT_ID::clickCell(d, alarm, 2);
    EXPECT_EQ(d.ModeList().GetMode(alarm)->m_nSendData, alarmSend);
    PX_UNIT_ID::clickCell(d, options, 2);
    EXPECT_EQ(d.ModeList().GetMode(options)->m_nSendData, 0);

    // Space on row 0 changes nothing; on another row it toggles In Watch and saves.
    d.ModeList().SelectRow(0);
    QTest::keyClick(&d.ModeList(), Qt::Key_Space);
    EXPECT_NE(d.ModeList().GetMode(0)->m_nInWatch, 0);
    d.ModeList().SelectRow(note);
    QTest::keyClick(&d.ModeList(), Qt::Key_Space);
    EXPECT_EQ(d.ModeList().GetMode(note)->m_nInWatch, 0);
    EXPECT_EQ(StoredModes(), ListedModes(d));
    // A double click (press, release, double click, release) counts as one click.
    QWidget* vp = d.ModeList().viewport();
    PX_UNIT_ID::mouse(vp, QEvent::MouseButtonPress, PX_UNIT_ID::cell(d, note, 0), Qt::LeftButton);
    PX_UNIT_ID::mouse(vp, QEvent::MouseButtonRelease, PX_UNIT_ID::cell(d, note, 0), Qt::NoButton);
    PX_UNIT_ID::mouse(vp, QEvent::MouseButtonDblClick, PX_UNIT_ID::cell(d, note, 0), Qt::LeftButton);
    PX_UNIT_ID::mouse(vp, QEvent::MouseButtonRelease, PX_UNIT_ID::cell(d, note, 0), Qt::NoButton);
    EXPECT_EQ(d.ModeList().GetMode(note)->m_nInWatch, 1);
}

TEST_F(CommandsTest, MoveButtonsKeepTimeOfDayFirst) {
    auto dlg = Start();
    CMainDlg& d = *dlg;
    CHoverButton& up = d.Button(CMainDlg::IDC_MOVE_UP);
    CHoverButton& down = d.Button(CMainDlg::IDC_MOVE_DOWN);

    d.ModeList().SelectRow(1);
    EXPECT_FALSE(up.isEnabled());
    EXPECT_TRUE(down.isEnabled());
    d.ModeList().SelectRow(d.ModeList().GetItemCount() - 1);
    EXPECT_TRUE(up.isEnabled());
    EXPECT_FALSE(down.isEnabled());

    d.ModeList().SelectRow(1);
    QTest::mouseClick(&down, Qt::LeftButton);
    EXPECT_EQ(PX_UNIT_ID::types(d)[1], 2);
    EXPECT_EQ(PX_UNIT_ID::types(d)[2], 1);
    EXPECT_EQ(d.ModeList().GetFocusedSelectedRow(), 2);
    QTest::mouseClick(&up, Qt::LeftButton);
    EXPECT_EQ(PX_UNIT_ID::types(d)[1], 1);
    EXPECT_EQ(d.ModeList().GetFocusedSelectedRow(), 1);
    // Even when asked directly, row 1 does not climb above Time of Day.
    d.MoveModeUp();
    EXPECT_EQ(PX_UNIT_ID::types(d)[0], 0);
    EXPECT_EQ(PX_UNIT_ID::types(d)[1], 1);
}

TEST_F(CommandsTest, DraggingMovesARowAndSaves) {
    auto dlg = Start();
    CMainDlg& d = *dlg;
    CModeListCtrl& list = d.ModeList();

    // Interval Timer (row 3) dropped on the upper half of Chrono (row 1) lands at row 1.
    const QRect chrono = list.visualRect(list.model()->index(1, 1));
    PX_UNIT_ID::dragWithMouse(d, PX_UNIT_ID::cell(d, 3, 1), QPoint(chrono.center().x(), chrono.top() + 4));
    EXPECT_FALSE(list.IsDragging());
    EXPECT_EQ(PX_UNIT_ID::types(d), (std::vector<int>{0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(list.GetFocusedSelectedRow(), 1);
    EXPECT_EQ(StoredModes(), ListedModes(d));

    // Row 0 never starts a drag.
    PX_UNIT_ID::dragWithMouse(d, PX_UNIT_ID::cell(d, 0, 1), PX_UNIT_ID::cell(d, 4, 1));
    EXPECT_EQ(PX_UNIT_ID::types(d)[0], 0);

    // Nothing lands above row 0, whatever the pixels: the upper half of row 0 is no
    // target, its lower half puts the mode at row 1.
    const QRect tod = list.visualRect(list.model()->index(0, 1));
    ASSERT_TRUE(list.BeginDrag(4, PX_UNIT_ID::cell(d, 4, 1)));
    EXPECT_EQ(list.DropIndexAt(QPoint(tod.center().x(), tod.top() + 2)), -1);
    EXPECT_EQ(list.DropIndexAt(QPoint(tod.center().x(), tod.bottom() - 2)), 1);
    // Its own place and the rows' halves next to it are no target either.
    EXPECT_EQ(list.DropIndexAt(PX_UNIT_ID::cell(d, 4, 1)), -1);
    // Escape ends the drag without moving anything.
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_FALSE(list.IsDragging());
    EXPECT_EQ(PX_UNIT_ID::types(d), (std::vector<int>{0, 3, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.IsDestroyed());

    // Held near the bottom edge the list scrolls one line per step until the end.
    QScrollBar* bar = list.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    ASSERT_TRUE(list.BeginDrag(2, PX_UNIT_ID::cell(d, 2, 1)));
    const QPoint bottom(50, list.viewport()->height() - 3);
    list.DragMove(bottom);
    EXPECT_TRUE(list.IsScrollTimerRunning());
    for (int i = 0; i < 20 && list.IsScrollTimerRunning(); ++i) list.ScrollStep(bottom);
    EXPECT_EQ(bar->value(), bar->maximum());
    EXPECT_FALSE(list.IsScrollTimerRunning());
    const QPoint top(50, 2);
    list.DragMove(top);
    for (int i = 0; i < 20 && list.IsScrollTimerRunning(); ++i) list.ScrollStep(top);
    EXPECT_EQ(bar->value(), 0);
    list.CancelDrag();
}

TEST_F(CommandsTest, DraggingBelowTheLastRowMovesToTheEnd) {
    WriteDefaultIni("Olvari", {"6 1", "9 1", "10 1"});
    auto dlg = Start();
    CMainDlg& d = *dlg;
    PX_UNIT_ID::dragWithMouse(d, PX_UNIT_ID::cell(d, 1, 1), QPoint(60, d.ModeList().viewport()->height() - 5));
    EXPECT_EQ(PX_UNIT_ID::types(d), (std::vector<int>{0, 9, 10, 6}));
    EXPECT_EQ(StoredModes(), ListedModes(d));
}

TEST(ModeKinds, EveryModeTypeHasOneEntry) {
    // A type without an entry would be skipped by the send, the meter, the counts and
    // Delete alike, without a word.
    for (int type = kModeTimeOfDay; type <= kModePeriodicTask; ++type) {
        int entries = 0;
        modekind::ModeKinds::each([&]<class K>() { entries += K::type == type; });
        EXPECT_EQ(entries, 1) << "mode type " << type;
        EXPECT_TRUE(modekind::ModeKinds::with(type, []<class K>() {}));
    }
    EXPECT_FALSE(modekind::ModeKinds::with(kModeUnknown, []<class K>() {}));
}

TEST_F(CommandsTest, DeleteRemovesTheModeAndItsData) {
    WriteDefaultIni("Olvari", {"6 1", "6 1", "9 1", "1 1"});
    auto dlg = Start();
    CMainDlg& d = *dlg;
    const std::string alarmFile = px::paths::join(DataDir(), CAlarmstore().FileName(1));
    dir().write("prog/Data/" + px::paths::fileName(alarmFile), "alarms");
    // The chronograph database read back lies in the data folder; a file of the same
    // name in the current folder is not the program's.
    dir().write("prog/Data/ChronoDB0.bin", "db");
    dir().write("cwd/ChronoDB0.bin", "someone else's");
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir().path() + "cwd"));

    // No: nothing changes.
    d.ModeList().SelectRow(2);
    messages->answer(px::MsgResult::No);
    QTest::keyClick(&d.ModeList(), Qt::Key_Delete);
    EXPECT_EQ(d.ModeList().GetItemCount(), 5);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{pendix::LoadString(pendix::IDS_DELETE_QUESTION, 0)});
    EXPECT_TRUE(px::paths::exists(alarmFile));

    // Yes: the second alarm mode and its file go, the contact takes its row.
    messages->answer(px::MsgResult::Yes);
    QTest::keyClick(&d.ModeList(), Qt::Key_Delete);
    EXPECT_EQ(PX_UNIT_ID::types(d), (std::vector<int>{0, 6, 9, 1}));
    EXPECT_FALSE(px::paths::exists(alarmFile));
    EXPECT_EQ(d.ModeList().GetFocusedSelectedRow(), 2);
    EXPECT_EQ(StoredModes(), ListedModes(d));

    // Time of Day cannot be deleted.
    messages->clear();
    d.ModeList().SelectRow(0);
    d.DeleteMode();
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Time of Day mode is required and you cannot delete it from the watch."});
    EXPECT_EQ(d.ModeList().GetItemCount(), 4);

    // The Delete Mode dialog's "don't remind me" clears the option; the last row deleted
    // selects the new last row.
    dialogs->confirmDelete = [](int* askAgain) {
        *askAgain = 0;
        return 0;
    };
    d.ModeList().SelectRow(3);
    d.DeleteMode();
    QDir::setCurrent(oldCurrent);
    EXPECT_EQ(PX_UNIT_ID::types(d), (std::vector<int>{0, 6, 9}));
    EXPECT_EQ(d.Store().m_nConfirmDelete, 0);
    EXPECT_EQ(d.ModeList().GetFocusedSelectedRow(), 2);
    EXPECT_FALSE(px::paths::exists(programDir() + "Data/ChronoDB0.bin"));
    EXPECT_EQ(dir().read("cwd/ChronoDB0.bin"), "someone else's");

    // Without the option no question is asked.
    messages->clear();
    d.DeleteMode();
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(PX_UNIT_ID::types(d), (std::vector<int>{0, 6}));
    EXPECT_EQ(StoredModes(), ListedModes(d));
}

TEST_F(CommandsTest, RenameHandsTheLabelToTheDialogAndTakesItBack) {
    WriteDefaultIni("Olvari", {"6 1"});
    auto dlg = Start();
    CMainDlg& d = *dlg;
    pendix::RenameRequest seen;
    dialogs->rename = [&](pendix::RenameRequest* r) {
        seen = *r;
        r->name = "Gym";
        r->custom = 1;
        r->line1 = "GYM   ";
        r->line2 = "  ";
        return true;
    };
    d.ModeList().SelectRow(1);
    d.RunContextCommand(CMainDlg::CMD_RENAME);
    EXPECT_EQ(seen.name, "Alarms");
    EXPECT_EQ(seen.custom, 0);
    EXPECT_EQ(seen.line1, "  ALARM");
    EXPECT_EQ(seen.defaultLine1, "  ALARM");
    const CMain* alarm = d.ModeList().GetMode(1);
    EXPECT_EQ(alarm->m_strName, "Gym");
    EXPECT_EQ(alarm->m_nDefaultName, 0);
    EXPECT_EQ(alarm->m_strLine1, "GYM");
    EXPECT_EQ(alarm->m_strLine2, "");
    EXPECT_EQ(px::cp1252::fromQString(d.ModeList().topLevelItem(1)->text(1)), "Gym");
    // Saved with the next save of the list.
    d.done(1);
    EXPECT_EQ(StoredModes().at(1).name, "Gym");
}

TEST_F(CommandsTest, EveryChangeOfTheListIsOnDiskAtOnce) {
    // Time of Day, Alarms, Contacts, Options.
    WriteDefaultIni("Olvari", {"6 1", "9 1", "11 1"});
    auto dlg = Start();
    CMainDlg& d = *dlg;
    dialogs->rename = [](pendix::RenameRequest* r) {
        r->name = "Gym";
        return true;
    };
    struct Case {
        const char* change;
        std::function<void()> make;
        std::vector<int> types;  // of the stored rows, in order
    };
    const Case cases[] = {
        {"rename",
         [&] {
             d.ModeList().SelectRow(1);
             d.RunContextCommand(CMainDlg::CMD_RENAME);
         },
         {0, 6, 9, 11}},
        {"move down with the arrow button",
         [&] {
             d.ModeList().SelectRow(1);
             QTest::mouseClick(&d.Button(CMainDlg::IDC_MOVE_DOWN), Qt::LeftButton);
         },
         {0, 9, 6, 11}},
        {"move up with the arrow button",
         [&] {
             d.ModeList().SelectRow(3);
             QTest::mouseClick(&d.Button(CMainDlg::IDC_MOVE_UP), Qt::LeftButton);
         },
         {0, 9, 11, 6}},
        {"Send Data tick of Time of Day", [&] { PX_UNIT_ID::clickCell(d, 0, 2); }, {0, 9, 11, 6}},
        {"Send Data from the context menu of Options",
         [&] {
             d.ModeList().SelectRow(2);
             d.RunContextCommand(CMainDlg::CMD_SEND_DATA);
         },
         {0, 9, 11, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        const std::vector<ModeRow> before = StoredModes();
        c.make();
        // Read back while the program still runs, as after a crash.
        const std::vector<ModeRow> stored = StoredModes();
        EXPECT_NE(stored, before);
        EXPECT_EQ(stored, ListedModes(d));
        std::vector<int> storedTypes;
        for (const ModeRow& r : stored) storedTypes.push_back(r.type);
        EXPECT_EQ(storedTypes, c.types);
    }
    EXPECT_EQ(StoredModes().at(3).name, "Gym");
}

TEST_F(CommandsTest, RenameIsNotOfferedForTimeOfDay) {
    auto dlg = Start();
    int calls = 0;
    dialogs->rename = [&](pendix::RenameRequest*) { return ++calls, true; };
    dlg->ModeList().SelectRow(0);
    dlg->RenameMode();
    EXPECT_EQ(calls, 0);
}

TEST_F(CommandsTest, AddModeAppendsCopiesWithFreeInstances) {
    WriteDefaultIni("Olvari", {"6 1", "11 1"});
    auto dlg = Start();
    CMainDlg& d = *dlg;
    bool toldOptions = false;
    dialogs->add = [&](bool hasOptions, std::vector<CMain>* modes) {
        toldOptions = hasOptions;
        for (int type : {6, 10, 6}) {
            CMain m;
            m.SetupMode(type);
            modes->push_back(m);
        }
        return true;
    };
    QTest::mouseClick(&d.Button(CMainDlg::IDC_ADD), Qt::LeftButton);
    EXPECT_TRUE(toldOptions);
    const std::vector<ModeRow> rows = ListedModes(d);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[3].type, 6);
    EXPECT_EQ(rows[3].instance, 1);
    EXPECT_EQ(rows[4].type, 10);
    EXPECT_EQ(rows[4].instance, 0);
    EXPECT_EQ(rows[5].instance, 2);
    EXPECT_EQ(d.ModeList().GetFocusedSelectedRow(), 5);
    EXPECT_EQ(StoredModes(), rows);

    // Cancel adds nothing and selects row 0.
    dialogs->add = [](bool, std::vector<CMain>*) { return false; };
    d.AddMode();
    EXPECT_EQ(d.ModeList().GetItemCount(), 6);
    EXPECT_EQ(d.ModeList().GetFocusedSelectedRow(), 0);
}

TEST_F(CommandsTest, KeysOfTheWindow) {
    auto dlg = Start();
    CMainDlg& d = *dlg;
    CModeListCtrl& list = d.ModeList();

    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(d.IsDestroyed());

    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(dialogs->addCalls, 0);
    QTest::keyClick(&list, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(dialogs->addCalls, 1);

    device->refreshes.clear();
    QTest::keyClick(&list, Qt::Key_F5);
    EXPECT_EQ(device->refreshes, std::vector<int>{0});

    // Enter edits the selected mode: the chronograph has no editor, its workouts come
    // from the watch.
    list.SelectRow(1);
    QTest::keyClick(&list, Qt::Key_Return);
    EXPECT_EQ(messages->texts(), std::vector<std::string>{pendix::LoadString(pendix::IDS_CHRONO_FROM_WATCH, 0)});

    // The Close command ends the window.
    d.MenuItem(CMainDlg::ID_FILE_CLOSE)->trigger();
    EXPECT_TRUE(d.IsDestroyed());
    EXPECT_EQ(d.result(), 1);
}

TEST_F(CommandsTest, ContextMenuFollowsTheModeType) {
    WriteDefaultIni("Olvari", {"6 1", "4 1", "13 1 none.tsk", "11 1"});
    auto dlg = Start();
    struct Case {
        int row;
        std::vector<int> commands;  // 0 for the separator
        bool editEnabled;
    };
    const Case cases[] = {
        {0, {4, 5, 0, 9}, true},     // Time of Day
        {1, {5, 6, 7, 0, 9}, true},  // Alarm
        {2, {5, 6, 7, 0, 9}, false}, // Synchro Timer
        {3, {5, 7, 0, 9}, true},     // periodic task: no Rename
        {4, {4, 5, 6, 7, 0, 9}, true},  // Options
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        dlg->ModeList().SelectRow(c.row);
        std::unique_ptr<QMenu> menu = dlg->BuildContextMenu();
        ASSERT_TRUE(menu);
        std::vector<int> commands;
        for (QAction* a : menu->actions()) commands.push_back(a->isSeparator() ? 0 : a->data().toInt());
        EXPECT_EQ(commands, c.commands);
        for (QAction* a : menu->actions()) {
            if (a->data().toInt() == CMainDlg::CMD_EDIT) {
                EXPECT_EQ(a->isEnabled(), c.editEnabled);
            }
        }
    }
    // The Send Data item of Time of Day is checked by its flag.
    dlg->ModeList().SelectRow(0);
    std::unique_ptr<QMenu> menu = dlg->BuildContextMenu();
    EXPECT_EQ(menu->actions().at(0)->isChecked(), dlg->ModeList().GetMode(0)->m_nSendData != 0);
}

TEST_F(CommandsTest, TipsPerCell) {
    WriteDefaultIni("Olvari", {"6 1", "4 1", "12 1 none.app"});
    auto dlg = Start();
    CMainDlg& d = *dlg;
    const std::string inWatch = "Check to enable mode in watch.", open = "Double-click to open",
                      entries = "Data/entries to be sent.";
    EXPECT_EQ(d.ModeList().TipAt(PX_UNIT_ID::cell(d, 1, 0)), inWatch);
    EXPECT_EQ(d.ModeList().TipAt(PX_UNIT_ID::cell(d, 1, 1)), open);
    EXPECT_EQ(d.ModeList().TipAt(PX_UNIT_ID::cell(d, 1, 2)), entries);
    // A Synchro Timer has no entry: it still says "open"; it sends no entries.
    EXPECT_EQ(d.ModeList().TipAt(PX_UNIT_ID::cell(d, 2, 1)), open);
    EXPECT_EQ(d.ModeList().TipAt(PX_UNIT_ID::cell(d, 2, 2)), "");
    EXPECT_EQ(d.ModeList().TipAt(PX_UNIT_ID::cell(d, 3, 2)), "");
    // Below the rows there is no tip.
    EXPECT_EQ(d.ModeList().TipAt(QPoint(10, d.ModeList().viewport()->height() - 2)), "");
}

TEST_F(CommandsTest, SendDataCellShowsCountsButNotForBandlets) {
    WriteDefaultIni("Olvari", {"6 1", "12 1 none.app"});
    auto dlg = Start();
    CMainDlg& d = *dlg;
    d.ModeList().GetMode(1)->m_strCount = "12";
    d.ModeList().SetModeItem(1, d.ModeList().GetMode(1));
    d.ModeList().GetMode(2)->m_strCount = "7";
    d.ModeList().SetModeItem(2, d.ModeList().GetMode(2));
    EXPECT_EQ(px::cp1252::fromQString(d.ModeList().topLevelItem(1)->text(2)), "12");
    EXPECT_EQ(px::cp1252::fromQString(d.ModeList().topLevelItem(2)->text(2)), "");
    // The Bandlet has no icon file: it shows the generic picture (index 12).
    EXPECT_EQ(d.ModeList().GetMode(2)->m_nIconIndex, CMain::kMissingIconIndex);
}

TEST_F(CommandsTest, MemoryMeterAllowsSendingUpToOneHundredPercent) {
    auto dlg = Start();
    CMainDlg& d = *dlg;
    road->percent = 100;
    d.UpdateMemoryMeter();
    EXPECT_EQ(d.MemoryMeter().GetPercent(), 100);
    EXPECT_TRUE(d.Button(CMainDlg::IDC_SEND).isEnabled());
    EXPECT_TRUE(d.MenuItem(CMainDlg::ID_FILE_SEND)->isEnabled());
    road->percent = 101;
    d.UpdateMemoryMeter();
    EXPECT_FALSE(d.Button(CMainDlg::IDC_SEND).isEnabled());
    EXPECT_FALSE(d.MenuItem(CMainDlg::ID_FILE_SEND)->isEnabled());
    // The Send command goes to the send road.
    road->percent = 40;
    d.UpdateMemoryMeter();
    QTest::mouseClick(&d.Button(CMainDlg::IDC_SEND), Qt::LeftButton);
    EXPECT_EQ(road->sent, 1);
}

TEST_F(CommandsTest, FileMenuGreysWhatNeedsASelection) {
    auto dlg = Start();
    dlg->ModeList().clearSelection();
    QMenu* file = dlg->MenuBar().actions().at(0)->menu();
    emit file->aboutToShow();
    EXPECT_FALSE(dlg->MenuItem(CMainDlg::ID_FILE_EDIT)->isEnabled());
    EXPECT_FALSE(dlg->MenuItem(CMainDlg::ID_FILE_PROPERTIES)->isEnabled());
    dlg->ModeList().SelectRow(2);
    emit file->aboutToShow();
    EXPECT_TRUE(dlg->MenuItem(CMainDlg::ID_FILE_EDIT)->isEnabled());
}

TEST_F(CommandsTest, CommStatIsOneByte) {
    pendix::setSendRoad(nullptr);
    auto dlg = Start();
    const std::string key = px::registry::keyPath(px::registry::kMachine, dlg->BrandKey());
    dlg->SetCommStat(1);
    EXPECT_EQ(px::registry::getString(key, "CommStat"), std::string(1, '\x01'));
    dlg->SetCommStat(0);
    EXPECT_EQ(px::registry::getString(key, "CommStat"), std::string(1, '\x00'));
    // The file holds the byte in a form a text file can carry.
    std::ifstream in(px::registry::filePath(), std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(file.find("CommStat=hex:00\r\n"), std::string::npos) << file;
    EXPECT_EQ(file.find('\0'), std::string::npos);
}

}}  // namespace

// The alarms dialog offscreen through its widgets, with a mode list as the host.
#include "alarm/alarmdetailsdlg.h"
#include "alarm/alarmdlg.h"
#include "alarm/alarmstrings.h"
#include "alarmfixture.h"

#include <platform/ini.h>
#include <platform/module.h>
#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/help.h>
#include <uikit/doubleclick.h>
#include <uikit/textfit.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>

#include <alarm/alarmfamily.h>
#include <editorcommon/autoimportdlg.h>
#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <editorcommon/rowtiptest.h>
#include <editorcommon/recordselection.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

using namespace px::alarm;

// message, hour, minute, status, send, recurrence, ordinal
const std::vector<AlarmSpec> kThree = {
    {"WAKE UP", 6, 20, 1, 1, 2, 1},
    {"MEDICATION", 12, 30, 3, 0, 8, 2},
    {"LUNCH", 12, 0, 1, 1, 0, 3},
};

// Details answers scripted by the tests.
struct DetailsScript {
    // Counts each call, including those the script answers with a cancel.
    int calls = 0;
    // 1 accepts the details; any other value cancels them.
    int answer = 1;
    // What the dialog handed over, kept before the script changes anything.
    CAlarmDlg::DetailsValues seen{};
    std::string message;
    int armed = 1;
    // The index is one less than the stored recurrence code, so 7 stands for code 8.
    int recurrenceIndex = 7;
} g_details;

// Takes the place of the modal details dialog, so that New and a double click return at once. It
// writes to v only when it accepts, as a cancelled dialog leaves the values alone.
int scriptedDetails(CAlarmDlg*, CAlarmDlg::DetailsValues& v) {
    ++g_details.calls;
    g_details.seen = v;
    if (g_details.answer != 1) return 0;
    v.message = g_details.message;
    v.armed = g_details.armed;
    v.recurrenceIndex = g_details.recurrenceIndex;
    // 30 December 1899 is day zero of an OLE date, so this is a bare time of day, 21:45.
    v.time = px::OleDateTime::fromParts(1899, 12, 30, 21, 45, 0);
    return 1;
}

class AlarmDlgTest : public AlarmFolderTest {
protected:
    void SetUp() override {
        AlarmFolderTest::SetUp();
        // The script is a global shared by the tests, so each one starts from fresh defaults.
        g_details = DetailsScript{};
        CAlarmDlg::SetDetailsRunner(&scriptedDetails);
    }
    void TearDown() override {
        // The runner is static and would otherwise stay in force for tests that come later with
        // another fixture.
        CAlarmDlg::SetDetailsRunner(nullptr);
        AlarmFolderTest::TearDown();
    }
    // A row as the view shows it.
    struct Row {
        const QTreeView* list;
        int r;
        // Asks the model anew on each call. A Row holds just a row number, so after a sort or a
        // delete it shows whatever alarm stands there now.
        QModelIndex cell(int c) const { return list->model()->index(r, c); }
        QString text(int c) const { return cell(c).data().toString(); }
        QIcon icon(int c) const { return cell(c).data(Qt::DecorationRole).value<QIcon>(); }
        bool isSelected() const { return list->selectionModel()->isSelected(cell(0)); }
        // Lets a test write row(0)->text(4) on the temporary that row() returns.
        const Row* operator->() const { return this; }
    };
    Row row(int r) const { return {dlg->List(), r}; }
    CAlarm* alarmAt(int r) const { return dlg->List()->AlarmAt(r); }
    // A point in the viewport at the given x, halfway down the row.
    QPoint at(int r, int x) { return {x, dlg->List()->visualRect(row(r).cell(0)).center().y()}; }
    // Selects the rows and sets the current row independently of them, so a test can have row 1
    // selected while row 0 has the focus.
    void select(std::initializer_list<int> rows, int current) {
        QItemSelectionModel* selection = dlg->List()->selectionModel();
        dlg->List()->clearSelection();
        // NoUpdate moves the focus without touching the selection, which is built up in the loop
        // that follows.
        selection->setCurrentIndex(row(current).cell(0), QItemSelectionModel::NoUpdate);
        for (int r : rows) selection->select(row(r).cell(0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

TEST_F(AlarmDlgTest, OpensSortedByMessageWithTheRowsTexts) {
    writeStore(kThree, 7);
    ASSERT_EQ(saved()->m_alarmList.size(), 3u);
    open();
    // LUNCH is written third and still comes first, because the default sort is by message.
    EXPECT_EQ(messagesInRows(), (std::vector<std::string>{"LUNCH", "MEDICATION", "WAKE UP"}));
    EXPECT_EQ(dlg->windowTitle(), "Alarms");
    EXPECT_EQ(row(0)->text(4), "Daily ");  // code 0 reads as daily, ending in the blank
    EXPECT_EQ(row(1)->text(4), "Weekly THU");
    EXPECT_EQ(row(2)->text(4), "Weekdays ");
    EXPECT_EQ(row(1)->text(1), "Armed");
    EXPECT_EQ(row(1)->text(3), "12:30");
    // The 7 is the number of unused entries that was given to writeStore.
    EXPECT_EQ(dlg->UnusedEdit()->text(), "7");
    EXPECT_FALSE(dlg->Dirty());
    // The first row is selected on opening, which is why Copy is enabled. Paste stays off until
    // something has been copied.
    EXPECT_TRUE(row(0)->isSelected());
    EXPECT_TRUE(dlg->Action(ID_COPY)->isEnabled());
    EXPECT_FALSE(dlg->Action(ID_PASTE)->isEnabled());
    EXPECT_FALSE(dlg->Action(ID_TB_PASTE)->isEnabled());
    EXPECT_TRUE(dlg->Action(ID_TB_COPY)->isEnabled());
    // A tool-bar button runs its menu command.
    const auto rows = dlg->Rows().size();
    // The scripted cancel makes New give its alarm up again, so one call is counted and the number
    // of rows stays the same.
    g_details.answer = 0;
    dlg->Action(ID_TB_NEW)->trigger();
    EXPECT_EQ(g_details.calls, 1);
    EXPECT_EQ(dlg->Rows().size(), rows);
    EXPECT_EQ(dlg->List()->model()->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(), "Sort by: Message");
    EXPECT_EQ(uikit::dialogItem(dlg.get(), IDC_LIST), dlg->List());
}

TEST_F(AlarmDlgTest, ClickZonesFlipSendAndStatus) {
    writeStore(kThree);
    open();
    const int sendWidth = dlg->List()->columnWidth(0);
    struct Case {
        int x;
        int send, status;  // of row 1 (MEDICATION: send 0, status 3) after the click
    };
    // The picture zone is 17 pixels wide in both columns, x 0 to 16 from the column's left edge.
    // Inside it a click flips send between 0 and 1, or status between 3 and 1; from x 17 to the
    // end of the column nothing changes.
    const Case cases[] = {
        {2, 1, 3}, {16, 1, 3}, {17, 0, 3}, {sendWidth - 1, 0, 3},
        {sendWidth, 0, 1}, {sendWidth + 16, 0, 1}, {sendWidth + 17, 0, 3},
    };
    for (const auto& c : cases) {
        CAlarm* a = alarmAt(1);
        // Both values are set back for each case, since the flip of the case before would turn the
        // expected result round.
        a->m_nSend = 0;
        a->m_nStatus = 3;
        dlg->OnClickList(at(1, c.x));
        EXPECT_EQ(a->m_nSend, c.send) << "x " << c.x;
        EXPECT_EQ(a->m_nStatus, c.status) << "x " << c.x;
    }
    EXPECT_TRUE(dlg->Dirty());
    // A real click on the viewport goes the same way.
    CAlarm* a = alarmAt(0);
    // The real click is checked against the value before it and not against a fixed number. The
    // picture must then follow the new value: 239 for sent, 240 for not sent.
    const int before = a->m_nSend;
    QTest::mouseClick(dlg->List()->viewport(), Qt::LeftButton, {}, at(0, 5));
    EXPECT_NE(a->m_nSend, before);
    EXPECT_EQ(row(0)->icon(0).pixmap(16).toImage(), QIcon(alarmPicture(a->m_nSend ? 239 : 240)).pixmap(16).toImage());
}

// The rows make their texts, pictures and tool tip only when the view asks: every cell of
// a row answers "Double-click to open", the space below the rows nothing, and a flip of the
// status tells the view, so the row is not left showing the old word.
TEST_F(AlarmDlgTest, RowsShowTheirToolTipAndTheirAlarmAsItIsNow) {
    writeStore(kThree);
    open();
    QTreeView* list = dlg->List();
    // Twenty pixels into each of the five columns, so the tool tip is not tied to one cell.
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(px::test::toolTipAt(list, at(1, list->header()->sectionViewportPosition(c) + 20)),
                  "Double-click to open")
            << c;
    // Twenty pixels below the last row there is no alarm, and so no tool tip.
    EXPECT_EQ(px::test::toolTipAt(list, QPoint(20, list->visualRect(row(2).cell(0)).bottom() + 20)), "");

    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    ASSERT_EQ(row(1)->text(1), "Armed");
    // Five pixels into the Status column lies inside its picture zone, so this click disarms
    // MEDICATION.
    dlg->OnClickList(at(1, list->columnWidth(0) + 5));
    // One flip must give one signal; without it the view would keep the old word until something
    // else repaints the row.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(row(1)->text(1), "Disarmed");
    EXPECT_EQ(row(1)->icon(1).pixmap(16).toImage(), QIcon(alarmPicture(152)).pixmap(16).toImage());
}

TEST_F(AlarmDlgTest, DoubleClickOpensOnlyRightOfTheSendPicture) {
    writeStore(kThree);
    open();
    select({1}, 1);
    // x 15 is the last point that does not open the details and x 16 the first that does. The zone
    // for a single click reaches one pixel further, to 16.
    dlg->OnDblClickList(at(1, 15));
    EXPECT_EQ(g_details.calls, 0);
    g_details.message = "PILLS";
    dlg->OnDblClickList(at(1, 16));
    ASSERT_EQ(g_details.calls, 1);
    EXPECT_EQ(g_details.seen.caption, "Alarms Details");
    EXPECT_EQ(g_details.seen.message, "MEDICATION");
    EXPECT_EQ(g_details.seen.armed, 1);
    // MEDICATION has recurrence code 8, which the details take as index 7.
    EXPECT_EQ(g_details.seen.recurrenceIndex, 7);
    CAlarm* a = alarmAt(1);
    EXPECT_EQ(a->m_strMessage, "PILLS");
    // The script accepts with armed 1, and the alarm stores that as status 3.
    EXPECT_EQ(a->m_nStatus, 3);
    EXPECT_EQ(a->m_nRecurrence, 8);
    // The time comes from the script, which replaces the alarm's 12:30.
    EXPECT_EQ(row(1)->text(3), "21:45");
    EXPECT_TRUE(dlg->Dirty());
}

// A double click is the two clicks' messages the list reports, one click and one double
// click: the picture under it flips once, not back again, and only right of the Send
// picture does the double click open.
TEST_F(AlarmDlgTest, ADoubleClickFlipsThePictureUnderItOnce) {
    writeStore(kThree);
    open();
    const int sendWidth = dlg->List()->columnWidth(0);
    struct Case {
        const char* what;
        int x;
        int send, status;  // of row 1 (MEDICATION: send 0, status 3) afterwards
        int opened;
    };
    // Over the Send picture, send goes from 0 to 1 and nothing opens. Over the Status picture,
    // status goes from 3 to 1 and the details open once.
    const Case cases[] = {{"send", 5, 1, 3, 0}, {"status", sendWidth + 5, 0, 1, 1}};
    for (const Case& c : cases) {
        CAlarm* a = alarmAt(1);
        a->m_nSend = 0;
        a->m_nStatus = 3;
        g_details = DetailsScript{};
        // The details are cancelled, so a change seen in the alarm comes from the click and not
        // from the script.
        g_details.answer = 0;
        QWidget* viewport = dlg->List()->viewport();
        const QPoint p = at(1, c.x);
        uikit::test::doubleClick(viewport, p);
        EXPECT_EQ(a->m_nSend, c.send) << c.what;
        EXPECT_EQ(a->m_nStatus, c.status) << c.what;
        EXPECT_EQ(g_details.calls, c.opened) << c.what;
        // The next single click counts again.
        QTest::mouseClick(viewport, Qt::LeftButton, {}, p);
        // The further click undoes the flip, so both cases end at send 0 and status 3, which add
        // up to 3. A click that was swallowed would leave 4 in the first case and 1 in the second.
        EXPECT_EQ(a->m_nSend + a->m_nStatus, 3) << c.what;
    }
}

// The weekly recurrence names its day in the language shown; Thursday is the one whose
// text stands at an id of its own.
TEST_F(AlarmDlgTest, WeeklyThursdayInEveryLanguage) {
    // The languages lie 1000 apart. The German text is split in two literals because the letter c
    // after \xB6 would be read as one more hex digit.
    const std::pair<int, const char*> cases[] = {
        {0, "Weekly THU"}, {1000, "Hebdo JEU"}, {2000, "Semanal JUE"}, {3000, "W\xC3\xB6""chentl. DON"},
        {4000, "Settim. GIO"}};
    for (const auto& [offset, text] : cases) {
        writeStore(kThree);
        host.m_nLanguageOffset = offset;
        open();
        EXPECT_EQ(row(1)->text(4).toStdString(), text) << offset;
        dlg->OnClose();
        // Closing only hides the dialog, so it is destroyed here before the next round writes a
        // new store and opens again.
        dlg.reset();
    }
}

// The import-type chooser's Help is the import page, context 3, which explains the choice.
TEST_F(AlarmDlgTest, TheChoosersHelpIsTheImportPage) {
    writeStore(kThree);
    open();
    std::vector<int> contexts;
    // The handler notes the context number in place of opening a page.
    px::family::setHelpHandler([&](QWidget*, int context, int) { contexts.push_back(context); });
    CImportTypeDlg chooser(alarmVariant(dlg->Store(), 0, programDir() + "ORBISK.INI"), dlg.get());
    chooser.show();
    chooser.HelpButton()->click();
    QTest::keyClick(&chooser, Qt::Key_F1);
    // The handler refers to the local vector, so it has to be taken out before the test ends.
    px::family::setHelpHandler(nullptr);
    // One entry comes from the Help button and one from F1.
    EXPECT_EQ(contexts, (std::vector<int>{3, 3}));
}

TEST_F(AlarmDlgTest, DeleteTakesTheSelectedRowAndAsksOnceForSeveral) {
    writeStore(kThree);
    open();
    // One row selected while another has the focus: the selected one goes, unasked.
    select({1}, 0);
    dlg->OnDelete();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(messagesInRows(), (std::vector<std::string>{"LUNCH", "WAKE UP"}));
    // The alarm leaves the store together with its row, before anything is saved.
    EXPECT_EQ(dlg->Store().m_alarmList.size(), 2u);
    // Several: one question; No keeps them, Yes deletes them all.
    select({0, 1}, 0);
    messages.answer(px::MsgResult::No);
    dlg->OnDelete();
    // Exactly one question so far shows that the single delete above asked nothing and that two
    // rows do not ask twice.
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Are you sure that you want to delete the selected items?");
    EXPECT_EQ(dlg->Rows().size(), 2u);
    messages.answer(px::MsgResult::Yes);
    dlg->OnDelete();
    EXPECT_EQ(messages.texts().size(), 2u);
    EXPECT_TRUE(dlg->Rows().empty());
    EXPECT_TRUE(dlg->Store().m_alarmList.empty());
    // With no rows left there is nothing to export.
    EXPECT_FALSE(dlg->Action(ID_EXPORT)->isEnabled());
    dlg->OnSave();
    // An empty list is saved as such and not skipped.
    EXPECT_TRUE(saved()->m_alarmList.empty());
}

TEST_F(AlarmDlgTest, PasteCopiesEverythingButTheOrdinal) {
    writeStore(kThree);
    open();
    dlg->OnPaste();  // empty buffer: nothing
    EXPECT_FALSE(dlg->Dirty());
    select({1}, 1);
    dlg->OnCopy();
    select({2}, 2);
    EXPECT_TRUE(dlg->Action(ID_PASTE)->isEnabled());
    dlg->OnPaste();
    // The paste went to the selected row 2, WAKE UP, and not to row 1, where the copy came from.
    const CAlarm* target = alarmAt(2);
    EXPECT_EQ(target->m_strMessage, "MEDICATION");
    EXPECT_EQ(target->m_nStatus, 3);
    EXPECT_EQ(target->m_nRecurrence, 8);
    EXPECT_EQ(target->m_wOrdinal, 1);  // WAKE UP's own
    EXPECT_EQ(alarmAt(1)->m_wOrdinal, 2);
    EXPECT_TRUE(dlg->Dirty());
}

TEST_F(AlarmDlgTest, SendAllAndNoneAndTheContextMenu) {
    writeStore(kThree);
    open();
    dlg->OnSendNone();
    for (const CAlarm* a : dlg->Rows()) EXPECT_EQ(a->m_nSend, 0);
    dlg->OnSendAll();
    // Any value other than 0 counts as sent, so the test does not insist on 1.
    for (const CAlarm* a : dlg->Rows()) EXPECT_NE(a->m_nSend, 0);
    select({0, 2}, 0);
    // The zeros are the separators between the groups.
    EXPECT_EQ(dlg->ContextItems(), (std::vector<int>{kCtxSend, kCtxDoNotSend, 0, kCtxCopy, kCtxPaste, 0, kCtxDelete}));
    dlg->RunContextItem(kCtxDoNotSend);
    dlg->RunContextItem(kCtxCopy);  // Arm
    // Only rows 0 and 2 were selected. Row 1 must still be sent, as OnSendAll left it.
    EXPECT_EQ(alarmAt(0)->m_nSend, 0);
    EXPECT_EQ(alarmAt(2)->m_nStatus, 3);
    EXPECT_NE(alarmAt(1)->m_nSend, 0);
    // The caller owns the menu that BuildContextMenu returns.
    std::unique_ptr<QMenu> menu(dlg->BuildContextMenu());
    ASSERT_TRUE(menu);
    // Five commands and two separators.
    EXPECT_EQ(menu->actions().size(), 7);
    select({}, 0);
    // With nothing selected there is nothing to act on, so no menu is built.
    EXPECT_EQ(dlg->BuildContextMenu(), nullptr);
}

TEST_F(AlarmDlgTest, UnusedEntriesField) {
    struct Case {
        const char* typed;
        const char* shown;
        bool message;
        int saved;
    };
    // An empty field is accepted without a message and saved as 0. A typed 0 is raised to 1 and
    // 150 lowered to 99, both with a message. The last case is too large for a 32-bit int and
    // still has to end at 99.
    const Case cases[] = {
        {"", "", false, 0},      {"0", "1", true, 1},     {"1", "1", false, 1},
        {"99", "99", false, 99}, {"150", "99", true, 99}, {"99999999999", "99", true, 99},
    };
    for (const auto& c : cases) {
        writeStore(kThree, 5);
        open();
        // Cleared for each case, so that the count below belongs to this text alone.
        messages.clear();
        dlg->UnusedEdit()->setText(c.typed);
        EXPECT_EQ(dlg->UnusedEdit()->text(), c.shown) << c.typed;
        EXPECT_EQ(messages.shown().size(), c.message ? 1u : 0u) << c.typed;
        if (c.message) {
            EXPECT_EQ(messages.texts()[0], "The number must be between 1 and 99.");
        }
        dlg->OnSave();
        // Read back from the file, which must hold the corrected number and not the typed one.
        EXPECT_EQ(saved()->m_nUnusedEntries, c.saved) << c.typed;
        dlg->OnClose();
    }
    // The spin stops at both ends.
    struct Spin {
        const char* from;
        int delta;
        const char* to;
    };
    // A positive delta counts down and a negative one up: 2 with delta 1 gives 1, and 98 with
    // delta -1 gives 99. At 99 a further step up changes nothing. An empty field steps up to 2, as
    // if it had held 1.
    const Spin spins[] = {{"1", 0, "1"}, {"2", 1, "1"}, {"98", -1, "99"}, {"99", -1, "99"}, {"", -1, "2"}};
    open();
    for (const auto& s : spins) {
        dlg->UnusedEdit()->setText(s.from);
        dlg->OnSpinDelta(s.delta);
        EXPECT_EQ(dlg->UnusedEdit()->text(), s.to) << s.from << " " << s.delta;
    }
    EXPECT_TRUE(dlg->Dirty());
}

// Sixty alarms, more than the list shows: "A00" to "A59" (the default sort is by
// message), every third one not sent, written in reverse.
std::vector<std::string> g_sixty;
// The texts live in g_sixty, outside the function, so the c_str() pointers in the returned specs
// stay good until the next call clears it.
std::vector<AlarmSpec> sixtyAlarms() {
    g_sixty.clear();
    for (int i = 0; i < 60; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "A%02d", i);
        g_sixty.push_back(text);
    }
    std::vector<AlarmSpec> alarms;
    // Starts only when g_sixty is full, because a growing vector could move its strings and leave
    // earlier pointers dangling. A00, A03, A06 and so on are not sent, 20 of the 60, and A00 has
    // ordinal 1 although it is written last.
    for (int i = 59; i >= 0; --i) alarms.push_back({g_sixty[i].c_str(), i % 24, 0, 3, i % 3 ? 1 : 0, 1, i + 1});
    return alarms;
}

TEST_F(AlarmDlgTest, ASortKeepsTheSelectionTheFocusAndTheScrollPosition) {
    writeStore(sixtyAlarms());
    open();
    ASSERT_EQ(messagesInRows().front(), "A00");
    select({4, 5, 40}, 40);
    dlg->List()->verticalScrollBar()->setValue(20);
    // Read back because the scroll bar may limit the 20 to its own range.
    const int scrolled = dlg->List()->verticalScrollBar()->value();
    dlg->SortByColumn(0);  // not sent first, each group in the row order
    const auto rows = messagesInRows();
    EXPECT_EQ((std::vector<std::string>(rows.begin(), rows.begin() + 3)), (std::vector<std::string>{"A00", "A03", "A06"}));
    // The 20 alarms not sent fill rows 0 to 19, so the first sent one, A01, stands in row 20.
    EXPECT_EQ(rows[20], "A01");
    std::vector<std::string> chosen;
    for (int r : px::module::selectedRows(dlg->List())) chosen.push_back(row(r)->text(2).toStdString());
    // The selected rows come in the new row order, so the names are sorted before they are
    // compared.
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"A04", "A05", "A40"}));
    // The focus stays with the alarm A40 and not with row number 40.
    EXPECT_EQ(row(dlg->List()->currentIndex().row())->text(2), "A40");
    EXPECT_EQ(dlg->List()->verticalScrollBar()->value(), scrolled);
    dlg->SortByColumn(0);
    EXPECT_EQ(messagesInRows().front(), "A01");
    // Descending puts the 40 sent alarms in rows 0 to 39. Ties are not reversed, so the group that
    // follows still begins with A00.
    EXPECT_EQ(messagesInRows()[40], "A00");
}

TEST_F(AlarmDlgTest, DeletingSeveralRowsSelectsTheRowAboveThem) {
    writeStore(sixtyAlarms());
    open();
    // Three rows together and one further down, with the focus in the middle of the three.
    select({30, 31, 32, 50}, 31);
    messages.answer(px::MsgResult::Yes);
    dlg->OnDelete();
    const auto rows = messagesInRows();
    ASSERT_EQ(rows.size(), 56u);
    // With A30, A31 and A32 gone, A33 moves up into row 30.
    EXPECT_EQ(rows[30], "A33");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "A50"), 0);
    EXPECT_EQ(dlg->Store().m_alarmList.size(), 56u);
    ASSERT_EQ(px::module::selectedRowCount(dlg->List()), 1);
    // The row above the first deleted one, row 29, takes both the selection and the focus.
    EXPECT_EQ(row(dlg->List()->currentIndex().row())->text(2), "A29");
}

TEST_F(AlarmDlgTest, HeaderClicksSortAndTheChoiceIsKept) {
    writeStore(kThree);
    open();
    // Emits the header's own signal, so the connection to the dialog is tested too. The times are
    // 6:20, 12:00 and 12:30.
    dlg->List()->header()->sectionClicked(3);  // Time ascending
    EXPECT_EQ(messagesInRows(), (std::vector<std::string>{"WAKE UP", "LUNCH", "MEDICATION"}));
    // The row order is saved with the alarms, so a sort counts as a change.
    EXPECT_TRUE(dlg->Dirty());
    dlg->SortByColumn(3);  // descending
    EXPECT_EQ(messagesInRows(), (std::vector<std::string>{"MEDICATION", "LUNCH", "WAKE UP"}));
    dlg->SortByColumn(0);  // send 0 first, equal flags in the row order
    // MEDICATION is the only alarm not sent and was already first. LUNCH and WAKE UP are equal
    // here and keep the order that the time sort left.
    EXPECT_EQ(messagesInRows(), (std::vector<std::string>{"MEDICATION", "LUNCH", "WAKE UP"}));
    dlg->SortByColumn(1);
    // Status 1 comes before 3, so MEDICATION goes last and the other two stay as they were.
    EXPECT_EQ(messagesInRows(), (std::vector<std::string>{"LUNCH", "WAKE UP", "MEDICATION"}));
    dlg->SortByColumn(4);
    // The recurrence codes are 0, 2 and 8 in this order.
    EXPECT_EQ(messagesInRows(), (std::vector<std::string>{"LUNCH", "WAKE UP", "MEDICATION"}));
    // Saving keeps the row order as the watch's order.
    dlg->OnSave();
    std::vector<std::string> order;
    auto back = saved();
    for (const CAlarm* a : back->m_alarmList) order.push_back(a->m_strMessage);
    EXPECT_EQ(order, (std::vector<std::string>{"LUNCH", "WAKE UP", "MEDICATION"}));
    dlg->OnClose();
    const std::string ini = programDir() + "ORBISK.INI";
    // The default of -1 tells a missing entry from a stored one; for the direction 0 is a real
    // value.
    EXPECT_EQ(px::ini::getInt(ini, "SortBy", "Alarm", -1), 4);
    EXPECT_EQ(px::ini::getInt(ini, "SortDir", "Alarm", -1), 0);
    open();
    // The new dialog takes its column from the ini file and not from the default.
    EXPECT_EQ(dlg->SortColumn(), 4);
}

TEST_F(AlarmDlgTest, CloseAsksYesNoCancel) {
    writeStore(kThree);
    struct Case {
        px::MsgResult answer;
        bool closed;
        int hostSaved;
        int sendOfLunch;
    };
    // The store is written once for all three cases, so Yes has to come last: it saves LUNCH as
    // not sent, and the click in a later round would flip it back.
    const Case cases[] = {{px::MsgResult::Cancel, false, 0, 1},
                          {px::MsgResult::No, true, 0, 1},
                          {px::MsgResult::Yes, true, 1, 0}};
    for (const auto& c : cases) {
        host.m_nSaved = 0;
        open();
        dlg->OnClickList(at(0, 5));  // LUNCH: send 1 -> 0
        // Leaves only the question that OnClose asks in the list checked below.
        messages.clear();
        messages.answer(c.answer);
        EXPECT_EQ(dlg->OnClose(), c.closed);
        ASSERT_EQ(messages.texts().size(), 1u);
        EXPECT_EQ(messages.texts()[0], "Alarm data has changed.\nDo you want to save it?");
        EXPECT_EQ(messages.shown()[0].caption, "Alarms");
        EXPECT_EQ(dlg->isVisible(), !c.closed);
        // The host is told of a save only after Yes.
        EXPECT_EQ(host.m_nSaved, c.hostSaved);
        auto s = saved();
        ASSERT_EQ(s->m_alarmList.size(), 3u);
        for (const CAlarm* a : s->m_alarmList)
            if (a->m_strMessage == "LUNCH") {
                // Compared as sent or not sent, so the exact non-zero value does not matter.
                EXPECT_EQ(a->m_nSend != 0, c.sendOfLunch != 0);
            }
        // After Cancel the dialog is still open with its change. It is closed with No, so the next
        // round can open afresh and the file stays as written.
        if (!c.closed) {
            messages.answer(px::MsgResult::No);
            dlg->OnClose();
        }
    }
}

TEST_F(AlarmDlgTest, EscapeIsCloseAndAsksAboutChanges) {
    writeStore(kThree);
    open();
    dlg->OnSendNone();
    // Cancel must keep the dialog open. Escape would otherwise close a Qt dialog directly and lose
    // the edits.
    messages.answer(px::MsgResult::Cancel);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_EQ(messages.texts().size(), 1u);
    EXPECT_TRUE(dlg->isVisible());
    messages.answer(px::MsgResult::No);
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(dlg->isVisible());
}

TEST_F(AlarmDlgTest, AFailedSaveKeepsTheEditsAndTheDialog) {
    writeStore(kThree);
    open();
    dlg->OnSendNone();
    // No more than 10 bytes may be written, which is too few for the store, so the save fails as
    // on a full disk.
    px::test::withFileSizeLimit(10, [&] { dlg->OnSave(); });
    EXPECT_TRUE(dlg->Dirty());
    // A failed save must not be reported to the host, and the dialog must still count its data as
    // changed.
    EXPECT_EQ(host.m_nSaved, 0);
    EXPECT_EQ(messages.shown().size(), 1u);  // the store's own message
    // Close, Yes, and the save fails again: the dialog stays with its edits.
    messages.answer(px::MsgResult::Yes);
    // Starts as true, so the check below passes only if OnClose itself gives false.
    bool closed = true;
    px::test::withFileSizeLimit(10, [&] { closed = dlg->OnClose(); });
    EXPECT_FALSE(closed);
    EXPECT_TRUE(dlg->isVisible());
    auto kept = saved();
    // The failed saves must leave the old file whole, with all three alarms in it.
    ASSERT_EQ(kept->m_alarmList.size(), 3u);
    int sent = 0;
    for (const CAlarm* a : kept->m_alarmList) sent += a->m_nSend != 0;
    // WAKE UP and LUNCH are the two that were sent.
    EXPECT_EQ(sent, 2);  // as written before the edits
    // Once the disk has room the same edits are saved.
    dlg->OnSave();
    // The edits survived both failures, so a plain save outside the limit is enough to store them.
    EXPECT_FALSE(dlg->Dirty());
    EXPECT_EQ(host.m_nSaved, 1);
    auto after = saved();
    ASSERT_EQ(after->m_alarmList.size(), 3u);
    for (const CAlarm* a : after->m_alarmList) EXPECT_EQ(a->m_nSend, 0);
    dlg->OnClose();
}

TEST_F(AlarmDlgTest, NewAlarmTakesTheNextOrdinalAndCancelLeavesNone) {
    writeStore(kThree);
    open();
    // The first New is cancelled: the details were offered with the default text, yet no row and
    // no change may remain.
    g_details.answer = 0;
    dlg->OnNew();
    EXPECT_EQ(dlg->Rows().size(), 3u);
    EXPECT_EQ(g_details.seen.message, "New Alarm");
    EXPECT_FALSE(dlg->Dirty());
    g_details.answer = 1;
    g_details.message = "AAA";
    g_details.recurrenceIndex = -1;  // no choice: stored as 0, shown as daily
    dlg->OnNew();
    ASSERT_EQ(dlg->Rows().size(), 4u);
    // AAA sorts before LUNCH, so the new alarm is found in row 0.
    const CAlarm* added = alarmAt(0);
    EXPECT_EQ(added->m_strMessage, "AAA");
    // The three alarms have ordinals 1 to 3, and the cancelled one used none up.
    EXPECT_EQ(added->m_wOrdinal, 4);
    EXPECT_EQ(added->m_nRecurrence, 0);
    EXPECT_EQ(row(0)->text(4), "Daily ");
    EXPECT_TRUE(row(0)->isSelected());
    EXPECT_TRUE(dlg->Dirty());
}

// A picture of the main dialog to look at (build/tests/alarm-shots).
TEST_F(AlarmDlgTest, Picture) {
    writeStore(kThree);
    open();
    dlg->resize(dlg->width(), dlg->height());
    // Lets pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QImage img = dlg->grab().toImage();
    EXPECT_FALSE(img.isNull());
#ifdef ALARM_SHOT_DIR
    // The picture is written only in a build that defines the folder; otherwise the test just
    // checks that the dialog can be drawn.
    QDir().mkpath(QStringLiteral(ALARM_SHOT_DIR));
    img.save(QStringLiteral(ALARM_SHOT_DIR "/alarm_main.png"));
#endif
    dlg->OnClose();
}

// What the Status column's delegate paints, read back from the shown list's pixels: the
// background of a chosen row in the highlight colour while the list has the focus, in the
// button colour when it has not, an unchosen row on the base colour; the word and the
// picture come from the rows.
class StatusCellPaint : public AlarmDlgTest {
protected:
    // The colour painted at the right end of the Status cell of the row, clear of its
    // picture and word.
    QColor statusBackground(int row) {
        CAlarmListCtrl* list = dlg->List();
        // A change of focus or selection repaints through the event loop, so the events run before
        // the pixels are read.
        QApplication::processEvents();
        const QImage shot = list->viewport()->grab().toImage();
        const QRect cell = list->visualRect(list->model()->index(row, 1));
        // Two pixels in from the right and top edges, to miss the cell's border.
        return QColor(shot.pixel(cell.right() - 2, cell.top() + 2));
    }
    // The sum of the differences in red, green and blue. From 30, 30, 30 to 60, 60, 60 it is 90.
    static int distance(const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
    // Nearer the colour expected than any other of the palette's the cell could take
    // (offscreen painting shifts colours a little).
    static ::testing::AssertionResult near(const QColor& shown, const QColor& expected, const QPalette& pal) {
        // An equal distance to another colour counts as a failure, since the pixel would then
        // prove nothing. With base 30 and button 60 in each channel, a painted 50 is 30 away from
        // button and 60 from base, so it passes as button. A palette colour identical to the
        // expected one is passed over.
        for (const QColor& other : {pal.color(QPalette::Base), pal.color(QPalette::Highlight), pal.color(QPalette::Button)})
            if (other != expected && distance(shown, other) <= distance(shown, expected))
                return ::testing::AssertionFailure() << shown.name().toStdString() << " is nearer "
                                                     << other.name().toStdString() << " than "
                                                     << expected.name().toStdString();
        return ::testing::AssertionSuccess();
    }
    // Opens X with status 1 in the selected row 0 and Y with status 2, a code that is neither
    // armed nor disarmed, in row 1.
    void openTwo(const QPalette* palette = nullptr) {
        writeStore({{"X", 1, 0, 1, 1, 1, 1}, {"Y", 2, 0, 2, 1, 1, 2}});
        open();
        CAlarmListCtrl* list = dlg->List();
        if (palette) list->setPalette(*palette);
        // Wide enough that the cell's right end is clear of the word in any language.
        list->setColumnWidth(1, 160);
        select({0}, 0);
    }
};

TEST_F(StatusCellPaint, AChosenRowFollowsTheFocus) {
    openTwo();
    CAlarmListCtrl* list = dlg->List();
    const QPalette pal = list->palette();
    // A widget can have the focus only in the active window, and offscreen no user activates it.
    QApplication::setActiveWindow(dlg.get());
    list->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_TRUE(near(statusBackground(0), pal.color(QPalette::Active, QPalette::Highlight), pal));
    EXPECT_TRUE(near(statusBackground(1), pal.color(QPalette::Active, QPalette::Base), pal));
    // Moves the focus to another field of the same dialog, so the window stays active and the
    // Active colours still apply.
    dlg->UnusedEdit()->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(list->hasFocus());
    EXPECT_TRUE(near(statusBackground(0), pal.color(QPalette::Active, QPalette::Button), pal));
    EXPECT_TRUE(near(statusBackground(1), pal.color(QPalette::Active, QPalette::Base), pal));
    // Status 1 is disarmed; any other than 1 and 3 too, with the armed picture.
    EXPECT_EQ(list->model()->index(0, 1).data().toString(), "Disarmed");
    EXPECT_EQ(list->model()->index(1, 1).data().toString(), "Disarmed");
}

// The cell takes its colours from the list's palette, as every coloured list does: a
// dark scheme's chosen row stays in its button colour, the others on its base.
TEST_F(StatusCellPaint, TakesThePalettesColours) {
    QPalette dark;
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Text, QColor(230, 230, 200));
    dark.setColor(QPalette::Button, QColor(60, 60, 60));
    dark.setColor(QPalette::Highlight, QColor(0, 90, 200));
    openTwo(&dark);
    // Without the focus the chosen row should show the button colour, here 60, 60, 60.
    dlg->UnusedEdit()->setFocus();
    QApplication::processEvents();
    ASSERT_FALSE(dlg->List()->hasFocus());
    // Read from the list itself, so near compares with the colours the cell could really take.
    const QPalette pal = dlg->List()->palette();
    EXPECT_TRUE(near(statusBackground(0), QColor(60, 60, 60), pal));
    EXPECT_TRUE(near(statusBackground(1), QColor(30, 30, 30), pal));
}

TEST(AlarmDetails, PickerFormatAndRecurrence) {
    // The first argument is the 24-hour clock, the second the leading zero of the hour.
    EXPECT_EQ(timePickerFormat(true, true), "HH:mm");
    EXPECT_EQ(timePickerFormat(true, false), "H:mm");
    EXPECT_EQ(timePickerFormat(false, true), "hh:mm AP");
    EXPECT_EQ(timePickerFormat(false, false), "h:mm AP");
    // The picker follows the user's clock settings.
    struct Clock {
        bool hours24, leadingZero;
        const char* format;
    };
    for (const Clock c : {Clock{true, true, "HH:mm"}, Clock{false, false, "h:mm AP"}}) {
        px::LocaleInfo locale;
        locale.hours24 = c.hours24;
        locale.leadingZero = c.leadingZero;
        // Set before the dialog is made, so that it finds these settings when it builds its time
        // field.
        px::setFixedLocale(locale);
        CAlarmDetailsDlg d;
        d.show();
        EXPECT_EQ(d.TimeEdit()->displayFormat(), c.format);
    }
    // The fixed locale is global and would otherwise reach into later tests.
    px::resetLocale();
    struct Case {
        int index;
        int shown;
    };
    // There are ten choices, 0 to 9. Any other index selects none and comes back as -1, so 10 and
    // -2 both give -1.
    for (const Case c : {Case{0, 0}, Case{9, 9}, Case{-1, -1}, Case{10, -1}, Case{-2, -1}}) {
        CAlarmDetailsDlg d;
        d.m_nRecurrence = c.index;
        d.m_nMaxMessage = 5;
        // Seven letters against a limit of five.
        d.m_strMessage = "ABCDEFG";
        d.m_time = px::OleDateTime::fromParts(1899, 12, 30, 7, 5, 0);
        // Queued beforehand, because DoModal returns only when the dialog closes. The call then
        // runs in the dialog's own event loop.
        QTimer::singleShot(0, &d, [&d] { d.OnOK(); });
        EXPECT_EQ(d.DoModal(), 1);
        EXPECT_EQ(d.m_nRecurrence, c.shown) << c.index;
        EXPECT_EQ(d.m_strMessage, "ABCDE");  // typed only up to the limit
        EXPECT_EQ(d.m_time.hour(), 7);
        EXPECT_EQ(d.m_time.minute(), 5);
    }
    // Cancel gives nothing back.
    CAlarmDetailsDlg d;
    d.m_strMessage = "KEEP";
    QTimer::singleShot(0, &d, [&d] {
        d.MessageEdit()->setText("CHANGED");
        d.CancelButton()->click();
    });
    // 2 is the answer for Cancel, as 1 is for OK. The changed text stays in the edit field and
    // does not reach m_strMessage.
    EXPECT_EQ(d.DoModal(), 2);
    EXPECT_EQ(d.m_strMessage, "KEEP");
}

TEST_F(AlarmDlgTest, TheModuleEntryAsTheProgramCallsIt) {
    writeStore(kThree);
    // The module is placed in the program folder as Alarm.so and asked for as Alarm.dll, so the
    // loader has to match the name to the library.
    std::filesystem::copy_file(px::test::binDir() + "/Alarm.so", programDir() + "Alarm.so");
    px::Module module;
    ASSERT_TRUE(module.load(px::ModuleFolder::Program, "Alarm.dll")) << module.error();
    auto show = module.entry<int (*)(const char*, CCorestore*)>("AlarmShow");
    ASSERT_NE(show, nullptr);
    // Show blocks until the dialog closes, so the steps are queued first and run inside it.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        // The controls are found by their ids, through plain Qt types, because the dialog was made
        // inside the loaded module.
        auto* list = static_cast<QTreeView*>(uikit::dialogItem(dialog, IDC_LIST));
        ASSERT_EQ(list->model()->rowCount(), 3);
        auto* unused = static_cast<QLineEdit*>(uikit::dialogItem(dialog, IDC_UNUSED));
        unused->setText("12");
        // Each action carries its command id as data, which picks out Save.
        for (QAction* a : dialog->findChildren<QAction*>())
            if (a->data().toInt() == ID_SAVE) a->trigger();
        // The data has just been saved, so closing has no question to ask that would hold the test
        // up.
        dialog->close();
    });
    EXPECT_EQ(show(data.c_str(), &host), 1);
    EXPECT_EQ(host.m_nSaved, 1);
    // Twelve went through the module's own dialog into the file that the test reads back.
    EXPECT_EQ(saved()->m_nUnusedEntries, 12);
}

TEST_F(AlarmDlgTest, EveryTextShowsWholeInEveryLanguage) {
    writeStore(kThree);
    uikit::DialogUnits::clearFixedBase();
    // The font belongs to the whole application, so it is put back at the end for later tests.
    const QFont savedFont = QApplication::font();
    for (int points : {9, 10, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        // Three font sizes in five languages make 15 rounds, with offsets from 0 to 4000.
        for (int language = 0; language < 5; ++language) {
            const int offset = language * 1000;
            host.m_nLanguageOffset = offset;
            open();
            const std::string name = "Alarms, " + std::to_string(points) + " pt";
            uikit::test::expectTextsFit(*dlg, name, offset);
            uikit::test::expectColumnsFit(*dlg, name, offset);
            CAlarmDetailsDlg details(dlg.get());
            details.m_nLanguageOffset = offset;
            details.m_strCaption = "Alarms Details";
            // Shown with show() and not DoModal, so the loop goes on without waiting for an
            // answer.
            details.show();
            uikit::test::expectTextsFit(details, "Alarm Details, " + std::to_string(points) + " pt", offset);
            details.close();
            dlg->OnClose();
        }
    }
    QApplication::setFont(savedFont);
}

}}  // namespace
using PX_UNIT_ID::AlarmDlgTest;

namespace { namespace PX_UNIT_ID {

using namespace px::alarm;

// Has no scripted details, unlike AlarmDlgTest. The modal dialogs in these tests really open and
// are worked by driveModals.
class AlarmImportRoadTest : public AlarmFolderTest {};

// Drives the modal dialogs that open one after another.
void driveModals(std::vector<std::function<bool(QWidget*)>> steps) {
    // The timer belongs to no parent and deletes itself on the first tick after the last step. It
    // keeps ticking while a modal dialog blocks the caller, because that dialog runs an event loop
    // of its own.
    auto* timer = new QTimer;
    // Shared, so the steps outlive this function for as long as the timer's handler needs them.
    auto remaining = std::make_shared<std::vector<std::function<bool(QWidget*)>>>(std::move(steps));
    QObject::connect(timer, &QTimer::timeout, timer, [timer, remaining] {
        if (remaining->empty()) {
            timer->deleteLater();
            return;
        }
        QWidget* w = QApplication::activeModalWidget();
        // A step answers false when the active dialog is not the one it waits for. It then stays
        // at the front and is tried again on the next tick, 10 milliseconds later; only a true
        // answer moves on to the next step.
        if (w && w->isVisible() && remaining->front()(w)) remaining->erase(remaining->begin());
    });
    timer->start(10);
}

// Import from the main dialog: the chooser, the wizard, the imported data; the added
// alarm appears in the list and the data counts as changed.
TEST_F(AlarmImportRoadTest, CsvImportFromTheMainDialog) {
    writeStore({{"OLD", 6, 0, 1, 1, 1, 1}});
    const std::string csv = dir().write("in/a.csv", "Message,Time,Recurrence,Status\r\nTEA,16:00,9,Armed\r\n");
    open();
    // The steps refer to locals of the test. That holds because OnImport does not return before
    // the dialogs have closed.
    driveModals({[&](QWidget* w) {
                     auto* chooser = qobject_cast<CImportTypeDlg*>(w);
                     if (!chooser) return false;
                     // The first source in the chooser is the CSV file, which leads to the wizard.
                     chooser->SourceList()->setCurrentRow(0);
                     chooser->OkButton()->click();
                     return true;
                 },
                 [&](QWidget* w) {
                     auto* sheet = qobject_cast<CImportSheet*>(w);
                     if (!sheet) return false;
                     sheet->FilePage()->FileEdit()->setText(QString::fromStdString(csv));
                     sheet->next();
                     sheet->button(QWizard::FinishButton)->click();
                     return true;
                 },
                 [&](QWidget* w) {
                     auto* data = qobject_cast<CImportDataDlg*>(w);
                     if (!data) return false;
                     data->OnSelectAll();
                     // Adds the selected rows but leaves the dialog open, so it is closed
                     // separately.
                     data->OnOK();
                     data->CloseButton()->click();
                     return true;
                 }});
    dlg->OnImport();
    ASSERT_EQ(messagesInRows(), (std::vector<std::string>{"OLD", "TEA"}));
    const CAlarm* tea = dlg->List()->AlarmAt(1);
    // The word Armed in the file becomes status 3.
    EXPECT_EQ(tea->m_nStatus, 3);
    EXPECT_EQ(tea->m_nRecurrence, 9);
    // OLD has ordinal 1, so the imported alarm gets the next one.
    EXPECT_EQ(tea->m_wOrdinal, 2);
    // Code 9 is the day after code 8, Thursday.
    EXPECT_EQ(dlg->List()->model()->index(1, 4).data().toString(), "Weekly FRI");
    EXPECT_TRUE(dlg->Dirty());
    EXPECT_EQ(dlg->Store().m_strImportFile, csv);
    // The import left unsaved changes, so closing asks, and No lets the dialog go.
    messages.answer(px::MsgResult::No);
    dlg->OnClose();
}

// Auto Import's Import button goes on to the import; a Cancel there changes nothing.
TEST_F(AlarmImportRoadTest, AutoImportsImportButtonRunsTheImport) {
    writeStore({{"OLD", 6, 0, 1, 1, 1, 1}});
    open();
    // Shows that the second step really ran. Without it the test would also pass if the chooser
    // never opened.
    bool chooserSeen = false;
    driveModals({[&](QWidget* w) {
                     auto* a = qobject_cast<CAutoImportDlg*>(w);
                     if (!a) return false;
                     a->ImportButton()->click();
                     return true;
                 },
                 [&](QWidget* w) {
                     auto* chooser = qobject_cast<CImportTypeDlg*>(w);
                     if (!chooser) return false;
                     chooserSeen = true;
                     chooser->CancelButton()->click();
                     return true;
                 }});
    dlg->OnAutoImport();
    EXPECT_TRUE(chooserSeen);
    // Neither asking for the import nor cancelling it may count as a change.
    EXPECT_FALSE(dlg->Dirty());
    EXPECT_EQ(dlg->Rows().size(), 1u);
    dlg->OnClose();
}

}}  // namespace
using PX_UNIT_ID::AlarmImportRoadTest;

namespace { namespace PX_UNIT_ID {

using namespace px::alarm;

// Help opens the module's own pages: 13 for the alarms, 14 for the details.
TEST_F(AlarmImportRoadTest, HelpOpensTheAlarmPages) {
    // The pages are copied to where the program looks for them, below its own folder.
    std::filesystem::create_directories(programDir() + "Help");
    for (const char* page : {"alarm.html", "alarmdetails.html"})
        std::filesystem::copy_file(px::test::binDir() + "/Help/" + page, programDir() + "Help/" + page);
    std::vector<std::string> opened;
    // Collects the addresses in place of starting a browser; true reports the page as opened.
    uikit::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url.toLocalFile().toStdString());
        return true;
    });
    writeStore({{"OLD", 6, 0, 1, 1, 1, 1}});
    open();
    dlg->OnHelp();
    CAlarmDetailsDlg details(dlg.get());
    details.show();
    // The details dialog is opened by hand, and F1 stands for its help request.
    QTest::keyClick(&details, Qt::Key_F1);
    // The opener refers to the local vector and must not outlive it.
    uikit::setUrlOpener(nullptr);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[0], programDir() + "Help/alarm.html");
    EXPECT_EQ(opened[1], programDir() + "Help/alarmdetails.html");
    // No message appeared, so both pages were found.
    EXPECT_TRUE(messages.shown().empty());
    dlg->OnClose();
}

}}  // namespace

// The schedule window: columns per set type, the day shown, the fixed chronological
// order, New, Delete, Copy and Paste on the selected row, Save, and the way back into the
// schedule-sets dialog.
#include "scheduletest.h"

#include <schedule/scheduleentrydlg.h>
#include <schedule/schedulesetwnd.h>

#include <editorcommon/recordviewtest.h>
#include <platform/locale.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>

namespace { namespace PX_UNIT_ID {

using scheduletest::ScheduleTest;

// Runs the schedule window on a store and a group that the fixture holds, so that most tests need
// neither a store file nor the sets dialog. A test fills the group through add, opens the window
// with openWindow, calls its handlers directly, and then compares the rows on screen with the
// group's entries. The entries are raw pointers shared by the group and the window, so the window
// must be gone before they are deleted. The last tests go through the sets dialog instead and
// reach the window by a static script.
class SetWndTest : public ScheduleTest {
protected:
    void SetUp() override {
        ScheduleTest::SetUp();
        // Only the date format is set; the clock keeps the LocaleInfo default, which shows 14:05
        // as 2:05 PM.
        px::LocaleInfo info;
        info.shortDate = "M/d/yyyy";
        px::setFixedLocale(info);
    }
    void TearDown() override {
        // The window holds pointers to the store and the group, so it is destroyed before the
        // entries are freed.
        wnd.reset();
        for (CSchItem* e : group.m_entries) delete e;
        group.m_entries.clear();
        // The script is static and would otherwise stay set for the next test, with captures that
        // no longer exist.
        CScheduleMainDlg::SetWindowScript(nullptr);
        px::resetLocale();
        ScheduleTest::TearDown();
    }
    // Appends an entry whose index is its position at that moment, so the third one added gets 2
    // whatever its date. The group keeps the pointer, and TearDown frees whatever is still in the
    // group by then.
    CSchItem* add(const std::string& message, int y, int m, int d, int hour, int minute, int day = 0) {
        auto* e = new CSchItem;
        e->m_strMessage = message;
        e->m_dtDateTime = px::OleDateTime::fromParts(y, m, d, hour, minute);
        e->m_nDayOfWeek = day;
        e->m_nIndex = static_cast<std::uint16_t>(group.m_entries.size());
        group.m_entries.push_back(e);
        return e;
    }
    // Type, title and host are filled in before show, so they are in place when the window first
    // appears. The returned reference holds until wnd is reset or the next call replaces the
    // window.
    CScheduleSetWnd& openWindow(int type) {
        wnd = std::make_unique<CScheduleSetWnd>(&store, &group, nullptr);
        wnd->m_nSetType = type;
        wnd->m_strTitle = "Schedules Details";
        wnd->m_pHost = &host;
        wnd->show();
        return *wnd;
    }
    static QStringList heads(CScheduleSetWnd& w) {
        QStringList h;
        const QAbstractItemModel* rows = w.List()->model();
        for (int c = 0; c < rows->columnCount(); ++c) h << rows->headerData(c, Qt::Horizontal).toString();
        return h;
    }
    static QStringList column(CScheduleSetWnd& w, int c) {
        QStringList cells;
        for (int r = 0; r < w.RowCount(); ++r) cells << w.CellText(r, c);
        return cells;
    }
    CPlanstore store;
    CSchGroup group;
    std::unique_ptr<CScheduleSetWnd> wnd;
};

TEST_F(SetWndTest, ColumnsAndDaysPerSetType) {
    // 2024-03-06 is a Wednesday; the entry carries day 7, which no day list has.
    add("Dentist", 2024, 3, 6, 14, 5, 7);
    struct Case {
        int type;
        QStringList heads;
        QString day;
    };
    // Type 2 takes the day from the entry, where the unknown 7 comes out as Sunday; the others
    // take it from the date. Type 0 gets the same columns as type 3.
    const Case cases[] = {
        {1, {"Message", "Day", "Date"}, "Wednesday"},
        {2, {"Message", "Day", "Time"}, "Sunday"},
        {3, {"Message", "Day", "Date", "Time"}, "Wednesday"},
        {0, {"Message", "Day", "Date", "Time"}, "Wednesday"},
    };
    for (const Case& c : cases) {
        // Set again on each pass, so that no case depends on what an earlier window left in the
        // entry.
        group.m_entries[0]->m_nDayOfWeek = 7;
        CScheduleSetWnd& w = openWindow(c.type);
        EXPECT_EQ(heads(w), c.heads) << c.type;
        EXPECT_EQ(w.CellText(0, 1), c.day) << c.type;
        if (c.type != 2) { EXPECT_EQ(w.CellText(0, 2), "3/6/2024"); }
        // The time is in the last column, which is 2 for type 2 and 3 for types 3 and 0.
        if (c.type != 1) { EXPECT_EQ(w.CellText(0, c.heads.size() - 1), "2:05 PM"); }
        wnd.reset();
    }
}

TEST_F(SetWndTest, StoredWidthsOfZeroTakeTheDefaults) {
    add("A", 2024, 1, 1, 8, 0);
    CScheduleSetWnd& w = openWindow(3);
    EXPECT_EQ(w.List()->columnWidth(0), 259);
    for (int c = 1; c < 4; ++c) EXPECT_GE(w.List()->columnWidth(c), 75);
    // Saving writes the width in use back to the store, so column 0 holds 259 there afterwards.
    w.OnSave();
    EXPECT_EQ(store.m_nSettingB[0], 259);
}

TEST_F(SetWndTest, HeaderClicksKeepTheChronologicalOrderAndRenumber) {
    add("late", 2024, 5, 1, 8, 0);
    add("early", 2024, 1, 1, 8, 0);
    add("Middle", 2024, 3, 1, 8, 0);
    CScheduleSetWnd& w = openWindow(1);
    // Date order differs from the order of adding and from an alphabetical one, which would put
    // Middle last or, with case counted, first.
    EXPECT_EQ(column(w, 0), (QStringList{"early", "Middle", "late"}));
    // Column 0 is clicked twice in a row because a second click is what usually reverses a sorted
    // list.
    for (int c : {0, 0, 1, 2}) {
        w.OnColumnClick(c);
        EXPECT_EQ(column(w, 0), (QStringList{"early", "Middle", "late"})) << c;
    }
    EXPECT_TRUE(w.Modified());
    // The indexes follow the rows: early was added with 1 and now has 0, late was added with 0 and
    // now has 2.
    EXPECT_EQ(w.EntryAt(0)->m_nIndex, 0);
    EXPECT_EQ(w.EntryAt(2)->m_nIndex, 2);
    EXPECT_EQ(w.EntryAt(2)->m_strMessage, "late");
}

TEST_F(SetWndTest, DayAndTimeOrderIsDayThenTime) {
    // All three share one date, so only day and time can order them. By time alone Tue 8 would
    // fall between the two Monday entries.
    add("Tue 8", 2024, 1, 1, 8, 0, 2);
    add("Mon 9", 2024, 1, 1, 9, 0, 1);
    add("Mon 7", 2024, 1, 1, 7, 0, 1);
    CScheduleSetWnd& w = openWindow(2);
    EXPECT_EQ(column(w, 0), (QStringList{"Mon 7", "Mon 9", "Tue 8"}));
}

TEST_F(SetWndTest, NewEntryCancelledLeavesTheListAndOkAddsOnce) {
    add("A", 2024, 1, 1, 8, 0);
    add("B", 2024, 2, 1, 8, 0);
    CScheduleSetWnd& w = openWindow(3);
    // Queued before OnNew, which does not return until the details dialog is closed.
    onModal<CScheduleEntryDlg>([](CScheduleEntryDlg& d) { d.reject(); });
    w.OnNew();
    EXPECT_EQ(w.RowCount(), 2);
    EXPECT_EQ(group.m_entries.size(), 2u);
    onModal<CScheduleEntryDlg>([](CScheduleEntryDlg& d) {
        EXPECT_EQ(d.windowTitle(), "Schedules Entry Details");
        EXPECT_EQ(d.MessageEdit()->text(), "Sample Item");
        d.MessageEdit()->setText("C");
        d.accept();
    });
    w.OnNew();
    EXPECT_EQ(w.RowCount(), 3);
    // The list is rebuilt from the rows, not added to: every entry once.
    EXPECT_EQ(group.m_entries.size(), 3u);
    EXPECT_TRUE(w.Modified());
}

TEST_F(SetWndTest, DeleteCopyAndPasteTakeTheSelectedRow) {
    add("A", 2024, 1, 1, 8, 0);
    add("B", 2024, 2, 1, 8, 0);
    add("C", 2024, 3, 1, 8, 0);
    CScheduleSetWnd& w = openWindow(3);
    QTreeView* list = w.List();
    // C selected, A focused.
    list->clearSelection();
    // Selection and focus are put on different rows to tell them apart: a copy that went by the
    // focus would take A instead of C.
    px::test::focusRow(list, 0);
    px::test::setRowSelected(list, 2, true);
    w.OnCopy();
    ASSERT_NE(w.m_copied, nullptr);
    EXPECT_EQ(w.m_copied->m_strMessage, "C");
    list->clearSelection();
    px::test::setRowSelected(list, 1, true);  // B selected, A still focused
    // Paste overwrites the selected row and inserts none: B becomes C and the count stays at
    // three.
    w.OnPaste();
    EXPECT_EQ(column(w, 0), (QStringList{"A", "C", "C"}));
    list->clearSelection();
    px::test::setRowSelected(list, 0, true);
    px::test::focusRow(list, 2);
    w.OnDelete();
    EXPECT_EQ(column(w, 0), (QStringList{"C", "C"}));
    EXPECT_EQ(group.m_entries.size(), 2u);
    // The rows are renumbered after a delete; the last C moves from 2 to 1.
    EXPECT_EQ(group.m_entries[1]->m_nIndex, 1);
    // A copy from a Day and Time schedule is not offered in a Date and Time one.
    w.m_nCopiedType = 2;
    w.SelectRow(0);
    EXPECT_FALSE(w.Action(CScheduleSetWnd::kPaste)->isEnabled());
}

// An entry the list shows on two rows stays while either row does: one row deleted leaves
// the entry to the other, and it goes with the last, once (the sanitized build reads an
// entry that went too early, and frees none twice).
TEST_F(SetWndTest, AnEntryOnTwoRowsGoesWithItsLastRow) {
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
        add("A", 2024, 1, 1, 8, 0);
        add("B", 2024, 2, 1, 8, 0);
        add("C", 2024, 3, 1, 8, 0);
        CScheduleSetWnd& w = openWindow(3);
        auto* rows = dynamic_cast<px::module::RecordListModel<CSchItem>*>(w.List()->model());
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(w.RowCount(), 3);
        const QString twice = w.CellText(0, 0);
        // Puts the same pointer in a fourth row, not a copy of the entry; the group itself still
        // has it once.
        rows->insertRow(3, rows->at(0));
        for (const std::vector<int>& selected : c.deletions) {
            QTreeView* list = w.List();
            list->clearSelection();
            px::test::focusRow(list, selected.front());
            for (int r : selected) px::test::setRowSelected(list, r, true);
            w.OnDelete();
            // Compares addresses to find out whether this is the last deletion. Before that, one A
            // must still be on screen.
            if (&selected != &c.deletions.back()) {
                EXPECT_EQ(column(w, 0).back(), twice);
                EXPECT_EQ(w.RowCount(), 3);
            }
        }
        EXPECT_EQ(w.RowCount(), 2);
        EXPECT_FALSE(column(w, 0).contains(twice));
        EXPECT_EQ(group.m_entries.size(), 2u);
        // Window first, then the entries, so that the next case starts from an empty group.
        wnd.reset();
        for (CSchItem* e : group.m_entries) delete e;
        group.m_entries.clear();
    }
}

TEST_F(SetWndTest, TheCloseQuestionSavesOnYes) {
    add("A", 2024, 1, 1, 8, 0);
    CScheduleSetWnd& w = openWindow(3);
    w.NameEdit()->setText("Renamed");
    // setText does not emit textEdited, so the signal is sent by hand. The group takes the new
    // name at once, before any save.
    emit w.NameEdit()->textEdited("Renamed");
    EXPECT_EQ(group.m_strName, "Renamed");
    // Cancel keeps the window open and saves nothing, so the same edit raises the question a
    // second time, and Yes then saves and lets the window close.
    messages->answer(px::MsgResult::Cancel);
    EXPECT_FALSE(w.OnCancel());
    EXPECT_FALSE(w.Changed());
    messages->answer(px::MsgResult::Yes);
    EXPECT_TRUE(w.OnCancel());
    EXPECT_TRUE(w.Changed());
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(messages->shown()[0].caption, "Schedules Details");
}

TEST_F(SetWndTest, OpenFromTheSetsDialogSavesTheStoreAfterAChange) {
    writeStore({{"Work", 1, 1, {{"Lessons", 2}, {"Sports", 1}}}});
    CScheduleMainDlg& d = open();
    d.SelectRow(1);  // Sports
    // The script stands in for the user while OnOpen has the window open, so it has to be set
    // before that call and must close the window itself.
    CScheduleMainDlg::SetWindowScript([](CScheduleSetWnd& w) {
        EXPECT_EQ(w.windowTitle(), "Schedules Details");
        EXPECT_EQ(w.RowCount(), 1);
        w.SelectRow(0);
        w.OnCopy();
        onModal<CScheduleEntryDlg>([](CScheduleEntryDlg& e) {
            e.MessageEdit()->setText("Swimming");
            e.accept();
        });
        w.OnNew();
        w.OnSave();
        w.OnCancel();
    });
    d.OnOpen();
    // Sports began with one entry, and New added the second.
    EXPECT_EQ(d.CellText(1, 2), "2");
    EXPECT_EQ(host.m_nSaved, 1);
    // The window's Save has already written the store, so the sets dialog has nothing left to
    // save.
    EXPECT_FALSE(d.Modified());
    auto s = readStore();
    ASSERT_EQ(s->m_scheduleSets.size(), 1u);
    bool found = false;
    for (CSchGroup* g : s->m_scheduleSets[0]->m_schedules)
        if (g->m_strName == "Sports") {
            found = true;
            ASSERT_EQ(g->m_entries.size(), 2u);
        }
    EXPECT_TRUE(found);
    s->FreeMemory();
    // The window's clipboard outlives the window: the next opening can paste it.
    CScheduleMainDlg::SetWindowScript([](CScheduleSetWnd& w) {
        EXPECT_NE(w.m_copied, nullptr);
        w.OnCancel();
    });
    // Row 0 is Lessons, so the copy made in Sports is still there when another schedule is opened.
    d.SelectRow(0);
    d.OnOpen();
    // A window closed without a Save changes nothing.
    EXPECT_FALSE(d.Modified());
}

// Enter is the dialogs' OK and opens the focused row: the sets dialog its schedule in the
// schedule window, the window its entry in the details; from the list and from the
// fields beside it alike, and the keypad's Enter as the main one.
TEST_F(SetWndTest, EnterOpensTheFocusedRow) {
    struct Case {
        const char* where;
        Qt::Key key;
    };
    const Case cases[] = {{"list", Qt::Key_Return}, {"list", Qt::Key_Enter}, {"field", Qt::Key_Return}};
    for (const Case& c : cases) {
        const bool inList = std::string(c.where) == "list";
        writeStore({{"Work", 1, 1, {{"Lessons", 2}, {"Sports", 1}}}});
        CScheduleMainDlg& d = open();
        d.SelectRow(1);
        QWidget* target = inList ? static_cast<QWidget*>(d.List()) : static_cast<QWidget*>(d.SetBox());
        std::string schedule, entry;
        CScheduleMainDlg::SetWindowScript([&](CScheduleSetWnd& w) {
            schedule = w.NameEdit()->text().toStdString();
            w.SelectRow(0);
            // Must be queued before the key press, which opens the details dialog and waits in it.
            onModal<CScheduleEntryDlg>([&](CScheduleEntryDlg& e) {
                entry = e.MessageEdit()->text().toStdString();
                e.reject();
            });
            QWidget* inWindow = inList ? static_cast<QWidget*>(w.List()) : static_cast<QWidget*>(w.NameEdit());
            inWindow->setFocus();
            QTest::keyClick(inWindow, c.key);
            w.OnCancel();
        });
        target->setFocus();
        QTest::keyClick(target, c.key);
        EXPECT_EQ(schedule, "Sports") << c.where << " " << c.key;
        // makeGroup names entries after their schedule with a number from 0, so the first one in
        // Sports is "Sports 0".
        EXPECT_EQ(entry, "Sports 0") << c.where << " " << c.key;
        // The script captures this pass's locals by reference and must not outlive them.
        CScheduleMainDlg::SetWindowScript(nullptr);
        dlg.reset();
    }
}

}}  // namespace
using PX_UNIT_ID::SetWndTest;

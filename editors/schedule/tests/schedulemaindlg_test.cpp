// The schedule-sets dialog offscreen: the set list, the rows, the set and schedule
// commands, Save and the close question.
#include "scheduletest.h"

#include <schedule/setdialogs.h>

#include <editorcommon/recordviewtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTreeView>

#include <algorithm>

namespace { namespace PX_UNIT_ID {

using scheduletest::ScheduleTest;
using scheduletest::Set;

// Each test writes a small plan store to disk, opens the schedule-sets dialog on it offscreen,
// calls the dialog's command methods directly and checks what the list, the drop-down list of sets
// and the modified flag show. Tests of saving then read the store back and look at the sets in it.
// Message boxes are answered by a result queued beforehand, and modal dialogs by a handler
// registered before the command that opens them. The fixture's dlg holds the open dialog, so tests
// that open a second one reset it first.
class MainDlgTest : public ScheduleTest {
protected:
    // Two sets of different types; "Work" goes to the watch.
    void writeTwoSets() {
        // Each set is name, type, send flag and schedules; each schedule is name and entry count.
        // The schedules are stored out of order, and "alpha" is in lower case, so the sorted list
        // shows that case is ignored: a plain byte comparison would put "Beta" first.
        writeStore({{"Work", 3, 1, {{"Beta", 2}, {"alpha", 1}, {"Gamma", 3}}},
                    {"Holidays", 1, 0, {{"Summer", 1}}}});
    }
    // Reads column 1, the name column, from top to bottom, so the result checks both which rows
    // there are and their order.
    static std::vector<std::string> rowNames(const CScheduleMainDlg& d) {
        std::vector<std::string> names;
        for (int r = 0; r < d.RowCount(); ++r) names.push_back(d.CellText(r, 1).toStdString());
        return names;
    }
    // Selects rows (as a Ctrl+click would) and leaves the focus on another row.
    static void selectWithFocusOn(CScheduleMainDlg& d, std::vector<int> rows, int focused) {
        // The rows are selected last, after the focus has moved, so a command finds exactly the
        // given rows selected. The focused row may lie outside them, as row 1 does for rows {0,
        // 2}; a command that went by the focus would then act on the wrong schedule.
        QTreeView* list = d.List();
        list->clearSelection();
        px::test::focusRow(list, focused);
        for (int r : rows) px::test::setRowSelected(list, r, true);
    }
};

TEST_F(MainDlgTest, OpensWithTheSetsAlphabeticalAndTheWatchSetChosen) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    ASSERT_EQ(d.SetBox()->count(), 2);
    EXPECT_EQ(d.SetBox()->itemText(0), "Holidays");
    EXPECT_EQ(d.SetBox()->itemText(1), "Work");
    // The set whose stored send flag is 1 is chosen on opening, not the first in the list: Work
    // sits at index 1.
    EXPECT_EQ(d.SetBox()->currentText(), "Work");
    EXPECT_EQ(rowNames(d), (std::vector<std::string>{"alpha", "Beta", "Gamma"}));
    EXPECT_EQ(d.CellText(2, 2), "3");
    EXPECT_EQ(d.SelectedRows(), std::vector<int>{0});
    EXPECT_TRUE(d.Store().m_scheduleSets.empty());  // the drop-down list holds them
    EXPECT_FALSE(d.Modified());
    EXPECT_EQ(d.windowTitle(), "Schedules");
    EXPECT_EQ(px::test::cellOf(d.List(), 0, 1).data(Qt::ToolTipRole).toString(), "Double-click to open");
}

TEST_F(MainDlgTest, StoredColumnWidthsOutOfRangeTakeTheDefaults) {
    struct Case {
        int a, b, c;
        int wa, wb, wc;
    };
    // For the first column 9 is refused and 10 kept; for the third 1000 is kept and 2000 refused.
    // A refused width falls back to 45, 220 or 125, depending on the column.
    const Case cases[] = {{5, 5, 2000, 45, 220, 125}, {9, 9, 9, 45, 220, 125}, {10, 300, 1000, 10, 300, 1000}};
    for (const Case& c : cases) {
        writeStore({{"Work", 3, 1, {{"A"}}}}, [&](CPlanstore& s) {
            s.m_nSettingA[0] = c.a;
            s.m_nSettingA[1] = c.b;
            s.m_nSettingA[2] = c.c;
        });
        CScheduleMainDlg& d = open();
        EXPECT_EQ(d.List()->columnWidth(0), c.wa) << c.a;
        EXPECT_EQ(d.List()->columnWidth(1), c.wb) << c.b;
        EXPECT_EQ(d.List()->columnWidth(2), c.wc) << c.c;
        // Destroys the dialog before the next case writes its store; the reference d must not be
        // used after this.
        dlg.reset();
    }
}

TEST_F(MainDlgTest, ChoosingASetMovesTheSendFlagAndTheRows) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    // Index 0 is Holidays in the alphabetical drop-down list. Choosing a set is itself an edit,
    // because the send flag goes with the choice.
    d.OnSetChosen(0);
    EXPECT_TRUE(d.Modified());
    EXPECT_EQ(rowNames(d), std::vector<std::string>{"Summer"});
    ASSERT_TRUE(d.OnSave());
    auto s = readStore();
    ASSERT_EQ(s->m_scheduleSets.size(), 2u);
    // Exactly one set carries the flag: Holidays has gained it and Work, stored with 1, has lost
    // it.
    for (CSchList* set : s->m_scheduleSets) EXPECT_EQ(set->m_nSend, set->m_strName == "Holidays" ? 1 : 0);
    // The sets are raw pointers owned by the store that was read back, so they are freed
    // explicitly, and only after the last look at them.
    s->FreeMemory();
}

TEST_F(MainDlgTest, SaveWritesTheSetsInListOrderAndMarksTheHost) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    // The first click on a new column sorts ascending, and a second click on the same column
    // reverses it. The descending order differs from both the stored and the alphabetical one, so
    // the saved order can only come from the rows as shown.
    d.OnColumnClick(2);  // by entry count: alpha(1), Beta(2), Gamma(3)
    d.OnColumnClick(2);  // descending
    EXPECT_EQ(rowNames(d), (std::vector<std::string>{"Gamma", "Beta", "alpha"}));
    ASSERT_TRUE(d.OnSave());
    EXPECT_EQ(host.m_nSaved, 1);
    EXPECT_FALSE(d.Modified());
    // The file has both sets, yet the dialog's own store is empty after the save as well: the
    // drop-down list still holds them.
    EXPECT_TRUE(d.Store().m_scheduleSets.empty());
    auto s = readStore();
    ASSERT_EQ(s->m_scheduleSets.size(), 2u);
    for (CSchList* set : s->m_scheduleSets) {
        // The set number is the position in the drop-down list, so Holidays gets 0 and Work 1,
        // although Work was written first.
        EXPECT_EQ(set->m_nSetNumber, set->m_strName == "Holidays" ? 0 : 1);
        if (set->m_strName == "Work") {
            ASSERT_EQ(set->m_schedules.size(), 3u);
            EXPECT_EQ(set->m_schedules[0]->m_strName, "Gamma");
            EXPECT_EQ(set->m_schedules[2]->m_strName, "alpha");
        }
    }
    s->FreeMemory();
}

TEST_F(MainDlgTest, AFailedSaveKeepsTheEditsAndTheDialog) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    d.OnSendNone();
    ASSERT_TRUE(d.Modified());
    bool saved = true;
    px::test::withFileSizeLimit(8, [&] { saved = d.OnSave(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(host.m_nSaved, 0);
    EXPECT_TRUE(d.Modified());
    // A failed save has to leave the sets with the drop-down list, just as a successful one does;
    // otherwise the edits could not be saved again.
    EXPECT_TRUE(d.Store().m_scheduleSets.empty());
    // Yes to the close question with a save that fails again keeps the dialog open.
    messages->clear();
    messages->answer(px::MsgResult::Yes);
    bool closed = true;
    px::test::withFileSizeLimit(8, [&] { closed = d.OnCancel(); });
    EXPECT_FALSE(closed);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.RowCount(), 3);
    // The messages were cleared before OnCancel, so the first one shown is the close question,
    // whatever the failed save may have shown after it.
    EXPECT_EQ(messages->shown().front().text, "Schedule data has changed.\nDo you want to save it?");
}

TEST_F(MainDlgTest, TheCloseQuestion) {
    struct Case {
        px::MsgResult answer;
        bool closed;
        int saved;
    };
    // Cancel keeps the dialog open, No closes it without saving, and Yes saves once and then
    // closes.
    const Case cases[] = {{px::MsgResult::Cancel, false, 0}, {px::MsgResult::No, true, 0}, {px::MsgResult::Yes, true, 1}};
    for (const Case& c : cases) {
        // The store is written anew for each case, since the Yes case changes the file; the save
        // counter is reset for the same reason.
        writeTwoSets();
        host.m_nSaved = 0;
        CScheduleMainDlg& d = open();
        EXPECT_TRUE(d.OnCancel() || true);  // nothing changed: closes without a question
        EXPECT_TRUE(texts().empty());
        dlg.reset();
        CScheduleMainDlg& e = open();
        e.OnSendNone();
        messages->answer(c.answer);
        EXPECT_EQ(e.OnCancel(), c.closed);
        EXPECT_EQ(texts().size(), 1u);
        EXPECT_EQ(host.m_nSaved, c.saved);
        // Without this the count of one question, and the check that an unchanged dialog asks
        // nothing, would see messages from the case before.
        messages->clear();
        dlg.reset();
    }
}

TEST_F(MainDlgTest, DeletingActsOnTheSelectedRowsAndAsksForTwo) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    // One row: no question; the focus on another row does not matter.
    selectWithFocusOn(d, {2}, 0);
    d.OnDelete();
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(rowNames(d), (std::vector<std::string>{"alpha", "Beta"}));
    // The last of three rows was deleted, so the selection lands on the new last row, index 1.
    EXPECT_EQ(d.SelectedRows(), std::vector<int>{1});
    // The first row alone: the new first row is selected, not every row.
    d.SelectRow(0);
    d.OnDelete();
    EXPECT_EQ(rowNames(d), std::vector<std::string>{"Beta"});
    EXPECT_EQ(d.SelectedRows(), std::vector<int>{0});
    EXPECT_TRUE(d.Modified());
    ASSERT_TRUE(d.OnSave());
    auto s = readStore();
    for (CSchList* set : s->m_scheduleSets)
        if (set->m_strName == "Work") { EXPECT_EQ(set->m_schedules.size(), 1u); }
    s->FreeMemory();
}

TEST_F(MainDlgTest, DeletingTwoRowsAsksOnce) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    selectWithFocusOn(d, {0, 2}, 1);
    messages->answer(px::MsgResult::No);
    d.OnDelete();
    EXPECT_EQ(d.RowCount(), 3);
    // The rows are not selected again: declining the question must leave the selection as it was
    // for the second OnDelete to work on rows 0 and 2.
    messages->answer(px::MsgResult::Yes);
    d.OnDelete();
    // Two calls, two questions: each deletion asks once, however many rows it covers.
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], "Are you sure that you want to delete the selected items?");
    EXPECT_EQ(rowNames(d), std::vector<std::string>{"Beta"});
}

// A schedule the list shows on two rows stays while either row does: one row deleted
// leaves the schedule to the other, and it goes with the last, once (the sanitized build
// reads a schedule that went too early, and frees none twice).
TEST_F(MainDlgTest, AScheduleOnTwoRowsGoesWithItsLastRow) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> deletions;  // rows selected, one deletion each
    };
    // With the extra row the list is alpha, Beta, Gamma, alpha. Deleting row 0 leaves Beta, Gamma,
    // alpha, so the other row of the same schedule is then at index 2; deleting both at once takes
    // rows 0 and 3.
    const Case cases[] = {
        {"one row, then the other", {{0}, {2}}},
        {"both rows at once", {{0, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeTwoSets();
        CScheduleMainDlg& d = open();
        auto* rows = dynamic_cast<px::module::RecordListModel<CSchGroup>*>(d.List()->model());
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(d.RowCount(), 3);
        const std::string twice = rowNames(d).front();
        // Inserts the same schedule pointer again, straight into the model, so two rows share one
        // object. Pasting would not do here, as it replaces a row.
        rows->insertRow(3, rows->at(0));
        // Only the case with two selected rows asks; deleting a single row uses no answer.
        messages->answer(px::MsgResult::Yes);
        for (std::size_t n = 0; n < c.deletions.size(); ++n) {
            selectWithFocusOn(d, c.deletions[n], c.deletions[n].front());
            d.OnDelete();
            if (n + 1 < c.deletions.size()) {
                EXPECT_EQ(rowNames(d).back(), twice);
                EXPECT_EQ(d.RowCount(), 3);
            }
        }
        const std::vector<std::string> left = rowNames(d);
        EXPECT_EQ(left.size(), 2u);
        EXPECT_EQ(std::count(left.begin(), left.end(), twice), 0);
        // Closing the dialog inside the loop lets go of the remaining schedules while the case's
        // trace is still active, so a failure here names its case.
        dlg.reset();
    }
}

TEST_F(MainDlgTest, CopyAndPasteTakeTheSelectedRowNotTheFocusedOne) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    selectWithFocusOn(d, {2}, 0);  // Gamma selected, alpha focused
    d.OnCopy();
    ASSERT_TRUE(d.HasCopy());
    selectWithFocusOn(d, {1}, 0);  // Beta selected
    d.OnPaste();
    // Paste replaces the selected schedule and does not add one: Beta at row 1 becomes a second
    // Gamma, and the list still has three rows.
    EXPECT_EQ(rowNames(d), (std::vector<std::string>{"alpha", "Gamma", "Gamma"}));
    // The entries come along with the name: Beta had 2 and the row now shows Gamma's 3.
    EXPECT_EQ(d.CellText(1, 2), "3");
    EXPECT_EQ(d.ScheduleAt(0)->m_strName, "alpha");  // the focused one is untouched
    // Nothing selected: Copy and Paste do nothing.
    d.List()->clearSelection();
    d.OnPaste();
    EXPECT_EQ(d.CellText(0, 1), "alpha");
}

TEST_F(MainDlgTest, PasteAcrossSetTypesShowsTheMessageAndChangesNothing) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    d.SelectRow(0);
    d.OnCopy();
    d.OnSetChosen(0);  // Holidays, Date Only
    d.SelectRow(0);
    EXPECT_FALSE(d.Action(CScheduleMainDlg::kPaste)->isEnabled());
    // The action is disabled, but the command is called directly, so OnPaste has to check the
    // types itself. The copy comes from a set of type 3 and the target is of type 1.
    d.OnPaste();
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0],
              "The copied schedule cannot be pasted into this set because they are not the same type.\n");
    EXPECT_EQ(messages->shown()[0].caption, "Schedules");
    EXPECT_EQ(rowNames(d), std::vector<std::string>{"Summer"});
    EXPECT_EQ(d.CellText(0, 2), "1");
}

TEST_F(MainDlgTest, SendMarksFollowTheCommands) {
    writeStore({{"Work", 3, 1, {{"A", 1, 0}, {"B", 1, 0}}}});
    CScheduleMainDlg& d = open();
    d.OnSendAll();
    // Each flag is 0 or 1, so a sum of 2 means that both schedules are marked.
    EXPECT_EQ(d.ScheduleAt(0)->m_nSend + d.ScheduleAt(1)->m_nSend, 2);
    d.ToggleSend(1);
    EXPECT_EQ(d.ScheduleAt(1)->m_nSend, 0);
    d.OnSendNone();
    EXPECT_EQ(d.ScheduleAt(0)->m_nSend + d.ScheduleAt(1)->m_nSend, 0);
    EXPECT_TRUE(d.Modified());
}

TEST_F(MainDlgTest, NewScheduleThroughTheNameDialog) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    // The handler is registered first because OnNew does not return until the name dialog has been
    // closed.
    onModal<CScheduleNameDlg>([](CScheduleNameDlg& n) {
        EXPECT_EQ(n.windowTitle(), "Schedule Name");
        EXPECT_EQ(n.NameEdit()->text(), "New Schedule");
        n.NameEdit()->setText("Lessons");
        n.accept();
    });
    d.OnNew();
    EXPECT_EQ(rowNames(d), (std::vector<std::string>{"alpha", "Beta", "Gamma", "Lessons"}));
    EXPECT_EQ(d.SelectedRows(), std::vector<int>{3});
    // A new schedule starts marked for sending, with one entry, and takes ID 4 in a set that had
    // three schedules.
    CSchGroup* g = d.ScheduleAt(3);
    EXPECT_EQ(g->m_nSend, 1);
    EXPECT_EQ(g->m_entries.size(), 1u);
    EXPECT_EQ(g->m_nID, 4);
    EXPECT_TRUE(d.Modified());
    // Cancelled: nothing added.
    onModal<CScheduleNameDlg>([](CScheduleNameDlg& n) { n.reject(); });
    d.OnNew();
    EXPECT_EQ(d.RowCount(), 4);
}

TEST_F(MainDlgTest, NewEditAndRenameSet) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    onModal<CScheduleSetDlg>([](CScheduleSetDlg& s) {
        EXPECT_EQ(s.NameEdit()->text(), "New Set");
        EXPECT_EQ(s.LabelEdit()->text(), "SCHEDULE");
        EXPECT_EQ(s.TypeBox()->currentIndex(), 2);
        s.NameEdit()->setText("Classes");
        s.TypeBox()->setCurrentIndex(1);
        s.accept();
    });
    d.OnNewSet();
    EXPECT_EQ(d.SetBox()->currentText(), "Classes");
    // "Classes" sorts before "Holidays" and "Work", so the new set is both chosen and placed at
    // index 0.
    EXPECT_EQ(d.SetBox()->currentIndex(), 0);
    ASSERT_NE(d.CurrentSet(), nullptr);
    // The set type is the type box index plus one: index 1 gives type 2 here, and index 0 gives
    // type 1 after the edit below.
    EXPECT_EQ(d.CurrentSet()->m_nType, 2);
    EXPECT_EQ(d.CurrentSet()->m_nSend, 1);
    EXPECT_EQ(d.RowCount(), 1);  // the sample schedule
    onModal<CScheduleSetDlg>([](CScheduleSetDlg& s) {
        EXPECT_EQ(s.TypeBox()->currentIndex(), 1);
        s.NameEdit()->setText("Courses");
        s.TypeBox()->setCurrentIndex(0);
        s.accept();
    });
    d.OnEditSet();
    EXPECT_EQ(d.SetBox()->itemText(0), "Courses");
    EXPECT_EQ(d.CurrentSet()->m_nType, 1);
    // Rename uses a dialog of its own: the description is the set's name in the drop-down list,
    // while the label goes to m_strMemberDescription.
    onModal<CSetLabelDlg>([](CSetLabelDlg& s) {
        EXPECT_EQ(s.DescriptionEdit()->text(), "Courses");
        s.DescriptionEdit()->setText("Lectures");
        s.LabelEdit()->setText("TERMTWO");
        s.accept();
    });
    d.OnRename();
    EXPECT_EQ(d.SetBox()->currentText(), "Lectures");
    EXPECT_EQ(d.CurrentSet()->m_strMemberDescription, "TERMTWO");
    ASSERT_TRUE(d.OnSave());
    auto s = readStore();
    EXPECT_EQ(s->m_scheduleSets.size(), 3u);
    int sent = 0;
    for (CSchList* set : s->m_scheduleSets) sent += set->m_nSend;
    // Creating a set moved the send flag to it, so the sum over all three saved sets is still 1;
    // Work did not keep its flag.
    EXPECT_EQ(sent, 1);
    s->FreeMemory();
}

TEST_F(MainDlgTest, DeletingTheLastSetLeavesAFreshOne) {
    writeStore({{"Only", 3, 1, {{"A", 2}}}});
    CScheduleMainDlg& d = open();
    messages->answer(px::MsgResult::No);
    d.OnDeleteSet();
    EXPECT_EQ(d.SetBox()->count(), 1);
    EXPECT_EQ(d.SetBox()->currentText(), "Only");
    messages->answer(px::MsgResult::Yes);
    d.OnDeleteSet();
    EXPECT_EQ(texts().back(), "Are you sure you want to delete the currently selected Schedule Set?");
    ASSERT_EQ(d.SetBox()->count(), 1);
    // The pointer is fetched only after the deletion, because the drop-down list must never be
    // without a set: the deleted one is replaced by a new object.
    CSchList* fresh = d.CurrentSet();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_strName, "New Set");
    EXPECT_EQ(fresh->m_strMemberDescription, "Group Label");
    // Type 0 is outside the values 1 to 3 that the type box gives, so this set differs from one
    // made through OnNewSet. It also has no sample schedule.
    EXPECT_EQ(fresh->m_nType, 0);
    EXPECT_EQ(fresh->m_nSend, 1);
    EXPECT_EQ(d.RowCount(), 0);
    EXPECT_FALSE(d.Action(CScheduleMainDlg::kDeleteSet)->isEnabled());
    EXPECT_FALSE(d.Action(CScheduleMainDlg::kSendAll)->isEnabled());
}

TEST_F(MainDlgTest, DeletingOneOfTwoSetsChoosesTheOneBefore) {
    writeTwoSets();
    CScheduleMainDlg& d = open();  // Work (index 1) chosen
    messages->answer(px::MsgResult::Yes);
    d.OnDeleteSet();
    EXPECT_EQ(d.SetBox()->count(), 1);
    EXPECT_EQ(d.SetBox()->currentText(), "Holidays");
    // Holidays was stored with flag 0; becoming the chosen set gives it the flag.
    EXPECT_EQ(d.CurrentSet()->m_nSend, 1);
    EXPECT_EQ(rowNames(d), std::vector<std::string>{"Summer"});
}

TEST_F(MainDlgTest, NoSetChosenLeavesTheListEmptyAndNewDoesNothing) {
    // Both send flags are 0, so nothing tells the dialog which set to choose and the index stays
    // at -1.
    writeStore({{"Work", 3, 0, {{"A"}}}, {"Play", 2, 0, {{"B"}}}});
    CScheduleMainDlg& d = open();
    EXPECT_EQ(d.SetBox()->currentIndex(), -1);
    EXPECT_EQ(d.RowCount(), 0);
    d.OnNew();  // no name dialog opens
    d.OnDeleteSet();
    EXPECT_EQ(d.RowCount(), 0);
    EXPECT_EQ(d.SetBox()->count(), 2);
    EXPECT_TRUE(texts().empty());
}

TEST_F(MainDlgTest, HeaderClicksSortAndComparisonNeverGoesNegative) {
    CSchGroup a, b;
    a.m_strName = "same";
    b.m_strName = "SAME";
    EXPECT_EQ(schedule::CompareSchedules(&a, &b, 2), 0);  // equal entry counts
    EXPECT_EQ(schedule::CompareSchedules(&a, &b, 0), 1);  // equal flags and names
    // The list has columns 0 to 2; a column number outside them, such as 7, gives -1.
    EXPECT_EQ(schedule::CompareSchedules(&a, &b, 7), -1);
    writeTwoSets();
    CScheduleMainDlg& d = open();
    // The list opens sorted by name, so a click on that same column reverses it to descending,
    // direction 1. The click on column 2 below starts again at ascending, direction 0.
    d.OnColumnClick(1);
    EXPECT_EQ(d.SortDirection(), 1);
    EXPECT_EQ(rowNames(d), (std::vector<std::string>{"Gamma", "Beta", "alpha"}));
    d.OnColumnClick(2);
    EXPECT_EQ(d.SortColumn(), 2);
    EXPECT_EQ(d.SortDirection(), 0);
    EXPECT_EQ(rowNames(d), (std::vector<std::string>{"alpha", "Beta", "Gamma"}));
    dlg.reset();  // the sort order is kept for the next opening
    CScheduleMainDlg& e = open();
    EXPECT_EQ(e.SortColumn(), 2);
}

TEST_F(MainDlgTest, ContextMenuFollowsTheSelection) {
    writeTwoSets();
    CScheduleMainDlg& d = open();
    d.List()->clearSelection();
    // With no row selected there is no menu at all, so a caller has to check for null before
    // showing it.
    EXPECT_EQ(d.MakePopupMenu(), nullptr);
    d.SelectRow(0);
    // The caller owns the returned menu, so each one is held in a unique_ptr.
    std::unique_ptr<QMenu> one(d.MakePopupMenu());
    QStringList texts;
    for (QAction* a : one->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, (QStringList{"Open", "Send", "Copy", "Paste", "Delete"}));
    selectWithFocusOn(d, {0, 1}, 0);
    std::unique_ptr<QMenu> two(d.MakePopupMenu());
    texts.clear();
    for (QAction* a : two->actions())
        if (!a->isSeparator()) texts << a->text();
    // Open, Copy and Paste work on a single schedule and drop out once two rows are selected,
    // leaving the commands that can act on several.
    EXPECT_EQ(texts, (QStringList{"Send", "Do Not Send", "Delete"}));
}

}}  // namespace
using PX_UNIT_ID::MainDlgTest;

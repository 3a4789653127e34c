// The occasions dialog through its widgets: columns, dates without a year, deleting,
// copy and paste, the send range, the options, saving and closing, and sorting.
#include "festotest.h"

#include <editorcommon/recordlook.h>
#include <editorcommon/recordviewtest.h>
#include <editorcommon/rowtiptest.h>

#include <festo/festodetailsdlg.h>
#include <platform/codec.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <cstdio>
#include <map>

namespace { namespace PX_UNIT_ID {

using festotest::FestoTest;
using festotest::Occ;

class FestoDlgTest : public FestoTest {};

// Finds a row by its message, with case, and gives -1 when there is none. The dialog orders its
// rows itself, so a test cannot count on the order it wrote them in.
int rowOf(CFestoDlg& d, const std::string& message) {
    for (int r = 0; r < d.RowCount(); ++r)
        if (d.RecordAt(r)->m_strMessage == message) return r;
    return -1;
}

// The stored widths 0, 9 and 5 are below the limit and give 160, 100 and 85, the defaults of their
// columns. The 10 in the third column is the smallest width kept as it is.
TEST_F(FestoDlgTest, ColumnWidthsBelowTenTakeTheirDefaults) {
    writeStore({{"A", 2001, 1, 1}}, [](CFestostore& s) {
        s.m_nSettingB[0] = 0;
        s.m_nSettingB[1] = 9;
        s.m_nSettingB[2] = 10;
        s.m_nSettingB[3] = 5;
    });
    CFestoDlg& d = open();
    EXPECT_EQ(d.List()->columnWidth(0), 160);
    EXPECT_EQ(d.List()->columnWidth(1), 100);
    EXPECT_EQ(d.List()->columnWidth(2), 10);
    EXPECT_EQ(d.List()->columnWidth(3), 85);
    EXPECT_EQ(d.windowTitle(), "Occasions");
    EXPECT_EQ(d.List()->model()->headerData(1, Qt::Horizontal).toString(), "Date");
    EXPECT_EQ(d.List()->model()->headerData(3, Qt::Horizontal, Qt::ToolTipRole).toString(), "Sort by: Recurring");
    auto* look = dynamic_cast<px::module::ColorRowDelegate*>(d.List()->itemDelegate());
    ASSERT_NE(look, nullptr);
    // Column 3, Recurring, is drawn as a check; its cell text is "1" when set.
    EXPECT_EQ(look->CheckColumn(), 3);
}

TEST_F(FestoDlgTest, DatesWithoutYearFollowTheShortDateFormat) {
    struct Case {
        px::DateOrder order;
        const char* pattern;
        const char* separator;
        const char* noYear;   // 4 July
        const char* withYear; // 4 July 1976
    };
    const Case cases[] = {
        // The year always with four digits, as the details dialog and the files have it.
        {px::DateOrder::MonthDayYear, "M/d/yy", "/", "7/4", "7/4/1976"},
        {px::DateOrder::DayMonthYear, "dd.MM.yyyy", ".", "04.07", "04.07.1976"},
        // No month's name either: the one numeric form.
        {px::DateOrder::DayMonthYear, "dd-MMM-yyyy", "-", "04-07", "04-07-1976"},
    };
    for (const auto& c : cases) {
        setLocale(c.order, c.pattern, c.separator);
        // After the message come year, month, day, type, recurring and ignore year. "No year"
        // still has 2000 in its date; the last 1 alone keeps it off the screen.
        writeStore({{"No year", 2000, 7, 4, 1, 1, 1}, {"Year", 1976, 7, 4, 1, 1, 0}});
        CFestoDlg& d = open();
        const QString noYear = d.CellText(rowOf(d, "No year"), 1);
        const QString withYear = d.CellText(rowOf(d, "Year"), 1);
        EXPECT_EQ(noYear.toStdString(), c.noYear) << c.pattern;
        EXPECT_EQ(withYear.toStdString(), c.withYear) << c.pattern;
        EXPECT_EQ(d.CellText(rowOf(d, "Year"), 2), "Birthday (BDAY)");
        EXPECT_EQ(d.CellText(rowOf(d, "Year"), 3), "1");
        // The dialog goes before the next case, which sets another locale and store and opens
        // anew.
        dlg.reset();
    }
}

// Selection and focus are put on different rows here: A is selected, C has the focus. Delete has
// to go by the selection, so A goes and C stays.
TEST_F(FestoDlgTest, DeleteRemovesTheSelectedRowNotTheFocusedOne) {
    writeStore({{"A", 2001, 1, 1}, {"B", 2001, 2, 1}, {"C", 2001, 3, 1}});
    CFestoDlg& d = open();
    ASSERT_EQ(d.RowCount(), 3);
    d.SelectRow(0);  // A selected
    // Ctrl+click moves the focus to C without selecting it.
    px::test::focusRow(d.List(), 2);
    ASSERT_EQ(d.SelectedRows(), std::vector<int>{0});
    QTest::keyClick(d.List(), Qt::Key_Delete);
    EXPECT_EQ(d.RowCount(), 2);
    EXPECT_EQ(rowOf(d, "A"), -1);
    EXPECT_NE(rowOf(d, "C"), -1);
    EXPECT_TRUE(texts().empty());  // one row: no question
    EXPECT_TRUE(d.Modified());
}

TEST_F(FestoDlgTest, DeletingSeveralRowsAsksFirst) {
    writeStore({{"A", 2001, 1, 1}, {"B", 2001, 2, 1}, {"C", 2001, 3, 1}});
    CFestoDlg& d = open();
    d.List()->selectAll();
    // Answered No, the three rows stay and so does their selection. Taking row 1 out of it
    // therefore leaves A and C for the second try, and B survives. Two questions are counted in
    // all, one for each try.
    messages->answer(px::MsgResult::No);
    d.OnDelete();
    EXPECT_EQ(d.RowCount(), 3);
    messages->answer(px::MsgResult::Yes);
    px::test::setRowSelected(d.List(), 1, false);
    d.OnDelete();
    EXPECT_EQ(d.RowCount(), 1);
    EXPECT_EQ(d.RecordAt(0)->m_strMessage, "B");
    ASSERT_EQ(texts().size(), 2u);
    EXPECT_EQ(texts()[0], "Are you sure that you want to delete the selected items?");
    EXPECT_EQ(messages->shown()[0].caption, "Occasions");
}

// Copy needs exactly one selected row. Paste needs that too, and something copied before: it is
// off with A first selected, on after the copy, off again with both rows selected and on with B
// alone.
TEST_F(FestoDlgTest, CopyAndPasteFollowTheSelection) {
    writeStore({{"A", 2001, 1, 1, 3, 1, 0}, {"B", 2001, 2, 1}});
    CFestoDlg& d = open();
    QAction* copy = d.Action(CFestoDlg::kCopy);
    QAction* paste = d.Action(CFestoDlg::kPaste);
    d.List()->clearSelection();
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled());
    d.SelectRow(rowOf(d, "A"));
    EXPECT_TRUE(copy->isEnabled());
    EXPECT_FALSE(paste->isEnabled());  // nothing copied yet
    copy->trigger();
    EXPECT_TRUE(paste->isEnabled());
    d.List()->selectAll();
    EXPECT_FALSE(paste->isEnabled());
    EXPECT_FALSE(copy->isEnabled());
    d.SelectRow(rowOf(d, "B"));
    EXPECT_TRUE(paste->isEnabled());
    paste->trigger();
    // The pasted record brings its date along, so its row may have moved. The selection tells
    // where it is now.
    const int b = d.SelectedRows().at(0);
    EXPECT_EQ(d.RecordAt(b)->m_strMessage, "A");
    EXPECT_EQ(d.RecordAt(b)->m_nType, 3);
    EXPECT_EQ(d.CellText(b, 0), "A");
    EXPECT_TRUE(d.Modified());
    EXPECT_NE(d.RecordAt(0), d.RecordAt(1));  // a copy, not the same record twice
}

TEST_F(FestoDlgTest, TheRangeBoxSetsTheLookAheadAndTheSendFlags) {
    // Taken from today's date so that the test holds on any day. 3 days lie within the shortest
    // range, 7, and 100 lie beyond the longest numbered one, 60.
    const QDate soon = QDate::currentDate().addDays(3);
    const QDate far = QDate::currentDate().addDays(100);
    writeStore({{"Soon", soon.year(), soon.month(), soon.day(), 0, 0, 0},
                {"Far", far.year(), far.month(), far.day(), 0, 0, 0}},
               [](CFestostore& s) { s.m_nLookAhead = 45; });
    CFestoDlg& d = open();
    EXPECT_EQ(d.RangeBox()->currentIndex(), 4);  // 45 is no choice of the box: All
    EXPECT_EQ(d.RangeBox()->itemText(0), "Next 7 days");
    EXPECT_TRUE(d.RangeBox()->isEnabled());
    // The days by position in the box; -1 stands for the last choice, All. A stored value not
    // among them, such as the 45 above, shows as All too.
    const int days[] = {7, 14, 30, 60, -1};
    for (int i = 0; i < 5; ++i) {
        d.RangeBox()->setCurrentIndex(i);
        // After each change the records must be back with the rows and the store's own list empty.
        // A record left in both would have two owners.
        d.OnRangeChanged();
        EXPECT_EQ(d.Store().m_nLookAhead, days[i]);
        EXPECT_EQ(d.RowCount(), 2);
        EXPECT_TRUE(d.Store().m_occasions.empty());  // the rows own the records again
    }
    // The loop ended on All, so the shortest range is chosen again before the flags are read. Both
    // occasions were written with 0, 0, 0 and no send flag of their own; with 7 days Soon is to be
    // sent and Far is not.
    d.RangeBox()->setCurrentIndex(0);
    d.OnRangeChanged();
    EXPECT_EQ(d.RecordAt(rowOf(d, "Soon"))->m_nSend, 1);
    EXPECT_EQ(d.RecordAt(rowOf(d, "Far"))->m_nSend, 0);
    EXPECT_TRUE(d.Modified());
}

// The rows make their texts and tool tip only when the view asks: every cell of a row
// answers "Double-click to open", the space below the rows nothing, before and after a
// change of range fills the list again; a paste tells the view the row changed.
TEST_F(FestoDlgTest, RowsShowTheirToolTipAndTheirRecordAsItIsNow) {
    writeStore({{"A", 2001, 1, 1, 3, 1}, {"B", 2002, 2, 2}});
    CFestoDlg& d = open();
    QTreeView* list = d.List();
    // Asks for the tool tip at five points: in the four columns of the second row, then 20 pixels
    // below it, where there is no row. The row's rectangle is measured on every call, since a
    // change of range fills the list again.
    auto tips = [&d, list] {
        std::vector<QString> shown;
        const QRect second = list->visualRect(px::test::cellOf(list, 1));
        for (int c = 0; c < 4; ++c)
            shown.push_back(
                px::test::toolTipAt(list, QPoint(list->header()->sectionViewportPosition(c) + 20, second.center().y())));
        shown.push_back(px::test::toolTipAt(list, QPoint(20, second.bottom() + 20)));
        return shown;
    };
    std::vector<QString> withNone(4, QString("Double-click to open"));
    withNone.push_back(QString());
    EXPECT_EQ(tips(), withNone);
    d.RangeBox()->setCurrentIndex(1);
    d.OnRangeChanged();
    EXPECT_EQ(tips(), withNone);

    d.SelectRow(rowOf(d, "A"));
    d.OnCopy();
    d.SelectRow(rowOf(d, "B"));
    // The spy starts after the selecting and just before the paste, so the single signal it counts
    // belongs to the paste.
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    d.OnPaste();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(d.CellText(d.SelectedRows().at(0), 3), "1");
}

// With automatic selection off in the store, a range would have nothing to act on, so the box is
// disabled.
TEST_F(FestoDlgTest, TheRangeBoxIsOffWhileTheStoreChoosesNothing) {
    writeStore({{"A", 2001, 1, 1}}, [](CFestostore& s) { s.m_nAutoSelect = 0; });
    CFestoDlg& d = open();
    EXPECT_FALSE(d.RangeBox()->isEnabled());
}

TEST_F(FestoDlgTest, SaveWritesTheRowsInDateOrderWithTheirOptions) {
    writeStore({{"Mar", 2001, 3, 1}, {"Jan", 2003, 1, 5}, {"Feb", 2002, 2, 1}},
               [](CFestostore& s) { s.m_nRemovePast = 0; });
    CFestoDlg& d = open();
    // Sorting by message makes the row order differ from the date order. The ordinals below can
    // then be told from the order of the list: Feb 0, Jan 1, Mar 2.
    d.OnColumnClick(0);  // rows by message: Feb, Jan, Mar
    d.TimelineBox()->click();
    // The store was written with this option at 0, so one click must bring it back from the file
    // as 1.
    d.RemovePastBox()->click();
    EXPECT_TRUE(d.Modified());
    ASSERT_TRUE(d.OnSave());
    EXPECT_FALSE(d.Modified());
    EXPECT_EQ(host.m_nSaved, 1);
    // Saving lends the records to the store for the write. Afterwards its list must be empty
    // again, or rows and store would both hold them.
    EXPECT_TRUE(d.Store().m_occasions.empty());
    auto s = readStore();
    EXPECT_EQ(s->m_nTimeLine, 1);
    EXPECT_EQ(s->m_nRemovePast, 1);
    EXPECT_EQ(s->m_nSettingB[0], 160);
    EXPECT_EQ(s->m_nSettingB[4], 0);
    ASSERT_EQ(s->m_occasions.size(), 3u);
    // The store sorts by next occurrence on loading; each ordinal is the row it had.
    std::map<std::string, int> ordinals;
    for (const CFesto* f : s->m_occasions) ordinals[f->m_strMessage] = f->m_nOrdinal;
    EXPECT_EQ(ordinals["Feb"], 0);
    EXPECT_EQ(ordinals["Jan"], 1);
    EXPECT_EQ(ordinals["Mar"], 2);
    // The loaded occasions are released by hand here, after the last look at them.
    s->FreeMemory();
}

// Here the whole date counts, year included: Mar 2001, Feb 2002, Jan 2003. By month alone the
// order would be the reverse, and by message Feb, Jan, Mar, so neither could pass for it.
TEST_F(FestoDlgTest, SaveOrdersTheStoreListByDate) {
    writeStore({{"Mar", 2001, 3, 1}, {"Jan", 2003, 1, 5}, {"Feb", 2002, 2, 1}});
    CFestoDlg& d = open();
    d.OnColumnClick(0);
    // Between the rebuild and the write the list is in date order: watch it through a
    // store read without the loading's own sort.
    ASSERT_TRUE(d.OnSave());
    // The file is searched as raw bytes because readStore would sort the list while loading. The
    // place of each message in the file shows the order in which it was written.
    const std::string bytes = dir().read("data/Festo.bin");
    const auto mar = bytes.find("Mar"), jan = bytes.find("Jan"), feb = bytes.find("Feb");
    ASSERT_NE(mar, std::string::npos);
    EXPECT_LT(mar, feb);  // 2001-03-01, 2002-02-01, 2003-01-05
    EXPECT_LT(feb, jan);
}

// A save that fails must change nothing the user sees: OnSave answers false, the host is not told
// of a save, the dialog still counts as modified, and the row is still there. The question on
// closing has to hold as well, so Yes followed by a failed save does not close the dialog.
TEST_F(FestoDlgTest, AFailedSaveKeepsTheEditsAndTheQuestion) {
    writeStore({{"A", 2001, 1, 1}});
    CFestoDlg& d = open();
    d.TimelineBox()->click();
    ASSERT_TRUE(d.Modified());
    // Starts as true, so that the false expected below can come from OnSave alone.
    bool saved = true;
    // Files may not grow past 8 bytes while the lambda runs, which makes the write fail. The limit
    // covers just this call, so the test's other work is not held to it.
    px::test::withFileSizeLimit(8, [&] { saved = d.OnSave(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(host.m_nSaved, 0);
    EXPECT_TRUE(d.Modified());
    EXPECT_FALSE(texts().empty());  // the store told why
    // Yes to the close question with a save that fails again keeps the dialog open.
    messages->clear();
    messages->answer(px::MsgResult::Yes);
    bool closed = true;
    px::test::withFileSizeLimit(8, [&] { closed = d.OnCancel(); });
    EXPECT_FALSE(closed);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.RowCount(), 1);
}

// OnCancel answers whether the dialog closed. Unchanged, it closes without a question. Changed,
// Cancel keeps it open, No closes it with nothing saved, and Yes saves first and then closes,
// which the store read at the end confirms.
TEST_F(FestoDlgTest, TheCloseQuestion) {
    writeStore({{"A", 2001, 1, 1}});
    CFestoDlg& d = open();
    EXPECT_TRUE(d.OnCancel());  // nothing changed: no question
    EXPECT_TRUE(texts().empty());
    dlg.reset();
    CFestoDlg& e = open();
    e.TimelineBox()->click();
    messages->answer(px::MsgResult::Cancel);
    EXPECT_FALSE(e.OnCancel());
    EXPECT_TRUE(e.isVisible());
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "Occasion data has changed.\nDo you want to save it?");
    EXPECT_EQ(messages->shown()[0].caption, "Occasions");
    messages->answer(px::MsgResult::No);
    EXPECT_TRUE(e.OnCancel());
    EXPECT_EQ(host.m_nSaved, 0);
    // The answer is laid down before the question comes up, since OnCancel waits for it.
    messages->answer(px::MsgResult::Yes);
    dlg.reset();
    CFestoDlg& f = open();
    f.TimelineBox()->click();
    EXPECT_TRUE(f.OnCancel());
    EXPECT_EQ(host.m_nSaved, 1);
    EXPECT_EQ(readStore()->m_nTimeLine, 1);
}

// Ctrl+A selects the rows of the list even when a check box has the focus, so the key belongs to
// the dialog and not to the list.
TEST_F(FestoDlgTest, KeysOfTheDialog) {
    writeStore({{"A", 2001, 1, 1}, {"B", 2001, 2, 1}});
    CFestoDlg& d = open();
    d.RemovePastBox()->setFocus();
    QTest::keyClick(d.RemovePastBox(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(d.SelectedRows().size(), 2u);
    EXPECT_TRUE(d.Action(CFestoDlg::kDelete)->isEnabled());
    // The list taking the focus with nothing chosen chooses the first row.
    d.List()->clearSelection();
    // Row -1 leaves the list with no current row as well as no selection. The focus then goes to
    // the check box and back, because setFocus on a widget that already has it would bring no
    // focus event.
    px::test::focusRow(d.List(), -1);
    d.RemovePastBox()->setFocus();
    d.List()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.SelectedRows(), std::vector<int>{0});
}

TEST_F(FestoDlgTest, EscapeIsCloseAndAsksAboutChanges) {
    writeStore({{"A", 2001, 1, 1}});
    // Unchanged: Escape closes at once, from the list too.
    CFestoDlg& d = open();
    d.List()->setFocus();
    // The key goes to the list here and to the dialog itself further down, so both ways to the
    // same close are covered.
    QTest::keyClick(d.List(), Qt::Key_Escape);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(texts().empty());
    dlg.reset();
    // Changed: the save question; Cancel keeps the dialog, No closes it unsaved.
    CFestoDlg& e = open();
    e.TimelineBox()->click();
    messages->answer(px::MsgResult::Cancel);
    QTest::keyClick(&e, Qt::Key_Escape);
    ASSERT_EQ(texts().size(), 1u);
    EXPECT_EQ(texts()[0], "Occasion data has changed.\nDo you want to save it?");
    EXPECT_TRUE(e.isVisible());
    messages->answer(px::MsgResult::No);
    QTest::keyClick(&e, Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
    EXPECT_EQ(host.m_nSaved, 0);
}

// The mode has one name in each language: the one the main list gives it.
TEST_F(FestoDlgTest, EveryTextNamesTheModeAsTheMainListDoes) {
    // A language offset and a piece of the word that must not turn up there. A piece matches
    // inside longer words as well, and the search below ignores case.
    struct Case {
        int offset;
        const char* other;  // the word of the mode's name the main list does not use
    };
    const Case cases[] = {{1000, "ccasion"}, {2000, "casi"}};
    writeStore({{"A", 2001, 1, 1}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        host.m_nLanguageOffset = c.offset;
        CFestoDlg& d = open();
        QStringList shown;
        // Collects what a user can read: buttons, labels, the actions' texts and tips, column
        // headings with their tips, and the choices of the range box.
        for (QWidget* w : d.findChildren<QWidget*>()) {
            if (auto* b = qobject_cast<QAbstractButton*>(w)) shown << b->text();
            if (auto* l = qobject_cast<QLabel*>(w)) shown << l->text();
            for (QAction* a : w->actions()) shown << a->text() << a->toolTip();
        }
        // Actions that no widget carries are missed by the loop above, so they are gathered from
        // the dialog's children as well. A text found twice does no harm.
        for (QAction* a : d.findChildren<QAction*>()) shown << a->text() << a->toolTip();
        for (int column = 0; column < d.List()->model()->columnCount(); ++column) {
            shown << d.List()->model()->headerData(column, Qt::Horizontal).toString();
            shown << d.List()->model()->headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
        }
        for (int i = 0; i < d.RangeBox()->count(); ++i) shown << d.RangeBox()->itemText(i);
        // Texts that other screens show, among them the import title, the data tab and the export
        // description that OccasionVariant hands out. They come from the table in code page 1252
        // and are turned to UTF-8 for the search.
        for (const int id : {50005, 50008, 50054, 50087, 50108, 50143})
            shown << QString::fromStdString(px::cp1252::toUtf8(festo::FestoStrings().get(id, c.offset)));
        // With too few texts the loop below would pass while proving nothing.
        ASSERT_GT(shown.size(), 20);
        for (const QString& text : shown) EXPECT_FALSE(text.contains(QLatin1String(c.other), Qt::CaseInsensitive)) << text.toStdString();
        dlg.reset();
    }
}

// 17 is the context of the list's own page, 18 that of the details.
TEST_F(FestoDlgTest, HelpOpensContextSeventeen) {
    writeStore({{"A", 2001, 1, 1}});
    CFestoDlg& d = open();
    d.Action(CFestoDlg::kHelp)->trigger();
    EXPECT_EQ(helps, std::vector<int>{17});
}

// ----- sorting -----

std::vector<std::string> sorted(std::vector<Occ> occasions, int column, int direction) {
    // Makes real records, because SortOccasions orders pointers. They belong to this function: the
    // loop that reads the names also deletes them, so what is returned must be strings and no
    // pointers.
    std::vector<CFesto*> records;
    for (const Occ& o : occasions) records.push_back(FestoTest::make(o));
    festo::SortOccasions(records, column, direction);
    std::vector<std::string> names;
    for (CFesto* f : records) {
        names.push_back(f->m_strMessage);
        delete f;
    }
    return names;
}

// The second direction is the exact reverse of the first, ties included. By type, b and c both
// have 2 and fall back on the message: Ab (0), A (1), b, c one way, and c, b, A, Ab the other. By
// recurring, A and c have 0 and come before Ab and b.
TEST(OccasionSort, EachColumnInBothDirections) {
    const std::vector<Occ> occasions = {
        {"b", 1999, 1, 4, 2, 1}, {"A", 2030, 1, 3, 1, 0}, {"c", 2000, 12, 1, 2, 0}, {"Ab", 1990, 1, 3, 0, 1},
    };
    struct Case {
        int column, direction;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, 0, {"A", "Ab", "b", "c"}},
        {0, 1, {"c", "b", "Ab", "A"}},
        // Date ignores the year: 3 January 2030 before 4 January 1999; same day by message.
        {1, 0, {"A", "Ab", "b", "c"}},
        {1, 1, {"c", "b", "Ab", "A"}},
        // Type, ties by message.
        {2, 0, {"Ab", "A", "b", "c"}},
        {2, 1, {"c", "b", "A", "Ab"}},
        // Recurring, ties by message.
        {3, 0, {"A", "c", "Ab", "b"}},
        {3, 1, {"b", "Ab", "c", "A"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sorted(occasions, c.column, c.direction), c.order) << c.column << "/" << c.direction;
    // Messages equal but for case: the earlier date first.
    EXPECT_EQ(sorted({{"x", 2005, 1, 1}, {"X", 2001, 6, 1}}, 0, 0), (std::vector<std::string>{"X", "x"}));
}

// The dialog opens sorted by date, upwards. A click on the column in use turns the direction
// round, and a click on another starts upwards again. A comes first by date although its year is
// 2030, since 3 January is the earliest day of the year here.
TEST_F(FestoDlgTest, HeaderClicksSortAndReverse) {
    writeStore({{"b", 1999, 1, 4}, {"A", 2030, 1, 3}, {"c", 2000, 12, 1}});
    CFestoDlg& d = open();
    EXPECT_EQ(d.SortColumn(), 1);
    EXPECT_EQ(d.RecordAt(0)->m_strMessage, "A");
    d.List()->header()->sectionClicked(1);
    EXPECT_EQ(d.SortDirection(), 1);
    EXPECT_EQ(d.RecordAt(0)->m_strMessage, "c");
    d.List()->header()->sectionClicked(0);
    EXPECT_EQ(d.SortColumn(), 0);
    EXPECT_EQ(d.SortDirection(), 0);
    EXPECT_EQ(d.RecordAt(0)->m_strMessage, "A");
}

// Sixty occasions, more than the list shows: "o00" to "o59" in date order (day by day
// from January), of types 0, 1 and 2 by turns, written in reverse.
std::vector<Occ> sixtyOccasions() {
    std::vector<Occ> occasions;
    // 28 days are counted to a month, so that each date exists: o27 is 28 January, o28 is 1
    // February and o59 is 4 March. The days run on without a gap because February 2001 has 28.
    // Written backwards, the list can be in order only if the dialog sorted it.
    for (int i = 59; i >= 0; --i) {
        char text[16];
        std::snprintf(text, sizeof text, "o%02d", i);
        occasions.push_back({text, 2001, 1 + i / 28, 1 + i % 28, i % 3});
    }
    return occasions;
}

std::vector<std::string> messagesOf(CFestoDlg& d) {
    std::vector<std::string> out;
    for (int r = 0; r < d.RowCount(); ++r) out.push_back(d.RecordAt(r)->m_strMessage);
    return out;
}

// Sorting moves the rows, but what was selected and focused must be the same occasions as before,
// not the same row numbers. The scroll position is the opposite: it stays at its number whatever
// rows are now there.
TEST_F(FestoDlgTest, ASortKeepsTheSelectionTheFocusAndTheScrollPosition) {
    writeStore(sixtyOccasions());
    CFestoDlg& d = open();
    ASSERT_EQ(messagesOf(d).front(), "o00");
    d.List()->clearSelection();
    px::test::focusRow(d.List(), 40);
    for (int r : {4, 5, 40}) px::test::setRowSelected(d.List(), r, true);
    d.List()->verticalScrollBar()->setValue(20);
    // Read back, since the scroll bar may hold less than the 20 asked for if its range is shorter.
    const int scrolled = d.List()->verticalScrollBar()->value();
    d.OnColumnClick(2);  // by type, then message
    const auto rows = messagesOf(d);
    EXPECT_EQ((std::vector<std::string>(rows.begin(), rows.begin() + 3)), (std::vector<std::string>{"o00", "o03", "o06"}));
    // Twenty of the sixty have type 0, o00 to o57 in steps of three, and fill rows 0 to 19. Row 20
    // is therefore the first of type 1.
    EXPECT_EQ(rows[20], "o01");
    std::vector<std::string> chosen;
    for (int r : d.SelectedRows()) chosen.push_back(d.RecordAt(r)->m_strMessage);
    // Selected rows come in their new order, o04, o40, o05 by type. Sorting the names makes the
    // comparison independent of it.
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"o04", "o05", "o40"}));
    EXPECT_EQ(px::test::currentText(d.List(), 0), "o40");
    EXPECT_EQ(d.List()->verticalScrollBar()->value(), scrolled);
    // The second click reverses the column: o59 has type 2 and the last message, so it leads.
    d.OnColumnClick(2);
    EXPECT_EQ(messagesOf(d).front(), "o59");
}

// Four of sixty rows go, which leaves 56. With 30 to 32 gone, o33 moves up to row 30. The
// selection and the focus land on row 29, just above the gap; o29 itself has not moved. Row 50,
// deleted as well but far below, has no say in this.
TEST_F(FestoDlgTest, DeletingSeveralRowsSelectsTheRowAboveThem) {
    writeStore(sixtyOccasions());
    CFestoDlg& d = open();
    d.List()->clearSelection();
    px::test::focusRow(d.List(), 31);
    for (int r : {30, 31, 32, 50}) px::test::setRowSelected(d.List(), r, true);
    messages->answer(px::MsgResult::Yes);
    d.OnDelete();
    const auto rows = messagesOf(d);
    ASSERT_EQ(rows.size(), 56u);
    EXPECT_EQ(rows[30], "o33");
    EXPECT_EQ(rowOf(d, "o50"), -1);
    EXPECT_EQ(d.SelectedRows(), std::vector<int>{29});
    EXPECT_EQ(px::test::currentText(d.List(), 0), "o29");
    // After the save the file must hold the 56 that remain, so the deleted records were not merely
    // hidden from the list.
    d.OnSave();
    EXPECT_EQ(readStore()->m_occasions.size(), 56u);
}

TEST_F(FestoDlgTest, PopupMenuOffersWhatTheSelectionAllows) {
    writeStore({{"A", 2001, 1, 1}, {"B", 2001, 2, 1}});
    CFestoDlg& d = open();
    d.SelectRow(0);
    // MakePopupMenu gives the menu away, so the test has to delete it.
    std::unique_ptr<QMenu> one(d.MakePopupMenu());
    QStringList texts;
    for (QAction* a : one->actions())
        if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts, QStringList({"&Open", "&Copy", "&Paste", "&Delete"}));
    // Separators count in this index though they are left out of the texts above: Paste is the
    // third text but the fourth action.
    EXPECT_FALSE(one->actions().at(3)->isEnabled());  // Paste without a copy
    d.List()->selectAll();
    // For several rows the menu is a different one and not the same with entries disabled: Delete
    // is its single action.
    std::unique_ptr<QMenu> many(d.MakePopupMenu());
    ASSERT_EQ(many->actions().size(), 1);
    EXPECT_EQ(many->actions().at(0)->text(), "&Delete");
}

}}  // namespace
using PX_UNIT_ID::FestoDlgTest;

// The appointments dialog and the details dialog offscreen, directly and through the
// module's entry as the program calls it, with a small store in a data folder of its own.
#include "AppointmentDetailsDlg.h"
#include "DatebookDlg.h"
#include "datebook/appointmentfamily.h"

#include <corestore/Corestore.h>
#include <platform/ini.h>
#include <platform/locale.h>
#include <platform/messages.h>
#include <platform/module.h>
#include <editorcommon/autoimportdlg.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <editorcommon/rowtiptest.h>
#include <datebook/datebookstrings.h>
#include <datebookstore/DatebookImportItem.h>
#include <platform/codec.h>
#include <storecommon/addin.h>
#include <storetesting.h>
#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/mnemonicwalk.h>
#include <uikit/textfit.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QFontMetrics>
#include <QTreeView>
#include <QTreeWidget>
#include <editorcommon/recordselection.h>

#include <gtest/gtest.h>

#include <cmath>

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

namespace { namespace PX_UNIT_ID {

using datebook::CAppointmentDetailsDlg;
using datebook::CDatebookDlg;

// Only the date pattern is set here; the clock fields keep the defaults of LocaleInfo, which the
// tests expect as 12-hour times without a leading zero ("9:30 AM"). The cells still show
// four-digit years ("3/14/2031") although the pattern says "yy".
px::LocaleInfo enUS() {
    px::LocaleInfo l;
    l.shortDate = "M/d/yy";
    return l;
}

px::OleDateTime at(int y, int mo, int d, int h, int mi) { return px::OleDateTime::fromParts(y, mo, d, h, mi); }

// Googletest builds a new fixture for each test, so each starts from the three appointments that
// SetUp writes to disk. The dialog and the helper stores share nothing but that folder and host.
class DatebookDlgTest : public px::test::StoreFolderTest {
protected:
    // The base class goes first because the data folder is its own. Dialog units and locale must
    // be fixed before a dialog is built, since sizes and texts come from them. If the save at the
    // end fails, googletest does not run the test body.
    void SetUp() override {
        StoreFolderTest::SetUp();
        DatebookstoreInitDLL();
        QDir().mkpath(QString::fromStdString(programDir()));
        uikit::DialogUnits::setFixedBase(6, 13);
        px::setFixedLocale(enUS());
        host.m_strCurrentModeName = "Appointments";
        host.m_nCurrentInstance = 0;
        // This store only writes the file: the dialogs under test load their own copy from the
        // same path, so a test never shares a record with it.
        CDatebookstore s;
        s.SetDataPath(data);
        s.m_nDaysAhead = -1;
        // The codes are picked for the texts they give: recurrence 0 is "1-day", 1 "Daily" and 13
        // "Yearly", alert 3 is "15 minutes prior". The dates ascend with the ordinals, so the
        // opening order by date is also the order of adding.
        add(s, 1, "Dentist", at(2031, 3, 14, 9, 30), 0, 3, 1);
        add(s, 2, "lunch", at(2031, 3, 15, 12, 0), 1, 0, 0);
        add(s, 3, "Board", at(2031, 6, 1, 8, 0), 13, 15, 1);
        s.m_nUnusedEntries = 5;
        ASSERT_EQ(s.SaveData(), 1);
        s.FreeMemory();
    }
    // The details runner, the locale and the dialog base outlive a fixture. One left in place
    // would reach into the next test, above all a runner whose checks belong to this one.
    void TearDown() override {
        CDatebookDlg::SetDetailsRunner(nullptr);
        px::resetLocale();
        uikit::DialogUnits::clearFixedBase();
        StoreFolderTest::TearDown();
    }
    // Appends without sorting or checking, so the caller picks an ordinal not yet in the store.
    // The raw pointer passes to the store's list. Fields that are not arguments, such as the
    // source id, keep what the constructor gave them.
    static void add(CDatebookstore& s, int ordinal, const std::string& message, px::OleDateTime when,
                    int recurrence, int alert, int armed) {
        auto* a = new CDatebook;
        a->m_nOrdinal = ordinal;
        a->m_strMessage = message;
        a->m_dtDateTime = when;
        a->m_nRecurrence = recurrence;
        a->m_nAlert = alert;
        a->m_nArmed = armed;
        s.m_appointments.push_back(a);
    }
    // Shown rather than run as a modal dialog, so the test goes on with the window up and can
    // measure rows and columns. The dialog keeps a pointer to host, a fixture member that outlives
    // the dialog each test holds as a local.
    std::unique_ptr<CDatebookDlg> open() {
        auto dlg = std::make_unique<CDatebookDlg>(data, 0, &host);
        dlg->show();
        return dlg;
    }
    // Goes through RecordOf, row by row, so the result is the order in the view;
    // Store().m_appointments may be in another.
    static std::vector<std::string> messagesOf(const CDatebookDlg& dlg) {
        std::vector<std::string> out;
        for (int r = 0; r < rowCount(dlg); ++r) out.push_back(dlg.RecordOf(r)->m_strMessage);
        return out;
    }
    // Sets selection and focus apart from each other. NoUpdate moves the current row without
    // selecting it, so select(dlg, {0}, 1) leaves row 0 chosen and the focus on row 1, as a
    // Ctrl+click can. The Rows flag takes every column of a row.
    static void select(CDatebookDlg& dlg, std::initializer_list<int> rows, int focus) {
        QItemSelectionModel* selection = dlg.List()->selectionModel();
        dlg.List()->clearSelection();
        selection->setCurrentIndex(dlg.List()->model()->index(focus, 0), QItemSelectionModel::NoUpdate);
        for (int r : rows)
            selection->select(dlg.List()->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        dlg.List()->setFocus();
    }
    static int rowCount(const CDatebookDlg& dlg) { return dlg.List()->model()->rowCount(); }
    // Asks the model, not the painted view, so it works for rows scrolled out of sight. A role
    // whose data is no text comes back as an empty string.
    static QString cell(const CDatebookDlg& dlg, int row, int column, int role = Qt::DisplayRole) {
        return dlg.List()->model()->index(row, column).data(role).toString();
    }
    // Looking at column 0 is enough because select takes rows whole.
    static bool chosen(const CDatebookDlg& dlg, int row) {
        return dlg.List()->selectionModel()->isSelected(dlg.List()->model()->index(row, 0));
    }
    // Gives -1 when no row has the focus, since the current index is then invalid.
    static int focused(const CDatebookDlg& dlg) { return dlg.List()->currentIndex().row(); }
    static int selectedCount(const CDatebookDlg& dlg) { return px::module::selectedRowCount(dlg.List()); }
    // Reads the file again into a new store, so a check on it proves what reached the disk and not
    // what the dialog holds. The caller releases the records with FreeMemory.
    std::unique_ptr<CDatebookstore> reload() {
        auto s = std::make_unique<CDatebookstore>();
        s->SetDataPath(data);
        s->LoadData(1, 0, 0, 0, 0);
        return s;
    }

    // Stands in for the calling program: the tests set its language offset before opening a
    // dialog, and read m_nSaved to learn whether a save was reported back.
    CCorestore host;
};

// Opening must not count as a change: fitting the columns and filling the rows leave Modified
// false, or closing an untouched dialog would ask to save.
TEST_F(DatebookDlgTest, OpensWithTheStoresAppointmentsByDate) {
    auto dlg = open();
    EXPECT_EQ(dlg->windowTitle(), "Appointments");
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "lunch", "Board"}));
    // The six defaults add up to 570 pixels. Columns 2 to 5 may be at most their default, while
    // column 1, the message, must be strictly narrower.
    const int widths[] = {75, 155, 75, 65, 85, 115};
    // The defaults are together wider than the list: the columns after the message keep
    // no more than their defaults, and the message gives way.
    for (int c = 1; c < 6; ++c) EXPECT_LE(dlg->List()->columnWidth(c), widths[c]);
    EXPECT_LT(dlg->List()->columnWidth(1), widths[1]);
    EXPECT_EQ(cell(*dlg, 0, 0), "Armed");
    EXPECT_EQ(cell(*dlg, 0, 2), "3/14/2031");
    EXPECT_EQ(cell(*dlg, 0, 3), "9:30 AM");
    EXPECT_EQ(cell(*dlg, 0, 4), "1-day");
    EXPECT_EQ(cell(*dlg, 0, 5), "15 minutes prior");
    EXPECT_EQ(cell(*dlg, 2, 4), "Yearly");
    EXPECT_EQ(dlg->UnusedEdit()->text(), "5");
    EXPECT_EQ(dlg->RangeBox()->currentText(), "All");
    EXPECT_FALSE(dlg->Modified());
}

// The Alert column ends inside the list in every language, with no horizontal scroll
// bar; every head and row still shows whole, and the alert texts a row may take later too.
TEST_F(DatebookDlgTest, TheAlertColumnEndsInsideTheListInEveryLanguage) {
    // The dialog's units from its font, as the user has them.
    uikit::DialogUnits::clearFixedBase();
    // Texts of a language sit at a multiple of 1000, so the five rounds use the offsets 0 to 4000.
    // The offset is set before open, and each round builds a new dialog.
    for (int language = 0; language < 5; ++language) {
        SCOPED_TRACE(language);
        host.m_nLanguageOffset = language * 1000;
        auto dlg = open();
        // Pending layout and resize events have to run first, or the widths measured below would
        // be those from before the columns were fitted.
        QApplication::processEvents();
        QTreeView* list = dlg->List();
        EXPECT_LE(list->header()->sectionViewportPosition(5) + list->columnWidth(5), list->viewport()->width());
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        uikit::test::expectColumnsFit(*dlg, "Appointments", language * 1000);
        const QFontMetrics fm(list->font());
        for (int id = 50066; id <= 50081; ++id)
            EXPECT_LT(fm.horizontalAdvance(px::cp1252::toQString(datebook::Strings().get(id, language * 1000))),
                      list->columnWidth(5));
        // The answer is put in place before done, so that a question to save raised by the closing
        // cannot hold up the loop.
        messages.answer(px::MsgResult::No);
        dlg->done(2);
    }
}

// One selected row goes without a question, several only after a Yes. Both the view and the store
// must lose the record, which is why the two are counted apart.
TEST_F(DatebookDlgTest, DeleteTakesTheSelectedRowsNotTheFocusedOne) {
    auto dlg = open();
    select(*dlg, {0}, 1);  // Ctrl+click moved the focus to another row
    dlg->OnDelete();
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"lunch", "Board"}));
    EXPECT_EQ(dlg->Store().m_appointments.size(), 2u);

    // Rows are numbered anew after the first delete: 0 is now "lunch" and 1 "Board". No must leave
    // both, and the same selection must still stand for the second call, which is made without
    // selecting again.
    select(*dlg, {0, 1}, 0);
    messages.answer(px::MsgResult::No);
    dlg->OnDelete();
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Are you sure that you want to delete the selected items?");
    EXPECT_EQ(rowCount(*dlg), 2);
    messages.answer(px::MsgResult::Yes);
    dlg->OnDelete();
    EXPECT_EQ(rowCount(*dlg), 0);
    EXPECT_TRUE(dlg->Modified());
    EXPECT_TRUE(dlg->Store().m_appointments.empty());
}

// Sixty appointments, more than the list shows: "m00" to "m59" a day apart from March
// 2031 on, every third one armed, stored in reverse.
void writeSixty(const std::string& data) {
    // Replaces the file SetUp wrote, so it has to run before open. The ASSERT further down leaves
    // this function only; the calling test would go on.
    CDatebookstore s;
    s.SetDataPath(data);
    s.m_nDaysAhead = -1;
    for (int i = 59; i >= 0; --i) {
        auto* a = new CDatebook;
        a->m_nOrdinal = i + 1;
        char message[16];
        std::snprintf(message, sizeof message, "m%02d", i);
        a->m_strMessage = message;
        a->m_dtDateTime = px::OleDateTime::fromParts(2031, 3, 1, 8, 0);
        // The value counts days, so adding i moves the date by whole days and keeps 8:00. For i =
        // 40 that is 10 April 2031.
        a->m_dtDateTime.value += i;
        // Multiples of 3 are armed: 0, 3 and so on to 57, which makes 20 armed and 40 not armed.
        a->m_nArmed = i % 3 ? 0 : 1;
        s.m_appointments.push_back(a);
    }
    ASSERT_EQ(s.SaveData(), 1);
    s.FreeMemory();
}

TEST_F(DatebookDlgTest, ASortKeepsTheSelectionTheFocusAndTheScrollPosition) {
    writeSixty(data);
    auto dlg = open();
    ASSERT_EQ(messagesOf(*dlg).front(), "m00");  // by date
    // Opened by date, row n holds "m" plus n, so these are m04, m05 and m40. None is a multiple of
    // 3, so all three are in the group that is not armed and move to other rows in both sorts.
    select(*dlg, {4, 5, 40}, 40);
    dlg->List()->verticalScrollBar()->setValue(20);
    // Read back rather than taken as 20, because a scroll bar limits the value to its own range.
    const int scrolled = dlg->List()->verticalScrollBar()->value();
    dlg->OnHeaderClick(0);  // not armed first, each group still by date
    const auto rows = messagesOf(*dlg);
    EXPECT_EQ((std::vector<std::string>(rows.begin(), rows.begin() + 3)), (std::vector<std::string>{"m01", "m02", "m04"}));
    // The 40 that are not armed fill rows 0 to 39, so the first armed one, m00, is in row 40.
    EXPECT_EQ(rows[40], "m00");
    // Hides the fixture's function of the same name inside this test. The texts are sorted before
    // the comparison, so only the set of chosen records counts and not their new row order.
    std::vector<std::string> chosen;
    for (int r : px::module::selectedRows(dlg->List())) chosen.push_back(cell(*dlg, r, 1).toStdString());
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{"m04", "m05", "m40"}));
    EXPECT_EQ(cell(*dlg, focused(*dlg), 1), "m40");
    EXPECT_EQ(dlg->List()->verticalScrollBar()->value(), scrolled);
    // A second click on the same column turns the direction, but it is no plain reversal of the
    // rows: that would put m57 on top. The groups change places and each stays by date, so m00
    // leads and m01 follows the 20 armed ones in row 20.
    dlg->OnHeaderClick(0);  // armed first, the ties keep their order
    EXPECT_EQ(messagesOf(*dlg).front(), "m00");
    EXPECT_EQ(messagesOf(*dlg)[20], "m01");
    EXPECT_EQ(cell(*dlg, focused(*dlg), 1), "m40");
}

TEST_F(DatebookDlgTest, DeletingSeveralRowsSelectsTheRowAboveThem) {
    writeSixty(data);
    auto dlg = open();
    // Three neighbouring rows and one far below: 60 less 4 leaves 56. m33 moves up into row 30,
    // and the one row selected afterwards is row 29, just above the first deleted one.
    select(*dlg, {30, 31, 32, 50}, 31);
    messages.answer(px::MsgResult::Yes);
    dlg->OnDelete();
    const auto rows = messagesOf(*dlg);
    ASSERT_EQ(rows.size(), 56u);
    EXPECT_EQ(rows[30], "m33");
    EXPECT_EQ(std::count(rows.begin(), rows.end(), "m50"), 0);
    EXPECT_EQ(dlg->Store().m_appointments.size(), 56u);
    ASSERT_EQ(selectedCount(*dlg), 1);
    EXPECT_EQ(cell(*dlg, focused(*dlg), 1), "m29");
    EXPECT_TRUE(chosen(*dlg, focused(*dlg)));
}

TEST_F(DatebookDlgTest, NewThroughTheDetailsDialogAndCancel) {
    auto dlg = open();
    select(*dlg, {1}, 1);
    // The runner takes the place of the modal run: OnNew hands it the prepared details dialog and
    // acts on what it returns, 1 for OK and 2 for Cancel. It stays set until it is replaced or
    // TearDown clears it.
    CDatebookDlg::SetDetailsRunner([](CAppointmentDetailsDlg& d) {
        d.show();
        EXPECT_EQ(d.MessageEdit()->text(), "New Appointment");
        EXPECT_EQ(d.windowTitle(), "Appointments Details");
        EXPECT_EQ(d.TimeEdit()->time(), QTime(12, 0));
        EXPECT_EQ(d.RecurrenceBox()->currentIndex(), 0);
        d.CancelButton()->click();
        return 2;
    });
    dlg->OnNew();
    // After Cancel nothing of the new appointment may remain: the view and the store both have
    // three, row 1 is still chosen and the data counts as unchanged.
    EXPECT_EQ(rowCount(*dlg), 3);
    EXPECT_EQ(dlg->Store().m_appointments.size(), 3u);
    EXPECT_TRUE(chosen(*dlg, 1));
    EXPECT_FALSE(dlg->Modified());

    CDatebookDlg::SetDetailsRunner([](CAppointmentDetailsDlg& d) {
        d.show();
        d.MessageEdit()->setText("Dinner");
        d.DateEdit()->setDate(QDate(2031, 4, 1));
        d.TimeEdit()->setTime(QTime(19, 45));
        // The position in the box is not the stored code: entry 4 of the recurrence list is saved
        // as 11, while entry 5 of the alert list is saved as 5. Anything that sets or reads these
        // boxes has to go through that mapping.
        d.RecurrenceBox()->setCurrentIndex(4);
        d.AlertBox()->setCurrentIndex(5);
        d.ArmedBox()->setChecked(true);
        d.OkButton()->click();
        // Takes the answer from the dialog's own result, so an OK button that did not close it
        // would come back as Cancel and the row checks below would fail.
        return d.result() == QDialog::Accepted ? 1 : 2;
    });
    dlg->OnNew();
    // The new record goes in by the current sort and not at the end: 1 April lies between 15 March
    // and 1 June, which makes it row 2. Its ordinal 4 follows the highest in use, and with the
    // range at "All" it is marked to be sent.
    ASSERT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "lunch", "Dinner", "Board"}));
    const CDatebook* dinner = dlg->RecordOf(2);
    EXPECT_EQ(dinner->m_nOrdinal, 4);
    EXPECT_EQ(dinner->m_dtDateTime.value, at(2031, 4, 1, 19, 45).value);
    EXPECT_EQ(dinner->m_nRecurrence, 11);
    EXPECT_EQ(dinner->m_nAlert, 5);
    EXPECT_EQ(dinner->m_nArmed, 1);
    EXPECT_EQ(dinner->m_nSend, 1);
    EXPECT_TRUE(chosen(*dlg, 2));
    EXPECT_TRUE(dlg->Modified());
}

TEST_F(DatebookDlgTest, OpenKeepsCodesTheListsDoNotShow) {
    auto dlg = open();
    // The pointer is still used after OnOpen, so this test also relies on the dialog editing the
    // record in place rather than putting a new one in its row.
    CDatebook* board = dlg->RecordOf(2);
    board->m_nRecurrence = 7;  // a damaged file or an add-in
    board->m_nAlert = 20;
    select(*dlg, {2}, 2);
    CDatebookDlg::SetDetailsRunner([](CAppointmentDetailsDlg& d) {
        d.show();
        // No entry is chosen for a code the list lacks. OK with an index of -1 has to leave the
        // field alone, otherwise editing only the message would overwrite 7 and 20.
        EXPECT_EQ(d.RecurrenceBox()->currentIndex(), -1);
        EXPECT_EQ(d.AlertBox()->currentIndex(), -1);
        d.MessageEdit()->setText("Board meeting");
        d.OkButton()->click();
        return 1;
    });
    dlg->OnOpen();
    EXPECT_EQ(board->m_strMessage, "Board meeting");
    EXPECT_EQ(board->m_nRecurrence, 7);
    EXPECT_EQ(board->m_nAlert, 20);
    // The row falls back to "1-day" and "0 minutes prior" for codes without a text. That is for
    // display only: the checks above show that the record keeps its own codes.
    EXPECT_EQ(cell(*dlg, 2, 4), "1-day");
    EXPECT_EQ(cell(*dlg, 2, 5), "0 minutes prior");
}

TEST_F(DatebookDlgTest, DetailsDialogShowsCodesAndTheClock) {
    struct Case {
        bool hours24, leadingZero;
        const char* pattern;
    } cases[] = {{false, false, "h:mm AP"}, {false, true, "hh:mm AP"}, {true, false, "H:mm"}, {true, true, "HH:mm"}};
    for (const auto& c : cases) {
        px::LocaleInfo l = enUS();
        l.hours24 = c.hours24;
        l.leadingZero = c.leadingZero;
        // Has to come before the details dialog is made, as its time pattern follows the locale.
        // Each case replaces the one before, and TearDown resets the last.
        px::setFixedLocale(l);
        CAppointmentDetailsDlg d;
        // A limit shorter than the message given: the edit must take the limit over as its maximum
        // length, so of the eight keys typed below only "abcde" stays.
        d.m_nLimit = 5;
        d.m_strMessage = "far too long";
        d.m_nRecurrence = 4;
        d.m_nAlert = 15;
        d.show();
        EXPECT_EQ(d.TimeEdit()->displayFormat(), c.pattern);
        EXPECT_EQ(d.MessageEdit()->maxLength(), 5);
        EXPECT_EQ(d.RecurrenceBox()->currentText(), "Weekly");
        EXPECT_EQ(d.AlertBox()->currentText(), "48 hours prior");
        // Emptied first, since a box already at its maximum would refuse every key and the test
        // would not see where typing stops.
        d.MessageEdit()->clear();
        QTest::keyClicks(d.MessageEdit(), "abcdefgh");
        EXPECT_EQ(d.MessageEdit()->text(), "abcde");
        d.reject();
    }
}

TEST_F(DatebookDlgTest, PasteCopiesAllButTheOrdinal) {
    auto dlg = open();
    select(*dlg, {0}, 0);
    dlg->OnCopy();
    EXPECT_TRUE(dlg->Action("paste")->isEnabled());
    select(*dlg, {2}, 2);
    // Read before the paste, as the record in this row is overwritten in place. The count stays at
    // 3: a paste fills the selected row and adds none. The row is not sorted anew either, so
    // "Dentist" of 14 March stays in row 2.
    const int ordinal = dlg->RecordOf(2)->m_nOrdinal;
    dlg->OnPaste();
    EXPECT_EQ(rowCount(*dlg), 3);
    const CDatebook* target = dlg->RecordOf(2);
    EXPECT_EQ(target->m_strMessage, "Dentist");
    EXPECT_EQ(target->m_nAlert, 3);
    EXPECT_EQ(target->m_nOrdinal, ordinal);
    EXPECT_NE(target->m_nOrdinal, dlg->RecordOf(0)->m_nOrdinal);
    EXPECT_TRUE(dlg->Modified());
}

TEST_F(DatebookDlgTest, ArmingByTheIconAndThePopup) {
    auto dlg = open();
    // Works on the row it is given, with no selection needed. SetSelectedArmed below sets a state
    // instead of turning it, so all three rows, armed by then, end at 0.
    dlg->ToggleArmed(1);
    EXPECT_EQ(dlg->RecordOf(1)->m_nArmed, 1);
    EXPECT_EQ(cell(*dlg, 1, 0), "Armed");
    select(*dlg, {0, 1, 2}, 0);
    dlg->SetSelectedArmed(false);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(dlg->RecordOf(r)->m_nArmed, 0);
    // A click on the status icon of a row.
    const QRect rect = dlg->List()->visualRect(dlg->List()->model()->index(2, 0));
    // Item views receive the mouse on their viewport, so the click goes there. An x of 5 lies in
    // the status column; the height comes from the row's rectangle.
    QTest::mouseClick(dlg->List()->viewport(), Qt::LeftButton, {}, QPoint(5, rect.center().y()));
    EXPECT_EQ(dlg->RecordOf(2)->m_nArmed, 1);
    EXPECT_TRUE(dlg->Modified());
}

TEST_F(DatebookDlgTest, UnusedEntriesStayBetweenOneAnd99) {
    auto dlg = open();
    // Values outside the range go to the nearer bound with a message: 0 becomes 1 and 150 becomes
    // 99. An empty box is left as it is and says nothing, so a number can be cleared before
    // another is typed.
    struct Case {
        const char* typed;
        const char* shown;
        bool told;
    } cases[] = {{"0", "1", true}, {"150", "99", true}, {"", "", false}, {"42", "42", false}};
    for (const auto& c : cases) {
        messages.clear();
        dlg->UnusedEdit()->setText(c.typed);
        dlg->OnUnusedEdited();
        EXPECT_EQ(dlg->UnusedEdit()->text(), c.shown) << c.typed;
        ASSERT_EQ(messages.shown().size(), c.told ? 1u : 0u) << c.typed;
        if (c.told) {
            EXPECT_EQ(messages.shown()[0].text, "The number must be between 1 and 99.");
            EXPECT_EQ(messages.shown()[0].caption, "Unused Entries");
        }
    }
    dlg->UnusedEdit()->setText("99");
    // A positive step lowers the number and a negative one raises it. At 99 the step of -1 has
    // nowhere to go; the step of 1 then gives 98. From 0 the step of 1 would fall below the range
    // and ends at 1.
    dlg->OnSpin(-1);
    EXPECT_EQ(dlg->UnusedEdit()->text(), "99");
    dlg->OnSpin(1);
    EXPECT_EQ(dlg->UnusedEdit()->text(), "98");
    dlg->UnusedEdit()->setText("0");
    dlg->OnSpin(1);
    EXPECT_EQ(dlg->UnusedEdit()->text(), "1");
}

TEST_F(DatebookDlgTest, RangeStoresTheLookAheadAndRecomputesTheSendFlags) {
    auto dlg = open();
    dlg->Store().m_nAutoSelect = 1;
    // The argument is the entry in the range box: 0 stores 7 days, 4 stores -1, which stands for
    // no limit.
    dlg->OnRangeChange(0);
    EXPECT_EQ(dlg->Store().m_nDaysAhead, 7);
    // Every appointment lies years ahead: none is in the next 7 days.
    for (int r = 0; r < 3; ++r) EXPECT_EQ(dlg->RecordOf(r)->m_nSend, 0);
    dlg->OnRangeChange(4);
    EXPECT_EQ(dlg->Store().m_nDaysAhead, -1);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(dlg->RecordOf(r)->m_nSend, 1);
    // The range decides only which appointments are marked to be sent. It hides none, so all three
    // rows are there even while every m_nSend was 0.
    EXPECT_EQ(rowCount(*dlg), 3);
    EXPECT_TRUE(dlg->Modified());
}

TEST_F(DatebookDlgTest, RemovePastIsAppliedAtTheNextOpening) {
    {
        auto dlg = open();
        dlg->RemovePastBox()->click();
        EXPECT_EQ(dlg->Store().m_nRemovePast, 1);
        select(*dlg, {0}, 0);
        // Written straight into the record, past the dialog's own editing. The row stays for this
        // session; the removal comes when the saved file is loaded by the next dialog. The block
        // ends the first dialog before that one opens.
        dlg->RecordOf(0)->m_dtDateTime = at(2001, 1, 1, 9, 0);
        ASSERT_TRUE(dlg->OnSave());
        dlg->done(2);
    }
    auto dlg = open();
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"lunch", "Board"}));
}

TEST_F(DatebookDlgTest, OnlyASaveThatSucceededCounts) {
    auto dlg = open();
    dlg->ToggleArmed(0);
    const std::string before = read("datebook.bin");
    bool saved = true;
    // With 20 bytes allowed the write has to fail. The file must then equal what was read before,
    // so a save may not damage the old data before the new is written whole, and neither m_nSaved
    // nor Modified may change.
    px::test::withFileSizeLimit(20, [&] { saved = dlg->OnSave(); });
    EXPECT_FALSE(saved);
    EXPECT_EQ(host.m_nSaved, 0);
    EXPECT_TRUE(dlg->Modified());
    EXPECT_EQ(read("datebook.bin"), before);
    EXPECT_FALSE(messages.shown().empty());  // the store's warning

    // Yes to the close question with a failed save keeps the dialog open.
    messages.clear();
    // Yes leads into the same failing save. If OnClose closed without looking at the result of the
    // save, the user's changes would be lost here.
    messages.answer(px::MsgResult::Yes);
    px::test::withFileSizeLimit(20, [&] { dlg->OnClose(); });
    EXPECT_TRUE(dlg->isVisible());
    ASSERT_FALSE(messages.texts().empty());  // the question, then the store's warning
    EXPECT_EQ(messages.texts()[0], "Appointment data has changed.\nDo you want to save it?");

    // Cancel keeps the window up without trying to save.
    messages.answer(px::MsgResult::Cancel);
    dlg->OnClose();
    EXPECT_TRUE(dlg->isVisible());

    dlg->UnusedEdit()->setText("12");
    // Taken before the save, since the width on screen at that time is what belongs in the
    // settings. It comes back in m_nSettingA at the index of the column.
    const int messageWidth = dlg->List()->columnWidth(1);
    EXPECT_TRUE(dlg->OnSave());
    EXPECT_EQ(host.m_nSaved, 1);
    EXPECT_FALSE(dlg->Modified());
    // After a save that succeeded nothing is pending, so this closes without a question.
    dlg->OnClose();
    EXPECT_FALSE(dlg->isVisible());
    auto back = reload();
    EXPECT_EQ(back->m_nUnusedEntries, 12);
    ASSERT_EQ(back->m_appointments.size(), 3u);
    EXPECT_EQ(back->m_appointments[0]->m_nArmed, 0);
    EXPECT_EQ(back->m_nSettingA[1], messageWidth);  // the width shown
    back->FreeMemory();
}

TEST_F(DatebookDlgTest, SortingOverEveryColumnBothWays) {
    CDatebook a, b;
    a.m_nOrdinal = 1, b.m_nOrdinal = 2;
    a.m_strMessage = "alpha", b.m_strMessage = "BETA";
    a.m_dtDateTime = at(2030, 1, 2, 10, 0), b.m_dtDateTime = at(2030, 1, 1, 11, 0);
    a.m_nArmed = 0, b.m_nArmed = 1;
    a.m_nRecurrence = 1, b.m_nRecurrence = 13;
    a.m_nAlert = 9, b.m_nAlert = 2;
    // By the values below, Compare gives 1 when the first record belongs after the second and 0
    // otherwise. Column 2 shows it: a is on 2 January and b on 1 January, so a goes below and the
    // result is 1. Column 6, one past the last shown, gives the same answer as the date here.
    struct Case {
        int column;
        int aFirst;  // Compare(a, b) ascending
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 0}, {5, 1}, {6, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(CDatebookDlg::Compare(&a, &b, c.column), c.aFirst);
        // Adding 65536 to the column asks for descending order, which swaps the answer for two
        // records that differ in that column.
        EXPECT_EQ(CDatebookDlg::Compare(&a, &b, 65536 + c.column), 1 - c.aFirst);
    }
    // Ties fall to the next key: same message by date-time, same date-time by message,
    // same hour and minute by date-time.
    CDatebook c(a);
    c.m_strMessage = "ALPHA";
    c.m_dtDateTime = at(2031, 1, 2, 10, 0);
    EXPECT_EQ(CDatebookDlg::Compare(&a, &c, 1), 0);
    EXPECT_EQ(CDatebookDlg::Compare(&a, &c, 3), 0);
    CDatebook d(b);
    d.m_dtDateTime = a.m_dtDateTime;
    EXPECT_EQ(CDatebookDlg::Compare(&a, &d, 2), 0);
}

// The rows make their texts and tool tip only when the view asks: every cell of a row
// still answers "Double-click to open", the space below the rows nothing, and an edit of a
// record tells the view, so the row is not left showing what it held before.
TEST_F(DatebookDlgTest, RowsShowTheirToolTipAndTheirRecordAsItIsNow) {
    auto dlg = open();
    QTreeView* list = dlg->List();
    // One height inside row 1 serves all six columns; 20 pixels past the left edge of each column
    // is a point within its cell. The later point, 20 pixels under the last row, hits no row at
    // all.
    const int y = list->visualRect(list->model()->index(1, 0)).center().y();
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(px::test::toolTipAt(list, QPoint(list->header()->sectionViewportPosition(c) + 20, y)),
                  "Double-click to open")
            << c;
    EXPECT_EQ(px::test::toolTipAt(list, QPoint(20, list->visualRect(list->model()->index(2, 0)).bottom() + 20)), "");

    // The spy has to exist before the edit, since it records only signals sent after it was made.
    // One toggle must send exactly one change.
    QSignalSpy changed(list->model(), &QAbstractItemModel::dataChanged);
    dlg->ToggleArmed(1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(cell(*dlg, 1, 0), "Armed");
    select(*dlg, {0}, 0);
    dlg->OnCopy();
    select(*dlg, {2}, 2);
    dlg->OnPaste();
    EXPECT_EQ(cell(*dlg, 2, 1), "Dentist");
    EXPECT_EQ(cell(*dlg, 2, 5), "15 minutes prior");
}

// A change of range fills the list again: every appointment once, in the order the
// settings file holds (by date here, not the message order clicked since), none chosen,
// each row with its texts and tool tip.
TEST_F(DatebookDlgTest, ARangeChangeFillsTheListAgainInTheStoredOrder) {
    auto dlg = open();
    dlg->Store().m_nAutoSelect = 1;
    // Sorted by message without regard to case, so "lunch" comes last after "Board" and "Dentist".
    // The click alone does not change the stored order, and that is why the refill below returns
    // to the dates.
    dlg->OnHeaderClick(1);
    ASSERT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Board", "Dentist", "lunch"}));
    select(*dlg, {1}, 1);
    dlg->OnRangeChange(2);
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "lunch", "Board"}));
    EXPECT_EQ(selectedCount(*dlg), 0);
    EXPECT_EQ(cell(*dlg, 2, 4), "Yearly");
    EXPECT_EQ(cell(*dlg, 2, 3, Qt::ToolTipRole), "Double-click to open");
}

TEST_F(DatebookDlgTest, SortOrderComesBackFromTheSettingsFile) {
    {
        auto dlg = open();
        dlg->OnHeaderClick(1);
        EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Board", "Dentist", "lunch"}));
        // The second click on a column gives descending order, stored as direction 1 beside column
        // 1.
        dlg->OnHeaderClick(1);
        EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"lunch", "Dentist", "Board"}));
        EXPECT_TRUE(dlg->Modified());
        // No drops the appointment data, yet the sort order is still found in the settings file
        // afterwards: the two are kept apart, so an order survives a session that was not saved.
        messages.answer(px::MsgResult::No);
        dlg->OnClose();
    }
    const std::string ini = programDir() + "ORBISK.INI";
    // The default of -1 is neither a column nor a direction, so a key that was never written
    // cannot pass as a match.
    EXPECT_EQ(px::ini::getInt(ini, "SortBy", "Appointment", -1), 1);
    EXPECT_EQ(px::ini::getInt(ini, "SortDir", "Appointment", -1), 1);
    auto dlg = open();
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"lunch", "Dentist", "Board"}));
}

// The pass after an add-in import.
TEST_F(DatebookDlgTest, StaleImportedAppointmentsGoOnlyWhenTheAddInNoLongerHasThem) {
    struct Item {
        const char* message;
        const char* sourceId;  // null: none
        px::OleDateTime when;
    };
    const px::OleDateTime t1 = at(2031, 1, 1, 9, 0), t2 = at(2031, 1, 2, 9, 0);
    // The store below holds "own" without a source id, "Meeting" as "a" at t1 and "Call" as "b" at
    // t2. Id and date-time together make the identity: an item "a" at t2 does not cover "Meeting",
    // which goes. "own" has no id and stays in every case, even with no items. An item without an
    // id ends the pass with nothing removed.
    struct Case {
        const char* name;
        std::vector<Item> items;
        std::vector<std::string> kept;
    } cases[] = {
        {"no items", {}, {"own"}},
        {"both held", {{"Meeting with Bob", "a", t1}, {"Call", "b", t2}}, {"own", "Meeting", "Call"}},
        {"one stale", {{"Call", "b", t2}}, {"own", "Call"}},
        // By identity, never by text: the appointment whose message was edited stays.
        {"message grew in the editor", {{"Meet", "a", t1}, {"Call", "b", t2}}, {"own", "Meeting", "Call"}},
        {"another time", {{"Meeting", "a", t2}, {"Call", "b", t2}}, {"own", "Call"}},
        {"an item without id stops", {{"x", nullptr, t1}}, {"own", "Meeting", "Call"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDatebookstore s;
        add(s, 1, "own", t1, 0, 0, 0);
        add(s, 2, "Meeting", t1, 0, 0, 0);
        s.m_appointments.back()->m_strSourceId = "a";
        add(s, 3, "Call", t2, 0, 0, 0);
        s.m_appointments.back()->m_strSourceId = "b";
        // Items and their texts come from the add-in helpers because FreeImportItems gives them
        // back below; memory from elsewhere must not be mixed in. The first case asks for zero
        // items.
        _DATEBOOK_IMPORT_ITEM* items = px::addin::newItems<_DATEBOOK_IMPORT_ITEM>(static_cast<int>(c.items.size()));
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            int length = 0;
            items[i].message = px::addin::newText(c.items[i].message, &length);
            items[i].messageLength = length;
            items[i].dateTime = c.items[i].when.value;
            // Without an id the two fields stay as newItems made them, which is how the pass meets
            // an item it cannot identify.
            if (c.items[i].sourceId) {
                items[i].sourceId = px::addin::newText(c.items[i].sourceId, &length);
                items[i].sourceIdLength = length;
            }
        }
        datebook::RemoveStaleImported(s, items, static_cast<int>(c.items.size()));
        std::vector<std::string> kept;
        for (const CDatebook* a : s.m_appointments) kept.push_back(a->m_strMessage);
        EXPECT_EQ(kept, c.kept);
        // The pass only reads the items, so they still belong to the caller, who releases them
        // once the result has been compared.
        datebook::FreeImportItems(items, static_cast<int>(c.items.size()));
        s.FreeMemory();
    }
}

// The question after an import by hand uses the store's rule: an item whose date is no
// moment stands for the appointment the store kept on 1 January 2000 in its place, as
// on the automatic road.
TEST_F(DatebookDlgTest, AStaleImportedDateThatIsNoMomentIsComparedAsTheStoreKeepsIt) {
    CDatebookstore s;
    add(s, 1, "Odd", at(2000, 1, 1, 0, 0), 0, 0, 0);
    s.m_appointments.back()->m_strSourceId = "c";
    _DATEBOOK_IMPORT_ITEM* items = px::addin::newItems<_DATEBOOK_IMPORT_ITEM>(1);
    int length = 0;
    items[0].message = px::addin::newText("Odd", &length);
    items[0].messageLength = length;
    // NaN equals no number, not even itself. Compared as it stands, this item would never match
    // and "Odd" would look stale at each import; turned into 1 January 2000 first, it matches.
    // Both the dialog's list and the store's have to come out empty.
    items[0].dateTime = std::nan("");
    items[0].sourceId = px::addin::newText("c", &length);
    items[0].sourceIdLength = length;
    EXPECT_TRUE(datebook::StaleImported(s, items, 1).empty());
    EXPECT_TRUE(s.UnlistedImports(items, 1, items, 1).empty());
    datebook::FreeImportItems(items, 1);
    s.FreeMemory();
}

TEST_F(DatebookDlgTest, TheModuleEntryRunsTheDialogOverTheHostsInstance) {
    // The loader looks in the program folder, so the built library is copied there. It is asked
    // for under its ".dll" name although the file ends in ".so".
    std::filesystem::copy_file(px::test::binDir() + "/Datebook.so", programDir() + "Datebook.so");
    px::Module module;
    ASSERT_TRUE(module.load(px::ModuleFolder::Program, "Datebook.dll")) << module.error();
    // The type given here must agree with the exported function, since nothing checks the cast.
    auto show = module.entry<int (*)(const char*, CCorestore*)>("DatebookShow");
    ASSERT_NE(show, nullptr);
    // The pass without a save comes first. Its toggle is thrown away by No, so the second pass
    // again starts from an armed row and saves it as 0. Had both toggles been saved, they would
    // have cancelled each other out.
    for (bool save : {false, true}) {
        SCOPED_TRACE(save);
        host.m_nSaved = 0;
        messages.answer(px::MsgResult::No);
        // Queued before show is called, because show does not return until its dialog closes. The
        // timer fires within the modal loop, when the dialog is the active window.
        QTimer::singleShot(0, [save] {
            // The module has its own copy of the dialog class: reach it by its widgets.
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto* list = static_cast<QTreeView*>(uikit::dialogItem(dialog, CDatebookDlg::IDC_LIST));
            const QRect rect = list->visualRect(list->model()->index(0, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, rect.center().y()));
            if (save) dialog->findChild<QAction*>("save")->trigger();
            dialog->findChild<QAction*>("close")->trigger();
        });
        // The entry returns 1 whether or not anything was saved; the host learns of a save from
        // m_nSaved alone. The unsaved pass asks one question, the saved pass none.
        EXPECT_EQ(show(data.c_str(), &host), 1);
        EXPECT_EQ(host.m_nSaved, save ? 1 : 0);
        EXPECT_TRUE(messages.shown().size() == (save ? 0u : 1u));
        messages.clear();
    }
    auto back = reload();
    EXPECT_EQ(back->m_appointments[0]->m_nArmed, 0);  // the saved toggle
    back->FreeMemory();
}

// Runs fn on the modal dialog of type T as soon as one is up.
template <typename T>
void whenModal(std::function<void(T*)> fn) {
    // Polls every 5 ms and passes over modal windows of other types. Several waits can thus be set
    // up before one blocking call, each taking its own dialog when it comes. The timer stops
    // before fn runs, as fn may let events run again, and is deleted later because this is its own
    // slot.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, fn] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            fn(w);
        }
    });
    timer->start();
}

TEST_F(DatebookDlgTest, ImportsAFileThroughTheChooserTheWizardAndTheImportedDataDialog) {
    // Three rows for three cases: a good one, one with a date that does not exist, and one equal
    // to a stored appointment in every field.
    const std::string csv = dir().write("in.csv",
                                        "Message,Date,Time,Recurrence,Alert,Status\r\n"
                                        "Gym,4/2/2031,6:15 PM,1,2,Armed\r\n"
                                        "Broken,4/31/2031,6:15 PM,1,2,Armed\r\n"
                                        "Dentist,3/14/2031,9:30 AM,0,3,Armed");
    auto dlg = open();
    whenModal<CImportTypeDlg>([](CImportTypeDlg* chooser) {
        // Without add-ins the file is the only source offered.
        EXPECT_EQ(chooser->SourceList()->count(), 1);
        chooser->SourceList()->setCurrentRow(0);
        chooser->OkButton()->click();
    });
    whenModal<CImportSheet>([csv](CImportSheet* sheet) {
        sheet->FilePage()->FileEdit()->setText(QString::fromStdString(csv));
        sheet->next();
        // The six column heads name the six fields in their own order, so the wizard has to map
        // them as 1 to 6 without help.
        EXPECT_EQ(sheet->MappingPage()->Mapping(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        sheet->button(QWizard::FinishButton)->click();
    });
    // Stays at -1 if the imported data dialog never opens, which the check after OnImport would
    // then report.
    int rows = -1;
    whenModal<CImportDataDlg>([&rows](CImportDataDlg* data) {
        const CColorListView* list = data->List();
        rows = list->RowCount();
        // Six columns, earlier first, the state with its picture.
        EXPECT_EQ(list->model()->columnCount(), 6);
        // Keeps the cell checks from reading rows that are not there when the count is wrong; the
        // count itself is checked once the import is over.
        if (rows == 2) {
            EXPECT_EQ(list->Text(0, 0), "Armed");
            EXPECT_FALSE(list->model()->index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
            EXPECT_EQ(list->Text(0, 1), "Dentist");
            EXPECT_EQ(list->Text(0, 2), "3/14/2031");
            EXPECT_EQ(list->Text(0, 3), "9:30 AM");
            EXPECT_EQ(list->Text(0, 4), "1-day");
            EXPECT_EQ(list->Text(0, 5), "15 minutes prior");
            EXPECT_EQ(list->Text(1, 4), "Daily");
            EXPECT_EQ(data->List()->TruncationColumn(), 1);
        }
#ifdef DATEBOOK_SHOT_DIR
        // Pictures are taken only in a build that defines a folder for them; the checks do not
        // depend on it.
        QDir().mkpath(DATEBOOK_SHOT_DIR);
        data->grab().save(QStringLiteral(DATEBOOK_SHOT_DIR "/importeddata.png"));
#endif
        data->OnSelectAll();
        data->AddButton()->click();
        data->CloseButton()->click();
    });
    // A Date column fitted to narrower rows than the import brings grows with them.
    dlg->List()->setColumnWidth(2, 20);
    // The row with 31 April is named; the others go in on Yes.
    messages.answer(px::MsgResult::Yes);
    // Blocks through the chooser, the wizard and the data dialog in turn, so the three waits and
    // the answer to the question had to be in place before.
    dlg->OnImport();
    uikit::test::expectColumnsFit(*dlg, "Appointments after an import", 0);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Some rows of the file cannot be imported (1 in all). The "
                                                         "first is line 3: its field \"Date\" could not be read."
                                                         "\n\nImport the other rows without them?"});
    // The Dentist item matched nothing (a wizard import never matches): it is a new one.
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "Dentist", "lunch", "Gym", "Board"}));
    EXPECT_TRUE(dlg->Modified());
    // The path is remembered in the store for the next import, while the number of the chosen
    // source goes to the settings file: 0 for a file.
    EXPECT_EQ(datebook::ImportFileSetting(dlg->Store()), csv);
    EXPECT_EQ(px::ini::getInt(programDir() + "ORBISK.INI", "Import", "DATEBOOK", -1), 0);
}

TEST_F(DatebookDlgTest, ExportsEveryAppointmentThroughTheWizard) {
    auto dlg = open();
    const std::string out = dir().file("out.csv");
    auto run = [&](bool full) {
        // The wait is set up anew for each run because whenModal serves one dialog only. The size
        // limit covers just the click on Finish. A failed export can leave the wizard open, and it
        // is then rejected so that OnExport returns.
        whenModal<CExportSheet>([&, full](CExportSheet* sheet) {
            sheet->next();
            sheet->Page2()->FileEdit()->setText(QString::fromStdString(out));
            if (full) px::test::withFileSizeLimit(10, [&] { sheet->button(QWizard::FinishButton)->click(); });
            else sheet->button(QWizard::FinishButton)->click();
            if (sheet->isVisible()) sheet->reject();
        });
        dlg->OnExport();
    };
    // The failing run goes first, so the file can only exist afterwards if that run left a piece
    // of it behind.
    run(true);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "There was an error writing to a file.");
    EXPECT_FALSE(std::filesystem::exists(out));
    run(false);
    // Recurrence and alert are written as their codes and not as the texts of the rows, times
    // carry seconds, the status stands without quotes and the last line has no line break. The
    // header names are those the import maps by itself.
    EXPECT_EQ(dir().read("out.csv"),
              "\"Message\",\"Date\",\"Time\",\"Recurrence\",\"Alert\",\"Status\"\r\n"
              "\"Dentist\",\"3/14/2031\",\"9:30:00 AM\",\"0\",\"3\",Armed\r\n"
              "\"lunch\",\"3/15/2031\",\"12:00:00 PM\",\"1\",\"0\",Disarmed\r\n"
              "\"Board\",\"6/1/2031\",\"8:00:00 AM\",\"13\",\"15\",Armed");
    EXPECT_EQ(datebook::ExportFileSetting(dlg->Store()), out);
}

// The add-in road: each import shows the add-in's items, and what the add-in no longer
// holds leaves the store afterwards; a wizard import never removes anything.
TEST_F(DatebookDlgTest, AnAddInImportRemovesWhatTheAddInNoLongerHolds) {
    std::filesystem::create_directories(programDir() + "AddIns");
    const std::string addIn = programDir() + "AddIns/Appointfeed.so";
    std::filesystem::copy_file(TEST_ADDINS_DIR "/Appointfeed.so", addIn);
    // The test and the program load the same path, so they share one copy of the add-in, and what
    // is set here is what the dialog reads. RTLD_NODELETE keeps that copy and its items in memory
    // when the program unloads it.
    void* lib = dlopen(addIn.c_str(), RTLD_NOW | RTLD_NODELETE);
    ASSERT_NE(lib, nullptr);
    auto clear = reinterpret_cast<void (*)(int, int)>(dlsym(lib, "TestClear"));
    auto addItem = reinterpret_cast<void (*)(const char*, const char*, double)>(dlsym(lib, "TestAdd"));
    ASSERT_TRUE(clear && addItem);
    // Source 1 was used last, so the chooser opens with the add-in's row chosen and the helper
    // below only presses OK. This and the copied file have to be there before open, which looks
    // for add-ins.
    px::ini::writeString(programDir() + "ORBISK.INI", "Import", "DATEBOOK", "1");

    auto dlg = open();
    ASSERT_EQ(dlg->Store().m_availableAddIns.size(), 1u);
    // Runs one whole import and returns the number of items shown, or -1 if the data dialog never
    // opened. With addAll false the items are only looked at, so no second copy goes into the
    // store.
    auto importOnce = [&](bool addAll) {
        int rows = -1;
        whenModal<CImportTypeDlg>([](CImportTypeDlg* chooser) {
            EXPECT_EQ(chooser->SourceList()->currentRow(), 1);
            chooser->OkButton()->click();
        });
        whenModal<CImportDataDlg>([&rows, addAll](CImportDataDlg* data) {
            rows = data->List()->RowCount();
            if (addAll) {
                data->OnSelectAll();
                data->AddButton()->click();
            }
            data->CloseButton()->click();
        });
        dlg->OnImport();
        return rows;
    };
    const double t1 = at(2031, 5, 1, 9, 0).value, t2 = at(2031, 5, 2, 9, 0).value;
    // The first number tells how the reading ends: 1 whole, 0 with nothing, kImportCut cut short.
    // The second is the automatic answer, which puts the add-in on the automatic list with 1 and
    // takes it off with 0.
    clear(1, 1);
    addItem("Yoga", "y1", t1);
    addItem("Swim", "s1", t2);
    EXPECT_EQ(importOnce(true), 2);
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "lunch", "Yoga", "Swim", "Board"}));
    EXPECT_EQ(dlg->Store().m_autoImportList.size(), 1u);  // the add-in's automatic answer

    // An import that gives nothing (the add-in refused a cut reading) removes nothing and
    // asks nothing.
    clear(0, 0);
    messages.clear();
    // Only the chooser is waited for: with nothing to show, the data dialog must not open, and one
    // that did would have nobody to close it.
    whenModal<CImportTypeDlg>([](CImportTypeDlg* chooser) { chooser->OkButton()->click(); });
    dlg->OnImport();
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "lunch", "Yoga", "Swim", "Board"}));

    // A reading cut short gives Yoga alone: Swim's file may be the one that was not read
    // whole, so nothing is offered for removal.
    clear(px::addin::kImportCut, 1);
    addItem("Yoga", "y1", t1);
    messages.clear();
    EXPECT_EQ(importOnce(false), 1);
    EXPECT_TRUE(messages.texts().empty());
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "lunch", "Yoga", "Swim", "Board"}));

    // Swim is gone from the source: the user is asked, naming how many and the add-in.
    clear(1, 1);
    addItem("Yoga", "y1", t1);
    messages.clear();
    messages.answer(px::MsgResult::Yes);
    EXPECT_EQ(importOnce(false), 1);
    ASSERT_EQ(messages.texts().size(), 1u);
    // A search from the end limited to position 0 finds the text only at the very start, so this
    // compares the beginning and leaves the rest of the question open.
    EXPECT_EQ(messages.texts()[0].rfind("1 imported appointments are no longer in \"Appointment feed\".", 0), 0u)
        << messages.texts()[0];
    EXPECT_EQ(messages.shown()[0].buttons, px::MsgButtons::YesNo);
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "lunch", "Yoga", "Board"}));

    // Nothing any more (an emptied source, or one not synchronised yet): asked, No keeps
    // every appointment; Yes removes the imported ones, the user's stay.
    clear(1, 0);
    messages.clear();
    messages.answer(px::MsgResult::No);
    EXPECT_EQ(importOnce(false), 0);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0].rfind("1 imported appointments", 0), 0u) << messages.texts()[0];
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "lunch", "Yoga", "Board"}));
    // The add-in is still empty, so the same question comes up again: a No is not remembered.
    // "Yoga" now goes, while the three without a source id stay.
    messages.answer(px::MsgResult::Yes);
    EXPECT_EQ(importOnce(false), 0);
    EXPECT_EQ(messagesOf(*dlg), (std::vector<std::string>{"Dentist", "lunch", "Board"}));
    EXPECT_TRUE(dlg->Store().m_autoImportList.empty());
    EXPECT_TRUE(dlg->Modified());
}

TEST_F(DatebookDlgTest, AutoImportWithoutASourceInEnglishAndFrench) {
    struct Case {
        int offset;
        QString check;
    } cases[] = {{0, "Auto import from the current selected source:  <None Selected>"},
                 {1000, QString::fromUtf8("Importation automatique depuis la source sélectionnée :  <Aucune sélectionnée>")}};
    for (const auto& c : cases) {
        host.m_nLanguageOffset = c.offset;
        auto dlg = open();
        QString shown;
        // Starts at the opposite of what is expected, so the check fails if the dialog never
        // opens.
        bool enabled = true;
        whenModal<CAutoImportDlg>([&](CAutoImportDlg* a) {
            shown = a->CheckBox()->text();
            enabled = a->CheckBox()->isEnabled();
            a->OkButton()->click();
        });
        // Blocks until the wait has pressed OK, which is why the lambda may hold its locals by
        // reference. OK with no source to choose changes nothing, so the data does not count as
        // modified.
        dlg->OnAutoImport();
        EXPECT_EQ(shown, c.check);
        EXPECT_FALSE(enabled);
        EXPECT_FALSE(dlg->Modified());
        messages.answer(px::MsgResult::No);
        dlg->done(2);
    }
}

TEST_F(DatebookDlgTest, EveryTextShowsWholeInEveryLanguage) {
    // The units have to follow the real font here, since texts are measured in it; with the fixed
    // base, a text cut off on the user's screen could still pass.
    uikit::DialogUnits::clearFixedBase();
    for (int language = 0; language < 5; ++language) {
        host.m_nLanguageOffset = language * 1000;
        auto dlg = open();
        QTest::qWait(1);
        uikit::test::expectTextsFit(*dlg, "Appointments", language * 1000);
        uikit::test::expectColumnsFit(*dlg, "Appointments", language * 1000);
        uikit::test::expectMnemonicsReach(*dlg, "Appointments", language * 1000);
#ifdef DATEBOOK_SHOT_DIR
        if (language == 0) {
            QDir().mkpath(DATEBOOK_SHOT_DIR);
            dlg->grab().save(QStringLiteral(DATEBOOK_SHOT_DIR "/appointments.png"));
        }
#endif
        messages.answer(px::MsgResult::No);
        dlg->done(2);
        // Built without the appointments dialog, which otherwise passes on the language and the
        // caption, so both are set by hand before show.
        CAppointmentDetailsDlg details;
        details.m_nLanguageOffset = language * 1000;
        details.m_strCaption = "Appointments Details";
        details.show();
        QTest::qWait(1);
        uikit::test::expectTextsFit(details, "Appointment details", language * 1000);
        uikit::test::expectMnemonicsReach(details, "Appointment details", language * 1000);
#ifdef DATEBOOK_SHOT_DIR
        if (language == 0) details.grab().save(QStringLiteral(DATEBOOK_SHOT_DIR "/details.png"));
#endif
        details.reject();
    }
}

}}  // namespace
using PX_UNIT_ID::DatebookDlgTest;

// Import and Export through the occasions dialog: the chooser, the wizard and the
// imported-data dialog over a CSV file, an add-in with its automatic flag, the imported
// rows, and occasions exported and imported back into another store.
#include "festotest.h"

#include <editorcommon/autoimportdlg.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/family.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <platform/ini.h>
#include <platform/oledate.h>
#include <Lorx.h>
#include <storecommon/addin.h>

#include <QLineEdit>
#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdlib>
#include <filesystem>

namespace { namespace PX_UNIT_ID {

using festotest::FestoTest;

// Answers each modal window as it comes up, one step per window, in order.
class Script {
public:
    using Step = std::function<void(QWidget*)>;
    // The timer fires inside the event loop that a modal window runs, so a Script has to exist
    // before the blocking call that opens the first window. The steps then run while that call is
    // still waiting.
    explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start();
    }
    // Counts the steps started, not those that succeeded: poll moves next_ on before it calls the
    // step, so a step that stops at a failed ASSERT is counted too.
    std::size_t done() const { return next_; }

private:
    void poll() {
        QWidget* m = QApplication::activeModalWidget();
        // A window that has been hidden is forgotten, so the same object shown again gets a step
        // of its own. If the window was deleted instead, the QPointer is already null.
        if (seen_ && !seen_->isVisible()) seen_ = nullptr;
        // A window that stays up over several ticks is answered once, because it still equals
        // seen_. When the steps have run out, further windows are left alone, so a script must
        // list a step for each window it expects.
        if (!m || m == seen_ || !m->isVisible() || next_ >= steps_.size()) return;
        seen_ = m;
        steps_[next_++](m);
    }
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    QTimer timer_;
    QPointer<QWidget> seen_;
};

// The row picks the source. In these tests row 0 is the CSV file, which leads to the wizard, and
// row 1 is the installed add-in, which goes straight to the imported-data dialog.
Script::Step chooser(int row) {
    return [row](QWidget* w) {
        auto* c = qobject_cast<CImportTypeDlg*>(w);
        ASSERT_NE(c, nullptr) << w->metaObject()->className();
        c->SourceList()->setCurrentRow(row);
        c->OkButton()->click();
    };
}

// Fills in the file page, moves on one page and finishes there with the mapping the wizard
// proposes, without changing any field's destination.
Script::Step wizard(const std::string& file) {
    return [file](QWidget* w) {
        auto* sheet = qobject_cast<CImportSheet*>(w);
        ASSERT_NE(sheet, nullptr) << w->metaObject()->className();
        sheet->FilePage()->FileEdit()->setText(QString::fromStdString(file));
        sheet->next();
        sheet->button(QWizard::FinishButton)->click();
        // If Finish did not close the wizard, rejecting it ends its modal loop. Otherwise the test
        // would hang instead of failing.
        if (sheet->isVisible()) sheet->reject();
    };
}

// Reads the imported rows, adds every one and closes.
Script::Step addAll(std::vector<QStringList>* rows = nullptr) {
    return [rows](QWidget* w) {
        auto* dlg = qobject_cast<CImportDataDlg*>(w);
        ASSERT_NE(dlg, nullptr) << w->metaObject()->className();
        // The rows are copied before anything is added. With a null rows the condition is false at
        // once and only the adding is done.
        for (int r = 0; rows && r < dlg->List()->RowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < 4; ++c) cells << dlg->List()->Text(r, c);
            rows->push_back(cells);
        }
        // OnOK works on the selection, so all rows are selected first. The dialog is then closed
        // by its own button.
        dlg->OnSelectAll();
        dlg->OnOK();
        dlg->CloseButton()->click();
    };
}

// Goes to the second page, names the target file there and finishes. A sheet still visible after
// that is rejected, so that OnExport can return.
Script::Step exportTo(const std::string& file) {
    return [file](QWidget* w) {
        auto* sheet = qobject_cast<CExportSheet*>(w);
        ASSERT_NE(sheet, nullptr) << w->metaObject()->className();
        sheet->next();
        sheet->Page2()->FileEdit()->setText(QString::fromStdString(file));
        sheet->button(QWizard::FinishButton)->click();
        if (sheet->isVisible()) sheet->reject();
    };
}

class ImportTest : public FestoTest {
protected:
    // The environment belongs to the process and not to the test, so a flag left by an earlier
    // test would change how the add-in answers in the next one. It is cleared before each test.
    void SetUp() override {
        FestoTest::SetUp();
        ::unsetenv("FESTO_ADDIN_AUTOMATIC");
    }
    // Call this before open(), as the tests here do, so that the add-in is in its folder when the
    // dialog's store lists the available ones.
    void installAddIn() {
        const std::string folder = programDir() + "AddIns";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(TEST_ADDIN, folder + "/OccasionAddin.so",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // Follows the order of the rows on show, so comparing the result also checks the sorting.
    std::vector<std::string> messagesInRows(CFestoDlg& d) {
        std::vector<std::string> m;
        for (int r = 0; r < d.RowCount(); ++r) m.push_back(d.RecordAt(r)->m_strMessage);
        return m;
    }
};

TEST_F(ImportTest, ACsvFileOfAnotherProgramReadInTheLocalesOrder) {
    // Replaces the month-first locale from SetUp. The heads in this file are not those of our own
    // export, so the locale decides the order: 07.04 is 7 April, and 31.02 is no day at all.
    setLocale(px::DateOrder::DayMonthYear, "dd.MM.yyyy", ".");
    writeStore({{"Old", 2001, 3, 1}});
    const std::string file = dir().write("in/dates.csv",
                                         "Message text,Date of the day,Year,Type code,Recurring?\r\n"
                                         "Anna,24.12,,1,ja\r\n"
                                         "Trip,07.04,2031,4,Nein\r\n"
                                         "Bad,31.02,,0,\r\n");
    CFestoDlg& d = open();
    d.OnColumnClick(0);  // the import sorts by date again
    std::vector<QStringList> rows;
    Script script({chooser(0), wizard(file), addAll(&rows)});
    // The row of no such day is named; the others go in on Yes.
    messages->answer(px::MsgResult::Yes);
    d.OnImport();
    EXPECT_EQ(script.done(), 3u);
    // One row was refused. It is named as row 4 because the header counts as row 1 and Bad is the
    // third row after it. The last text is the file's own head for the field at fault.
    EXPECT_EQ(texts(), std::vector<std::string>{px::family::familyText(px::family::kRowsRefused, 0, "1", "4",
                                                                       "Date of the day")});
    ASSERT_EQ(rows.size(), 2u);
    // Rows by month and day: 7 April, then 24 December (no year: month/day in two digits).
    EXPECT_EQ(rows[0], QStringList({"Trip", "07.04.2031", "Vacation (VACATION)", "0"}));
    EXPECT_EQ(rows[1], QStringList({"Anna", "12/24", "Birthday (BDAY)", "1"}));
    EXPECT_EQ(d.SortColumn(), 1);
    EXPECT_EQ(d.SortDirection(), 0);
    // The order goes by month and day, not by year: 1 March 2001, 7 April 2031, then 24 December
    // without a year.
    EXPECT_EQ(messagesInRows(d), (std::vector<std::string>{"Old", "Trip", "Anna"}));
    EXPECT_TRUE(d.Modified());
    // The list shows three occasions while the store's own list is empty, so code that needs the
    // current records has to ask the dialog's rows and not the store.
    EXPECT_TRUE(d.Store().m_occasions.empty());
    EXPECT_EQ(festo::ImportFileSetting(d.Store()), file);
    // The chooser's row is kept in the program's ini file; 0 is the CSV source picked above. The
    // default of -1 would show that nothing had been written.
    EXPECT_EQ(px::ini::getInt(programDir() + "ORBISK.INI", "Import", "OCCAS", -1), 0);
}

TEST_F(ImportTest, ExportedOccasionsComeBackIntoAnotherStoreUnderADayFirstLocale) {
    setLocale(px::DateOrder::DayMonthYear, "dd/MM/yyyy", "/");
    host.m_nLanguageOffset = 1000;  // the French "Non" and heads in the file
    writeStore({{"Independence", 1976, 7, 4, 1, 1, 0},
                {"Christmas", 2000, 12, 25, 3, 1, 1},
                {"Once, \"really\"", 2030, 1, 12, 4, 0, 0}});
    const std::string file = dir().path() + "out/Occasion.csv";
    std::filesystem::create_directories(dir().path() + "out");
    {
        CFestoDlg& d = open();
        Script script({exportTo(file)});
        d.OnExport();
        EXPECT_EQ(script.done(), 1u);
        EXPECT_EQ(festo::ExportFileSetting(d.Store()), file);
        d.OnCancel();
        // The first dialog is destroyed before the store file is replaced below, so the next
        // open() starts from the new file. The reference d must not be used after this.
        dlg.reset();
    }
    const std::string bytes = dir().read("out/Occasion.csv");
    // The file has the month first although the locale is day first: 4 July is written 07/04. The
    // recurring word follows the host's language.
    EXPECT_NE(bytes.find("\"07/04\",1976,\"1\",Oui"), std::string::npos) << bytes;
    // An occasion that ignores its year has an empty Year field, so two commas meet and the stored
    // 2000 does not reach the file.
    EXPECT_NE(bytes.find("\"12/25\",,\"3\",Oui"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\"01/12\",2030,\"4\",Non"), std::string::npos) << bytes;

    // Another mode instance's store, empty, takes the file.
    std::filesystem::remove(data + "/Festo.bin");
    writeStore({});
    CFestoDlg& d = open();
    Script script({chooser(0), wizard(file), addAll()});
    d.OnImport();
    ASSERT_EQ(d.RowCount(), 3);
    // Sorted by month and day, January 2030 comes before July 1976.
    const CFesto* a = d.RecordAt(0);  // 12 January
    const CFesto* b = d.RecordAt(1);  // 4 July
    const CFesto* c = d.RecordAt(2);  // 25 December
    EXPECT_EQ(a->m_strMessage, "Once, \"really\"");
    EXPECT_EQ(a->m_dtDate, px::OleDateTime::fromParts(2030, 1, 12));
    EXPECT_EQ(a->m_nRecurring, 0);
    EXPECT_EQ(a->m_nType, 4);
    // This holds only because the French heads are recognised as our own export and switch the
    // reading to month first. In the locale's day-first order 07/04 would have become 7 April.
    EXPECT_EQ(b->m_dtDate, px::OleDateTime::fromParts(1976, 7, 4));
    EXPECT_EQ(b->m_nType, 1);
    EXPECT_EQ(b->m_nRecurring, 1);
    EXPECT_EQ(c->m_nIgnoreYear, 1);
    // Only month and day are compared, since the file carries no year for this occasion.
    EXPECT_EQ(c->m_dtDate.month(), 12);
    EXPECT_EQ(c->m_dtDate.day(), 25);
}

TEST_F(ImportTest, AnAddInsOccasionsAndItsAutomaticFlag) {
    installAddIn();
    writeStore({});
    ::setenv("FESTO_ADDIN_AUTOMATIC", "1", 1);
    CFestoDlg& d = open();
    ASSERT_EQ(d.Store().m_availableAddIns.size(), 1u);
    std::vector<QStringList> rows;
    // An add-in has no file to choose or fields to map, so two windows come up instead of three.
    Script script({chooser(1), addAll(&rows)});
    d.OnImport();
    EXPECT_EQ(script.done(), 2u);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], QStringList({"Added holiday", "01/06", "Holiday (HOLIDAY)", "0"}));
    EXPECT_EQ(rows[1][0], "Added birthday");
    EXPECT_EQ(d.RowCount(), 2);
    // The add-in answered 1 for its automatic flag, so importing from it also made it the
    // automatic source, stored under its name.
    ASSERT_EQ(d.Store().m_autoImportList.size(), 1u);
    EXPECT_EQ(d.Store().m_autoImportList.front()->m_strName, "Occasion test add-in");
    EXPECT_TRUE(d.Modified());
    // The same add-in answering 0 stops being the source.
    ::setenv("FESTO_ADDIN_AUTOMATIC", "0", 1);
    // The earlier script is still alive and its timer still runs, but its steps are used up, so it
    // leaves these windows to the new one.
    Script again({chooser(1), addAll()});
    d.OnImport();
    EXPECT_TRUE(d.Store().m_autoImportList.empty());
    EXPECT_EQ(d.RowCount(), 2);  // the same occasions again update, they do not double
}

TEST_F(ImportTest, ImportedRowsShowTheirDateTypeAndOrder) {
    writeStore({});
    CFestoDlg& d = open();
    OCCASION_ITEM* items = px::addin::newItems<OCCASION_ITEM>(3);
    items[0].text = px::addin::newText("zebra", &items[0].textLength);
    // The 2000 here must not show, because ignoreYear is set on the next line; the row is expected
    // to read 07/04.
    items[0].date = *px::makeOleDate(2000, 7, 4);
    items[0].ignoreYear = 1;
    // A type outside 0 to 4 is shown as None instead of being refused.
    items[0].type = 7;
    items[1].text = px::addin::newText("Apple", &items[1].textLength);
    items[1].date = *px::makeOleDate(1999, 7, 4);
    items[1].type = 2;
    items[1].recurring = 1;
    // One character above the limit of 100 passed below, which is what turns this row red in the
    // list.
    items[2].text = px::addin::newText(std::string(101, 'x'), &items[2].textLength);
    items[2].date = *px::makeOleDate(2005, 1, 1);
    festo::OccasionImportedItems imported(&d.Store(), items, 3, 100, 0);
    // This local dlg hides the fixture's member of the same name, so the lines below work on the
    // import dialog and not on the occasions dialog d.
    CImportDataDlg dlg(festo::OccasionVariant(&d.Store(), 0, programDir() + "ORBISK.INI"), &imported, &d);
    dlg.show();
    CColorListView* list = dlg.List();
    ASSERT_EQ(list->RowCount(), 3);
    EXPECT_EQ(list->model()->headerData(3, Qt::Horizontal).toString(), "Recurring");
    EXPECT_EQ(list->columnWidth(3), 115);
    // The item added last comes first: 1 January 2005 sorts before 4 July 1999, as the year does
    // not count. All 101 characters are kept in the cell.
    EXPECT_EQ(list->Text(0, 0).size(), 101);  // 1 January first
    EXPECT_TRUE(dlg.List()->IsRed(0, 0));
    EXPECT_EQ(list->Text(1, 0), "Apple");    // same day: by message
    EXPECT_EQ(list->Text(2, 1), "07/04");
    EXPECT_EQ(list->Text(2, 2), "None");
    EXPECT_EQ(list->Text(1, 3), "1");
    EXPECT_FALSE(dlg.List()->IsRed(1, 0));
    dlg.done(1);
    // The items stay the test's own, so they are freed here with the count they were allocated
    // with, after the dialog has finished with them.
    festo::FreeOccasionItems(items, 3);
}

TEST_F(ImportTest, AutoImportClearsTheSourceAndCanGoOnToImport) {
    installAddIn();
    writeStore({});
    ::setenv("FESTO_ADDIN_AUTOMATIC", "1", 1);
    CFestoDlg& d = open();
    Script first({chooser(1), addAll()});
    d.OnImport();
    ASSERT_EQ(d.Store().m_autoImportList.size(), 1u);
    // Saving clears the changed state, so Modified further down can only come from taking the
    // source away.
    ASSERT_TRUE(d.OnSave());
    // Auto Import: the box shows the source; clearing it and OK takes the source away.
    bool checked = false;
    Script clear({[&](QWidget* w) {
        auto* a = qobject_cast<CAutoImportDlg*>(w);
        ASSERT_NE(a, nullptr) << w->metaObject()->className();
        checked = a->CheckBox()->isChecked();
        a->CheckBox()->setChecked(false);
        a->OkButton()->click();
    }});
    d.OnAutoImport();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(d.Store().m_autoImportList.empty());
    EXPECT_TRUE(d.Modified());
    // Its Import... button goes on to the import road.
    Script onward({[](QWidget* w) { qobject_cast<CAutoImportDlg*>(w)->ImportButton()->click(); },
                   [](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); }});
    d.OnAutoImport();
    EXPECT_EQ(onward.done(), 2u);  // the chooser came up, and was cancelled
}

TEST_F(ImportTest, ChooserRemembersItsChoiceUnderOccas) {
    installAddIn();
    writeStore({});
    CFestoDlg& d = open();
    // Starts at -1 so that a step that never ran cannot pass for row 0.
    int first = -1;
    Script script({[&](QWidget* w) {
                       auto* c = qobject_cast<CImportTypeDlg*>(w);
                       first = c->SourceList()->currentRow();
                       EXPECT_EQ(c->SourceList()->item(0)->text(), "CSV File (Windows)");
                       c->SourceList()->setCurrentRow(1);
                       c->OkButton()->click();
                   },
                   addAll()});
    d.OnImport();
    EXPECT_EQ(first, 0);
    // Row 1 was chosen by the step, and its number is what the ini file now holds in place of the
    // initial 0.
    EXPECT_EQ(px::ini::getInt(programDir() + "ORBISK.INI", "Import", "OCCAS", -1), 1);
}

}}  // namespace
using PX_UNIT_ID::ImportTest;

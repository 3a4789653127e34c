// The import and export wizards in their contact form, end to end through the widgets.
#include "dialogtest.h"

#include <editorcommon/exportsheet.h>
#include <editorcommon/importsheet.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>
#include <httpserver.h>
#include <storetesting.h>
#include <platform/paths.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>

namespace { namespace PX_UNIT_ID {

using phonetest::FamilyTest;
using px::addin::itemText;

// Drives the import sheet from inside its own modal loop. Each test owns the variant, builder and
// sheet, and reads the results from the builder, the store's remembered file name and the recorded
// messages once run() has returned.
class ImportWizardTest : public FamilyTest {
protected:
    // Runs the wizard with name typed in the file page, pressing Next and Finish as far
    // as the pages let it; step runs on the mapping page before Finish.
    int run(CImportSheet& sheet, phone::ContactImportBuilder&, const std::string& name,
            std::function<void()> step = {}) {
        // The script is registered before DoModal(), which does not return until the sheet closes.
        // It works on the sheet while that call is still waiting.
        whenShown([&sheet, name, step] {
            sheet.FilePage()->FileEdit()->setText(QString::fromStdString(name));
            sheet.next();
            // A refused file name leaves the wizard on the file page. Rejecting ends the modal
            // loop, so the caller sees IDCANCEL instead of a test that hangs.
            if (sheet.currentPage() != sheet.MappingPage()) {
                sheet.reject();
                return;
            }
            // A failed ASSERT inside step leaves only step; the lines below still run and close
            // the sheet.
            if (step) step();
            // Clicking the button takes the user's path, with the page's checks. If they refuse,
            // the sheet stays visible and has to be rejected for DoModal() to return.
            sheet.button(QWizard::FinishButton)->click();
            if (sheet.isVisible()) sheet.reject();
        });
        return sheet.DoModal();
    }
    // The mapping page's entry for field i, "field<TAB>destination".
    static std::string entry(const CImportSheet& sheet, int i) {
        // Reads the display text that the view paints, so a test sees the same string as the user.
        return sheet.MappingPage()->FieldList()->model()->index(i, 0).data().toString().toStdString();
    }
};

// Covers the automatic mapping and what becomes of each column. "Home Phone 2" comes first and
// takes the Home Phone destination, so the later "Home Phone" column stays ignored. "E-mail" with
// a hyphen and "First Name" match nothing. The second data line holds only empty fields and gives
// no item.
TEST_F(ImportWizardTest, LocalFileToItems) {
    const std::string file = dir().write("in/contacts.csv",
                                         "First Name,Name,E-mail,Home Phone 2,Home Phone,Fax\r\n"
                                         "x,Ann Lee,a@b,1,2,3\r\n"
                                         ",,,,,\r\n");
    auto v = variant();
    phone::ContactImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    std::vector<std::string> entries;
    // The automatic mapping tells the view that every entry changed, or it keeps painting
    // each at "<Ignore>".
    QSignalSpy changed(sheet.MappingPage()->FieldList()->model(), &QAbstractItemModel::dataChanged);
    const int result = run(sheet, builder, file, [&] {
        for (int i = 0; i < sheet.MappingPage()->FieldList()->model()->rowCount(); ++i)
            entries.push_back(entry(sheet, i));
        // One signal has to span all six fields, rows 0 to 5. The count is asserted first because
        // the next lines index into the spy.
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 0);
        EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 5);
        shot(&sheet, "import_wizard_mapping");
    });
    EXPECT_EQ(result, CImportSheet::ID_WIZFINISH);
    EXPECT_EQ(entries, (std::vector<std::string>{"First Name\t<Ignore>", "Name\tName",
                                                 "E-mail\t<Ignore>", "Home Phone 2\tHome Phone",
                                                 "Home Phone\t<Ignore>", "Fax\tFax"}));
    // Asserted, not expected, since the lines below read item 0.
    ASSERT_EQ(builder.Count(), 1);
    const auto& it = builder.Items()[0];
    EXPECT_EQ(itemText(it.name, it.nameLength), "Ann Lee");
    // "1" comes from the "Home Phone 2" column. The "2" under the ignored "Home Phone" is dropped,
    // so the fax number "3" moves up to the second number.
    EXPECT_EQ(itemText(it.number1, it.number1Length), "1");
    EXPECT_EQ(itemText(it.type1, it.type1Length), "H");
    EXPECT_EQ(itemText(it.number2, it.number2Length), "3");
    EXPECT_EQ(itemText(it.type2, it.type2Length), "F");
    EXPECT_EQ(phone::ImportFileSetting(*store), file);
    EXPECT_EQ(sheet.m_strFileTitle, "contacts.csv");
    EXPECT_TRUE(texts().empty());
    int count = 0;
    // Take() hands the items to the caller, who has to release them with FreeImportItems() and the
    // count it returned.
    _PHONE_IMPORT_ITEM* taken = builder.Take(&count);
    EXPECT_EQ(count, 1);
    phone::FreeImportItems(taken, count);
}

TEST_F(ImportWizardTest, FoldersWithAccentsOpen) {
    // The folder name is UTF-8, while the contact's name holds the single byte EB, which is not
    // valid UTF-8 there. The literal is split after A9 because the "e" that follows would
    // otherwise be read as part of the hex escape. The last line has no line end and is still
    // imported.
    const std::string file = dir().write("Donn\xC3\xA9" "es/c.csv", "Name,Fax\r\nZo\xEB,1");
    auto v = variant();
    phone::ContactImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    EXPECT_EQ(run(sheet, builder, file), CImportSheet::ID_WIZFINISH);
    ASSERT_EQ(builder.Count(), 1);
    EXPECT_EQ(itemText(builder.Items()[0].name, builder.Items()[0].nameLength), "Zo\xEB");  // bytes kept
    EXPECT_EQ(phone::ImportFileSetting(*store), file);
}

// Every failing row stops on the file page with one message and ends as IDCANCEL through run().
// The last row is the counterpart: "http" within a local path must not turn the name into a web
// address, so it is read without a message.
TEST_F(ImportWizardTest, FilePageMessages) {
    const std::string local = dir().write("http-export.csv", "Name,Home Phone\r\nAnn,1");
    struct Case {
        const char* what;
        std::string name;
        std::vector<std::string> messages;
        int result;
    };
    const std::vector<Case> cases = {
        {"empty name", "", {"Please specify a valid file name"}, CImportSheet::IDCANCEL},
        {"missing, not an address", dir().file("none.csv"), {"The file could not be found"},
         CImportSheet::IDCANCEL},
        {"capitals are no address", "HTTP://EXAMPLE/X.CSV", {"The file could not be found"},
         CImportSheet::IDCANCEL},
        {"a folder cannot be read", dir().path(), {"The file could not be found"}, CImportSheet::IDCANCEL},
        {"a local file with http in its name is read", local, {}, CImportSheet::ID_WIZFINISH},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by all rows, so each row starts with an empty one; the variant,
        // builder and sheet are new each time as well.
        messages->clear();
        auto v = variant();
        phone::ContactImportBuilder builder(v);
        CImportSheet sheet(v, &builder);
        EXPECT_EQ(run(sheet, builder, c.name), c.result);
        EXPECT_EQ(texts(), c.messages);
        // Checks the caption of each message shown; a row without messages passes through
        // untouched.
        for (const auto& m : messages->shown()) EXPECT_EQ(m.caption, "File Import");
    }
}

// Finish is refused when only Name is mapped, and going back discards what was read. The file is
// then rewritten under the same name, so the second next() passes only if it reads the disk again
// rather than reusing old records.
TEST_F(ImportWizardTest, NameAloneIsNotEnoughAndBackReadsAgain) {
    const std::string file = dir().write("c.csv", "Name,Other\r\nAnn,1\r\n");
    auto v = variant();
    phone::ContactImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    // Starts at -1 so that a step that never ran cannot be taken for an empty file.
    int records = -1;
    const int result = run(sheet, builder, file, [&] {
        // This is the first of two Finish clicks; run() makes the second after the step, when the
        // Email column has been mapped.
        sheet.button(QWizard::FinishButton)->click();  // Name alone: refused
        EXPECT_EQ(sheet.currentPage(), sheet.MappingPage());
        sheet.back();
        EXPECT_TRUE(sheet.m_records.empty());  // back on the file page: records dropped
        dir().write("c.csv", "Name,Email\r\nAnn,a@b\r\nBo,\r\n");
        sheet.next();
        records = static_cast<int>(sheet.m_records.size());
        // Email alone passes.
    });
    EXPECT_EQ(result, CImportSheet::ID_WIZFINISH);
    EXPECT_EQ(records, 4);  // header, two lines, the empty line after the last line end
    EXPECT_EQ(texts(), std::vector<std::string>{"There are no phone or fax destination fields selected to map."});
    EXPECT_EQ(messages->shown()[0].caption, "Contact");
    // Bo has an empty email and still becomes an item, so the name is enough for a single line
    // once the mapping itself has passed.
    EXPECT_EQ(builder.Count(), 2);
}

// The headers "A" and "B" match no destination, so both fields are mapped by the test. A choice
// needs three things in order: the current field, the destination row, then the handler that joins
// them.
TEST_F(ImportWizardTest, ChoosingDestinationsByHand) {
    const std::string file = dir().write("c.csv", "A,B\r\nAnn,555\r\n");
    auto v = variant();
    phone::ContactImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    const int result = run(sheet, builder, file, [&] {
        auto* page = sheet.MappingPage();
        // 23 entries make 22 the last valid row, which is the one chosen for field 1 below.
        EXPECT_EQ(page->DestinationList()->count(), 23);
        QListView* fields = page->FieldList();
        fields->setCurrentIndex(fields->model()->index(0, 0));
        page->DestinationList()->setCurrentRow(1);
        page->OnSelChangeDestination();
        fields->setCurrentIndex(fields->model()->index(1, 0));
        page->DestinationList()->setCurrentRow(22);
        // The spy is created after the row was set, so it counts only what the handler itself
        // emits.
        QSignalSpy changed(fields->model(), &QAbstractItemModel::dataChanged);
        page->OnSelChangeDestination();
        // The view is told that the chosen entry changed, so it paints its new destination.
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
        EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 1);
        EXPECT_EQ(fields->model()->index(1, 0).data().toString(), "B\tOther Phone");
        EXPECT_EQ(fields->model()->index(1, 0).data(Qt::UserRole).toInt(), 22);
        EXPECT_TRUE(fields->selectionModel()->isRowSelected(1, QModelIndex()));
        // The opposite direction: returning to field 0 has to bring its stored destination, row 1,
        // back into the destination list.
        fields->setCurrentIndex(fields->model()->index(0, 0));
        EXPECT_EQ(page->DestinationList()->currentRow(), 1);
        sheet.button(QWizard::HelpButton)->click();
    });
    // The single Help click was made on the mapping page and records topic 3.
    EXPECT_EQ(helps, std::vector<int>{3});
    EXPECT_EQ(result, CImportSheet::ID_WIZFINISH);
    ASSERT_EQ(builder.Count(), 1);
    EXPECT_EQ(itemText(builder.Items()[0].number1, builder.Items()[0].number1Length), "555");
    EXPECT_EQ(builder.Items()[0].type1Length, 0);  // Other Phone: no type text
}

// Guards the mapping page against limits on the number of fields. 199,999 commas separate 200,000
// fields, and inserting text after the first 100,000 commas places it in the field with index
// 100,000.
TEST_F(ImportWizardTest, AWideHeaderShowsEveryFieldAndMapsIt) {
    // 200,000 fields: "Name" at 100,000 and "Email" last, the rest empty.
    std::string header(199999, ',');
    header.insert(100000, "Name");
    header += "Email";
    std::string line(199999, ',');
    line.insert(100000, "Ann");
    line += "a@b";
    // The data line has the same shape as the header, so "Ann" and "a@b" fall under Name and
    // Email. It has no line end.
    const std::string file = dir().write("wide.csv", header + "\r\n" + line);
    auto v = variant();
    phone::ContactImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    std::vector<std::string> entries;
    const int result = run(sheet, builder, file, [&] {
        // Asserted before the entries are read, as a shorter model would give invalid indexes. The
        // four probes are both ends, the Name field and its left neighbour.
        ASSERT_EQ(sheet.MappingPage()->FieldList()->model()->rowCount(), 200000);
        for (int i : {0, 99999, 100000, 199999}) entries.push_back(entry(sheet, i));
    });
    EXPECT_EQ(entries, (std::vector<std::string>{"\t<Ignore>", "\t<Ignore>", "Name\tName", "Email\tEmail"}));
    EXPECT_EQ(result, CImportSheet::ID_WIZFINISH);
    ASSERT_EQ(builder.Count(), 1);
    EXPECT_EQ(itemText(builder.Items()[0].name, builder.Items()[0].nameLength), "Ann");
    EXPECT_EQ(itemText(builder.Items()[0].email, builder.Items()[0].emailLength), "a@b");
}

// Adds a local HTTP server to the import wizard, so an address typed on the file page is fetched
// without any outside network.
class DownloadTest : public ImportWizardTest {
protected:
    void SetUp() override {
        ImportWizardTest::SetUp();
        // The timeouts are shared by the whole process, not held by a sheet. They are shortened so
        // the silent server fails quickly, and TearDown() has to put 30 and 30 back for the tests
        // that follow.
        px::family::setDownloadTimeouts(5, 1);
    }
    void TearDown() override {
        px::family::setDownloadTimeouts(30, 30);
        ImportWizardTest::TearDown();
    }
    px::test::LoopbackHttpServer server;
};

// Each row types a server address in place of a file name. Successful rows go on through the
// mapping page to Finish. Failing rows stay on the file page and have to name their own cause, so
// a missing file and a silent server cannot share one message.
TEST_F(DownloadTest, AddressesTable) {
    const std::string csv = "Name,Home Phone\r\nAnn,1\r\n";
    server.add("/ok.csv", {200, csv});
    server.add("/missing.csv", {404, "gone"});
    server.add("/moved", {302, "", "Location: /ok.csv\r\n"});
    server.add("/stall.csv", {200, csv, "", 4000});
    struct Case {
        const char* what;
        std::string path;
        bool read;
        const char* message;  // which failure it was
    };
    const std::vector<Case> cases = {
        {"200", "/ok.csv", true, nullptr},
        {"404", "/missing.csv", false,
         "There is no file at this web address: the server answered that it was not found."},
        {"a redirect is followed", "/moved", true, nullptr},
        {"a silent server is given up", "/stall.csv", false,
         "The server at this web address did not answer in time. Try again later."},
    };
    const std::string temp = programDir() + "temp/tmp.tmp";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages->clear();
        // The setting is returned by reference and lives in the store, which all rows share.
        // Without this a failing row would find the name left by an earlier success.
        phone::ImportFileSetting(*store).clear();
        auto v = variant();
        phone::ContactImportBuilder builder(v);
        CImportSheet sheet(v, &builder);
        std::string shownName;
        // The step runs only on the mapping page, so shownName stays empty for a failed download
        // and is checked only in the branch for readable files.
        const int result = run(sheet, builder, server.url(c.path),
                               [&] { shownName = sheet.FilePage()->FileEdit()->text().toStdString(); });
        if (c.read) {
            EXPECT_EQ(result, CImportSheet::ID_WIZFINISH);
            EXPECT_TRUE(texts().empty());
            EXPECT_EQ(builder.Count(), 1);
            EXPECT_EQ(shownName, temp);  // the temporary file, not the address
            EXPECT_EQ(phone::ImportFileSetting(*store), temp);
            EXPECT_NE(server.lastRequest().find("User-Agent: Olvari CSV Browser"), std::string::npos);
        } else {
            EXPECT_EQ(result, CImportSheet::IDCANCEL);
            // message is null in the rows that are read, so it may be turned into a string only in
            // this branch.
            EXPECT_EQ(texts(), std::vector<std::string>{c.message});
            EXPECT_TRUE(phone::ImportFileSetting(*store).empty());
        }
    }
}

// The download itself succeeds and only saving it fails. A plain file named temp stands where the
// folder belongs, so nothing can be created below it. The last check makes sure that the obstacle
// was not removed or overwritten to get round this.
TEST_F(DownloadTest, ATemporaryFileThatCannotBeWrittenFailsTheDownload) {
    server.add("/ok.csv", {200, "Name,Fax\r\nA,1"});
    dir().write("prog/temp", "a file where the folder should be");
    auto v = variant();
    phone::ContactImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    EXPECT_EQ(run(sheet, builder, server.url("/ok.csv")), CImportSheet::IDCANCEL);
    EXPECT_EQ(texts(), std::vector<std::string>{"The downloaded file could not be saved in the program's temp folder."});
    EXPECT_EQ(dir().read("prog/temp"), "a file where the folder should be");
}

// With the flag set, the temporary file is gone by the end, yet Finish still yields the contact:
// the import works from the records already read, not from the file. The flag is set before the
// builder and the sheet receive the variant.
TEST_F(DownloadTest, TheAlarmAndNoteFormDeletesTheDownload) {
    server.add("/ok.csv", {200, "Name,Fax\r\nA,1"});
    auto v = variant();
    v.deleteDownloadAfterRead = true;
    phone::ContactImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    EXPECT_EQ(run(sheet, builder, server.url("/ok.csv")), CImportSheet::ID_WIZFINISH);
    EXPECT_EQ(builder.Count(), 1);
    EXPECT_FALSE(px::paths::exists(programDir() + "temp/tmp.tmp"));
}

// Cancelling has to end the wait early, close to the moment of the click. The second timeout is
// raised from 1 to 30 so that the cancel, and not a timeout, is what stops the download.
TEST_F(DownloadTest, CancelStopsAWaitingDownload) {
    px::family::setDownloadTimeouts(5, 30);
    server.add("/slow.csv", {200, "Name,Fax\r\nA,1", "", 20000});
    auto v = variant();
    phone::ContactImportBuilder builder(v);
    CImportSheet sheet(v, &builder);
    // The timer is started before run(), because run() blocks. It fires while the download waits
    // and finds the progress dialog among the top-level windows, as the test holds no pointer to
    // it.
    QTimer::singleShot(500, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w)) p->cancel();
    });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(run(sheet, builder, server.url("/slow.csv")), CImportSheet::IDCANCEL);
    // Ten seconds leaves ample room for a slow machine but would still catch a cancel that waits
    // for the server's delayed answer.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_TRUE(texts().empty());  // the user's own choice needs no word
}

// Drives the export sheet in the same way, from a script that runs inside the modal loop. What is
// exported comes from the store's linked contacts, so a test links them before it builds the
// sheet.
class ExportWizardTest : public FamilyTest {
protected:
    // Page 1 then page 2 with the file name; answers from the script.
    int run(CExportSheet& sheet, const std::string& file, std::function<void()> onPage1 = {}) {
        whenShown([&sheet, file, onPage1] {
            if (onPage1) onPage1();
            sheet.next();
            // Page 1 can refuse to go on, as it does with an empty book; rejecting then lets
            // DoModal() return.
            if (sheet.currentPage() != sheet.Page2()) {
                sheet.reject();
                return;
            }
            // An empty name leaves the file name proposed by the page in place.
            if (!file.empty()) sheet.Page2()->FileEdit()->setText(QString::fromStdString(file));
            sheet.button(QWizard::FinishButton)->click();
            // Still visible means that Finish was refused, for instance after a No to overwriting
            // or a failed write.
            if (sheet.isVisible()) sheet.reject();
        });
        return sheet.DoModal();
    }
    void link(CContact* c) { store->m_linkList.push_back(c); }
};

// No contact is linked, so next() is refused on page 1. The file name handed to run() is never
// typed, and the file must not exist.
TEST_F(ExportWizardTest, EmptyBookAsksForASelection) {
    auto v = variant();
    phone::ContactExportBuilder builder(v, store.get());
    CExportSheet sheet(v, &builder);
    run(sheet, dir().file("x.csv"));
    EXPECT_EQ(texts(), std::vector<std::string>{"Please select groups you want to export."});
    EXPECT_EQ(messages->shown()[0].caption, "File Export");
    EXPECT_FALSE(px::paths::exists(dir().file("x.csv")));
}

TEST_F(ExportWizardTest, WritesTheChosenContactsAlphabetically) {
    // The contacts are linked as bo, Al, Cy, which is neither the order shown nor the order
    // written. The lower-case "bo" has to sort between "Al" and "Cy"; a plain byte comparison
    // would put it last.
    CContact* bo = contact("bo");
    bo->m_phones[0].m_nType = 7;
    bo->m_phones[0].m_strNumber = "1";
    link(bo);
    link(contact("Al"));
    link(contact("Cy"));
    auto v = variant();
    phone::ContactExportBuilder builder(v, store.get());
    CExportSheet sheet(v, &builder);
    const std::string file = dir().file("out.csv");
    std::vector<std::string> names;
    run(sheet, file, [&] {
        for (int i = 0; i < sheet.Page1()->List()->count(); ++i)
            names.push_back(sheet.Page1()->List()->item(i)->text().toStdString());
        // All contacts start out selected, so the test only has to take one away.
        EXPECT_EQ(sheet.Page1()->List()->selectedItems().size(), 3);
        sheet.Page1()->List()->item(2)->setSelected(false);  // not Cy
        shot(&sheet, "export_wizard_page1");
        // Back from page 2 and on again builds the lines anew: one header.
        sheet.next();
        shot(&sheet, "export_wizard_page2");
        sheet.button(QWizard::HelpButton)->click();
        sheet.back();
    });
    EXPECT_EQ(helps, std::vector<int>{4});
    EXPECT_EQ(names, (std::vector<std::string>{"Al", "bo", "Cy"}));
    const std::string bytes = dir().read("out.csv");
    // The header ends at the first line end. Everything after it is compared in full below, which
    // also rules out a second header or a stray line at the end.
    const auto header = bytes.substr(0, bytes.find("\r\n"));
    // The first three quoted names with their commas are 7 + 36 + 8 = 51 characters.
    EXPECT_EQ(header.substr(0, 51), "\"Name\",\"Address or Additional Information\",\"Email\",");
    // A line has 22 fields and so 21 commas: one after the name and 20 after the address. The
    // address is written as two spaces even when there is none. The type 7 number stands after
    // eight of those commas, in the tenth field, with twelve left behind it.
    EXPECT_EQ(bytes.substr(header.size()),
              "\r\n\"Al\",\"  \"" + std::string(20, ',') + "\r\n\"bo\",\"  \",,,,,,,,\"1\",,,,,,,,,,,,");
    EXPECT_EQ(phone::ExportFileSetting(*store), file);
}

// With only one contact in the book, clearing the selection does not keep it from being exported.
// The script is written out here instead of using run(), because it has to read the proposed name
// before replacing it.
TEST_F(ExportWizardTest, ASingleDeselectedContactIsExportedAndTheDefaultName) {
    link(contact("Ann"));
    auto v = variant();
    phone::ContactExportBuilder builder(v, store.get());
    CExportSheet sheet(v, &builder);
    std::string proposed;
    whenShown([&] {
        sheet.Page1()->List()->clearSelection();
        sheet.next();
        proposed = sheet.Page2()->FileEdit()->text().toStdString();
        // Two spaces before the name and one after it must be trimmed, both for the file written
        // and for the name remembered.
        sheet.Page2()->FileEdit()->setText(QString::fromStdString("  " + dir().file("one.csv") + " "));
        sheet.button(QWizard::FinishButton)->click();
        if (sheet.isVisible()) sheet.reject();
    });
    sheet.DoModal();
    EXPECT_EQ(proposed, px::paths::personalFolder() + "Contact.csv");
    EXPECT_EQ(dir().read("one.csv").substr(dir().read("one.csv").find("\r\n")),
              "\r\n\"Ann\",\"  \"" + std::string(20, ','));
    EXPECT_EQ(phone::ExportFileSetting(*store), dir().file("one.csv"));
}

// The rows depend on their order: "No" expects the old bytes, so it has to come before "Yes",
// which replaces them. The missing folder brings no question, as there is no file to overwrite,
// only the write error. The file name is remembered only after a successful write.
TEST_F(ExportWizardTest, OverwriteQuestionAndFailedWrites) {
    link(contact("Ann"));
    const std::string file = dir().write("old.csv", "old");
    struct Case {
        const char* what;
        std::string file;
        px::MsgResult answer;
        std::vector<std::string> messages;
        std::string left;      // the file's bytes afterwards ("" when it must not exist)
        bool remembered;
    };
    const std::string overwrite = "The file already exists.  Would you like to overwrite it?";
    const std::string error = "There was an error writing to a file.";
    const std::vector<Case> cases = {
        {"No keeps the file", file, px::MsgResult::No, {overwrite}, "old", false},
        {"a folder that is gone", dir().file("gone/new.csv"), px::MsgResult::Ok, {error}, "", false},
        {"Yes writes it", file, px::MsgResult::Yes, {overwrite}, "*", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        messages->clear();
        // The answer is set before the sheet runs, since the question comes up inside the modal
        // loop.
        messages->answer(c.answer);
        phone::ExportFileSetting(*store).clear();
        auto v = variant();
        phone::ContactExportBuilder builder(v, store.get());
        CExportSheet sheet(v, &builder);
        run(sheet, c.file);
        EXPECT_EQ(texts(), c.messages);
        // "*" marks a file that was written anew; its first seven characters, the quoted Name and
        // a comma, are enough to tell it from "old".
        if (c.left == "*") EXPECT_EQ(dir().read("old.csv").substr(0, 7), "\"Name\",");
        else if (!c.left.empty()) EXPECT_EQ(dir().read("old.csv"), c.left);
        else EXPECT_FALSE(px::paths::exists(c.file));
        EXPECT_EQ(phone::ExportFileSetting(*store).empty(), !c.remembered);
    }
}

// The name alone is 5,000 characters, far over the limit of 100 bytes, so the write has to fail
// part way. The old contents must survive although the user agreed to overwrite them, so a change
// to the writer must not truncate the existing file before the new data is complete.
TEST_F(ExportWizardTest, AFullDiskKeepsTheOldFile) {
    link(contact(std::string(5000, 'n')));
    const std::string file = dir().write("old.csv", "old contents");
    messages->answer(px::MsgResult::Yes);
    auto v = variant();
    phone::ContactExportBuilder builder(v, store.get());
    CExportSheet sheet(v, &builder);
    // The limit surrounds only the wizard's run, so the old file above is written without it.
    px::test::withFileSizeLimit(100, [&] { run(sheet, file); });
    // The last message is checked because the overwrite question comes before it.
    EXPECT_EQ(texts().back(), "There was an error writing to a file.");
    EXPECT_EQ(dir().read("old.csv"), "old contents");
    EXPECT_TRUE(phone::ExportFileSetting(*store).empty());
}

}}  // namespace
using PX_UNIT_ID::ImportWizardTest;
using PX_UNIT_ID::ExportWizardTest;
using PX_UNIT_ID::DownloadTest;

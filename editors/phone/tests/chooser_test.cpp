// The import-type chooser and the automatic-import dialog, through their widgets.
#include "dialogtest.h"

#include <editorcommon/addinimport.h>
#include <editorcommon/autoimportdlg.h>
#include <editorcommon/importdatadlg.h>

#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <editorcommon/importtypedlg.h>

#include <platform/ini.h>
#include <platform/paths.h>
#include <uikit/help.h>

#include <QUrl>

#include <cstdlib>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace { namespace PX_UNIT_ID {

using phonetest::FamilyTest;

// Each test queues its clicks with whenShown before calling DoModal, because DoModal returns only
// after the dialog is closed. A script must therefore end with a click that closes it.
class ChooserTest : public FamilyTest {};

TEST_F(ChooserTest, RememberedChoiceTable) {
    struct Case {
        const char* what;
        const char* remembered;  // nullptr: no key
        int addIns;
        int selected;            // -1: nothing
        std::string description;
        int result;              // of OK
        std::string written;
    };
    const std::string csv = phone::ContactStrings().get(50128);
    // Row 0 of the list is the CSV file and add-ins follow from row 1, so the remembered number is
    // also the row. With two add-ins "2" picks the last row, "second source", while "3" lies one
    // past it and leaves nothing selected. Text that is no number falls back to row 0 and is
    // rewritten as "0".
    const std::vector<Case> cases = {
        {"first use: the CSV file", nullptr, 0, 0, csv, 0, "0"},
        {"an add-in remembered", "2", 2, 2, "second source", 2, "2"},
        {"beyond the list: nothing selected, OK answers -1", "3", 2, -1, "", -1, "-1"},
        {"a broken number", "x", 1, 0, csv, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one ini file and one store. Without this reset, the value written by the
        // previous OK would reach the next case, and a null remembered would not mean a missing
        // key.
        px::ini::deleteSection(ini(), "Import");
        // The list holds plain pointers and clear() would drop them without freeing the objects,
        // so they are deleted first.
        for (CAddInData* a : store->m_availableAddIns) delete a;
        store->m_availableAddIns.clear();
        if (c.addIns >= 1) addIn("Mail book", "first source");
        if (c.addIns >= 2) addIn("Outlook", "second source");
        if (c.remembered) px::ini::writeString(ini(), "Import", "CONTACT", c.remembered);
        // A neighbouring key in the same section, given a value that no case writes, so that a
        // choice saved under the wrong data type shows up.
        px::ini::writeString(ini(), "Import", "DATEBOOK", "7");

        CImportTypeDlg dlg(variant());
        // -2 is neither a row nor the -1 for no selection, so a script that never ran cannot pass
        // by chance.
        int shownRow = -2;
        QString shownDescription;
        // The script only records what the open dialog shows. The row and the description are read
        // before the OK click, and the comparisons follow once DoModal has returned.
        whenShown([&] {
            shownRow = dlg.SourceList()->selectedItems().isEmpty()
                           ? -1
                           : dlg.SourceList()->row(dlg.SourceList()->selectedItems().front());
            shownDescription = dlg.Description()->text();
            dlg.OkButton()->click();
        });
        EXPECT_EQ(dlg.DoModal(), c.result);
        EXPECT_EQ(shownRow, c.selected);
        EXPECT_EQ(shownDescription.toStdString(), c.description);
        EXPECT_EQ(dlg.SourceList()->count(), 1 + c.addIns);
        EXPECT_EQ(dlg.SourceList()->item(0)->text(), "CSV File (Windows)");
        EXPECT_EQ(px::ini::getString(ini(), "Import", "CONTACT", "?"), c.written);
        EXPECT_EQ(px::ini::getString(ini(), "Import", "DATEBOOK", "?"), "7");  // per data type
    }
}

TEST_F(ChooserTest, SelectionShowsDescriptionsAndCancelWritesNothing) {
    addIn("Mail book", "from the mail book");
    CImportTypeDlg dlg(variant());
    whenShown([&] {
        // With no remembered key the dialog starts on row 0, so going to row 1 and back makes both
        // moves real selection changes.
        dlg.SourceList()->setCurrentRow(1);
        EXPECT_EQ(dlg.Description()->text(), "from the mail book");
        dlg.SourceList()->setCurrentRow(0);
        EXPECT_EQ(dlg.Description()->text().left(22), "Import phone numbers i");
        // The add-in's index equals its row in the chooser: the first one has 1 because the CSV
        // file takes 0.
        EXPECT_EQ(store->m_availableAddIns[0]->m_nIndex, 1);
        dlg.HelpButton()->click();
        shot(&dlg, "import_type_chooser");
        dlg.CancelButton()->click();
    });
    EXPECT_EQ(dlg.DoModal(), -1);
    EXPECT_EQ(helps, std::vector<int>{3});
    // The default "none" comes back only if the key is absent, so neither the two selection
    // changes nor Cancel stored anything.
    EXPECT_EQ(px::ini::getString(ini(), "Import", "CONTACT", "none"), "none");

    CImportTypeDlg closed(variant());
    whenShown([&] { closed.close(); });  // the close box is Cancel, not the CSV entry
    EXPECT_EQ(closed.DoModal(), -1);
}

// Two lists of the store matter here: m_availableAutoImportAddIns holds the candidates, and
// m_autoImportList holds the current source and is empty when there is none.
class AutoImportTest : public FamilyTest {};

TEST_F(AutoImportTest, NoSourceAndNoDefaultAddIn) {
    // "Mail book" is a candidate but is not proposed by default, unlike "Microsoft Outlook" in the
    // next test. With no source either, the box has nothing to offer and stays disabled.
    addIn("Mail book", "", &store->m_availableAutoImportAddIns);
    CAutoImportDlg dlg(variant());
    whenShown([&] {
        EXPECT_FALSE(dlg.CheckBox()->isEnabled());
        EXPECT_EQ(dlg.CheckBox()->text(), "Auto import from the current selected source:  <None Selected>");
        shot(&dlg, "auto_import_none");
        dlg.OkButton()->click();
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nChanged, 0);
    EXPECT_TRUE(store->m_autoImportList.empty());
}

TEST_F(AutoImportTest, CheckingTheProposedSourceMakesItTheSource) {
    CAddInData* outlook = addIn("Microsoft Outlook", "o", &store->m_availableAutoImportAddIns);
    CAutoImportDlg dlg(variant());
    whenShown([&] {
        EXPECT_TRUE(dlg.CheckBox()->isEnabled());
        // The box is enabled because there is a source to propose, but unchecked because none has
        // been set yet.
        EXPECT_FALSE(dlg.CheckBox()->isChecked());
        dlg.CheckBox()->click();
        dlg.OkButton()->click();
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nChanged, 1);
    EXPECT_EQ(dlg.m_nImportRequested, 0);
    ASSERT_EQ(store->m_autoImportList.size(), 1u);
    EXPECT_NE(store->m_autoImportList[0], outlook);  // a copy the store owns
    EXPECT_EQ(store->m_autoImportList[0]->m_strName, "Microsoft Outlook");
}

TEST_F(AutoImportTest, ClearingTheSourceAndImport) {
    // The add-in goes straight into the source list, as if chosen earlier, so the box starts
    // checked although there are no candidates.
    addIn("Mail book", "m", &store->m_autoImportList);
    CAutoImportDlg dlg(variant());
    whenShown([&] {
        EXPECT_TRUE(dlg.CheckBox()->isChecked());
        EXPECT_EQ(dlg.CheckBox()->text(), "Auto import from the current selected source:  Mail book");
        shot(&dlg, "auto_import_source");
        dlg.CheckBox()->click();
        // Import closes the dialog as OK does and applies the cleared box too, so both the change
        // and the request are reported.
        dlg.ImportButton()->click();
    });
    dlg.DoModal();
    EXPECT_EQ(dlg.m_nChanged, 1);
    EXPECT_EQ(dlg.m_nImportRequested, 1);
    EXPECT_TRUE(store->m_autoImportList.empty());
}

TEST_F(AutoImportTest, CheckAndUncheckOrCancelChangeNothing) {
    addIn("Microsoft Outlook", "o", &store->m_availableAutoImportAddIns);
    // Both passes use the same store, so the second also relies on the first having left the
    // source list empty. In the first, two clicks bring the box back to its starting state, which
    // counts as no change; in the second, Cancel drops a single pending click.
    for (bool cancel : {false, true}) {
        CAutoImportDlg dlg(variant());
        whenShown([&] {
            dlg.CheckBox()->click();
            if (cancel) {
                dlg.CancelButton()->click();
                return;
            }
            dlg.CheckBox()->click();
            dlg.HelpButton()->click();
            dlg.OkButton()->click();
        });
        dlg.DoModal();
        EXPECT_EQ(dlg.m_nChanged, 0);
        EXPECT_EQ(dlg.m_nImportRequested, 0);
        EXPECT_TRUE(store->m_autoImportList.empty());
    }
    // Help is clicked only in the pass without Cancel, hence one entry.
    EXPECT_EQ(helps, std::vector<int>{5});
}

}}  // namespace
using PX_UNIT_ID::ChooserTest;
using PX_UNIT_ID::AutoImportTest;

namespace { namespace PX_UNIT_ID {

using phonetest::FamilyTest;

class AddInRoadTest : public FamilyTest {};

// The whole add-in road of the contacts: the add-in the chooser names runs with the
// mode's automatic state, its items are listed and added, and its answer makes it the
// mode's source; another add-in imported by hand with the answer 0 keeps that source.
TEST_F(AddInRoadTest, ImportingAddInThroughTheImportedDataDialog) {
    // Add-ins are loaded from the program's AddIns folder only.
    std::filesystem::create_directories(programDir() + "AddIns");
    // copy_file throws if the target already exists, so the program folder must not hold this
    // library beforehand.
    std::filesystem::copy_file(TEST_IMPORTING_ADDIN, programDir() + "AddIns/Importing.so");
    CAddInData* importing = addIn("Importing add-in", "two parts");
    importing->m_strLibrary = programDir() + "AddIns/Importing.so";
    addIn("Missing add-in", "not there");
    store->m_nInstance = 3;

    _PHONE_IMPORT_ITEM* items = nullptr;
    int count = 0;
    // The second argument counts add-ins from one: 1 is the importing add-in, 2 the one that
    // cannot be loaded, and 9 is past the end of the list.
    auto outcome = px::family::importFromAddIn(store.get(), 1, px::addin::kContacts, nullptr, &items, &count);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_TRUE(outcome.sourceChanged);
    ASSERT_EQ(count, 2);
    ASSERT_EQ(store->m_autoImportList.size(), 1u);
    EXPECT_EQ(store->m_autoImportList[0]->m_strName, "Importing add-in");

    phone::ContactImportedItems rows(store.get(), items, count, phone::ContactNameLimit());
    CImportDataDlg dlg(variant(), &rows);
    whenShown([&] {
        ASSERT_EQ(dlg.List()->RowCount(), 1);  // the second part has no row
        EXPECT_EQ(dlg.List()->Text(0, 0), "Ann Lee");
        dlg.OnSelectAll();
        dlg.AddButton()->click();
        dlg.CloseButton()->click();
    });
    EXPECT_EQ(dlg.exec(), 1);
    // The array is released only after the dialog is done, since its rows were built from it, and
    // with the same count the import returned.
    px::addin::freeImportItems(items, count);
    std::vector<std::string> numbers;
    for (const CContact* c : store->m_contactList)
        for (const auto& p : c->m_phones)
            if (!p.m_strNumber.empty()) numbers.push_back(p.m_strNumber);
    // Sorted so that the check does not depend on the order of contacts or phone slots. Finding
    // both numbers shows that the part without a row was added along with the first.
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<std::string>{"555-1", "555-2"}));

    // A second run: the add-in is the source now and keeps it.
    outcome = px::family::importFromAddIn(store.get(), 1, px::addin::kContacts, nullptr, &items, &count);
    EXPECT_EQ(outcome.result, 1);
    EXPECT_FALSE(outcome.sourceChanged);
    px::addin::freeImportItems(items, count);

    // An add-in that cannot be loaded gives nothing and changes nothing.
    outcome = px::family::importFromAddIn(store.get(), 2, px::addin::kContacts, nullptr, &items, &count);
    EXPECT_EQ(outcome.result, 0);
    // items and count are reused from the earlier runs, so a failed import has to leave them null
    // and 0 for the caller not to take them for new data.
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(store->m_autoImportList.size(), 1u);
    EXPECT_EQ(px::family::importFromAddIn(store.get(), 9, px::addin::kContacts, nullptr, &items, &count).result, 0);
}

// Number n stands for entry n - 1 of the available add-ins, matching the chooser, where 0 means
// the CSV file and so gives no add-in. One past the end and a null store give null as well.
TEST_F(AddInRoadTest, ChosenAddInCountsFromOne) {
    CAddInData* a = addIn("A", "");
    CAddInData* b = addIn("B", "");
    EXPECT_EQ(px::family::chosenAddIn(store.get(), 1), a);
    EXPECT_EQ(px::family::chosenAddIn(store.get(), 2), b);
    EXPECT_EQ(px::family::chosenAddIn(store.get(), 0), nullptr);
    EXPECT_EQ(px::family::chosenAddIn(store.get(), 3), nullptr);
    EXPECT_EQ(px::family::chosenAddIn(nullptr, 1), nullptr);
}

}}  // namespace
using PX_UNIT_ID::AddInRoadTest;

namespace { namespace PX_UNIT_ID {

using phonetest::FamilyTest;

class HelpPagesTest : public FamilyTest {};

// Without a test handler the family's contexts open their own pages of the program's
// Help folder.
TEST_F(HelpPagesTest, ContextsHaveTheirPages) {
    // Must come before showHelp, since an installed handler would receive the contexts in place of
    // the pages being opened.
    px::family::setHelpHandler(nullptr);
    std::vector<std::string> opened;
    // The opener keeps a reference to the local vector, so it is removed again below before the
    // vector goes away. Only the file name is recorded, which leaves the folder out of the
    // comparison.
    uikit::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url.fileName().toStdString());
        return true;
    });
    const std::vector<std::pair<int, std::string>> pages = {
        {3, "import.html"}, {4, "export.html"}, {5, "autoimport.html"}, {6, "importeddata.html"}};
    for (const auto& [context, page] : pages) dir().write("prog/Help/" + page, "<html></html>");
    QWidget owner;
    for (const auto& [context, page] : pages) px::family::showHelp(&owner, context, 0);
    uikit::setUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"import.html", "export.html", "autoimport.html",
                                                "importeddata.html"}));
    EXPECT_TRUE(texts().empty());
    // The pages ship with the program.
    for (const auto& [context, page] : pages)
        EXPECT_TRUE(px::paths::exists(std::string(PROGRAM_BIN_DIR) + "/Help/" + page)) << page;
}

}}  // namespace
using PX_UNIT_ID::HelpPagesTest;

/*
 * Runs the note dialog's imports from end to end: CSV files from disk and web, old data files
 * found on the drives, and an add-in library built for the tests. Each dialog that will open gets
 * a step on the modal script, queued in the order the dialogs appear, and then the import command
 * is issued; the steps fill in the controls and keep what they saw. The tests compare that with
 * the rows, the settings and the dirty mark of the note dialog. A last test feeds a mount table to
 * the search for drive roots without opening a dialog.
 */
#include "notetest.h"

#include <note/noteimport.h>

#include <editorcommon/autoimportdlg.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importtypedlg.h>
#include <freedpointers.h>
#include <httpserver.h>
#include <platform/module.h>
#include <platform/ini.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QWizard>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

namespace { namespace PX_UNIT_ID {

using notetest::ModalScript;
using notetest::NoteTest;

class NoteImport : public NoteTest {
protected:
    void writeFile(const std::string& path, const std::string& bytes) {
        // An output stream makes no folders, and the old data files lie several levels deep.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The import type chooser: entry `choice`, OK.
    void chooseType(int choice) {
        script.then([choice](QWidget* w) {
            auto* dlg = qobject_cast<CImportTypeDlg*>(w);
            ASSERT_TRUE(dlg);
            dlg->SourceList()->setCurrentRow(choice);
            dlg->OkButton()->click();
        });
    }
    // The imported-data dialog: its rows and red marks are kept, all rows are added.
    void addAllImported() {
        script.then([this](QWidget* w) {
            auto* dlg = qobject_cast<CImportDataDlg*>(w);
            ASSERT_TRUE(dlg);
            // The rows are read before any is added, so the kept lists show what the user was
            // offered and not what is left afterwards.
            for (int i = 0; i < dlg->List()->RowCount(); ++i) {
                reviewed.push_back(dlg->List()->Text(i, 0).toStdString());
                red.push_back(dlg->List()->IsRed(i, 0));
            }
            dlg->OnSelectAll();
            dlg->AddButton()->click();
            dlg->CloseButton()->click();
        });
    }
    // The wizard through the CSV road with the name typed on the file page.
    void csvWizard(const std::string& name) {
        // The name is captured by value because the step runs later, when the caller's temporary
        // string is gone.
        script.then([this, name](QWidget* w) {
            auto* sheet = qobject_cast<CNoteImportSheet*>(w);
            ASSERT_TRUE(sheet);
            sheet->next();  // the CSV entry is the first
            ASSERT_EQ(sheet->currentPage(), sheet->FilePage());
            sheet->FilePage()->FileEdit()->setText(QString::fromStdString(name));
            sheet->next();
            // When the file is refused, next() does not reach the mapping page. The step then
            // cancels the wizard, so that the import returns and the test can look at the message;
            // mapped keeps its old value.
            if (sheet->currentPage() != sheet->MappingPage()) {
                sheet->reject();
                return;
            }
            mapped = sheet->MappingPage()->Mapping();
            sheet->button(QWizard::FinishButton)->click();
            // Finish may be refused too, for instance when no column is mapped; the wizard is then
            // still visible and has to be closed for the import to return.
            if (sheet->isVisible()) sheet->reject();
        });
    }
    // Expects the steps to be queued already. The dialogs run inside the command, so a step left
    // over afterwards means that an expected dialog never came up. The dialog is handed back open,
    // for the caller to check and close.
    std::unique_ptr<CNoteDlg> runImport() {
        auto d = open();
        d->OnCommand(CNoteDlg::ID_IMPORT_BUTTON);
        EXPECT_TRUE(script.done());
        return d;
    }

    ModalScript script;
    std::vector<std::string> reviewed;
    std::vector<bool> red;
    std::vector<int> mapped;
};

const std::string kLong(101, 'L');  // one past the watch's 100 characters

// Five rows go in and three come out: the row with an empty note and the one with blanks alone are
// dropped, and "  first  " loses its outer blanks. The review lists the rest sorted by text, not
// in file order.
TEST_F(NoteImport, CsvFileRowsBecomeNotesAfterReview) {
    writeNotes({{"kept"}});
    const std::string csv = "Title,NOTE\r\nx,  first  \r\n,\r\ny,\"second, with comma\"\r\nz," + kLong +
                            "X\r\nw,   \r\n";
    writeFile(dir().file("in.csv"), csv);
    chooseType(0);
    csvWizard(dir().file("in.csv"));
    addAllImported();
    auto d = runImport();
    EXPECT_EQ(mapped, (std::vector<int>{0, 1}));  // "NOTE" found in any case
    // The long field has 102 characters in the file, 101 times L and an X, and is cut to 101 for
    // the review. One character over the limit is enough for the red mark.
    EXPECT_EQ(reviewed, (std::vector<std::string>{"first", kLong, "second, with comma"}));
    EXPECT_EQ(red, (std::vector<bool>{false, true, false}));
    // Adding the red row cuts it once more, from 101 to 100 characters.
    EXPECT_EQ(texts(*d), (std::vector<std::string>{"first", "kept", std::string(100, 'L'),
                                                   "second, with comma"}));
    EXPECT_EQ(d->m_nDirty, 1);
    EXPECT_EQ(note::CsvFileSetting(d->Store()), dir().file("in.csv"));
    EXPECT_EQ(note::LastSourceSetting(d->Store()), 0);
    // The row picked in the type chooser is remembered in the settings file, here row 0.
    EXPECT_EQ(px::ini::getInt(ini(), "Import", "NOTE", -1), 0);
    d->m_nDirty = 0;
    d->OnClose();
}

// In the binary case the length 6 + 8 covers the 12 characters of the header line and the two
// bytes after it. That row lacks its second field and is still imported, while the row ",only" has
// an empty note and is dropped.
TEST_F(NoteImport, CsvTableOfEdgeCases) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<std::string> reviewed;  // empty: no review dialog
        std::vector<std::string> messages;
    } cases[] = {
        {"one line is only a header", "Note", {}, {"The file holds no rows to import: it is empty or has only its header line."}},
        {"binary bytes and a missing field", std::string("Note,Other\r\n\x01\x02", 6 + 8) + "\r\n,only\r\n",
         {"\x01\x02"}, {}},
        {"no column named like a note", "Text\r\nx\r\n", {}, {"There are no destination fields selected to map."}},
    };
    for (const Case& c : cases) {
        writeNotes({{"kept"}});
        writeFile(dir().file("t.csv"), c.bytes);
        reviewed.clear();
        messages->clear();
        chooseType(0);
        csvWizard(dir().file("t.csv"));
        // Queued just for the cases that reach the review; a step without its dialog would stay in
        // the script and meet the next case's chooser.
        if (!c.reviewed.empty()) addAllImported();
        auto d = open();
        d->OnImport();
        EXPECT_EQ(reviewed, c.reviewed) << c.name;
        EXPECT_EQ(messages->texts(), c.messages) << c.name;
        // The note "kept" is always there, so the count is one more than the imported rows.
        EXPECT_EQ(d->RowCount(), 1 + static_cast<int>(c.reviewed.size())) << c.name;
        EXPECT_EQ(d->m_nDirty, c.reviewed.empty() ? 0 : 1) << c.name;
        d->m_nDirty = 0;
        d->OnClose();
        while (!script.done()) QApplication::processEvents();
    }
}

// A failed download must leave the dialog usable: the same dialog object first gets the 404
// answer, stays unchanged, and then imports the second address.
TEST_F(NoteImport, CsvFromAWebAddress) {
    writeNotes({});
    px::test::LoopbackHttpServer server;
    server.add("/notes.csv", px::test::HttpReply(200, "note\r\nfrom the web\r\n"));
    server.add("/gone.csv", px::test::HttpReply(404, "no"));
    chooseType(0);
    csvWizard(server.url("/gone.csv"));
    auto d = runImport();
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"There is no file at this web address: the server answered that it was not found."});
    EXPECT_EQ(d->m_nDirty, 0);
    chooseType(0);
    csvWizard(server.url("/notes.csv"));
    addAllImported();
    d->OnImport();
    EXPECT_TRUE(script.done());
    EXPECT_EQ(texts(*d), std::vector<std::string>{"from the web"});
    EXPECT_EQ(d->m_nDirty, 1);
    d->m_nDirty = 0;
    d->OnClose();
}

// Lays out two false drives and a program folder with old data files and points the search at them
// instead of the machine's real disks. The second drive spells its folders and file in other
// letter case, so finding it shows that names are matched without regard to case.
class LegacyImport : public NoteImport {
protected:
    void SetUp() override {
        NoteImport::SetUp();
        const std::string a = dir().file("diskA"), b = dir().file("diskB"), p = dir().file("diskA/Program Files");
        writeFile(a + "/Norvane/Dat/PendixNote.dat", "[Notes]\r\nNote000=first old\r\nNote001=second old\r\n");
        writeFile(b + "/NORVANE/dat/pendixnote.DAT", "[Notes]\r\n");
        writeFile(p + "/Olvari/Norvane/Dat/PendixNote.dat", "[Notes]\r\nNote000=program files\r\n");
        // diskA twice, as two mounts of one disk would list it: its file once.
        search.driveRoots = {a, b, a, dir().file("nothing")};
        search.programFolders = {p};
        // The search is handed over by address, so the member has to outlive its use; TearDown
        // takes the pointer back before the fixture is destroyed.
        note::SetLegacySearch(&search);
    }
    void TearDown() override {
        note::SetLegacySearch(nullptr);
        NoteImport::TearDown();
    }
    note::LegacySearch search;
};

// Follows the wizard's second source, the old data files. The drive roots' files are listed before
// those of the program folders, and a root that does not exist adds nothing.
TEST_F(LegacyImport, FoundFilesAreListedOnceAndImportedWithFreshNumbers) {
    writeNotes({{"one", 1, 1}, {"two", 1, 7}});
    std::vector<std::string> found;
    std::vector<std::string> shown;
    chooseType(0);
    script.then([&](QWidget* w) {
        auto* sheet = qobject_cast<CNoteImportSheet*>(w);
        ASSERT_TRUE(sheet);
        sheet->SourcePage()->SourceList()->setCurrentRow(1);
        sheet->next();
        ASSERT_EQ(sheet->currentPage(), sheet->LegacyPage());
        auto* page = sheet->LegacyPage();
        for (int i = 0; i < page->FoundList()->count(); ++i)
            found.push_back(page->FoundList()->item(i)->text().toStdString());
        // The file name field is closed until the user chooses to specify a file.
        EXPECT_FALSE(page->FileEdit()->isEnabled());
        // Each refusal keeps the page.
        page->SpecifyRadio()->setChecked(true);
        EXPECT_TRUE(page->FileEdit()->isEnabled());
        // An empty name, a file that is not there, and the second found file, which has its
        // section but no notes. They give the three messages checked below, in this order.
        for (const std::string& name : {std::string(), dir().file("missing.dat"), found.at(1)}) {
            page->FileEdit()->setText(QString::fromStdString(name));
            sheet->button(QWizard::FinishButton)->click();
            EXPECT_EQ(sheet->currentPage(), page) << name;
        }
        page->SelectRadio()->setChecked(true);
        page->FoundList()->setCurrentRow(0);
        sheet->button(QWizard::FinishButton)->click();
        if (sheet->isVisible()) sheet->reject();
    });
    auto d = runImport();
    for (const auto& m : messages->shown()) {
        shown.push_back(m.text);
        EXPECT_EQ(m.caption, "File Import");
    }
    EXPECT_EQ(found, (std::vector<std::string>{dir().file("diskA/Norvane/Dat/PendixNote.dat"),
                                               dir().file("diskB/NORVANE/dat/pendixnote.DAT"),
                                               dir().file("diskA/Program Files/Olvari/Norvane/Dat/PendixNote.dat")}));
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "Please specify a valid file name", "The file could not be found",
                         "No records were imported. The file contains no data or data is in "
                         "unrecognizable format."}));
    ASSERT_EQ(d->RowCount(), 4);
    // Straight into the store, without review: the data are changed.
    EXPECT_EQ(d->m_nDirty, 1);
    std::vector<int> ordinals;
    for (int i = 0; i < d->RowCount(); ++i) ordinals.push_back(d->NoteAt(i)->m_nOrdinal);
    std::sort(ordinals.begin(), ordinals.end());
    // New notes are numbered on from the highest number in use, not from the count: with 1 and 7
    // taken, the two imported ones get 8 and 9.
    EXPECT_EQ(ordinals, (std::vector<int>{1, 7, 8, 9}));
    EXPECT_EQ(note::LegacyFileSetting(d->Store()), found.at(0));
    EXPECT_EQ(note::LegacyChoiceSetting(d->Store()), 0);
    d->m_nDirty = 0;
    d->OnClose();
}

// Puts the test add-in into the program folder before a test opens the dialog, which makes it a
// third entry on the wizard's source page and the second entry of the type chooser.
class AddInImport : public NoteImport {
protected:
    void SetUp() override {
        NoteImport::SetUp();
        std::filesystem::create_directories(programDir() + "AddIns");
        std::filesystem::copy_file(std::string(NOTE_TEST_ADDINS) + "/NoteTestAddIn.so",
                                   programDir() + "AddIns/NoteTestAddIn.so");
    }
};

// Covers the wizard's way to an add-in: no review dialog is queued, as the notes go directly into
// the rows. It also checks that the memory the add-in hands over is released.
TEST_F(AddInImport, TheSourcePagesAddInGoesStraightIntoTheStore) {
    writeNotes({{"kept"}});
    chooseType(0);
    script.then([](QWidget* w) {
        auto* sheet = qobject_cast<CNoteImportSheet*>(w);
        ASSERT_TRUE(sheet);
        ASSERT_EQ(sheet->SourcePage()->SourceList()->count(), 3);
        EXPECT_EQ(sheet->SourcePage()->SourceList()->item(2)->text(), "Test Notes");
        sheet->SourcePage()->SourceList()->setCurrentRow(2);
        EXPECT_EQ(sheet->SourcePage()->Description()->text(), "Notes of the test source");
        sheet->next();
        if (sheet->isVisible()) sheet->reject();
    });
    // Frees are watched from the moment the add-in's items exist, so no address given back
    // before (and handed out again) can pass for one of theirs.
    px::Module addIn;
    // The test loads the library itself to reach its two helper entries. The check depends on the
    // import using this same loaded library, so that the hook set here is the one that runs.
    ASSERT_TRUE(addIn.load(programDir() + "AddIns/", "NoteTestAddIn.so")) << addIn.error();
    auto onImport = addIn.entry<void (*)(void (*)())>("NoteTestOnImport");
    auto handedOut = addIn.entry<void** (*)()>("NoteTestHandedOut");
    ASSERT_TRUE(onImport && handedOut);
    // Static because the hook is a plain function pointer: its lambda can capture nothing and has
    // to reach the watch by a name with static lifetime.
    static std::optional<px::test::FreedPointers> freed;
    onImport([] { freed.emplace(); });
    auto d = runImport();
    // The hook is taken out as soon as the import is over, so that no later import starts a new
    // watch.
    onImport(nullptr);
    ASSERT_TRUE(freed);
    // Watching ends before the checks, whose own frees would otherwise be recorded as well.
    freed->stop();
    // The texts, keys and array the add-in handed out were given back.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(handedOut()[i]) << i;
        EXPECT_TRUE(freed->contains(handedOut()[i])) << "not freed: " << i;
    }
    // A static object outlives the test, so it is emptied by hand.
    freed.reset();
    EXPECT_EQ(texts(*d), (std::vector<std::string>{"Another one", "From the source", "kept"}));
    EXPECT_EQ(d->m_nDirty, 1);
    // The automatic-import registration is left as it was.
    EXPECT_TRUE(d->Store().m_autoImportList.empty());
    d->m_nDirty = 0;
    d->OnClose();
}

// The same add-in through the type chooser takes another way than through the wizard: its notes
// are reviewed first, and it is registered as the source for automatic imports.
TEST_F(AddInImport, TheChoosersAddInIsReviewedAndBecomesTheAutomaticSource) {
    writeNotes({});
    chooseType(1);
    addAllImported();
    auto d = runImport();
    EXPECT_EQ(reviewed, (std::vector<std::string>{"Another one", "From the source"}));
    EXPECT_EQ(texts(*d), (std::vector<std::string>{"Another one", "From the source"}));
    ASSERT_EQ(d->Store().m_autoImportList.size(), 1u);
    EXPECT_EQ(d->Store().m_autoImportList[0]->m_strName, "Test Notes");
    EXPECT_EQ(d->m_nDirty, 1);
    EXPECT_EQ(px::ini::getInt(ini(), "Import", "NOTE", -1), 1);
    d->m_nDirty = 0;
    d->OnClose();
}

// Closing the chooser ends the import at once; neither the wizard nor the review may follow, as
// the script holds no step for them.
TEST_F(NoteImport, CancelledChooserChangesNothing) {
    writeNotes({{"kept"}});
    script.then([](QWidget* w) { w->close(); });
    auto d = runImport();
    EXPECT_EQ(texts(*d), std::vector<std::string>{"kept"});
    EXPECT_EQ(d->m_nDirty, 0);
    d->OnClose();
}

}}  // namespace
using PX_UNIT_ID::NoteImport;
using PX_UNIT_ID::LegacyImport;
using PX_UNIT_ID::AddInImport;

namespace { namespace PX_UNIT_ID {

// With no add-in in the program folder there is nothing to import from automatically, so the check
// box is disabled and its text names no source.
TEST_F(NoteImport, AutomaticImportWithoutSourcesChangesNothing) {
    writeNotes({{"kept"}});
    bool checkEnabled = true;
    std::string line;
    script.then([&](QWidget* w) {
        auto* dlg = qobject_cast<CAutoImportDlg*>(w);
        ASSERT_TRUE(dlg);
        checkEnabled = dlg->CheckBox()->isEnabled();
        line = dlg->CheckBox()->text().toStdString();
        dlg->CancelButton()->click();
    });
    auto d = open();
    d->OnCommand(CNoteDlg::ID_AUTO_IMPORT);
    EXPECT_TRUE(script.done());
    EXPECT_FALSE(checkEnabled);
    EXPECT_EQ(line, "Auto import from the current selected source:  <None Selected>");
    EXPECT_EQ(d->m_nDirty, 0);
    d->OnClose();
}

// The import button starts the ordinary import, so the script holds three steps: the
// automatic-import dialog, the type chooser and the review. The add-in is registered as in an
// import started from the menu.
TEST_F(AddInImport, AutomaticImportsImportRunsTheImport) {
    writeNotes({});
    script.then([](QWidget* w) {
        auto* dlg = qobject_cast<CAutoImportDlg*>(w);
        ASSERT_TRUE(dlg);
        dlg->ImportButton()->click();
    });
    chooseType(1);
    addAllImported();
    auto d = open();
    d->OnCommand(CNoteDlg::ID_AUTO_IMPORT);
    EXPECT_TRUE(script.done());
    EXPECT_EQ(d->RowCount(), 2);
    EXPECT_EQ(d->Store().m_autoImportList.size(), 1u);
    EXPECT_EQ(d->m_nDirty, 1);
    d->m_nDirty = 0;
    d->OnClose();
}

}}  // namespace

namespace { namespace PX_UNIT_ID {

// The mount table's lines are filtered by device, not by file system: vfat is kept on /dev/sda1
// and dropped on /dev/sdb1, which the test's function calls not fixed. Entries without a local
// disk device and the broken line are skipped, and a mount point listed twice counts once.
TEST(LegacySearchRoots, LocalFixedDisksOnly) {
    const std::string mounts =
        "proc /proc proc rw 0 0\n"
        "/dev/sda2 / ext4 rw 0 0\n"
        "/dev/sda1 /boot/efi vfat rw 0 0\n"
        "/dev/sdb1 /media/usb\\040stick vfat rw 0 0\n"  // removable
        "server:/x /net nfs rw 0 0\n"
        "tmpfs /tmp tmpfs rw 0 0\n"
        "/dev/sdc1 /mnt/win\\040data ntfs3 rw 0 0\n"
        "/dev/sda2 / ext4 rw 0 0\n"  // a second mount of the same point
        "broken line\n";
    auto fixed = [](const std::string& device) { return device != "/dev/sdb1"; };
    const note::LegacySearch s = note::LegacySearchFrom(mounts, fixed, "");
    // The table writes a blank in a path as \040, so "/mnt/win\040data" has to come out as
    // "/mnt/win data". The order is that of the table.
    EXPECT_EQ(s.driveRoots, (std::vector<std::string>{"/", "/boot/efi", "/mnt/win data"}));
    EXPECT_EQ(s.programFolders,
              (std::vector<std::string>{"/Program Files", "/boot/efi/Program Files", "/mnt/win data/Program Files"}));
    // A program folder given by the caller replaces the folders derived from the roots; it is not
    // added to them.
    EXPECT_EQ(note::LegacySearchFrom(mounts, fixed, "/opt/programs").programFolders,
              std::vector<std::string>{"/opt/programs"});
}

}}  // namespace

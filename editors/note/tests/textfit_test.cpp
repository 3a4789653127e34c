// Every dialog of the Note module shows its whole texts in the five languages.
#include "notetest.h"

#include <note/noteimport.h>

#include <editorcommon/autoimportdlg.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importtypedlg.h>
#include <uikit/mnemonicwalk.h>
#include <uikit/textfit.h>

#include <QLineEdit>
#include <QListWidget>
#include <QWizard>

#include <gtest/gtest.h>

#include <fstream>

namespace { namespace PX_UNIT_ID {

using notetest::NoteTest;

// Measures the dialogs in units taken from a real font instead of the 6 by 13 base that NoteTest
// fixes, so whether a text fits depends on the font set here. The test brings each page to the
// front and check() measures it.
class NoteTextFit : public NoteTest {
protected:
    void SetUp() override {
        NoteTest::SetUp();
        // Laid out from the dialog font a desktop sets, as the user sees them.
        uikit::DialogUnits::clearFixedBase();
        // The application font is shared by the whole process, so it is kept here and put back in
        // TearDown; otherwise later tests would be laid out from it.
        savedFont = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    }
    void TearDown() override {
        QApplication::setFont(savedFont);
        NoteTest::TearDown();
    }
    QFont savedFont;
    // Handling one event can post another, as showing a window leads to layout and paint, so a few
    // rounds are run instead of one.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // The widget has to be visible and settled before it is measured, since sizes can still change
    // until the pending layout work has run.
    static void check(QWidget& w, const std::string& name, int off) {
        w.show();
        settle();
        uikit::test::expectTextsFit(w, name, off);
        uikit::test::expectColumnsFit(w, name, off);
        // Every key a page marks reaches its controls, in turn where they share it.
        uikit::test::expectMnemonicsReach(w, name, off);
    }
};

TEST_F(NoteTextFit, EveryDialogInEveryLanguage) {
    writeNotes({{"A note"}, {"Another note"}});
    const std::string csv = dir().file("c.csv");
    std::ofstream(csv) << "Note\r\nx\r\n";
    for (int language = 0; language < 5; ++language) {
        // Languages 0 to 4 give the offsets 0, 1000, 2000, 3000 and 4000. The host must carry the
        // offset before open() hands it to the dialog.
        const int off = language * 1000;
        host.m_nLanguageOffset = off;
        auto d = open();
        check(*d, "notes", off);
        {
            CNoteDetailsDlg dlg(d.get());
            dlg.m_nLanguageOffset = off;
            dlg.m_strTitle = "Notes";
            check(dlg, "details", off);
        }
        CNotestore& store = d->Store();
        const auto v = note::NoteVariant(&store, off, ini());
        {
            CImportTypeDlg dlg(v);
            check(dlg, "chooser", off);
        }
        {
            CAutoImportDlg dlg(v);
            check(dlg, "auto-import", off);
        }
        {
            // The item points at the local text, so both are declared before the items object that
            // is given the item. The length 8 counts the letters of "imported" without the closing
            // zero.
            _NOTE_IMPORT_ITEM item{};
            char text[] = "imported";
            item.text = text;
            item.textLength = 8;
            note::NoteImportedItems items(&store, &item, 1, 100);
            CImportDataDlg dlg(v, &items);
            check(dlg, "imported-data", off);
            EXPECT_EQ(dlg.List()->columnWidth(0), 510) << off;  // notes are longer than names
            dlg.done(1);
        }
        {
            note::NoteImportBuilder builder(v, 100);
            CNoteImportSheet sheet(v, &builder, &store, 0);
            sheet.restart();
            check(sheet, "import-source-page", off);
            sheet.next();
            check(sheet, "import-file-page", off);
            // The file is named before moving on, because the mapping page comes next.
            sheet.FilePage()->FileEdit()->setText(QString::fromStdString(csv));
            sheet.next();
            check(sheet, "import-mapping-page", off);
            // Two steps back lead from mapping over file to source, where choosing row 1 makes the
            // next page the legacy one instead of the file page.
            sheet.back();
            sheet.back();
            sheet.SourcePage()->SourceList()->setCurrentRow(1);
            sheet.next();
            check(sheet, "import-legacy-page", off);
            sheet.hide();
        }
        {
            note::NoteExportBuilder builder(v, &store);
            CExportSheet sheet(v, &builder);
            sheet.restart();
            check(sheet, "export-page-1", off);
            sheet.next();
            check(sheet, "export-page-2", off);
            sheet.hide();
        }
        d->OnClose();
    }
}

}}  // namespace
using PX_UNIT_ID::NoteTextFit;

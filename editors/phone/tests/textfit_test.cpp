// Every dialog of the contact import/export family shows its whole texts in the five
// languages, laid out from the dialog font in use at the sizes desktops set.
#include "dialogtest.h"

#include <editorcommon/autoimportdlg.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <uikit/mnemonicwalk.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QFont>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>

namespace { namespace PX_UNIT_ID {

using phonetest::FamilyTest;

// Takes eight dialog pages through three font sizes and five languages. The test body sets the
// application font and points together; points only labels failures and switches the key check, so
// changing one without the other would report the wrong size.
class TextFitTest : public FamilyTest {
protected:
    // The base runs first because dir(), store and addIn() are used right after it. The
    // application font is global to the process, so it is kept here before the test replaces it.
    // One contact and one add-in give the export list and the chooser something to lay out.
    void SetUp() override {
        FamilyTest::SetUp();
        uikit::DialogUnits::clearFixedBase();
        savedFont = QApplication::font();
        // The program's own longest field name, as its export writes it.
        csv = dir().write("c.csv", "Name,Home Phone,Address or Additional Information\r\nAnn,1,x\r\n");
        store->m_linkList.push_back(contact("Ann"));
        addIn("Mail book", "A source with a long description that wraps over several lines of "
                           "the description box of the chooser.");
    }
    void TearDown() override {
        QApplication::setFont(savedFont);
        FamilyTest::TearDown();
    }
    // One round of events can post further ones, such as a layout request that follows a show, so
    // several rounds run before anything is measured.
    static void settle() {
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    // off is the language's offset, 0 to 4000 in steps of 1000, and has to match the variant the
    // dialog was built with.
    void check(QWidget& w, const std::string& name, int off, bool shotIt) {
        w.show();
        settle();
        uikit::test::expectTextsFit(w, name + ", " + std::to_string(points) + " pt", off);
        // Every key a page marks reaches its controls, in turn where they share it.
        if (points == 9) uikit::test::expectMnemonicsReach(w, name, off);
        if (shotIt) shot(&w, ("fit-" + name + "-" + uikit::test::languageName(off)).c_str());
    }

    // Each dialog lives in its own block, so it is destroyed before the next one is built.
    void checkAll(int off, bool shots) {
        const auto v = variant(off);
        {
            CImportTypeDlg dlg(v);
            check(dlg, "chooser", off, shots);
        }
        {
            CAutoImportDlg dlg(v);
            check(dlg, "auto-import-none", off, shots);
        }
        {
            // The entry goes into the list only after the empty form was checked above. It is
            // deleted and the list cleared afterwards, or the next language would find a source in
            // its "none" case.
            CAddInData* source = addIn("Microsoft Outlook", "", &store->m_autoImportList);
            CAutoImportDlg dlg(v);
            check(dlg, "auto-import", off, false);
            dlg.hide();
            for (CAddInData* d : store->m_autoImportList) delete d;
            store->m_autoImportList.clear();
            (void)source;
        }
        {
            // item and items are declared before the dialog and so outlive it.
            _PHONE_IMPORT_ITEM item{};
            item.partCount = 1;
            phone::ContactImportedItems items(store.get(), &item, 1, 100);
            CImportDataDlg dlg(v, &items);
            check(dlg, "imported-data", off, shots);
            dlg.done(1);
        }
        {
            phone::ContactImportBuilder builder(v);
            CImportSheet sheet(v, &builder);
            sheet.restart();
            check(sheet, "import-file-page", off, shots);
            // The mapping page has fields only after next() has read the file typed here.
            sheet.FilePage()->FileEdit()->setText(QString::fromStdString(csv));
            sheet.next();
            // Every field on the destination with the longest text of the language.
            QListWidget* destinations = sheet.MappingPage()->DestinationList();
            const QFontMetrics fm(destinations->font());
            // The comparison is strict, so of two equally wide texts the first stays chosen.
            int longest = 0;
            for (int d = 0; d < destinations->count(); ++d)
                if (fm.horizontalAdvance(destinations->item(d)->text()) >
                    fm.horizontalAdvance(destinations->item(longest)->text()))
                    longest = d;
            QAbstractItemModel* fields = sheet.MappingPage()->FieldList()->model();
            // Qt::UserRole carries the destination's row in the list, not its text.
            for (int f = 0; f < fields->rowCount(); ++f) fields->setData(fields->index(f, 0), longest, Qt::UserRole);
            check(sheet, "import-mapping-page", off, shots);
            uikit::test::expectColumnsFit(sheet, "import-mapping-page, " + std::to_string(points) + " pt", off);
            sheet.hide();
        }
        {
            phone::ContactExportBuilder builder(v, store.get());
            CExportSheet sheet(v, &builder);
            sheet.restart();
            check(sheet, "export-page-1", off, shots);
            sheet.next();
            check(sheet, "export-page-2", off, shots);
            sheet.hide();
        }
    }

    QFont savedFont;
    std::string csv;
    int points = 9;
};

TEST_F(TextFitTest, EveryTextShowsWholeInEveryLanguageAndFontSize) {
    // Three sizes by five languages make 15 rounds; pictures are taken only in the five at 9
    // points.
    for (int size : {9, 10, 11}) {
        points = size;
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), size));
        for (int language = 0; language < 5; ++language) checkAll(language * 1000, size == 9);
    }
}

}}  // namespace
using PX_UNIT_ID::TextFitTest;

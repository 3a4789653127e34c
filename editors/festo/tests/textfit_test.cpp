// Every dialog of the Festo module shows its whole texts in the five languages, laid
// out from the dialog font in use; one picture of each goes to the screenshots folder.
#include "festotest.h"

#include <festo/festodetailsdlg.h>

#include <editorcommon/autoimportdlg.h>
#include <editorcommon/textfittest.h>
#include <editorcommon/exportsheet.h>
#include <editorcommon/importdatadlg.h>
#include <editorcommon/importsheet.h>
#include <editorcommon/importtypedlg.h>
#include <Lorx.h>
#include <storecommon/addin.h>

#include <QFont>

namespace { namespace PX_UNIT_ID {

using festotest::FestoTest;

// The main dialog and the dialogs it opens are measured on the same fixture, which adds only the
// sample records to the shared text-fit set-up.
class FestoTextFit : public editorcommon::test::TextFitTest<FestoTest> {
protected:
    void SetUp() override {
        TextFitTest::SetUp();
        writeStore({{"Independence Day", 1976, 7, 4, 1, 1, 0}, {"Christmas", 2000, 12, 25, 3, 1, 1}});
    }
};

TEST_F(FestoTextFit, EveryTextShowsWholeInEveryLanguage) {
    // The body takes the language offset and picture flag as given and hands both to every check,
    // so one pass covers one language throughout.
    eachFontAndLanguage("occasions", [&](CFestoDlg& d, int offset, bool pictures) {
        {
            // Each dialog has its own block, so it is destroyed before the next is built and
            // before its parent d.
            CFestoDetailsDlg details(&d);
            details.m_nLanguageOffset = offset;
            details.m_strTitle = "Occasions";
            details.m_shortDate = festo::GetShortDateFormat();
            details.m_nType = 1;
            details.m_strYear = "1976";
            check(details, "occasion-details", offset, pictures);
        }
        // Built anew on each pass because it carries the language offset; the chooser,
        // auto-import, data dialog and both wizards below share it.
        const px::family::Variant v = festo::OccasionVariant(&d.Store(), offset, programDir() + "ORBISK.INI");
        {
            CImportTypeDlg chooser(v, &d);
            check(chooser, "occasion-chooser", offset, pictures);
        }
        {
            CAutoImportDlg autoImport(v, &d);
            check(autoImport, "occasion-auto-import", offset, pictures);
        }
        {
            OCCASION_ITEM* items = px::addin::newItems<OCCASION_ITEM>(1);
            // newText also fills in textLength through the pointer, so text and length agree.
            items[0].text = px::addin::newText("Independence Day", &items[0].textLength);
            items[0].date = *px::makeOleDate(1976, 7, 4);
            items[0].type = 2;
            festo::OccasionImportedItems imported(&d.Store(), items, 1, 100, offset);
            CImportDataDlg data(v, &imported, &d);
            check(data, "occasion-imported-data", offset, pictures, true);
            data.done(1);
            // The test frees the items itself, after done, the last call on the dialog that shows
            // them; the count matches newItems.
            festo::FreeOccasionItems(items, 1);
        }
        {
            // Declared before the sheet, which is given its address, so the builder is destroyed
            // after it.
            festo::OccasionImportBuilder builder(v, 100);
            CImportSheet sheet(v, &builder, &d);
            check(sheet, "occasion-import-wizard", offset, pictures);
        }
        {
            festo::OccasionExportBuilder builder(v, &d.Store());
            CExportSheet sheet(v, &builder, &d);
            check(sheet, "occasion-export-wizard", offset, pictures);
        }
    });
}

}}  // namespace
using PX_UNIT_ID::FestoTextFit;

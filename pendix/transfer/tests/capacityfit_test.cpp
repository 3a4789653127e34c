// The two dialogs of the resource check show their whole texts in every language and
// font size desktops use, and keep the size their controls were laid out for.
#include "fixture.h"

#include <transfer/CapacityDialogs.h>
#include <transfer/Resources.h>
#include <uikit/dialogunits.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QFont>

namespace { namespace PX_UNIT_ID {

// Opens both capacity dialogs at three font sizes and five language offsets, and checks that their
// texts and columns fit and their size is fixed. The test sets the application font before it
// constructs a dialog, fills the dialog's fields, runs OnInitDialog and hands it to checkShown.
// The fixture puts the font back afterwards, as it is shared by the whole process.
class CapacityFitTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        uikit::DialogUnits::clearFixedBase();
        savedFont = QApplication::font();
    }
    void TearDown() override {
        QApplication::setFont(savedFont);
        TransferTest::TearDown();
    }
    void checkShown(QDialog& dlg, const std::string& name, int off) {
        dlg.show();
        // Pending events are handled first, so that the measurements see the dialog as shown.
        QApplication::processEvents();
        uikit::test::expectTextsFit(dlg, name + ", " + std::to_string(points) + " pt", off);
        uikit::test::expectColumnsFit(dlg, name + ", " + std::to_string(points) + " pt", off);
        const QSize laidOut = dlg.size();
        // Equal minimum, maximum and current sizes mean the dialog cannot be resized.
        EXPECT_EQ(dlg.minimumSize(), laidOut) << name;
        EXPECT_EQ(dlg.maximumSize(), laidOut) << name;
        dlg.hide();
    }
    QFont savedFont;
    // Kept only to name the font size in failure messages.
    int points = 0;
};


TEST_F(CapacityFitTest, TextsFitAndTheSizeIsFixed) {
    std::vector<CMain> copies(2);
    copies[0].SetupMode(kModeAlarm);
    copies[1].SetupMode(kModeAlarm);
    for (CMain& m : copies) m.m_nInWatch = 1;
    for (int p : {9, 10, 11}) {
        points = p;
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        for (int off = 0; off <= 4000; off += 1000) {
            CNoDataDlg noData(nullptr);
            // The dialogs point into copies, which must outlive them and not be resized meanwhile.
            noData.m_pModes = copies.data();
            noData.m_nModeCount = 2;
            noData.m_nLanguageOffset = off;
            noData.OnInitDialog();
            checkShown(noData, "No data", off);

            // With the dialog above, each font and language pair makes 9 checks, 3 * 5 * 9 = 135
            // in all.
            for (int kind = 0; kind < 8; ++kind) {
                COverCapacityDlg over(nullptr);
                over.m_pModes = copies.data();
                over.m_nModeCount = 2;
                over.m_nLanguageOffset = off;
                over.m_nKind = kind;
                over.m_nBudget = resources::Budget(kind);
                over.m_strName = resources::KindName(kind, off);
                ASSERT_TRUE(over.OnInitDialog());
                checkShown(over, "Over capacity", off);
            }
        }
    }
}

}}  // namespace

// The automatic-import progress window.
#include <device/ImportProgressDlg.h>

#include <platform/codec.h>
#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/textfit.h>
#include <uikit/percentbar.h>
#include <uikit/progresscheck.h>

#include <QApplication>
#include <QFont>

#include <gtest/gtest.h>

// Adds nothing to its base; it gives these tests a suite name of their own.
class ImportProgressTest : public px::test::TempFolderTest {};

TEST_F(ImportProgressTest, ShowsItsTextsAndTheBarUntilFinished) {
    const struct {
        int offset;
        const char* caption;
        const char* text;
    } cases[] = {
        {0, "Automatic Import", "Importing mode data"},
        {1000, "Importation automatique", "Importation des donn\u00E9es des modes"},
        {3000, "Automatischer Import", "Modusdaten werden importiert"},
    };
    // Each case gets a new window, and the language offset is set before Open(), while the window
    // is still hidden.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        CImportProgressDlg dlg;
        dlg.SetLanguageOffset(c.offset);
        EXPECT_FALSE(dlg.isVisible()) << "no window before the import starts";
        dlg.Open();
        uikit::test::expectOpenShowing(dlg, CImportProgressDlg::IDC_STATUS, c.caption, c.text);
        auto* bar = qobject_cast<CPercentBar*>(uikit::dialogItem(&dlg, CImportProgressDlg::IDC_PROGRESS));
        ASSERT_NE(bar, nullptr);

        // The steps a three-mode import reports: a third each, rounded down, after the opening 0.
        for (int percent : {0, 33, 66, 100}) {
            dlg.SetPercent(percent);
            EXPECT_EQ(bar->GetPercent(), percent);
        }
        // The window stays while the import runs, whatever the user tries.
        uikit::test::expectStaysUntilFinished(dlg, [&] { dlg.Finish(); });
    }
}

// The status line shows whole in every language and font size desktops use, and the
// window keeps the size its controls were placed for.
TEST_F(ImportProgressTest, TextFitsAndTheSizeIsFixed) {
    // Clears a fixed base for dialog units, so that the sizes can follow the fonts set below.
    uikit::DialogUnits::clearFixedBase();
    // The application font is shared by the whole process, so it is kept here and put back for the
    // tests that follow.
    const QFont saved = QApplication::font();
    for (int points : {9, 10, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        // Five language offsets for each of three font sizes make 15 windows, each created after
        // its font is set.
        for (int offset = 0; offset <= 4000; offset += 1000) {
            CImportProgressDlg dlg;
            dlg.SetLanguageOffset(offset);
            dlg.Open();
            uikit::test::expectTextsFit(dlg, "Automatic Import, " + std::to_string(points) + " pt", offset);
            // Equal minimum, maximum and current sizes mean the user can't resize the window away
            // from its layout.
            EXPECT_EQ(dlg.minimumSize(), dlg.size());
            EXPECT_EQ(dlg.maximumSize(), dlg.size());
            dlg.Finish();
        }
    }
    QApplication::setFont(saved);
}

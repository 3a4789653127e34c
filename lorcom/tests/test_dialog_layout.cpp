// The progress dialog shows its whole text in every language and in the font sizes
// desktops use, laid out from the dialog font in use.
#include "Library.h"
#include "SessionDialogs.h"

#include <uikit/textfit.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>

TEST(ProgressDialogLayout, TextFitsInEveryLanguageAndFontSize)
{
    const QFont saved = QApplication::font();
    for (int points : {9, 10, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        for (int off = 0; off <= 4000; off += 1000) {
            for (int id : {116, 117}) {
                lorx::SessionRun run;
                // A session that never moves on: only the layout is looked at.
                run.step = [](lorx::SessionPacer*, uint8_t*, uint16_t*, std::string*) { return 0; };
                run.text = lorx::strings().get(id, off);
                lorx::ProgressDialog dialog(run, nullptr);
                EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
                uikit::test::expectTextsFit(dialog, "Progress " + std::to_string(points) + " pt", off);
            }
        }
    }
    QApplication::setFont(saved);
}

// The main window shows its whole texts in every language under both brands.
#include "fixture.h"

#include <uikit/textfit.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QTreeWidget>

using namespace pendixtest;

namespace { namespace PX_UNIT_ID {

class MainWindowFitTest : public PendixTest {};


TEST_F(MainWindowFitTest, EveryTextShowsWhole) {
    const QFont saved = QApplication::font();
    for (const char* skin : {"Olvari", "Pacefield"}) {
        WriteDefaultIni(skin);
        for (int points : {9, 10, 11}) {
            QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
            for (int language = 0; language < 5; ++language) {
                SetLanguage(language);
                auto dlg = Start();
                dlg->show();
                QApplication::processEvents();
                const std::string name = std::string("Main window, ") + skin + ", " + std::to_string(points) + " pt";
                uikit::test::expectTextsFit(*dlg, name, language);
                uikit::test::expectColumnsFit(*dlg, name, language);
                // The column heads of the mode list.
                QTreeWidget& list = dlg->ModeList();
                for (int c = 0; c < list.columnCount(); ++c) {
                    const QString head = list.headerItem()->text(c);
                    // A head may take two lines.
                    // The header draws each line one pixel inside the section frame.
                    const int needed = list.header()->fontMetrics().size(0, head).width() + 2;
                    EXPECT_LE(needed, list.columnWidth(c)) << name << " " << language << " " << head.toStdString();
                }
                dlg->hide();
            }
        }
    }
    QApplication::setFont(saved);
}

}}  // namespace

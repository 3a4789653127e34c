// The main window shows its whole texts in every language under both brands.
#include "fixture.h"

#include <uikit/textfit.h>

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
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

// The watch in the background picture names its Time of Day mode in the program's
// language, as the mode list does; the picture itself leaves that line of the display
// blank under both brands, so no English shows through.
TEST_F(MainWindowFitTest, TheWatchPictureNamesTimeOfDayInTheUsersLanguage) {
    const char* names[] = {"TIME OF DAY", "HEURE", "HORA DEL D\u00CDA", "UHRZEIT", "ORA DEL GIORNO"};
    for (const char* skin : {"Olvari", "Pacefield"}) {
        SCOPED_TRACE(skin);
        WriteDefaultIni(skin);
        for (int language = 0; language < 5; ++language) {
            SCOPED_TRACE(language);
            SetLanguage(language);
            auto dlg = Start();
            dlg->show();
            QApplication::processEvents();
            QLabel& line = dlg->WatchFaceLine();
            EXPECT_EQ(line.text(), QString::fromUtf8(names[language]));
            EXPECT_TRUE(line.isVisible());
            // The display's line, as the picture has it: the display's light green only.
            const QImage picture = dlg->Background().ToImage().convertToFormat(QImage::Format_RGB32);
            const QRect r = line.geometry();
            int dark = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (qGray(picture.pixel(x, y)) < 100) ++dark;
            EXPECT_EQ(dark, 0);
            // The label's own painting puts the name there.
            const QImage shown = dlg->grab(r).toImage();
            int painted = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if (qGray(shown.pixel(x, y)) < 100) ++painted;
            EXPECT_GT(painted, 20);
            dlg->hide();
        }
    }
}

}}  // namespace

// Every dialog of the editor shows its whole texts in all five languages, laid out from
// the dialog font in use (DejaVu Sans at the sizes desktops set).
#include "fixture.h"

#include "TimerStrings.h"

#include <uikit/textfit.h>

#include <QFont>

namespace timertest {
namespace {

TEST_F(TimerTest, EveryTextShowsWholeInEveryLanguage) {
    uikit::DialogUnits::clearFixedBase();
    const QFont saved = QApplication::font();
    write("timer.bin", noSets(false));
    const editorcommon::TimerEditorConfig c = timer::timerConfig();
    for (int points : {9, 10, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        for (int language = 0; language < 5; ++language) {
            const int off = language * 1000;
            const std::string size = " " + std::to_string(points) + " pt";
            open(off);
            uikit::test::expectTextsFit(*dlg, "Timer" + size, off);
            uikit::test::expectColumnsFit(*dlg, "Timer" + size, off);
            auto t = [&](int id) { return timer::text(id, off); };
            editorcommon::TimerDetailsDialog details(
                c.detailsLayout,
                {t(50048), t(50049), t(50052), t(50051), t(50053), t(50054), t(50002), t(50003), t(50004)}, 9,
                off);
            details.SetTimer({"", 0, 5, 0, 0, 0});
            details.show();
            QApplication::processEvents();
            uikit::test::expectTextsFit(details, "Details" + size, off);
            for (bool rename : {false, true}) {
                editorcommon::TimerSetNameDialog name({t(rename ? 50033 : 50047), t(50048), t(50049), t(50046)}, 9,
                                                      off);
                name.show();
                QApplication::processEvents();
                uikit::test::expectTextsFit(name, "Set name" + size, off);
            }
            dlg.reset();
        }
    }
    QApplication::setFont(saved);
}

}  // namespace
}  // namespace timertest

// Every dialog of the editor shows its whole texts in all five languages.
#include "TimerStrings.h"
#include "fixture.h"

#include <uikit/textfit.h>

namespace timertest {
namespace { namespace PX_UNIT_ID {

// Opens the main, details and set name dialogs for each language offset and font size it is
// handed, and has the uikit checks measure them. The offset picks the texts, and the size goes
// into the name passed to each check.
TEST_F(TimerTest, EveryTextShowsWholeInEveryLanguage) {
    // Zero widths make the columns fit the current texts; stored widths would stay the same in
    // every language.
    write("timer.bin", noSets(false));
    const editorcommon::TimerEditorConfig c = timer::timerConfig();
    forEveryLanguageAndFont([&](int off, const std::string& size) {
        open(off);
        uikit::test::expectTextsFit(*dlg, "Timer" + size, off);
        uikit::test::expectColumnsFit(*dlg, "Timer" + size, off);
        auto t = [&](int id) { return timer::text(id, off); };
        editorcommon::TimerDetailsDialog details(
            c.detailsLayout, {t(50048), t(50049), t(50052), t(50051), t(50053), t(50054), t(50002), t(50003), t(50004)},
            9, off);
        details.SetTimer({"", 0, 5, 0, 0, 0});
        details.show();
        QApplication::processEvents();
        uikit::test::expectTextsFit(details, "Details" + size, off);
        // Both uses share one dialog and differ only in the title.
        for (bool rename : {false, true}) {
            editorcommon::TimerSetNameDialog name({t(rename ? 50033 : 50047), t(50048), t(50049), t(50046)}, 9, off);
            name.show();
            QApplication::processEvents();
            uikit::test::expectTextsFit(name, "Set name" + size, off);
        }
        dlg.reset();
    });
}

}}  // namespace
}  // namespace timertest

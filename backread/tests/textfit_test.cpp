// Every dialog of the read-back module shows its whole texts in the five languages.
#include "dialogtest.h"

#include <backread/SmallDialogs.h>

#include <uikit/dialogunits.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QLabel>
#include <QTabBar>

using dialogtest::DialogTest;

namespace { namespace PX_UNIT_ID {

// Shows each dialog of the module in five languages and lets the fit checks measure its texts and
// columns. For each language the test sets the language first, then fills a new link with records,
// and only then builds the dialogs, which take their texts by an offset. The fixture keeps one
// font for the whole run, as the measured widths depend on it.
class BackreadTextFit : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        uikit::DialogUnits::clearFixedBase();
        savedFont = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
    }
    void TearDown() override {
        // The font belongs to the whole application and would otherwise carry over into later
        // tests.
        QApplication::setFont(savedFont);
        DialogTest::TearDown();
    }
    static void check(QWidget& w, const std::string& name, int offset) {
        w.show();
        // Several rounds, because handling one layout event can post another; measuring too early
        // would see unsettled sizes.
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
        uikit::test::expectTextsFit(w, name, offset);
        uikit::test::expectColumnsFit(w, name, offset);
        w.hide();
    }
    QFont savedFont;
    // Four letters and the terminator. As members they outlive the records that point to them.
    char note[5] = "Note", alarm[5] = "Wake";
};


TEST_F(BackreadTextFit, EveryDialogInEveryLanguage) {
    addMode(kModeChrono, 0, "Chrono");
    addMode(kModeAlarm, 0, "Alarms", 3);
    addMode(kModeNote, 0, "Notes", 1);
    addMode(kModeAppointment, 0, "Dates", 4);
    host.m_nReadWorkouts = 1;
    for (int language = 0; language < 5; ++language) {
        const int offset = language * 1000;
        SCOPED_TRACE(uikit::test::languageName(language));
        setLanguage(language);
        // A new link for each language, or the records of the passes before would pile up.
        link = dialogtest::FakeLink();
        watchNote(1, 1, note);
        // Both states of an alarm and of an appointment: the state picture and the longer
        // word share the first column.
        watchAlarm(3, 1, alarm, 23, 59);
        watchAlarm(3, 2, alarm, 6, 0, 1);
        watchWorkout(1, 45000.0, {{1, 2, 3, 4}});
        for (int kind : {3, 0}) {
            LORX_DATEBOOK_ITEM d{};
            d.message = note;
            d.messageLength = 4;
            // 0.99 of a day is about 23:45, a time with two-digit hours.
            d.date = 45000.99;
            d.kind = kind;
            d.code2 = 12;
            d.code3 = 15;
            d.modified = 1;
            link.add(LORX_ITEM_DATEBOOK, 4, &d, sizeof d);
        }
        auto dlg = dialog(1);
        // Stops here if the dialog did not take the language, since the checks would then measure
        // the wrong texts.
        ASSERT_EQ(dlg->LanguageOffset(), offset);
        ASSERT_TRUE(dlg->Start());
        for (int tab = 0; tab < dlg->TabBar()->count(); ++tab) {
            dlg->ShowPage(tab);
            check(*dlg, "read-back tab " + std::to_string(tab), offset);
        }
        auto imported = dialog(0);
        imported->ShowPage(-1);
        // Labels hidden at this stage are shown as well, so that their texts are measured too.
        for (QLabel* label : imported->findChildren<QLabel*>()) label->show();
        check(*imported, "automatic import", offset);

        backread::CChronoDestDlg dest(offset);
        check(dest, "workout destination", offset);
        backread::Workout w;
        w.laps.resize(2);
        w.laps[1].lapNumber = 2;
        // Ten hours give this lap a two-digit hour, while the first lap stays all zero.
        w.laps[1].hours = 10;
        backread::CWorkoutSplitsDlg splits(offset, w);
        check(splits, "workout splits", offset);
        _SCHEDULE_IMPORT_ITEM e{};
        // Type 3 has both the date and the time column, the fullest layout.
        e.setType = 3;
        e.dateTime = 45000.5;
        e.dayOfWeek = 3;
        backread::CScheduleEntriesDlg entries(offset, {e});
        check(entries, "schedule entries", offset);
    }
}

}}  // namespace

// The details and set name dialogs: the time fields as the user types and clicks, the
// halfway rule, OK and Cancel.
#include "fixture.h"

#include <editorcommon/timefields.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>

#include <uikit/controlid.h>

namespace timertest {
namespace { namespace PX_UNIT_ID {

using editorcommon::TimeFields;
using editorcommon::TimerDetailsDialog;

// Drives the timer details dialog with keystrokes, arrow clicks and direct calls, then checks the
// field texts, the state of the halfway check box and the values left in m_fields. Most tests
// build the dialog on its own through details() and reach its widgets by control id. The last two
// go through the editor's main dialog instead: they register a callback with answerDetails, and
// the command that follows runs it on the dialog it opens.
class DetailsTest : public TimerTest {
protected:
    // The timer is loaded before the dialog shows, and pending events run before the caller gets
    // it, so focus and visibility have settled. length caps the message, and the caller owns the
    // dialog.
    std::unique_ptr<TimerDetailsDialog> details(const editorcommon::TimerFields& f, int length = 9) {
        const editorcommon::TimerEditorConfig c = timer::timerConfig();
        auto d = std::make_unique<TimerDetailsDialog>(
            c.detailsLayout,
            editorcommon::TimerDetailsTexts{"OK", "Cancel", "&Time (HH:MM.SS)", "&Message", "&Action At End",
                                            "&Halfway Reminder", "Stop", "Repeat", "Start Chrono"},
            length, 0);
        d->SetTimer(f);
        d->show();
        QApplication::processEvents();
        return d;
    }
    // The cast is unchecked, so id must name a line edit: 1002 for the message, 1009 to 1011 for
    // the time.
    static QLineEdit* edit(QWidget* d, int id) { return static_cast<QLineEdit*>(uikit::dialogItem(d, id)); }
    static QCheckBox* halfway(QWidget* d) { return static_cast<QCheckBox*>(uikit::dialogItem(d, 1014)); }
};

TEST_F(DetailsTest, TimeFieldsClampTypedTextAndArrowsAndApplyTheHalfwayRule) {
    struct Case {
        const char* what;
        int h, m, s;        // the timer
        int field;          // 1009 hours, 1010 minutes, 1011 seconds
        const char* typed;  // typed over the whole field, or null
        int arrow;          // -1 up, 1 down, 0 none
        // Clamped or stepped hours and minutes carry their separator, as in "23:" and "01.", while
        // an accepted digit stays as typed: "1", not "01.".
        const char* shows;  // the field afterwards
        bool halfwayEnabled;
    } cases[] = {
        {"99 hours", 0, 5, 0, 1009, "99", 0, "23:", true},
        {"60 seconds", 0, 0, 59, 1011, "60", 0, "59", false},
        {"72 minutes", 1, 0, 0, 1010, "72", 0, "59.", true},
        {"a minute typed", 0, 0, 59, 1010, "1", 0, "1", true},
        {"hours up at 23", 23, 0, 0, 1009, nullptr, -1, "23:", true},
        {"hours down at 0", 0, 2, 0, 1009, nullptr, 1, "00:", true},
        {"minutes up from 0:00:59", 0, 0, 59, 1010, nullptr, -1, "01.", true},
        {"minutes down to 0:00:30", 0, 1, 30, 1010, nullptr, 1, "00.", false},
        {"seconds up at 59", 0, 0, 59, 1011, nullptr, -1, "59", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reminder is stored as on in every case, so a time under a minute has to clear it:
        // 0:01:30 stepped down to 0:00:30 ends disabled and unchecked.
        auto d = details({"", c.h, c.m, c.s, 0, 1});
        QLineEdit* e = edit(d.get(), c.field);
        e->setFocus();
        if (c.typed) {
            e->selectAll();
            QTest::keyClicks(e, c.typed);
        }
        if (c.arrow) {
            // Control ids map to enum values by offset, 1009 to 0 and 1011 to 2, so the enum must
            // keep the order of the ids.
            const auto f = static_cast<TimeFields::Field>(c.field - 1009);
            QToolButton* b = c.arrow < 0 ? d->Time()->upDown(f)->upButton() : d->Time()->upDown(f)->downButton();
            b->click();
        }
        EXPECT_EQ(e->text().toStdString(), c.shows);
        EXPECT_EQ(halfway(d.get())->isEnabled(), c.halfwayEnabled);
        if (!c.halfwayEnabled) {
            EXPECT_FALSE(halfway(d.get())->isChecked());
        }
    }
}

TEST_F(DetailsTest, UnderAMinuteClearsTheReminderAndAMinuteEnablesItUnchecked) {
    auto d = details({"Egg", 0, 0, 59, 0, 1});
    EXPECT_FALSE(halfway(d.get())->isChecked());
    EXPECT_FALSE(halfway(d.get())->isEnabled());
    // A step of -1 is up: 0:00:59 becomes 0:01:59, which enables the box but does not bring back
    // the tick lost on loading.
    d->Time()->step(TimeFields::Minutes, -1);
    EXPECT_TRUE(halfway(d.get())->isEnabled());
    EXPECT_FALSE(halfway(d.get())->isChecked());
    // Only the focused field's up-down control shows.
    EXPECT_TRUE(d->Time()->upDown(TimeFields::Minutes)->isVisible());
    EXPECT_FALSE(d->Time()->upDown(TimeFields::Hours)->isVisible());
}

TEST_F(DetailsTest, OkWritesEveryFieldAndCancelNone) {
    auto d = details({"Tea", 0, 4, 30, 2, 1}, 5);
    auto* message = edit(d.get(), 1002);
    EXPECT_EQ(message->maxLength(), 5);
    message->selectAll();
    QTest::keyClicks(message, "Porridge");
    EXPECT_EQ(message->text(), "Porri");
    EXPECT_EQ(static_cast<QComboBox*>(uikit::dialogItem(d.get(), 1004))->currentIndex(), 2);
    static_cast<QComboBox*>(uikit::dialogItem(d.get(), 1004))->setCurrentIndex(1);
    // The text keeps its separator, and OK still reads it as 2 hours.
    edit(d.get(), 1009)->setText("02:");
    // Cancel comes first on the same dialog: m_fields must stay as loaded while the widgets keep
    // their edits, which accept() then copies.
    d->reject();
    EXPECT_EQ(d->m_fields.message, "Tea");
    EXPECT_EQ(d->m_fields.hours, 0);
    d->accept();
    EXPECT_EQ(d->m_fields.message, "Porri");
    EXPECT_EQ(d->m_fields.hours, 2);
    EXPECT_EQ(d->m_fields.minutes, 4);
    EXPECT_EQ(d->m_fields.seconds, 30);
    EXPECT_EQ(d->m_fields.action, 1);
    EXPECT_EQ(d->m_fields.halfway, 1);
}

TEST_F(DetailsTest, StoredTimesOutOfRangeShowClamped) {
    // Each part is clamped by itself: 120 hours to 23, -3 minutes to 0, 99 seconds to 59. Action 7
    // has no entry and falls back to the first.
    auto d = details({"", 120, -3, 99, 7, 0});
    EXPECT_EQ(edit(d.get(), 1009)->text(), "23:");
    EXPECT_EQ(edit(d.get(), 1010)->text(), "00.");
    EXPECT_EQ(edit(d.get(), 1011)->text(), "59");
    EXPECT_EQ(static_cast<QComboBox*>(uikit::dialogItem(d.get(), 1004))->currentIndex(), 0);
}

TEST_F(DetailsTest, OpenWritesTheEditsIntoTheRow) {
    write("timer.bin", noSets());
    // One default timer of five minutes, set before open() fills the list; changing only the
    // seconds gives 00:05.07.
    timers = 1;
    open();
    answerDetails([](TimerDetailsDialog& d) {
        edit(&d, 1002)->setText("Eggs");
        edit(&d, 1011)->setText("07");
        halfway(&d)->setChecked(true);
    });
    dlg->OnOpen();
    EXPECT_EQ(cell(0, 0), "Eggs");
    EXPECT_EQ(cell(0, 1), "00:05.07");
    EXPECT_EQ(cell(0, 3), "On");
    EXPECT_EQ(dlg->m_bChanged, 1);
}

// The message opens selected, as in the other editors' details: typing replaces the
// default text rather than adding to it, for a new timer and an open one alike.
TEST_F(DetailsTest, TypingReplacesTheMessageShown) {
    write("timer.bin", noSets());
    timers = 1;
    open();
    struct Case {
        const char* what;
        std::function<void()> run;
        const char* shown;
    };
    // The order matters: the first case leaves a new last row named SPRINT, which the second opens
    // and expects to find selected.
    const Case cases[] = {
        {"new", [this] { dlg->OnNew(); }, "TIMER"},
        {"open", [this] {
             select({rowCount() - 1});
             dlg->OnOpen();
         }, "SPRINT"},
    };
    for (const Case& c : cases) {
        std::string selected, typed;
        answerDetails([&](TimerDetailsDialog& d) {
            d.show();
            QApplication::processEvents();
            // Read before typing, since the first key replaces the selection.
            selected = edit(&d, 1002)->selectedText().toStdString();
            QTest::keyClicks(edit(&d, 1002), "SPRINT");
            typed = edit(&d, 1002)->text().toStdString();
        });
        c.run();
        EXPECT_EQ(selected, c.shown) << c.what;
        EXPECT_EQ(typed, "SPRINT") << c.what;
    }
}

}}  // namespace
using PX_UNIT_ID::DetailsTest;
}  // namespace timertest

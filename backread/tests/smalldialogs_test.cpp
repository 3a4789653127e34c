// The small dialogs and the progress bar.
#include "dialogtest.h"

#include <backread/SmallDialogs.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

using dialogtest::DialogTest;

namespace { namespace PX_UNIT_ID {

// Builds the small dialogs and the progress bar from hand-made records and checks what a user
// would see: title and choice, the header and cell texts of the list models, the pixels of the
// painted bar. The column checks read the models without showing a window, while the test of
// dialogs deleted on screen must show them and run the event loop first. The bar is painted
// through a helper whose fixed size the sampled points depend on.
class SmallDialogs : public DialogTest {};

// The size must stay at 104 wide: the points sampled at x = 12, 52 and 92 are 10, 50 and 90
// percent of 100 pixels after a margin of 2. grab() paints the bar though it is never shown.
QImage paint(backread::CProgressBar& bar) {
    bar.resize(104, 20);
    return bar.grab().toImage();
}


TEST_F(SmallDialogs, DestinationOkWithCsvChosenGivesNought) {
    backread::CChronoDestDlg dlg(0);
    EXPECT_EQ(dlg.windowTitle().toStdString(), "Chrono Workout Destination");
    EXPECT_TRUE(dlg.TrainingLog()->isChecked());
    EXPECT_EQ(dlg.Choice(), 1);
    dlg.Csv()->setChecked(true);
    // Asked without closing the dialog, so the result has to follow the buttons at once: 1 before
    // the click, 0 after it.
    EXPECT_EQ(dlg.Choice(), 0);
}

TEST_F(SmallDialogs, ScheduleEntriesColumnsFollowTheSetType) {
    char text[] = "Swim";
    _SCHEDULE_IMPORT_ITEM e{};
    e.message = text;
    e.messageLength = 4;
    // The fraction is the part of the day: 0.75 x 24 = 18 hours, which the cells show as 6:00 PM.
    e.dateTime = 45000.75;  // 2023-03-15 18:00
    e.dayOfWeek = 3;
    // Type 1 drops the time, 2 drops the date and 3 keeps both; 9 is a type without a layout of
    // its own and gets the columns of 3.
    struct {
        int setType;
        std::vector<std::string> heads;
        std::vector<std::string> cells;
    } cases[] = {
        {1, {"Message", "Day", "Date"}, {"Swim", "Wednesday", "3/15/2023"}},
        {2, {"Message", "Day", "Time"}, {"Swim", "Wednesday", "6:00 PM"}},
        {3, {"Message", "Day", "Date", "Time"}, {"Swim", "Wednesday", "3/15/2023", "6:00 PM"}},
        {9, {"Message", "Day", "Date", "Time"}, {"Swim", "Wednesday", "3/15/2023", "6:00 PM"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setType);
        e.setType = c.setType;
        backread::CScheduleEntriesDlg dlg(0, {e});
        std::vector<std::string> heads, cells;
        // Counts by the model's own columns, so one too many or too few fails as a difference in
        // length.
        for (int i = 0; i < dlg.List()->model()->columnCount(); ++i) {
            heads.push_back(dlg.List()->model()->headerData(i, Qt::Horizontal).toString().toStdString());
            cells.push_back(cell(dlg.List(), 0, i).toStdString());
        }
        EXPECT_EQ(heads, c.heads);
        EXPECT_EQ(cells, c.cells);
    }
    // A weekday out of range is Sunday; a text whose length runs past its end is cut
    // at the end.
    e.dayOfWeek = 42;
    // The array holds five bytes with its terminator, so reading must stop there. The set type is
    // still 9 from the last case, which puts the message in column 0 and the day in column 1.
    e.messageLength = 4000;
    backread::CScheduleEntriesDlg dlg(0, {e});
    EXPECT_EQ(cell(dlg.List(), 0, 1).toStdString(), "Sunday");
    EXPECT_EQ(cell(dlg.List(), 0, 0).toStdString(), "Swim");
}

// Both list dialogs go while shown, as their owner closing under them makes them go: the
// rows let go of the dialog's records before the records go (the sanitized build reads
// any row that does not).
TEST_F(SmallDialogs, TheListDialogsGoWhileShown) {
    char text[] = "Swim";
    _SCHEDULE_IMPORT_ITEM e{};
    e.message = text;
    e.messageLength = 4;
    e.dateTime = 45000.75;
    e.dayOfWeek = 3;
    e.setType = 3;
    backread::Workout workout;
    // Three laps to match the three schedule entries, so one expected row count serves both cases.
    for (int lap = 1; lap <= 3; ++lap) {
        LORX_CHRONO_ITEM l{};
        l.kind = 2;
        l.lapNumber = static_cast<BYTE>(lap);
        l.minutes = static_cast<BYTE>(lap);
        workout.laps.push_back(l);
    }
    // Each dialog is made on the heap, since the test itself deletes it while it is visible.
    const std::vector<std::pair<const char*, std::function<QDialog*()>>> cases = {
        {"schedule entries", [&] { return new backread::CScheduleEntriesDlg(0, {e, e, e}); }},
        {"workout splits", [&] { return new backread::CWorkoutSplitsDlg(0, workout); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        QDialog* dlg = make();
        dlg->show();
        QApplication::processEvents();
        auto* list = dlg->findChild<QAbstractItemView*>();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->model()->rowCount(), 3);
        list->selectAll();
        QApplication::processEvents();
        EXPECT_TRUE(dlg->isVisible());
        // No close or hide comes first. Nothing is checked afterwards: a row still reading its
        // record shows up as a crash or a sanitizer report.
        delete dlg;
    }
}

TEST_F(SmallDialogs, TheBarAtNoughtFiftySevenHundredAndAbove) {
    backread::CProgressBar bar(0);
    EXPECT_EQ(bar.toolTip().toStdString(), "Progress");
    // Both colours come from the bar's own palette, so the expectations hold under any style.
    const QColor face = bar.palette().color(QPalette::Button);
    const QColor filled = bar.palette().color(QPalette::Highlight);
    // At 57 the fill ends between the half and the nine-tenths point, so only the last keeps the
    // face colour. Above 100 the whole bar turns red.
    struct {
        int percent;
        QColor atTenth, atHalf, atNineTenths;
    } cases[] = {
        {0, face, face, face},
        {57, filled, filled, face},
        {100, filled, filled, filled},
        {101, QColor(255, 0, 0), QColor(255, 0, 0), QColor(255, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        bar.SetPos(c.percent);
        const QImage image = PX_UNIT_ID::paint(bar);
        // Along the top inner row, clear of the centred text.
        const int y = 3;
        EXPECT_EQ(image.pixelColor(12, y), c.atTenth);
        EXPECT_EQ(image.pixelColor(52, y), c.atHalf);
        EXPECT_EQ(image.pixelColor(92, y), c.atNineTenths);
        EXPECT_NE(image.pixelColor(0, 0), c.atTenth) << "the frame";
    }
    // The text: the number unless a text is given.
    bar.SetPos(57);
    const QImage number = PX_UNIT_ID::paint(bar);
    bar.SetPos(57, QStringLiteral("Busy"));
    EXPECT_EQ(bar.GetText().toStdString(), "Busy");
    EXPECT_NE(PX_UNIT_ID::paint(bar), number);
    bar.SetPos(57);
    // A given text lasts for one call only: setting the position without one brings back the very
    // same image as before.
    EXPECT_EQ(PX_UNIT_ID::paint(bar), number);
}

}}  // namespace

/*
 * Drives the world-time dialog through its menu, buttons and check boxes, and compares the rows,
 * the saved files and the recorded messages. The main dialog is shown without a modal loop, so
 * clicks and ticks run directly inside the test. Expected times follow from the fixture's clock,
 * 10:00:30 UTC on 12 December 2026, with row i standing for i - 11 hours from UTC. The last test
 * lays out both dialogs in five languages at three font sizes.
 */
#include "ZonedialDlg.h"

#include "WorldImage.h"
#include "fixture.h"

#include <storetesting.h>
#include <uikit/textfit.h>

#include <platform/paths.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

using zonedial::CZonedialDlg;

class WorldTimeDialog : public zonedial::test::ZonedialTest {
protected:
    // Offset 0 gives the English texts that the tests compare with.
    std::unique_ptr<CZonedialDlg> open() {
        auto dlg = std::make_unique<CZonedialDlg>(zonedial::App::instance(), programDir(), appDir(), 0);
        dlg->show();
        return dlg;
    }
    // Columns are 0 name, 1 daylight saving, 2 time, 3 date. The row must exist (0 to 23), since a
    // missing item would be a null pointer here.
    static std::string cell(CZonedialDlg& d, int row, int column) {
        return d.list()->topLevelItem(row)->text(column).toStdString();
    }
    // The cast is unchecked, so the id has to belong to a button.
    static QAbstractButton* button(CZonedialDlg& d, int id) {
        return static_cast<QAbstractButton*>(uikit::dialogItem(&d, id));
    }
};

TEST_F(WorldTimeDialog, ShowsEveryZoneWithItsTime) {
    auto d = open();
    ASSERT_EQ(d->list()->topLevelItemCount(), 24);
    // The computer is at +0100: that row is selected.
    EXPECT_EQ(d->list()->indexOfTopLevelItem(d->list()->currentItem()), 12);
    EXPECT_TRUE(d->list()->currentItem()->isSelected());
    // From 10:00 UTC, row 16 is +5 h and Delhi's 30 extra minutes, 3:30 PM; row 6 is -5 h plus one
    // for daylight saving, 6:00 AM; row 0 is -11 h and so falls on the day before. Rows 0 and 23
    // have no section in the ini and show an empty name.
    struct Row {
        int row;
        const char* name;
        const char* dst;
        const char* time;
        const char* date;
    } rows[] = {
        {12, "Paris, France", "No", "11:00 AM", "12/12/2026"},
        {16, "Delhi, India", "No", "3:30 PM", "12/12/2026"},
        {6, "New York, USA", "Yes", "6:00 AM", "12/12/2026"},
        {23, "", "No", "10:00 PM", "12/12/2026"},
        {0, "", "No", "11:00 PM", "12/11/2026"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(cell(*d, r.row, 0), r.name) << r.row;
        EXPECT_EQ(cell(*d, r.row, 1), r.dst) << r.row;
        EXPECT_EQ(cell(*d, r.row, 2), r.time) << r.row;
        EXPECT_EQ(cell(*d, r.row, 3), r.date) << r.row;
    }
    // Saving a picture does not create folders, so the folder has to come first.
    QDir().mkpath(ZONEDIAL_SCREENS);
    d->grab().save(QString(ZONEDIAL_SCREENS) + "/zonedial.png");
}

TEST_F(WorldTimeDialog, DaylightToggleMovesTheTimeAtOnceResetOnlyTheName) {
    auto d = open();
    QMenu* menu = d->contextMenu(12);
    ASSERT_GE(menu->actions().size(), 1);
    EXPECT_FALSE(menu->actions()[0]->isChecked());
    // Triggering a checkable action flips it as a click would; the row then gains an hour, from
    // 11:00 AM to noon.
    menu->actions()[0]->trigger();
    EXPECT_EQ(cell(*d, 12, 1), "Yes");
    EXPECT_EQ(cell(*d, 12, 2), "12:00 PM");
    EXPECT_TRUE(d->contextMenu(12)->actions()[0]->isChecked());

    // Reset of Delhi (+30 minutes) back to Karachi: the name at once, the time at the
    // next minute.
    d->resetRow(16);
    EXPECT_EQ(cell(*d, 16, 0), "Karachi, Pakistan");
    EXPECT_EQ(cell(*d, 16, 2), "3:30 PM");
    now = now.addSecs(20);  // same minute
    d->tick();
    EXPECT_EQ(cell(*d, 16, 2), "3:30 PM");
    now = now.addSecs(20);  // 10:01:10
    d->tick();
    // Karachi has no extra minutes, so 10:01 UTC plus 5 h gives 3:01 PM.
    EXPECT_EQ(cell(*d, 16, 2), "3:01 PM");

    // Reset All takes +0100 to its DefaultCity=1, Berlin, and clears both the flag toggled above
    // and the one New York had from the ini.
    button(*d, zonedial::IDC_RESET_ALL)->click();
    EXPECT_EQ(cell(*d, 12, 0), "Berlin, Germany");
    EXPECT_EQ(cell(*d, 12, 1), "No");
    EXPECT_EQ(cell(*d, 6, 1), "No");
}

TEST_F(WorldTimeDialog, EditThroughTheDetailsDialog) {
    auto d = open();
    d->list()->setCurrentItem(d->list()->topLevelItem(16));
    // Queued before the click, because the click does not return until the modal details dialog
    // closes; the timer fires inside that dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* details = qobject_cast<zonedial::CZoneDetailsDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(details, nullptr);
        auto* city = static_cast<QComboBox*>(uikit::dialogItem(details, zonedial::IDC_DETAILS_CITY));
        // The ini gives +0500 two cities and SelectedCity=1, so Delhi is preselected and index 0
        // is Karachi.
        EXPECT_EQ(city->count(), 2);
        EXPECT_EQ(city->currentIndex(), 1);
        city->setCurrentIndex(0);
        static_cast<QCheckBox*>(uikit::dialogItem(details, zonedial::IDC_DETAILS_DST))->setChecked(true);
        static_cast<QAbstractButton*>(uikit::dialogItem(details, zonedial::IDOK))->click();
    });
    button(*d, zonedial::IDC_EDIT)->click();
    EXPECT_EQ(cell(*d, 16, 0), "Karachi, Pakistan");
    EXPECT_EQ(cell(*d, 16, 1), "Yes");
    EXPECT_EQ(cell(*d, 16, 2), "4:00 PM");  // +5 h and daylight saving, at once
}

TEST_F(WorldTimeDialog, OkWritesSettingsAndImageCancelWritesNothing) {
    const std::string ini = dir().read("prog/App/Zonedial.ini");
    {
        auto d = open();
        d->toggleDst(12);
        static_cast<QCheckBox*>(uikit::dialogItem(d.get(), zonedial::IDC_INCLUDE))->setChecked(true);
        button(*d, zonedial::IDCANCEL)->click();
        EXPECT_EQ(d->result(), zonedial::IDCANCEL);
    }
    EXPECT_EQ(dir().read("prog/App/Zonedial.ini"), ini);
    // The fixture creates no World.db, so its absence shows that Cancel wrote no image.
    EXPECT_FALSE(px::paths::exists(appDir() + "World.db"));

    auto d = open();
    // The flag has to start from 0 again: if the cancelled toggle had survived, this one would
    // turn it off and the check for 1 below would fail.
    d->toggleDst(12);
    static_cast<QCheckBox*>(uikit::dialogItem(d.get(), zonedial::IDC_INCLUDE))->setChecked(true);
    button(*d, zonedial::IDOK)->click();
    EXPECT_EQ(d->result(), zonedial::IDOK);
    zonedial::Settings saved;
    ASSERT_EQ(zonedial::loadSettings(programDir(), saved), zonedial::LoadResult::Ok);
    EXPECT_EQ(saved.includeCountries, 1);
    EXPECT_EQ(saved.zones[12].dst, 1);
    EXPECT_EQ(saved.zones[6].dst, 1);
    // The expected image is built from the settings read back, so the two written files have to
    // agree with each other.
    zonedial::WorldImage expected;
    expected.build(saved);
    EXPECT_EQ(dir().read("prog/App/World.db"), expected.bytes());
    EXPECT_TRUE(messages->texts().empty());
}

TEST_F(WorldTimeDialog, FailedWriteIsReportedAndTheDialogStays) {
    const std::string ini = dir().read("prog/App/Zonedial.ini");
    // Both old files are in place before the limit, which covers only the click. At 8 bytes
    // neither the ini nor an image, at least 256 bytes long, can be written whole.
    dir().write("prog/App/World.db", "old image");
    auto d = open();
    d->toggleDst(12);
    // Tests run as root, which writes into read-only folders: a size limit makes the
    // save fail instead.
    px::test::withFileSizeLimit(8, [&] { button(*d, zonedial::IDOK)->click(); });
    // ASSERT rather than EXPECT, because the next check indexes the list.
    ASSERT_EQ(messages->texts().size(), 1u);
    EXPECT_NE(messages->texts()[0].find("could not be saved"), std::string::npos);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(cell(*d, 12, 1), "Yes");  // the choice is still there
    EXPECT_EQ(dir().read("prog/App/Zonedial.ini"), ini);
    EXPECT_EQ(dir().read("prog/App/World.db"), "old image");
}

}}  // namespace
using PX_UNIT_ID::WorldTimeDialog;

namespace { namespace PX_UNIT_ID {

// Both dialogs show their whole texts in every language, laid out from the font in use.
TEST_F(WorldTimeDialog, EveryTextShowsWholeInEveryLanguage) {
    // The fixture's fixed 6 x 13 base would make the layout ignore the font sizes tried here.
    uikit::DialogUnits::clearFixedBase();
    // The application font is shared by the whole process, so it is put back for the tests that
    // follow.
    const QFont saved = QApplication::font();
    for (int points : {9, 10, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        for (int language = 0; language < 5; ++language) {
            const int offset = language * 1000;
            CZonedialDlg world(zonedial::App::instance(), programDir(), appDir(), offset);
            world.show();
            uikit::test::expectTextsFit(world, "World Time, " + std::to_string(points) + " pt", offset);
            uikit::test::expectColumnsFit(world, "World Time, " + std::to_string(points) + " pt", offset);
            // Declared after its parent so that it is destroyed first; a parent widget deletes the
            // children it still has, which must not happen to one on the stack.
            zonedial::CZoneDetailsDlg details(zonedial::App::instance().settings.zones[12], offset, &world);
            details.show();
            uikit::test::expectTextsFit(details, "Time Zone Details, " + std::to_string(points) + " pt", offset);
        }
    }
    QApplication::setFont(saved);
}

}}  // namespace

// The time-of-day dialog offscreen at a fixed clock and a fixed computer zone, directly
// and through the module's entry as the program calls it.
#include "DaytimeDlg.h"

#include <corestore/Corestore.h>
#include <platform/module.h>
#include <platform/timezone.h>
#include <storetesting.h>
#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

using daytime::CDaytimeDlg;
using px::test::hex;

// Positions in CDaytimestore::StandardZones(), which serve both as the zone box's index and as the
// stored m_nZone. A zone inserted ahead of them shifts these numbers and the bytes expected in the
// saved file.
constexpr int kNewYork = 8, kLondon = 14, kParis = 15, kTokyo = 29;

// Each test starts from a saved store whose three pages differ in label, zone and formats, so a
// value that slips from one page to another shows up.
class DaytimeDlgTest : public px::test::StoreFolderTest {
protected:
    void SetUp() override {
        StoreFolderTest::SetUp();
        DaytimestoreInitDLL();
        // Pins the size of a dialog unit, so the layout doesn't depend on the fonts of the machine
        // running the tests.
        uikit::DialogUnits::setFixedBase(6, 13);
        px::tz::setFixedZone({60, 120, px::tz::ZoneState::Standard});
        // 9 March 2031, 12:05:09 UTC.
        daytime::SetUtcClock([] { return QDateTime(QDate(2031, 3, 9), QTime(12, 5, 9), Qt::UTC); });
        // This store object only writes the file; each dialog loads its own copy from the same
        // folder. Fields not set here keep the store's defaults.
        CDaytimestore s;
        s.SetDataPath(data);
        s.m_timeZone[0].m_strLabel = "NYC";
        s.m_timeZone[0].m_nZone = kNewYork;
        // Moves New York from UTC-5 to UTC-4, which is why the first preview reads 8:05 and not
        // 7:05.
        s.m_timeZone[0].m_nDaylightSaving = 1;
        s.m_timeZone[1].m_strLabel = "LON";
        s.m_timeZone[1].m_nZone = kLondon;
        s.m_timeZone[1].m_nDateFormat = 1;
        s.m_timeZone[1].m_nTimeFormat = 1;
        s.m_timeZone[2].m_strLabel = "TYO";
        s.m_timeZone[2].m_nZone = kTokyo;
        s.m_timeZone[2].m_nDateFormat = 2;
        s.m_timeZone[2].m_nFirstDayOfWeek = 1;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // missing store.
        ASSERT_EQ(s.SaveData(), 1);
    }
    // The clock, zone and dialog base outlive a test, so they are put back here before the base
    // class ends its own part.
    void TearDown() override {
        daytime::SetUtcClock(nullptr);
        px::tz::resetZone();
        uikit::DialogUnits::clearFixedBase();
        StoreFolderTest::TearDown();
    }
    // The cast is unchecked: W has to be the real class of the control with that id.
    template <typename W = QWidget>
    static W* item(const QWidget& dlg, int id) {
        return static_cast<W*>(uikit::dialogItem(&dlg, id));
    }
    // Acts as a user's pick. Qt emits activated only for user action, not for setCurrentIndex, so
    // the signal is sent by hand; the dialog's response to a new zone depends on it.
    static void choose(const QWidget& dlg, int id, int index) {
        auto* combo = item<QComboBox>(dlg, id);
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    static QString shown(const QWidget& dlg, int id) { return item<QLabel>(dlg, id)->text(); }
};

// The preview is already drawn when the constructor returns, without show() or a timer tick.
// 12:05:09 UTC less four hours gives 8:05.09 AM.
TEST_F(DaytimeDlgTest, ShowsTheFirstPageAndItsPreview) {
    CDaytimeDlg dlg(data, 0);
    EXPECT_EQ(dlg.windowTitle(), "Time of Day");
    auto* tabs = item<QTabBar>(dlg, daytime::IDC_TABS);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), "Time Zone 3");
    EXPECT_EQ(item<QComboBox>(dlg, daytime::IDC_ZONE)->count(), static_cast<int>(CDaytimestore::StandardZones().size()));
    EXPECT_EQ(item<QComboBox>(dlg, daytime::IDC_ZONE)->currentIndex(), kNewYork);
    EXPECT_EQ(item<QLineEdit>(dlg, daytime::IDC_LABEL)->text(), "NYC");
    EXPECT_TRUE(item<QCheckBox>(dlg, daytime::IDC_IN_DAYLIGHT)->isChecked());
    EXPECT_TRUE(item<QCheckBox>(dlg, daytime::IDC_IN_DAYLIGHT)->isEnabled());
    EXPECT_TRUE(item<QRadioButton>(dlg, daytime::IDC_DAY_OF_WEEK)->isChecked());
    EXPECT_EQ(item<QComboBox>(dlg, daytime::IDC_FIRST_DAY)->currentText(), "Sunday");
    // New York is UTC-5; in daylight saving time UTC-4.
    EXPECT_EQ(shown(dlg, daytime::IDC_DATE_PREVIEW), "3-09-31");
    EXPECT_EQ(shown(dlg, daytime::IDC_TIME_PREVIEW), "8:05.09 AM");
    item<QCheckBox>(dlg, daytime::IDC_IN_DAYLIGHT)->click();
    // No event loop runs here, so the timer can't fire; the test does its work directly. With the
    // box cleared the offset is five hours, hence 7:05.09 AM.
    dlg.DrawPreview();
    EXPECT_EQ(shown(dlg, daytime::IDC_TIME_PREVIEW), "7:05.09 AM");
}

TEST_F(DaytimeDlgTest, PreviewFormats) {
    const QDateTime at(QDate(2031, 3, 9), QTime(0, 7, 3), Qt::UTC);
    const QDateTime pm(QDate(2031, 12, 25), QTime(23, 59, 59), Qt::UTC);
    // The moments are taken as already moved into the zone. The rows cover midnight and noon,
    // which both show as 12 on the 12 hour clock, a two-digit year of 00, and formats outside the
    // lists: date format 7 draws like 0, time format 5 like 1.
    struct Case {
        QDateTime at;
        int dateFormat, timeFormat;
        const char* date;
        const char* time;
    } cases[] = {
        {at, 0, 0, "3-09-31", "12:07.03 AM"}, {at, 1, 1, "9.03.31", "0:07.03"}, {at, 2, 0, "31-03-09", "12:07.03 AM"},
        {at, 7, 5, "3-09-31", "0:07.03"},     {pm, 0, 0, "12-25-31", "11:59.59 PM"}, {pm, 1, 1, "25.12.31", "23:59.59"},
        {QDateTime(QDate(2000, 1, 1), QTime(12, 0), Qt::UTC), 2, 0, "00-01-01", "12:00.00 PM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        EXPECT_EQ(daytime::PreviewDate(c.at, c.dateFormat), c.date);
        EXPECT_EQ(daytime::PreviewTime(c.at, c.timeFormat), c.time);
    }
}

TEST_F(DaytimeDlgTest, EachPageKeepsItsSettingsAndOkSavesAllThree) {
    CDaytimeDlg dlg(data, 0);
    auto* tabs = item<QTabBar>(dlg, daytime::IDC_TABS);
    choose(dlg, daytime::IDC_TIME_FORMAT, 1);
    EXPECT_EQ(shown(dlg, daytime::IDC_TIME_PREVIEW), "8:05.09 AM");  // drawn at the next tick
    dlg.DrawPreview();
    EXPECT_EQ(shown(dlg, daytime::IDC_TIME_PREVIEW), "8:05.09");

    // Turning the page stores the controls of the page being left, loads the new page and redraws
    // the preview at once, so no DrawPreview call is needed before the checks.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(item<QLineEdit>(dlg, daytime::IDC_LABEL)->text(), "LON");
    EXPECT_EQ(shown(dlg, daytime::IDC_DATE_PREVIEW), "9.03.31");
    EXPECT_EQ(shown(dlg, daytime::IDC_TIME_PREVIEW), "12:05.09");
    // Choosing a zone also replaces the label with that zone's own, here LON with PAR.
    choose(dlg, daytime::IDC_ZONE, kParis);
    EXPECT_EQ(item<QLineEdit>(dlg, daytime::IDC_LABEL)->text(), "PAR");
    choose(dlg, daytime::IDC_DATE_FORMAT, 0);
    choose(dlg, daytime::IDC_TIME_FORMAT, 0);

    tabs->setCurrentIndex(2);
    EXPECT_EQ(item<QComboBox>(dlg, daytime::IDC_FIRST_DAY)->currentText(), "Monday");
    item<QRadioButton>(dlg, daytime::IDC_WEEK_NUMBER)->click();
    choose(dlg, daytime::IDC_DATE_FORMAT, 0);
    // Set without the activated signal on purpose: the value must still be saved, because a page's
    // controls are read when it is left.
    item<QComboBox>(dlg, daytime::IDC_FIRST_DAY)->setCurrentIndex(0);

    // Back on page 1 its own choices are there.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(item<QComboBox>(dlg, daytime::IDC_ZONE)->currentIndex(), kParis);
    EXPECT_TRUE(item<QRadioButton>(dlg, daytime::IDC_DAY_OF_WEEK)->isChecked());
    tabs->setCurrentIndex(2);
    // Control 1 is OK. Page 2 is showing, yet the changes made on pages 0 and 1 have to reach the
    // file too.
    item<QPushButton>(dlg, 1)->click();
    EXPECT_EQ(dlg.Saved(), 1);
    EXPECT_EQ(dlg.result(), 1);
    // Compares the whole file, so a change in field order or width fails. Numbers are
    // little-endian, so 1D 00 00 00 is 29, kTokyo, and a label starts with its length in one byte.
    // After the zone come date format, first day and time format, then daylight saving, following
    // and week display.
    EXPECT_EQ(read("daytime.bin"),
              hex("01 00"                                   // store version 1
                  "03 00"                                   // three pages
                  "FF FF 01 00 09 00 \"CTimeZone\""         // new class CTimeZone, schema 1
                  "03 \"NYC\" 08 00 00 00"                  //   label, zone 8: UTC-05:00
                  "00 00 00 00  00 00 00 00  01 00 00 00"   //   M-DD-YY, Sunday, 24 hour
                  "01 00 00 00  00 00 00 00  00 00 00 00"   //   daylight saving, not following, day of week
                  "01 80"                                   // class #1 again
                  "03 \"PAR\" 0F 00 00 00"                  //   label, zone 15: UTC+01:00
                  "00 00 00 00  00 00 00 00  00 00 00 00"   //   M-DD-YY, Sunday, 12 hour
                  "00 00 00 00  00 00 00 00  00 00 00 00"   //   standard time, not following, day of week
                  "01 80"                                   // class #1 again
                  "03 \"TYO\" 1D 00 00 00"                  //   label, zone 29: UTC+09:00
                  "00 00 00 00  00 00 00 00  00 00 00 00"   //   M-DD-YY, Sunday, 12 hour
                  "00 00 00 00  00 00 00 00  01 00 00 00")); //  standard time, not following, week number
    EXPECT_TRUE(messages.shown().empty());
}

// The stored page has daylight saving ticked, so for the Standard and NoDaylight states following
// has to clear the tick, not just leave it alone.
TEST_F(DaytimeDlgTest, FollowingTheComputerTakesItsDaylightState) {
    for (auto state : {px::tz::ZoneState::Daylight, px::tz::ZoneState::Standard, px::tz::ZoneState::NoDaylight}) {
        SCOPED_TRACE(static_cast<int>(state));
        px::tz::setFixedZone({60, 120, state});
        CDaytimeDlg dlg(data, 0);
        auto* follow = item<QCheckBox>(dlg, daytime::IDC_FOLLOW);
        auto* inDaylight = item<QCheckBox>(dlg, daytime::IDC_IN_DAYLIGHT);
        follow->click();
        // While following, the box mirrors the computer's state and can't be edited; the second
        // click hands it back to the user.
        EXPECT_FALSE(inDaylight->isEnabled());
        EXPECT_EQ(inDaylight->isChecked(), state == px::tz::ZoneState::Daylight);
        follow->click();
        EXPECT_TRUE(inDaylight->isEnabled());
        // Closes without going through OnOK, so nothing is saved and the next round loads the same
        // file.
        dlg.done(2);
    }
}

TEST_F(DaytimeDlgTest, LabelIsTypedInCapitalsAndHoldsThreeLetters) {
    CDaytimeDlg dlg(data, 0);
    auto* label = item<QLineEdit>(dlg, daytime::IDC_LABEL);
    // The label already holds its three letters, so without this the typed keys would find no
    // room.
    label->clear();
    QTest::keyClicks(label, "abcd");
    EXPECT_EQ(label->text(), "ABC");
    item<QPushButton>(dlg, 1)->click();
    // A second store object reads the file, which proves that the label was written and not merely
    // held by the dialog.
    CDaytimestore back;
    back.SetDataPath(data);
    back.LoadData(0);
    EXPECT_EQ(back.m_timeZone[0].m_strLabel, "ABC");
}

TEST_F(DaytimeDlgTest, StoredValuesOutsideTheListsShowSafely) {
    {
        CDaytimestore s;
        s.SetDataPath(data);
        // Loads first so that saving changes only page 0 and keeps the other two pages.
        s.LoadData(0);
        s.m_timeZone[0].m_nZone = 999;
        s.m_timeZone[0].m_strLabel = "TOOLONG";
        s.m_timeZone[0].m_nDateFormat = 9;
        s.m_timeZone[0].m_nTimeFormat = -3;
        s.m_timeZone[0].m_nFirstDayOfWeek = 4;
        s.m_timeZone[0].m_nWeekDisplay = 8;
        ASSERT_EQ(s.SaveData(), 1);
    }
    CDaytimeDlg dlg(data, 0);
    // Zone 999 falls back to the UTC entry. The other numbers outside their lists fall back to the
    // first choice, and the seven-letter label is cut to TOO.
    EXPECT_EQ(item<QComboBox>(dlg, daytime::IDC_ZONE)->currentIndex(), CDaytimestore::UtcZone());
    EXPECT_EQ(item<QComboBox>(dlg, daytime::IDC_DATE_FORMAT)->currentIndex(), 0);
    EXPECT_EQ(item<QComboBox>(dlg, daytime::IDC_FIRST_DAY)->currentIndex(), 0);
    EXPECT_TRUE(item<QRadioButton>(dlg, daytime::IDC_DAY_OF_WEEK)->isChecked());
    EXPECT_EQ(item<QLineEdit>(dlg, daytime::IDC_LABEL)->text(), "TOO");
    EXPECT_EQ(shown(dlg, daytime::IDC_DATE_PREVIEW), "3-09-31");
}

TEST_F(DaytimeDlgTest, CtrlTabTurnsThePagesRound) {
    CDaytimeDlg dlg(data, 0);
    // The pages go 0, 1, 2 and back to 0. The key is sent to the dialog itself, and the tab bar
    // has to move along with the page.
    for (int expected : {1, 2, 0}) {
        QTest::keyClick(&dlg, Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(dlg.Page(), expected);
        EXPECT_EQ(item<QTabBar>(dlg, daytime::IDC_TABS)->currentIndex(), expected);
    }
    EXPECT_EQ(item<QLineEdit>(dlg, daytime::IDC_LABEL)->text(), "NYC");
}

TEST_F(DaytimeDlgTest, AFailedSaveKeepsTheDialogOpenAndTheSavedFlagClear) {
    const std::string before = read("daytime.bin");
    CDaytimeDlg dlg(data, 0);
    // Without this the dialog would be hidden from the start, and the visibility checks would say
    // nothing about OK.
    dlg.show();
    choose(dlg, daytime::IDC_ZONE, kTokyo);
    // The file's header and class name already take 19 bytes, so a limit of 20 breaks the write
    // inside the first page's label. The old file must survive byte for byte.
    px::test::withFileSizeLimit(20, [&] { item<QPushButton>(dlg, 1)->click(); });
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.Saved(), 0);
    EXPECT_EQ(messages.shown().size(), 1u);  // the store's warning
    EXPECT_EQ(read("daytime.bin"), before);
    EXPECT_EQ(item<QComboBox>(dlg, daytime::IDC_ZONE)->currentIndex(), kTokyo);
    // With the limit gone, pressing OK again saves the choice the dialog kept, sets the flag and
    // closes it.
    item<QPushButton>(dlg, 1)->click();
    EXPECT_EQ(dlg.Saved(), 1);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(DaytimeDlgTest, TheModuleEntrySetsTheSavedFlagOnlyAfterOk) {
    std::filesystem::copy_file(px::test::binDir() + "/Daytime.so", programDir() + "Daytime.so");
    px::Module module;
    ASSERT_TRUE(module.load(px::ModuleFolder::Program, "Daytime.dll")) << module.error();
    // The function type is taken on trust by the cast, so it has to match the module's exported
    // DaytimeShow exactly.
    auto show = module.entry<int (*)(const char*, CCorestore*)>("DaytimeShow");
    ASSERT_NE(show, nullptr);
    // Cancel (2) goes first: its check expects New York still in the file, which would fail once
    // OK (1) had stored Tokyo.
    for (int button : {2, 1}) {
        SCOPED_TRACE(button);
        const std::string before = read("daytime.bin");
        CCorestore host;
        // DaytimeShow blocks in a modal dialog, so the clicks are queued beforehand and run inside
        // that dialog's event loop.
        QTimer::singleShot(0, [button] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            auto* zone = static_cast<QComboBox*>(uikit::dialogItem(dialog, daytime::IDC_ZONE));
            zone->setCurrentIndex(kTokyo);
            emit zone->activated(kTokyo);
            static_cast<QPushButton*>(uikit::dialogItem(dialog, button))->click();
        });
        // The entry returns 1 for Cancel as well as OK; only the host's m_nSaved tells the two
        // apart.
        EXPECT_EQ(show(data.c_str(), &host), 1);
        EXPECT_EQ(host.m_nSaved, button == 1 ? 1 : 0);
        CDaytimestore back;
        back.SetDataPath(data);
        back.LoadData(0);
        EXPECT_EQ(back.m_timeZone[0].m_nZone, button == 1 ? kTokyo : kNewYork);
        if (button == 2) { EXPECT_EQ(read("daytime.bin"), before); }
    }
}

// The daylight option follows the clock of the computer it runs on, in every language.
TEST_F(DaytimeDlgTest, TheDaylightOptionNamesTheSystem) {
    // Ordered by language number, so entry 3 is compared with the dialog opened at offset 3000.
    // The ampersands belong here because QCheckBox::text() returns them.
    const char* const wanted[] = {
        "&Follow the system's Daylight Saving Time Changes",
        "&Suivre les changements d'heure d'\u00E9t\u00E9 du syst\u00E8me",
        "&Seguir los cambios de horario de verano del sistema",
        "&Sommerzeitumstellung des Systems \u00FCbernehmen",
        "&Segui i cambi dell'ora legale del sistema",
    };
    for (int language = 0; language < 5; ++language) {
        CDaytimeDlg dlg(data, language * 1000);
        EXPECT_EQ(item<QCheckBox>(dlg, daytime::IDC_FOLLOW)->text(), QString::fromUtf8(wanted[language])) << language;
    }
}

TEST_F(DaytimeDlgTest, EveryTextShowsWholeInEveryLanguage) {
    // The fixed base from SetUp would size the dialog for one font only; without it the layout
    // follows each font set below.
    uikit::DialogUnits::clearFixedBase();
    const QFont saved = QApplication::font();
    for (int points : {9, 10, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        for (int language = 0; language < 5; ++language) {
            CDaytimeDlg dlg(data, language * 1000);
            dlg.show();
            // Lets the event loop handle the show and layout events before the texts are measured.
            QTest::qWait(1);
            uikit::test::expectTextsFit(dlg, "Time of Day, " + std::to_string(points) + " pt", language * 1000);
            dlg.done(2);
        }
    }
    // The font belongs to the whole application, so later tests would inherit the last one tried.
    QApplication::setFont(saved);
}

}}  // namespace
using PX_UNIT_ID::DaytimeDlgTest;

namespace { namespace PX_UNIT_ID {

TEST_F(DaytimeDlgTest, HelpAndF1OpenTheTimeOfDayPage) {
    std::vector<std::string> opened;
    // Stands in for the desktop's browser and records just the file name; returning true reports
    // the page as opened.
    uikit::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url.fileName().toStdString());
        return true;
    });
    dir().write("prog/Help/daytime.html", "<html></html>");
    CDaytimeDlg dlg(data, 0);
    item<QPushButton>(dlg, daytime::IDC_HELP)->click();
    QTest::keyClick(&dlg, Qt::Key_F1);
    // Removes the opener before the vector it refers to goes out of scope.
    uikit::setUrlOpener(nullptr);
    // Two entries, one from the Help button and one from F1, show that both ways lead to the same
    // page.
    EXPECT_EQ(opened, (std::vector<std::string>{"daytime.html", "daytime.html"}));
    EXPECT_TRUE(messages.shown().empty());
}

}}  // namespace

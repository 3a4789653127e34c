// The watch options dialog offscreen with a mode list as host, directly and through the
// module's entry as the program calls it.
#include "OptionDlg.h"
#include "OptionStrings.h"

#include <Lingua.h>
#include <corestore/Corestore.h>
#include <optionstore/Optionstore.h>
#include <platform/locale.h>
#include <platform/module.h>
#include <freedpointers.h>
#include <storetesting.h>
#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QUrl>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

using option::CWatchOptionDlg;
using px::test::hex;

// Makes a mode record on the heap. The caller puts it into a mode list, and that list then owns
// it. The send flag starts at 0, so a 1 seen later comes from the code under test.
CMain* mode(int type, int instance, const std::string& name, int passwordSupport, int isProtected) {
    auto* m = new CMain;
    m->m_nType = type;
    m->m_nInstance = static_cast<std::uint8_t>(instance);
    m->m_strName = name;
    m->m_nPasswordSupport = passwordSupport;
    m->m_nProtected = isProtected;
    m->m_nSendData = 0;
    m->m_nInWatch = 1;
    return m;
}

// Gives each test a fresh data folder and a host with five modes. Tests prepare the options file,
// open the dialog on the folder and the host, work its controls, and then look at the host and the
// file.
class OptionDlgTest : public px::test::StoreFolderTest {
protected:
    void SetUp() override {
        StoreFolderTest::SetUp();
        LinguaInitDLL();
        CorestoreInitDLL();
        OptionstoreInitDLL();
        // Fixed dialog units keep the layout independent of the machine's font.
        uikit::DialogUnits::setFixedBase(6, 13);
        // A day-month-year locale with a 24-hour clock. The expected picker texts depend on it, so
        // it has to be set before a dialog is built.
        px::setFixedLocale({px::DateOrder::DayMonthYear, ".", ":", 0, true});
        host.SetDataPath(data);
        host.m_strCurrentModeName = "Watch Options";
        host.m_nCurrentInstance = 1;
        // Tests address these modes by row. Rows 0 and 4 are both Options modes and differ in the
        // instance; with the current instance 1, row 4 is the one to be marked. Only Contacts (row
        // 1) and Notes (row 3) support a password, so they alone fill the check list, as its rows
        // 0 and 1.
        host.m_modeList = {mode(kModeOptions, 0, "Options", 0, 0), mode(kModeContact, 2, "Contacts", 1, 0),
                           mode(kModeAlarm, 0, "Alarms", 0, 0), mode(kModeNote, 0, "Notes", 1, 1),
                           mode(kModeOptions, 1, "Watch Options", 0, 0)};
    }
    // Frees the mode records made in SetUp and undoes the process-wide settings, which would
    // otherwise leak into the next test.
    void TearDown() override {
        host.FreeMemory();
        px::resetLocale();
        uikit::DialogUnits::clearFixedBase();
        StoreFolderTest::TearDown();
    }
    // The options file of instance 1 with some values.
    void storeOptions(const std::function<void(COptionstore&)>& edit) {
        // Loads before editing, so fields that the edit leaves alone keep their stored or default
        // values.
        COptionstore s;
        s.SetDataPath(data);
        s.LoadData(1, 0);
        edit(s);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_EQ(s.SaveData(), 1);
        // Drops whatever loading and saving reported, so that a test sees only the dialog's own
        // messages.
        messages.clear();
    }
    // The cast is unchecked: W must be the real widget class behind the id.
    template <typename W = QWidget>
    static W* item(const QWidget& dlg, int id) {
        return static_cast<W*>(uikit::dialogItem(&dlg, id));
    }
    // Control 1 is OK and 2 is Cancel. click() runs the handlers before it returns, so results can
    // be checked on the next line.
    static void ok(const QWidget& dlg) { item<QPushButton>(dlg, 1)->click(); }
    CMain* hostMode(int row) { return host.m_modeList[static_cast<std::size_t>(row)]; }
    // Types each character as the keyboard would hand it over, whatever its code.
    static void type(QWidget* w, const QString& text) {
        // QLineEdit inserts the text carried by the event, so Key_unknown is enough and characters
        // such as é need no key code of their own.
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }

    // Dialogs hold a pointer to it. They are locals of the test body and so are gone before
    // TearDown frees the modes.
    CCorestore host;
};

TEST_F(OptionDlgTest, ShowsTheStoredOptions) {
    storeOptions([](COptionstore& s) {
        s.m_nNightModeStatus = COptionstore::kAuto;
        // Day 0 of an OLE date is 30 December 1899, so only the time of day remains in the value:
        // 21:30 is 21.5 / 24, about 0.896.
        s.m_dtNightModeOn = px::OleDateTime::fromParts(1899, 12, 30, 21, 30);
        s.m_nBacklightHold = COptionstore::kHoldDisabled;
        s.m_nChimeStatus = COptionstore::kOn;
        s.m_dtChimeOn = px::OleDateTime::fromParts(1899, 12, 30, 9);
        s.m_chPassword[0] = 'Q';
        // The blank pads a one-character password to the two stored bytes; the field is expected
        // to show just "Q".
        s.m_chPassword[1] = ' ';
        s.m_nInternational = 1;
        s.m_nButtonBeep = 0;
        s.m_protectedModes.push_back(mode(kModeContact, 2, "Contacts", 1, 1));
    });
    CWatchOptionDlg dlg(data, &host);
    EXPECT_EQ(dlg.windowTitle(), "Watch Options");
    EXPECT_EQ(item<QComboBox>(dlg, option::IDC_NIGHT_STATUS)->currentText(), "Auto");
    EXPECT_EQ(item<QTimeEdit>(dlg, option::IDC_NIGHT_ON)->time(), QTime(21, 30));
    // The 24-hour format puts two blanks before the hour and gives no leading zero, hence "  9:00"
    // below.
    EXPECT_EQ(item<QTimeEdit>(dlg, option::IDC_NIGHT_ON)->text(), "  21:30");
    EXPECT_EQ(item<QTimeEdit>(dlg, option::IDC_CHIME_ON)->text(), "  9:00");
    EXPECT_EQ(item<QComboBox>(dlg, option::IDC_HOLD)->currentText(), "Disabled");
    // The seconds 3 to 30 make 28 entries, and "Disabled" is the 29th. Entry i therefore stands
    // for i + 3 seconds, up to index 27.
    EXPECT_EQ(item<QComboBox>(dlg, option::IDC_HOLD)->count(), 29);
    EXPECT_EQ(item<QComboBox>(dlg, option::IDC_CHIME_STATUS)->currentText(), "On");
    EXPECT_EQ(item<QLineEdit>(dlg, option::IDC_PASSWORD)->text(), "Q");
    EXPECT_TRUE(item<QCheckBox>(dlg, option::IDC_INTERNATIONAL)->isChecked());
    EXPECT_FALSE(item<QCheckBox>(dlg, option::IDC_BUTTON_BEEP)->isChecked());
    // Modes without password support are not listed; the store's flag ticks Contacts.
    auto* list = item<QListWidget>(dlg, option::IDC_PROTECTED);
    // The host says the opposite for both modes: Contacts unprotected, Notes protected. The ticks
    // must follow the options file.
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), "Contacts");
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->text(), "Notes");
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    // Filling the controls must not count as an edit by the user.
    EXPECT_FALSE(dlg.Changed());
}

TEST_F(OptionDlgTest, TwelveHourClockPickers) {
    // Replaces the locale from SetUp and must come before the dialog, whose pickers take their
    // format from it.
    px::setFixedLocale({px::DateOrder::MonthDayYear, "/", ":", 6, false});
    storeOptions([](COptionstore& s) { s.m_dtChimeOn = px::OleDateTime::fromParts(1899, 12, 30, 13); });
    CWatchOptionDlg dlg(data, &host);
    // Nothing was stored for this time, so it is the default 22:00 in 12-hour form, without the
    // leading blanks.
    EXPECT_EQ(item<QTimeEdit>(dlg, option::IDC_NIGHT_ON)->text(), "10:00 PM");
    EXPECT_EQ(item<QTimeEdit>(dlg, option::IDC_CHIME_ON)->text(), "1:00 PM");
}

TEST_F(OptionDlgTest, StoredValuesOutsideTheirRangeShowTheDefaults) {
    // 255 stands for "Disabled", and 3 and 30 are the ends of the valid range. Their neighbours 2
    // and 31, as well as -1 and 254, fall back to 5 seconds.
    struct Case {
        int hold;
        const char* shown;
    } cases[] = {{255, "Disabled"}, {3, "3"}, {30, "30"}, {2, "5"}, {31, "5"}, {-1, "5"}, {254, "5"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hold);
        storeOptions([&](COptionstore& s) {
            s.m_nBacklightHold = c.hold;
            // Neither 7 nor -2 is a known status, and both must select the first entry.
            s.m_nNightModeStatus = 7;
            s.m_nChimeStatus = -2;
            // The value 0.5 alone would be noon, but the status says invalid, so the default 22:00
            // is expected. The next line is the reverse: a valid status with a day number far
            // beyond any calendar date.
            s.m_dtNightModeOn = px::OleDateTime{0.5, px::DateStatus::Invalid};
            s.m_dtChimeOff = px::OleDateTime{1e12, px::DateStatus::Valid};
        });
        CWatchOptionDlg dlg(data, &host);
        EXPECT_EQ(item<QComboBox>(dlg, option::IDC_HOLD)->currentText(), c.shown);
        EXPECT_EQ(item<QComboBox>(dlg, option::IDC_NIGHT_STATUS)->currentIndex(), 0);
        EXPECT_EQ(item<QComboBox>(dlg, option::IDC_CHIME_STATUS)->currentIndex(), 0);
        EXPECT_EQ(item<QTimeEdit>(dlg, option::IDC_NIGHT_ON)->time(), QTime(22, 0));
        EXPECT_EQ(item<QTimeEdit>(dlg, option::IDC_CHIME_OFF)->time(), QTime(22, 0));
    }
}

// Golden bytes of options1.bin after OK, worked out by hand.
TEST_F(OptionDlgTest, OkWritesTheStoreFileAndMarksTheOptionsModeForSending) {
    // Contacts carries the fields its record needs in the file.
    CMain* contacts = hostMode(1);
    // The dialog has no controls for these fields. They must travel from the host's mode into the
    // stored record unchanged, including the send flag.
    contacts->m_strLine1 = " CONTACT";
    contacts->m_strLine2 = " ";
    contacts->m_strModuleFile = "Phone.dll";
    contacts->m_strEntryName = "PhoneShow";
    contacts->m_nSendData = 1;
    // Notes has no password support any more: only Contacts is listed and written.
    hostMode(3)->m_nPasswordSupport = 0;
    storeOptions([](COptionstore& s) { s.m_strSoundSet = "Beeps.sf"; });
    // Times are a four-byte status followed by a little-endian double. For 21:00, 21 / 24 = 0.875
    // is 3FEC000000000000, so the bytes end in EC 3F. Texts have a length byte in front, such as
    // 08 for "Beeps.sf".
    const std::string options = hex(
        "01 00"                                  // store version 1
        "02 00 00 00"                            // night mode Auto
        "00 00 00 00  00 00 00 00 00 00 EC 3F"   // on: valid, 0.875 = 21:00
        "00 00 00 00  00 00 00 00 00 00 D0 3F"   // off: valid, 0.25 = 06:00
        "03 00 00 00"                            // backlight held 3 seconds
        "01 00 00 00"                            // hourly chime On
        "00 00 00 00  00 00 00 00 00 00 D8 3F"   // on: valid, 0.375 = 09:00
        "00 00 00 00  00 00 00 00 00 00 E8 3F"   // off: valid, 0.75 = 18:00
        "41 20"                                  // password "A" and a blank
        "01 00 00 00"                            // a mode is protected
        "01 00 00 00"                            // international character set
        "00 00 00 00"                            // no button beep
        "08 \"Beeps.sf\"");                      // sound set, as it was
    // The list follows in MFC archive form: a two-byte count, then for the first object the mark
    // FF FF, the class schema, and the length and name of the class.
    const std::string modes = hex(
        "01 00"                                  // one record
        "FF FF 09 00 05 00 \"CMain\""            // new class CMain, schema 9
        "09 00"                                  //   record version 9
        "09 \"Phone.dll\" 09 \"PhoneShow\""      //   module file, entry name
        "01 00 00 00"                            //   in watch
        "08 \"Contacts\" 08 \" CONTACT\" 01 \" \""  // name, watch label lines
        "01 00 00 00"                            //   protected
        "01 00 00 00"                            //   password support
        "02 00"                                  //   instance 2, application slot 0
        "09 00 00 00"                            //   type 9: contacts
        "00 00 00 00"                            //   no PAR, CODE, DB or text file
        "01 00 00 00  01 00 00 00  00 00 00 00"  //   send data, default name, reserved
        "00");                                   //   no icon file

    CWatchOptionDlg dlg(data, &host);
    // Night-Mode off is left alone on purpose, so its 06:00 in the expected bytes is the default.
    // Hold index 0 gives the 3 seconds.
    item<QComboBox>(dlg, option::IDC_NIGHT_STATUS)->setCurrentIndex(2);
    item<QTimeEdit>(dlg, option::IDC_NIGHT_ON)->setTime(QTime(21, 0));
    item<QComboBox>(dlg, option::IDC_HOLD)->setCurrentIndex(0);
    item<QComboBox>(dlg, option::IDC_CHIME_STATUS)->setCurrentIndex(1);
    item<QTimeEdit>(dlg, option::IDC_CHIME_ON)->setTime(QTime(9, 0));
    item<QTimeEdit>(dlg, option::IDC_CHIME_OFF)->setTime(QTime(18, 0));
    item<QCheckBox>(dlg, option::IDC_BUTTON_BEEP)->setChecked(false);
    item<QCheckBox>(dlg, option::IDC_INTERNATIONAL)->setChecked(true);
    // Typed in lower case, to show that the field turns it into the "A" found in the file.
    QTest::keyClicks(item<QLineEdit>(dlg, option::IDC_PASSWORD), "a");
    item<QListWidget>(dlg, option::IDC_PROTECTED)->item(0)->setCheckState(Qt::Checked);
    ok(dlg);
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(read("options1.bin"), options + modes);
    // Instance 1's Options mode is marked, instance 0's is not; the host was saved.
    EXPECT_EQ(hostMode(4)->m_nSendData, 1);
    EXPECT_EQ(hostMode(0)->m_nSendData, 0);
    EXPECT_EQ(host.m_nSaved, 1);
    // A second store reads the host's file, which proves that the mark was saved and not only set
    // in memory.
    CCorestore saved;
    saved.SetDataPath(data);
    ASSERT_EQ(saved.LoadData(0), 1);
    // Main.bin gets the Time of Day mode at its head when it is read.
    ASSERT_EQ(saved.m_modeList.size(), 6u);
    EXPECT_EQ(saved.m_modeList[5]->m_nType, kModeOptions);
    EXPECT_EQ(saved.m_modeList[5]->m_nSendData, 1);
    saved.FreeMemory();
    // The store holds records of its own, not the dialog's copies.
    ASSERT_EQ(dlg.Store().m_protectedModes.size(), 1u);
    EXPECT_NE(dlg.Store().m_protectedModes[0], dlg.Copies()[0].get());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(OptionDlgTest, SendDataOnlyWhenSomethingChanged) {
    struct Case {
        const char* what;
        std::function<void(CWatchOptionDlg&)> edit;
        int sendData;
    };
    // Each entry makes one edit and gives the send flag expected after OK. Index 27 is 30 seconds;
    // click() flips the button beep, so it differs whatever was stored.
    const Case cases[] = {
        {"nothing", [](CWatchOptionDlg&) {}, 0},
        {"password only", [](CWatchOptionDlg& d) { QTest::keyClicks(item<QLineEdit>(d, option::IDC_PASSWORD), "7"); }, 1},
        {"hold", [](CWatchOptionDlg& d) { item<QComboBox>(d, option::IDC_HOLD)->setCurrentIndex(27); }, 1},
        {"button beep", [](CWatchOptionDlg& d) { item<QCheckBox>(d, option::IDC_BUTTON_BEEP)->click(); }, 1},
        {"a protected mode", [](CWatchOptionDlg& d) {
             item<QListWidget>(d, option::IDC_PROTECTED)->item(1)->setCheckState(Qt::Unchecked);
         }, 1},
        {"a time", [](CWatchOptionDlg& d) { item<QTimeEdit>(d, option::IDC_CHIME_OFF)->setTime(QTime(20, 0)); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Notes is protected in the host and in the store: nothing differs to begin with.
        storeOptions([](COptionstore& s) {
            s.m_nAnyProtected = 1;
            s.m_protectedModes.push_back(mode(kModeNote, 0, "Notes", 1, 1));
        });
        // The host is shared by all cases, so a mark or saved flag left by the previous case would
        // hide a wrong result.
        hostMode(4)->m_nSendData = 0;
        host.m_nSaved = 0;
        CWatchOptionDlg dlg(data, &host);
        c.edit(dlg);
        ok(dlg);
        EXPECT_EQ(hostMode(4)->m_nSendData, c.sendData);
        // OK saves the host even if nothing was edited; only the send flag depends on a change.
        EXPECT_EQ(host.m_nSaved, 1);
    }
}

TEST_F(OptionDlgTest, PasswordField) {
    // What is typed, what the field shows, and the two bytes in the file. Letters become capitals,
    // characters beyond ASCII are dropped, a third character is ignored, and short input is
    // padded: "é1" shows "1" and stores "1 ".
    struct Case {
        const char* typed;
        const char* shown;
        const char* stored;
    } cases[] = {
        {"", "", "  "},        {"a", "A", "A "},     {"ab", "AB", "AB"}, {"abc", "AB", "AB"},
        {",", ",", ", "},      {"~", "~", "~ "},     {"é1", "1", "1 "},  {"\xe2\x82\xac" "x", "X", "X "},
        {" 9", " 9", " 9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        CWatchOptionDlg dlg(data, &host);
        auto* edit = item<QLineEdit>(dlg, option::IDC_PASSWORD);
        // The cases share one options file, so the dialog opens with the password of the case
        // before.
        edit->clear();
        type(edit, QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.shown));
        ok(dlg);
        COptionstore back;
        back.SetDataPath(data);
        back.LoadData(1, 0);
        // The length is given because the two bytes are not taken to end in a zero.
        EXPECT_EQ(std::string(back.m_chPassword, 2), c.stored);
    }
    // The literal is split because b is a hex digit and would be read as part of \x7f. The delete
    // character and ÿ both go, while "~", just below 0x7F, is kept in the cases above.
    EXPECT_EQ(option::CPasswordEdit::Filtered(QString::fromUtf8("a\x7f" "b\xc3\xbf")), "AB");
}

TEST_F(OptionDlgTest, PagesShowTheirControlsAndHelpContext) {
    CWatchOptionDlg dlg(data, &host);
    // Children of a window that was never shown report themselves as not visible, so the checks
    // below need this.
    dlg.show();
    auto* tabs = item<QTabBar>(dlg, option::IDC_TABS);
    ASSERT_EQ(tabs->count(), 4);
    EXPECT_EQ(tabs->tabText(1), "Sounds");
    // In tab order: a control of the page, one from another page that must be hidden, and the
    // page's help context. The context numbers do not follow the tab order.
    struct Page {
        int shown;
        int hidden;
        int help;
    } pages[] = {{option::IDC_HOLD, option::IDC_SOUND_SET, 22},
                 {option::IDC_SOUND_SET, option::IDC_PASSWORD, 25},
                 {option::IDC_PROTECTED, option::IDC_INTERNATIONAL, 23},
                 {option::IDC_INTERNATIONAL, option::IDC_NIGHT_ON, 24}};
    for (int p = 0; p < 4; ++p) {
        SCOPED_TRACE(p);
        EXPECT_EQ(dlg.Page(), p);
        EXPECT_TRUE(item(dlg, pages[p].shown)->isVisible());
        EXPECT_FALSE(item(dlg, pages[p].hidden)->isVisible());
        EXPECT_EQ(dlg.HelpContext(), pages[p].help);
        // Ctrl+Tab moves on to the page that the next round checks.
        QTest::keyClick(&dlg, Qt::Key_Tab, Qt::ControlModifier);
    }
    EXPECT_EQ(dlg.Page(), 0);  // the last page wraps to the first
    dlg.done(2);
}

TEST_F(OptionDlgTest, AMissingSoundsModuleIsReportedAndChangesNothingButTheFlag) {
    storeOptions([](COptionstore& s) { s.m_strSoundSet = "Beeps.sf"; });
    CWatchOptionDlg dlg(data, &host);
    // This test puts no Sounds module into the program folder, so loading it fails.
    item<QPushButton>(dlg, option::IDC_SOUND_SET)->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "The mode setting dialog could not be loaded. ");
    EXPECT_EQ(messages.shown()[0].caption, "Watch Options");
    EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Information);
    // The click alone sets the changed flag, although the sound set stays the same; that is why OK
    // marks the mode below.
    EXPECT_TRUE(dlg.Changed());
    EXPECT_EQ(dlg.Store().m_strSoundSet, "Beeps.sf");
    ok(dlg);
    EXPECT_EQ(hostMode(4)->m_nSendData, 1);
}

TEST_F(OptionDlgTest, SelectSoundSetRunsTheSoundsModuleOnTheDialogsStore) {
    std::filesystem::copy_file(px::test::binDir() + "/Sounds.so", programDir() + "Sounds.so");
    dir().write("prog/Sounds/Beeps.sf", "[Description]\r\nName=Beeps\r\n");
    dir().write("prog/Sounds/Chimes.sf", "[Description]\r\nName=Chimes\r\n");
    CWatchOptionDlg dlg(data, &host);
    // Queued before the click, because the click blocks inside the modal dialog. The timer fires
    // in that dialog's own event loop, picks row 1, Chimes, and presses OK.
    QTimer::singleShot(0, [] {
        QWidget* sounds = QApplication::activeModalWidget();
        ASSERT_NE(sounds, nullptr);
        static_cast<QListWidget*>(uikit::dialogItem(sounds, 2201))->setCurrentRow(1);
        static_cast<QPushButton*>(uikit::dialogItem(sounds, 1))->click();
    });
    item<QPushButton>(dlg, option::IDC_SOUND_SET)->click();
    // The module writes straight into the dialog's store, so the choice is there before the
    // options dialog itself is confirmed.
    EXPECT_EQ(dlg.Store().m_strSoundSet, "Chimes.sf");
    EXPECT_TRUE(dlg.Changed());
    EXPECT_TRUE(messages.shown().empty());
    ok(dlg);
    COptionstore back;
    back.SetDataPath(data);
    back.LoadData(1, 0);
    EXPECT_EQ(back.m_strSoundSet, "Chimes.sf");
}

TEST_F(OptionDlgTest, AFailedSaveKeepsTheDialogOpenAndTheSavedFlagClear) {
    // Writes a file of default values, so there are bytes to compare with after the failed save.
    storeOptions([](COptionstore&) {});
    const std::string before = read("options1.bin");
    CWatchOptionDlg dlg(data, &host);
    dlg.show();
    item<QComboBox>(dlg, option::IDC_HOLD)->setCurrentIndex(10);
    // The limit holds only while the lambda runs and makes writing the options file fail; the
    // second OK below runs without it.
    px::test::withFileSizeLimit(100, [&] { ok(dlg); });
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(host.m_nSaved, 0);
    EXPECT_FALSE(messages.shown().empty());  // the store's warning
    EXPECT_EQ(read("options1.bin"), before);
    // The user's edit must survive the failure, so that pressing OK again can save it.
    EXPECT_EQ(item<QComboBox>(dlg, option::IDC_HOLD)->currentIndex(), 10);
    messages.clear();
    ok(dlg);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(host.m_nSaved, 1);
    COptionstore back;
    back.SetDataPath(data);
    back.LoadData(1, 0);
    // Index 10 is 10 + 3 = 13 seconds.
    EXPECT_EQ(back.m_nBacklightHold, 13);
}

TEST_F(OptionDlgTest, CancelSavesNothing) {
    storeOptions([](COptionstore&) {});
    const std::string before = read("options1.bin");
    CWatchOptionDlg dlg(data, &host);
    item<QComboBox>(dlg, option::IDC_HOLD)->setCurrentIndex(10);
    // Control 2 is Cancel. The edit before it makes sure there was something to discard.
    item<QPushButton>(dlg, 2)->click();
    EXPECT_EQ(host.m_nSaved, 0);
    EXPECT_EQ(hostMode(4)->m_nSendData, 0);
    EXPECT_EQ(read("options1.bin"), before);
}

TEST_F(OptionDlgTest, TheModuleEntryAsTheProgramCallsIt) {
    std::filesystem::copy_file(px::test::binDir() + "/Option.so", programDir() + "Option.so");
    px::Module module;
    // Asked for by its .dll name although the file copied above is Option.so; px::Module finds the
    // one for the other.
    ASSERT_TRUE(module.load(px::ModuleFolder::Program, "Option.dll")) << module.error();
    // The signature is spelled out by hand and has to match the exported function.
    auto show = module.entry<int (*)(const char*, CCorestore*)>("OptionShow");
    ASSERT_NE(show, nullptr);
    // show() blocks until its dialog closes, so the clicks must be queued before the call.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        static_cast<QCheckBox*>(uikit::dialogItem(dialog, option::IDC_INTERNATIONAL))->setChecked(true);
        static_cast<QPushButton*>(uikit::dialogItem(dialog, 1))->click();
    });
    EXPECT_EQ(show(data.c_str(), &host), 1);
    EXPECT_EQ(host.m_nSaved, 1);
    EXPECT_EQ(hostMode(4)->m_nSendData, 1);
    COptionstore back;
    back.SetDataPath(data);
    back.LoadData(1, 0);
    EXPECT_EQ(back.m_nInternational, 1);
}

TEST_F(OptionDlgTest, EveryTextShowsWholeInEveryLanguage) {
    // With the fixed units from SetUp the controls would not grow with the font, and the larger
    // sizes would fail for the wrong reason.
    uikit::DialogUnits::clearFixedBase();
    const QFont saved = QApplication::font();
    for (int points : {9, 10, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        for (int language = 0; language < 5; ++language) {
            // Languages are 1000 apart: 0 is English and 4000 Italian. The dialog reads the offset
            // from the host when it is built, so each language needs a new one.
            host.m_nLanguageOffset = language * 1000;
            CWatchOptionDlg dlg(data, &host);
            dlg.show();
            for (int page = 0; page < option::kPages; ++page) {
                dlg.ShowPage(page);
                // Lets pending layout and paint events run before the texts are measured.
                QTest::qWait(1);
                uikit::test::expectTextsFit(
                    dlg, "Options page " + std::to_string(page + 1) + ", " + std::to_string(points) + " pt",
                    language * 1000);
            }
            dlg.done(2);
        }
    }
    // The font belongs to the whole application, so later tests would otherwise run at 11 points.
    QApplication::setFont(saved);
}

}}  // namespace
using PX_UNIT_ID::OptionDlgTest;

namespace { namespace PX_UNIT_ID {

TEST_F(OptionDlgTest, HelpOpensTheShownPagesTopic) {
    std::vector<std::string> opened;
    // Catches the address in place of a browser and keeps the file name only. Returning true
    // reports it as opened.
    uikit::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url.fileName().toStdString());
        return true;
    });
    // Empty pages with the expected names, so that the help files exist when the button looks for
    // them.
    for (const char* page : {"options-nightmode.html", "options-sounds.html", "options-password.html", "options-other.html"})
        dir().write(std::string("prog/Help/") + page, "<html></html>");
    CWatchOptionDlg dlg(data, &host);
    for (int page = 0; page < option::kPages; ++page) {
        dlg.ShowPage(page);
        item<QPushButton>(dlg, option::IDC_HELP)->click();
    }
    // The opener refers to the local list above and must be removed before that list goes out of
    // scope.
    uikit::setUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"options-nightmode.html", "options-sounds.html", "options-password.html",
                                                "options-other.html"}));
    EXPECT_TRUE(messages.shown().empty());
}

}}  // namespace

namespace { namespace PX_UNIT_ID {

// After OK the store's list and the check list hold records of their own, and closing the
// dialog frees each of them once.
TEST_F(OptionDlgTest, EveryProtectedModeRecordIsFreedOnceWhenTheDialogCloses) {
    // Addresses are kept as plain void pointers; after the dialog is gone they are compared but
    // never followed.
    std::vector<void*> copies, stored;
    {
        auto dlg = std::make_unique<CWatchOptionDlg>(data, &host);
        item<QListWidget>(*dlg, option::IDC_PROTECTED)->item(0)->setCheckState(Qt::Checked);
        ok(*dlg);
        for (const auto& c : dlg->Copies()) copies.push_back(c.get());
        for (CMain* m : dlg->Store().m_protectedModes) stored.push_back(m);
        ASSERT_EQ(copies.size(), 2u);
        ASSERT_EQ(stored.size(), 2u);
        // No record may be in both lists, since each list frees its own and a shared one would be
        // freed twice.
        for (void* s : stored) EXPECT_EQ(std::count(copies.begin(), copies.end(), s), 0);
        // Has to exist before the dialog is destroyed in order to note the addresses freed by it.
        px::test::FreedPointers freed;
        dlg.reset();
        for (void* p : copies) EXPECT_TRUE(freed.contains(p));
        for (void* p : stored) EXPECT_TRUE(freed.contains(p));
    }
}

}}  // namespace

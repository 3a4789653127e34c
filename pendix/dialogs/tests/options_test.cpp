// The Options dialog: the values of the store in and out (a round trip through
// Main.bin), the enabling rules, the unused-entry arrows and the check on OK.
#include "fixtures.h"

#include <Corestore.h>
#include <dialogs/OptionsDlg.h>
#include <uikit/help.h>
#include <platform/registry.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <filesystem>

using dlgtest::DialogTest;

namespace { namespace PX_UNIT_ID {

// Replaces the folder picker with a prepared answer, so no second window waits for input. Left
// unset, browseAnswer acts as a cancelled picker, and browsed counts the requests.
class ScriptedOptions : public COptionsDlg {
public:
    std::optional<std::string> browseAnswer;
    int browsed = 0;

protected:
    std::optional<std::string> BrowseForFolder(const std::string&, const std::string&) override {
        ++browsed;
        return browseAnswer;
    }
};

// Most tests here set the dialog's members or fill them from a store, show the dialog, click its
// controls by number and read the members back. Nothing reaches a store until StoreInto is called,
// which Edit takes care of for its callers.
class OptionsTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        data = dir().path() + "Data";
        std::filesystem::create_directories(data);
    }
    // Uses show and not a modal call, so control returns to the test with the dialog still open
    // for clicks.
    void open(ScriptedOptions& dlg) {
        dlg.show();
        dlgtest::settle();
    }
    static QAbstractButton* button(QWidget* dlg, int id) { return dialogs::itemAs<QAbstractButton>(dlg, id); }
    static void click(QWidget* dlg, int id) { QTest::mouseClick(button(dlg, id), Qt::LeftButton); }
    static QLineEdit* unused(QWidget* dlg) { return dialogs::itemAs<QLineEdit>(dlg, 1009); }
    // Item 1010 is a container for the two arrow buttons, which have no numbers of their own here
    // and are told apart by the direction they draw. The result is null if neither matches.
    static QToolButton* arrow(QWidget* dlg, bool up) {
        for (auto* b : dialogs::item(dlg, 1010)->findChildren<QToolButton*>())
            if (b->arrowType() == (up ? Qt::UpArrow : Qt::DownArrow)) return b;
        return nullptr;
    }
    // The key's existence is enough, no value is needed. Call this before the dialog is opened, as
    // both users do; without the key radio 1102 stays disabled.
    void installTrainingLog() {
        px::registry::createKey(px::registry::keyPath(px::registry::kMachine, "SOFTWARE\\Coachvault\\Stridemate"));
    }
    std::string data;
};


TEST_F(OptionsTest, RoundTripIntoMainBin) {
    installTrainingLog();
    CCorestore store;
    store.SetDataPath(data);
    store.LoadData(0);
    // The defaults: imported and modified data shown, workouts not read.
    PX_UNIT_ID::ScriptedOptions dlg;
    dlg.FillFrom(store, 0);
    dlg.browseAnswer = "/home/user/Workouts";
    open(dlg);
    EXPECT_TRUE(button(&dlg, 1099)->isChecked());
    EXPECT_TRUE(button(&dlg, 1105)->isChecked());
    EXPECT_TRUE(button(&dlg, 1106)->isChecked());
    EXPECT_FALSE(button(&dlg, 1103)->isChecked());
    EXPECT_TRUE(button(&dlg, 1108)->isChecked());
    EXPECT_EQ(unused(&dlg)->text(), QStringLiteral("30"));
    EXPECT_EQ(dialogs::itemText(&dlg, 1130), store.m_strWorkoutFolder);

    click(&dlg, 1100);    // add imported data silently
    click(&dlg, 1107);    // add modified data without showing
    // The order of these clicks matters. Radio 1104 is enabled only while 1103 is checked, and the
    // browse button 1131 only while 1104 is chosen as well; a click on a disabled control does
    // nothing.
    click(&dlg, 1103);    // read workouts
    click(&dlg, 1104);    // to CSV files
    click(&dlg, 1131);    // browse
    click(&dlg, 1054);    // always send Time of Day
    // Selecting first makes the typed 42 replace the 30 instead of being added to it.
    unused(&dlg)->selectAll();
    QTest::keyClicks(unused(&dlg), "42");
    dlgtest::shot(&dlg, "options");
    click(&dlg, dialogs::IDOK);
    ASSERT_EQ(dlg.result(), dialogs::IDOK);
    // OK leaves the choices in the dialog's members. StoreInto copies them to the store, and only
    // SaveData writes them to disk.
    dlg.StoreInto(store);
    ASSERT_EQ(store.SaveData(), 1);
    store.FreeMemory();

    CCorestore again;
    again.SetDataPath(data);
    ASSERT_EQ(again.LoadData(0), 1);
    EXPECT_EQ(again.m_nShowImported, 0);
    // Check box and radio pair are kept as two values: 1 here with 0 below means that modified
    // data is read but not shown.
    EXPECT_EQ(again.m_nReadModified, 1);
    EXPECT_EQ(again.m_nShowModified, 0);
    EXPECT_EQ(again.m_nReadWorkouts, 1);
    // The destination is 2 for radio 1104 and 1 for radio 1102.
    EXPECT_EQ(again.m_nWorkoutDest, 2);
    EXPECT_EQ(again.m_strWorkoutFolder, "/home/user/Workouts");
    EXPECT_EQ(again.m_nAlwaysSendTime, 1);
    EXPECT_EQ(again.m_nUnusedChars, 42);

    // And back into a new dialog exactly as stored.
    PX_UNIT_ID::ScriptedOptions second;
    second.FillFrom(again, 0);
    open(second);
    EXPECT_TRUE(button(&second, 1100)->isChecked());
    EXPECT_TRUE(button(&second, 1107)->isChecked());
    EXPECT_TRUE(button(&second, 1104)->isChecked());
    EXPECT_TRUE(dialogs::item(&second, 1130)->isEnabled());
    EXPECT_EQ(unused(&second)->text(), QStringLiteral("42"));
    second.reject();
    again.FreeMemory();
}

TEST_F(OptionsTest, CancelStoresNothing) {
    CCorestore store;
    store.m_nReadModified = 1;
    // Both halves of this test make the same click on 1105 and differ only in the closing button.
    // The value staying 1 and then becoming 0 is therefore the work of Cancel and OK alone.
    dlgtest::whenModal([](QWidget* w) {
        QTest::mouseClick(button(w, 1105), Qt::LeftButton);
        QTest::mouseClick(button(w, dialogs::IDCANCEL), Qt::LeftButton);
    });
    EXPECT_FALSE(COptionsDlg::Edit(store, 0));
    EXPECT_EQ(store.m_nReadModified, 1);

    dlgtest::whenModal([](QWidget* w) {
        QTest::mouseClick(button(w, 1105), Qt::LeftButton);
        QTest::mouseClick(button(w, dialogs::IDOK), Qt::LeftButton);
    });
    EXPECT_TRUE(COptionsDlg::Edit(store, 0));
    EXPECT_EQ(store.m_nReadModified, 0);
}

// A value out of range is corrected to the nearest limit and the dialog stays open, so the user
// sees the new number before accepting it. Typing 7 gives 8 and 101 gives 100, while an empty
// field counts as too low and gives 8. The limits themselves are accepted.
TEST_F(OptionsTest, OkChecksTheUnusedEntryValue) {
    struct Case {
        const char* typed;
        bool closes;
        const char* after;
    } cases[] = {
        {"7", false, "8"}, {"101", false, "100"}, {"", false, "8"},
        {"8", true, "8"}, {"100", true, "100"},
    };
    for (const Case& c : cases) {
        messages->clear();
        PX_UNIT_ID::ScriptedOptions dlg;
        dlg.m_strUnused = "30";
        open(dlg);
        // The value is typed and not set, so it passes through whatever the edit does with real
        // key presses.
        unused(&dlg)->clear();
        QTest::keyClicks(unused(&dlg), c.typed);
        click(&dlg, dialogs::IDOK);
        EXPECT_EQ(dlg.isVisible(), !c.closes) << c.typed;
        EXPECT_EQ(unused(&dlg)->text().toStdString(), c.after) << c.typed;
        if (c.closes) {
            EXPECT_TRUE(messages->shown().empty());
            // OK has already closed this dialog, so there is nothing to reject.
            continue;
        }
        ASSERT_EQ(messages->shown().size(), 1u) << c.typed;
        EXPECT_EQ(messages->shown()[0].text, "The unused entry value must be between 8 and 100.");
        EXPECT_EQ(messages->shown()[0].caption, "Olvari Norvane USB");
        EXPECT_EQ(messages->shown()[0].icon, px::MsgIcon::Information);
        // The corrected number is fully selected, so the next key typed replaces it.
        EXPECT_EQ(unused(&dlg)->selectedText(), unused(&dlg)->text());
        dlg.reject();
    }
}

// Below the range, or with no number, either arrow goes to 8: 5 becomes 8 even when stepping down.
// At a limit the value stays put. Above the range, up does nothing and down takes one off, so 150
// becomes 149 and not 100.
TEST_F(OptionsTest, ArrowsStepWithinTheRange) {
    struct Case {
        const char* start;
        bool up;
        const char* after;
    } cases[] = {
        {"30", true, "31"}, {"30", false, "29"}, {"100", true, "100"}, {"8", false, "8"},
        {"5", true, "8"},   {"5", false, "8"},   {"", true, "8"},
        // A typed number above 100 is left to OK.
        {"150", true, "150"}, {"150", false, "149"},
    };
    for (const Case& c : cases) {
        PX_UNIT_ID::ScriptedOptions dlg;
        dlg.m_strUnused = c.start;
        open(dlg);
        QTest::mouseClick(arrow(&dlg, c.up), Qt::LeftButton);
        EXPECT_EQ(unused(&dlg)->text().toStdString(), c.after) << c.start << c.up;
        dlg.reject();
    }
    // The arrow keys in the edit do the same.
    PX_UNIT_ID::ScriptedOptions dlg;
    dlg.m_strUnused = "30";
    open(dlg);
    QTest::keyClick(unused(&dlg), Qt::Key_Up);
    QTest::keyClick(unused(&dlg), Qt::Key_Up);
    QTest::keyClick(unused(&dlg), Qt::Key_Down);
    // Two steps up and one down: 30, 31, 32, 31.
    EXPECT_EQ(unused(&dlg)->text(), QStringLiteral("31"));
    dlg.reject();
}

TEST_F(OptionsTest, WorkoutControlsFollowTheChecksAndRadios) {
    installTrainingLog();
    PX_UNIT_ID::ScriptedOptions dlg;
    dlg.m_strUnused = "30";
    dlg.m_bReadWorkouts = 0;
    // Destination 2 is set although workouts are not read. Its radio must show as checked while
    // disabled, so the earlier choice is not lost from view.
    dlg.m_nWorkoutDest = 2;
    open(dlg);
    for (int id : {1108, 1102, 1104, 1129, 1130, 1131})
        EXPECT_FALSE(dialogs::item(&dlg, id)->isEnabled()) << id;
    EXPECT_TRUE(button(&dlg, 1104)->isChecked());

    click(&dlg, 1103);
    for (int id : {1108, 1102, 1104, 1129, 1130, 1131})
        EXPECT_TRUE(dialogs::item(&dlg, id)->isEnabled()) << id;
    // The folder controls belong to the CSV destination only, so choosing either of the other two
    // radios disables them again.
    click(&dlg, 1108);  // show data and allow selection
    for (int id : {1129, 1130, 1131}) EXPECT_FALSE(dialogs::item(&dlg, id)->isEnabled()) << id;
    click(&dlg, 1104);
    EXPECT_TRUE(dialogs::item(&dlg, 1131)->isEnabled());
    click(&dlg, 1102);
    EXPECT_FALSE(dialogs::item(&dlg, 1131)->isEnabled());

    // Read workouts cleared again: the destination is still taken from the radios.
    click(&dlg, 1103);
    EXPECT_FALSE(dialogs::item(&dlg, 1102)->isEnabled());
    click(&dlg, dialogs::IDOK);
    // 1102 was the last radio chosen before the group was disabled, hence 1. Being disabled does
    // not reset the choice.
    EXPECT_EQ(dlg.m_nWorkoutDest, 1);
    EXPECT_EQ(dlg.m_bReadWorkouts, 0);

    // Modified data: its two radios follow the check box.
    PX_UNIT_ID::ScriptedOptions other;
    other.m_strUnused = "30";
    other.m_bReadModified = 0;
    open(other);
    EXPECT_FALSE(dialogs::item(&other, 1106)->isEnabled());
    click(&other, 1105);
    EXPECT_TRUE(dialogs::item(&other, 1106)->isEnabled());
    EXPECT_TRUE(dialogs::item(&other, 1107)->isEnabled());
    other.reject();
}

// The key is not created here. OK goes by which radio is checked, not by whether it is enabled, so
// a destination stored while the log was installed survives.
TEST_F(OptionsTest, WithoutTheTrainingLogItsRadioStaysDisabled) {
    PX_UNIT_ID::ScriptedOptions dlg;
    dlg.m_strUnused = "30";
    dlg.m_bReadWorkouts = 1;
    dlg.m_nWorkoutDest = 1;  // stored earlier
    open(dlg);
    EXPECT_FALSE(dlg.TrainingLogInstalled());
    EXPECT_FALSE(dialogs::item(&dlg, 1102)->isEnabled());
    EXPECT_TRUE(button(&dlg, 1102)->isChecked());
    EXPECT_TRUE(dialogs::item(&dlg, 1104)->isEnabled());
    click(&dlg, dialogs::IDOK);
    EXPECT_EQ(dlg.m_nWorkoutDest, 1);  // OK keeps it
}

// A cancelled picker and an empty answer must both leave the old folder alone.
TEST_F(OptionsTest, BrowseKeepsTheFolderWhenNothingIsChosen) {
    struct Case {
        std::optional<std::string> answer;
        const char* folder;
    } cases[] = {
        {std::nullopt, "/old"}, {std::string(), "/old"}, {std::string("/new place"), "/new place"},
    };
    for (const Case& c : cases) {
        PX_UNIT_ID::ScriptedOptions dlg;
        dlg.m_strUnused = "30";
        // Reading workouts with destination 2 is what enables the browse button; otherwise the
        // click would not reach the picker.
        dlg.m_bReadWorkouts = 1;
        dlg.m_nWorkoutDest = 2;
        dlg.m_strExportFolder = "/old";
        dlg.browseAnswer = c.answer;
        open(dlg);
        click(&dlg, 1131);
        // Shows that the picker was asked, so an unchanged folder is not just the result of a
        // click that did nothing.
        EXPECT_EQ(dlg.browsed, 1);
        EXPECT_EQ(dialogs::itemText(&dlg, 1130), c.folder);
        click(&dlg, dialogs::IDOK);
        EXPECT_EQ(dlg.m_strExportFolder, c.folder);
    }
}

TEST_F(OptionsTest, HelpOpensTopicTwoAndTextsAreLocalised) {
    std::vector<QUrl> opened;
    uikit::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    const std::string page = uikit::helpPagePath(programDir(), uikit::kHelpContext, COptionsDlg::kHelpData);
    // The page path is absolute but write takes one relative to the test folder, so the folder's
    // prefix is cut off. The page has to exist for help to open without a message.
    dir().write(page.substr(dir().path().size()), "<html></html>");
    PX_UNIT_ID::ScriptedOptions dlg;
    dlg.m_strUnused = "30";
    // Offset 1000 selects the French texts. The title reads the same in both languages, so the two
    // buttons show the difference.
    dlg.m_nLanguageOffset = 1000;
    open(dlg);
    click(&dlg, 1128);
    QTest::keyClick(&dlg, Qt::Key_F1);
    // The opener refers to the local vector, so it is removed before the test can end.
    uikit::setUrlOpener(nullptr);
    const QUrl url = QUrl::fromLocalFile(QString::fromStdString(page));
    // The Help button and F1 must each open the same page, so it is expected twice.
    EXPECT_EQ(opened, (std::vector<QUrl>{url, url}));
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(dialogs::itemText(&dlg, dialogs::IDCANCEL), "Annuler");
    EXPECT_EQ(dialogs::itemText(&dlg, 1128), "Aide");
    dlg.reject();
}

}}  // namespace

// The sound-set dialog offscreen, directly and through the module's entry as the Option
// module calls it, with the beeper replaced by a recorder.
#include "SoundsDlg.h"
#include "SoundsStrings.h"

#include <Lingua.h>
#include <optionstore/Optionstore.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <storetesting.h>
#include <testenv.h>
#include <uikit/controlid.h>
#include <uikit/dialogunits.h>
#include <uikit/help.h>
#include <uikit/textfit.h>

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace { namespace PX_UNIT_ID {

using sounds::CSoundsDlg;

// What the replaced beeper was asked to play. onCall runs inside the beep, so a test can look at
// the dialog while a note sounds.
struct Beeps {
    std::vector<std::pair<int, int>> calls;
    std::function<void()> onCall;
};
// BeepFunction is a plain function pointer and cannot carry state, so the recorder finds the
// running test's Beeps through this pointer.
Beeps* beeps = nullptr;

// The note is added before onCall runs, so a size of 2 there means the second note is sounding.
int recordBeep(int frequency, int duration) {
    beeps->calls.emplace_back(frequency, duration);
    if (beeps->onCall) beeps->onCall();
    return 1;
}

// Two loops for event 0: 440 Hz twice, then 880 Hz once. There is no [Custom] section, so event 8
// falls back to its built-in note.
const char* const kChimes =
    "[Description]\r\nName=Chimes\r\n[Button Beep]\r\nSound1=-1,2\r\nSound2=440,100\r\nSound3=-1,1\r\n"
    "Sound4=880,50\r\n";

class SoundsDlgTest : public px::test::StoreFolderTest {
protected:
    void SetUp() override {
        StoreFolderTest::SetUp();
        LinguaInitDLL();
        OptionstoreInitDLL();
        // Pins the dialog units to a base of 6 by 13, so the layout does not hang on the machine's
        // font.
        uikit::DialogUnits::setFixedBase(6, 13);
        beeps = &recorded;
        sounds::SetBeepFunction(&recordBeep);
        store.SetDataPath(data);
        store.LoadData(0, 0);
        // Differs in case from the file written below, so finding its row depends on the
        // comparison that ignores case.
        store.m_strSoundSet = "chimes.SF";
        dir().write("prog/Sounds/Chimes.sf", kChimes);
        // The small b would sort after Chimes.sf by plain byte order; the expected list needs the
        // upper-case comparison. readme.txt has to be left out by the *.sf pattern.
        dir().write("prog/Sounds/beeps.sf", "[Description]\r\nName=Beeps\r\n");
        dir().write("prog/Sounds/Alpha.sf", "[Description]\r\nName=Alpha\r\n");
        dir().write("prog/Sounds/readme.txt", "not a set");
        // Tests count the messages shown, so they start from none.
        messages.clear();
    }
    void TearDown() override {
        // The recorder comes out before its pointer is cleared; the other way round, a late beep
        // would go through a null pointer.
        sounds::SetBeepFunction(nullptr);
        beeps = nullptr;
        uikit::DialogUnits::clearFixedBase();
        StoreFolderTest::TearDown();
    }
    template <typename W = QWidget>
    static W* item(const QWidget& dlg, int id) {
        // The cast is unchecked: the caller must name the widget type that belongs to the id. Ids
        // 1 and 2 are OK and Cancel.
        return static_cast<W*>(uikit::dialogItem(&dlg, id));
    }
    static QStringList rows(QListWidget* list) {
        QStringList out;
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    // Runs the event loop until the melody has ended (or a second has passed).
    static void waitUntilQuiet(const CSoundsDlg& dlg) {
        // At most 100 waits of 10 ms each. The waits run the event loop, without which the note
        // timer would not fire.
        for (int i = 0; i < 100 && dlg.IsPlaying(); ++i) QTest::qWait(10);
    }

    COptionstore store;
    Beeps recorded;
};

TEST_F(SoundsDlgTest, ListsTheSetsWithoutRegardToCaseAndSelectsTheStoredOne) {
    CSoundsDlg dlg(data, &store, 0);
    dlg.show();
    EXPECT_EQ(rows(item<QListWidget>(dlg, sounds::IDC_SETS)), (QStringList{"Alpha", "Beeps", "Chimes"}));
    // Chimes.sf is third in the sorted list, and the store names it.
    EXPECT_EQ(item<QListWidget>(dlg, sounds::IDC_SETS)->currentRow(), 2);
    QListWidget* events = item<QListWidget>(dlg, sounds::IDC_EVENTS);
    ASSERT_EQ(events->count(), 9);
    EXPECT_EQ(events->item(0)->text(), "Button Beep");
    EXPECT_EQ(events->item(8)->text(), "Custom");
    EXPECT_EQ(events->currentRow(), 0);
    EXPECT_EQ(dlg.windowTitle(), "Sound Set");
    EXPECT_TRUE(messages.shown().empty());

    // Another set refills the events and selects the first.
    events->setCurrentRow(4);
    // The event row was moved to 4 first, so finding row 0 afterwards shows that the list was
    // refilled.
    item<QListWidget>(dlg, sounds::IDC_SETS)->setCurrentRow(0);
    EXPECT_EQ(events->currentRow(), 0);
    dlg.done(2);
}

// No file matches the stored name, so the default row 0 is taken; the store itself still says
// Gone.sf until OK.
TEST_F(SoundsDlgTest, AStoredSetThatIsGoneLeavesTheFirstSelected) {
    store.m_strSoundSet = "Gone.sf";
    CSoundsDlg dlg(data, &store, 0);
    dlg.show();
    EXPECT_EQ(item<QListWidget>(dlg, sounds::IDC_SETS)->currentRow(), 0);
    dlg.done(2);
}

TEST_F(SoundsDlgTest, PlayRecordsTheMelodyOneNoteAtATime) {
    CSoundsDlg dlg(data, &store, 0);
    dlg.show();
    auto* play = item<QPushButton>(dlg, sounds::IDC_PLAY);
    int stopShown = 0;
    // Adds 1 for each beep made while the button reads Stop, so three notes must give 3.
    recorded.onCall = [&] { stopShown += play->text() == "&Stop"; };
    play->click();
    EXPECT_TRUE(dlg.IsPlaying());
    EXPECT_TRUE(recorded.calls.empty());  // nothing plays inside the click
    waitUntilQuiet(dlg);
    // The first mark's count of 2 gives 440 Hz twice, the second's count of 1 gives 880 Hz once.
    EXPECT_EQ(recorded.calls, (std::vector<std::pair<int, int>>{{440, 100}, {440, 100}, {880, 50}}));
    EXPECT_EQ(stopShown, 3);
    EXPECT_EQ(play->text(), "&Play");
    EXPECT_FALSE(dlg.IsPlaying());

    // An event the set lacks plays the built-in note.
    recorded.calls.clear();
    item<QListWidget>(dlg, sounds::IDC_EVENTS)->setCurrentRow(8);
    play->click();
    waitUntilQuiet(dlg);
    // The last row of the built-in table is the single note byte 0x71; 2 x 31.25 is 62.5 ms, cut
    // to 62.
    EXPECT_EQ(recorded.calls, (std::vector<std::pair<int, int>>{{1000, 62}}));
    dlg.done(2);
}

using sounds::Note;

// 36 loop marks, each followed by one note; the 36th mark asks for three rounds.
std::string thirtySixMarks() {
    std::string s = "[Custom]\r\n";
    // Round i writes a mark as key 2i + 1 and its note as key 2i + 2, so the last pair is
    // Sound71=-1,3 and Sound72=135,10. The key numbers must run without a gap, since a missing one
    // ends the melody.
    for (int i = 0; i < 36; ++i) {
        s += "Sound" + std::to_string(2 * i + 1) + "=-1," + (i == 35 ? "3" : "1") + "\r\n";
        s += "Sound" + std::to_string(2 * i + 2) + "=" + std::to_string(100 + i) + ",10\r\n";
    }
    return s;
}

// Both ends count: 100 to 135 gives 36 notes of 10 ms, one for each pair above. If the 36th mark
// were honoured, 135 would come three times.
std::vector<Note> oneEach(int from, int to) {
    std::vector<Note> out;
    for (int f = from; f <= to; ++f) out.push_back({f, 10});
    return out;
}

// Rows of the event list, which are also the indexes into the built-in table.
constexpr int kCustom = 8;
constexpr int kAlarm = 2;

// Small set files and the beeps their melodies give, event by event.
TEST_F(SoundsDlgTest, EachSetFilePlaysItsBeeps) {
    // The text of a whole set file, the event row to play, and the beeps expected in order; what
    // names the case in a failure.
    struct Case {
        const char* what;
        std::string file;
        int event;
        std::vector<Note> notes;
    };
    // An empty list means that Play ends without a beep. That differs from the built-in fallback,
    // which needs Sound1 to be empty: a file with notes but no mark, or with counts of 0 or -4,
    // stays silent.
    const Case cases[] = {
        {"two loops", "[Custom]\r\nSound1=-1,2\r\nSound2=440,100\r\nSound3=-1,1\r\nSound4=880,50\r\n", kCustom,
         {{440, 100}, {440, 100}, {880, 50}}},
        {"no loop mark", "[Custom]\r\nSound1=440,100\r\nSound2=880,50\r\n", kCustom, {}},
        {"notes before the first mark", "[Custom]\r\nSound1=300,10\r\nSound2=-1,1\r\nSound3=440,20\r\n", kCustom,
         {{440, 20}}},
        // The mark table holds 35 marks: the 36th is not one, its three rounds are lost.
        {"36 marks", thirtySixMarks(), kCustom, oneEach(100, 135)},
        // A value of only a comma ends the melody; it is not read again and again.
        {"only a comma", "[Custom]\r\nSound1=-1,2\r\nSound2=440,100\r\nSound3=,\r\nSound4=880,50\r\n", kCustom,
         {{440, 100}, {440, 100}}},
        {"no second field", "[Custom]\r\nSound1=-1,1\r\nSound2=440,100\r\nSound3=880\r\nSound4=660,5\r\n", kCustom,
         {{440, 100}}},
        {"a gap ends the melody", "[Custom]\r\nSound1=-1,1\r\nSound2=440,100\r\nSound4=660,5\r\n", kCustom,
         {{440, 100}}},
        {"comments and blanks", "[custom]\r\nsound1 = -1,1 ; once\r\nSOUND2= 440, 100;x\r\n", kCustom,
         {{440, 100}}},
        {"a rest", "[Custom]\r\nSound1=-1,1\r\nSound2=0,250\r\n", kCustom, {{0, 250}}},
        {"no rounds", "[Custom]\r\nSound1=-1,0\r\nSound2=440,100\r\nSound3=-1,-4\r\nSound4=880,5\r\n", kCustom, {}},
        // Built-in melodies, decoded by the watch's codes: 0x71 is code 7 (below
        // 1267 Hz) for 2 x 31.25 ms; 0x84 a rest of 5 x 31.25 ms.
        {"missing section", "[Description]\r\nName=X\r\n", kCustom, {{1000, 62}}},
        {"empty section", "[Custom]\r\n", kCustom, {{1000, 62}}},
        {"no first note", "[Custom]\r\nSound2=-1,1\r\nSound3=440,100\r\n", kCustom, {{1000, 62}}},
        {"built-in alarm", "", kAlarm, {{1000, 156}, {0, 156}, {1000, 156}, {0, 156}}},
        {"built-in countdown", "", 4, {{2000, 156}, {0, 156}}},
        {"built-in interval", "", 5, {{2000, 156}, {0, 156}, {2000, 156}, {0, 156}, {2000, 406}, {0, 156}}},
        {"built-in error", "", 7, {{4000, 281}, {2000, 281}, {4000, 281}, {2000, 281}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites the file the store names, so the new dialog selects it by itself. Many cases
        // have no Name, which does no harm: sorting and selection go by the file name.
        dir().write("prog/Sounds/Chimes.sf", c.file);
        recorded.calls.clear();
        CSoundsDlg dlg(data, &store, 0);
        dlg.show();
        // Set after show, because filling the events selects row 0.
        item<QListWidget>(dlg, sounds::IDC_EVENTS)->setCurrentRow(c.event);
        item<QPushButton>(dlg, sounds::IDC_PLAY)->click();
        waitUntilQuiet(dlg);
        std::vector<std::pair<int, int>> expected;
        // The recorder keeps pairs, so the notes are turned into pairs to compare.
        for (const Note& n : c.notes) expected.emplace_back(n.frequency, n.duration);
        EXPECT_EQ(recorded.calls, expected);
        dlg.done(2);
    }
}

TEST_F(SoundsDlgTest, PlayDuringAMelodyStopsItWithinOneNote) {
    // With 1000 rounds the melody would far outlast the test's one second of waiting, so silence
    // at the end must come from the click.
    dir().write("prog/Sounds/Chimes.sf", "[Description]\r\nName=Chimes\r\n[Button Beep]\r\nSound1=-1,1000\r\n"
                                         "Sound2=440,100\r\n");
    CSoundsDlg dlg(data, &store, 0);
    dlg.show();
    auto* play = item<QPushButton>(dlg, sounds::IDC_PLAY);
    // The user clicks while the second note sounds; the click is handled between notes.
    recorded.onCall = [&] {
        // Queued, not clicked directly: a click here would run inside the beep call. The note
        // timer is started again when the beep returns and may fire before this click, hence the
        // limit of three notes.
        if (recorded.calls.size() == 2) QTimer::singleShot(0, play, [play] { play->click(); });
    };
    play->click();
    waitUntilQuiet(dlg);
    EXPECT_FALSE(dlg.IsPlaying());
    EXPECT_LE(recorded.calls.size(), 3u);
    EXPECT_EQ(play->text(), "&Play");
    dlg.done(2);
}

TEST_F(SoundsDlgTest, EndingTheDialogEndsTheMelody) {
    dir().write("prog/Sounds/Chimes.sf", "[Description]\r\nName=Chimes\r\n[Button Beep]\r\nSound1=-1,1000\r\n"
                                         "Sound2=440,100\r\n");
    // 1 is OK and 2 is Cancel; both reach done, which has to stop the melody.
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        recorded.calls.clear();
        CSoundsDlg dlg(data, &store, 0);
        dlg.show();
        // Set anew in each round, since the lambda refers to that round's dialog.
        recorded.onCall = [&] {
            if (recorded.calls.size() == 2) QTimer::singleShot(0, &dlg, [&] { item<QPushButton>(dlg, button)->click(); });
        };
        item<QPushButton>(dlg, sounds::IDC_PLAY)->click();
        // Waits for the window to close instead of for silence, as the queued button click is what
        // ends both.
        for (int i = 0; i < 100 && dlg.isVisible(); ++i) QTest::qWait(10);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(dlg.IsPlaying());
        const std::size_t after = recorded.calls.size();
        // A timer left running would add beeps during these 50 ms.
        QTest::qWait(50);
        EXPECT_EQ(recorded.calls.size(), after);
        EXPECT_LE(after, 3u);
        // Null means that no override is left on Qt's stack, so the wait cursor was given back.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

TEST_F(SoundsDlgTest, OkWritesTheChosenFileIntoTheStore) {
    CSoundsDlg dlg(data, &store, 0);
    dlg.show();
    // Row 1 shows "Beeps", but what reaches the store is the file name kept with the row,
    // "beeps.sf".
    item<QListWidget>(dlg, sounds::IDC_SETS)->setCurrentRow(1);
    item<QPushButton>(dlg, 1)->click();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(store.m_strSoundSet, "beeps.sf");
    // The window's placement is kept in its own section of the program's INI file.
    EXPECT_NE(dir().read("prog/ORBISK.INI").find("[Sounds]"), std::string::npos);
    // A second store loads from the same folder, which shows that the choice was saved and not
    // merely set in memory.
    COptionstore back;
    back.SetDataPath(data);
    back.LoadData(0, 0);
    EXPECT_EQ(back.m_strSoundSet, "beeps.sf");
}

TEST_F(SoundsDlgTest, CancelLeavesTheStoreAlone) {
    // The options file's bytes are compared before and after, so a save of unchanged values that
    // altered the file would also be noticed.
    const std::string before = read("options.bin");
    CSoundsDlg dlg(data, &store, 0);
    dlg.show();
    item<QListWidget>(dlg, sounds::IDC_SETS)->setCurrentRow(0);
    item<QPushButton>(dlg, 2)->click();
    EXPECT_EQ(store.m_strSoundSet, "chimes.SF");
    EXPECT_EQ(read("options.bin"), before);
}

TEST_F(SoundsDlgTest, WithoutSoundFilesWarnsDisablesPlayAndOkKeepsTheChoice) {
    // Removed before the dialog is made, as the folder is listed when the dialog is shown.
    std::filesystem::remove_all(programDir() + "Sounds");
    const std::string before = read("options.bin");
    CSoundsDlg dlg(data, &store, 0);
    dlg.show();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, "No sound files are present.");
    EXPECT_EQ(messages.shown()[0].caption, CLingua().GetResString(10001, 0));
    EXPECT_FALSE(messages.shown()[0].caption.empty());
    EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Warning);
    EXPECT_TRUE(dlg.NoSoundFiles());
    EXPECT_FALSE(item<QPushButton>(dlg, sounds::IDC_PLAY)->isEnabled());
    // With no row selected OnOK skips the store altogether and still ends with 1, so the options
    // file keeps its bytes.
    item<QPushButton>(dlg, 1)->click();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(store.m_strSoundSet, "chimes.SF");
    EXPECT_EQ(read("options.bin"), before);
    EXPECT_TRUE(recorded.calls.empty());
}

TEST_F(SoundsDlgTest, AFailedSaveKeepsTheDialogOpenAndTheStoreAsItWas) {
    const std::string before = read("options.bin");
    CSoundsDlg dlg(data, &store, 0);
    dlg.show();
    item<QListWidget>(dlg, sounds::IDC_SETS)->setCurrentRow(0);
    // The limit covers just this click: the save fails on a file that may not grow past 10 bytes,
    // and OnOK returns before done.
    px::test::withFileSizeLimit(10, [&] { item<QPushButton>(dlg, 1)->click(); });
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(messages.shown().size(), 1u);  // the store's own warning
    EXPECT_EQ(store.m_strSoundSet, "chimes.SF");
    EXPECT_EQ(read("options.bin"), before);
    // Outside the limit the same button works at once, because the dialog kept its selection; no
    // row has to be chosen again.
    item<QPushButton>(dlg, 1)->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(store.m_strSoundSet, "Alpha.sf");
}

TEST_F(SoundsDlgTest, TheModuleEntryRunsTheDialogOnTheGivenStore) {
    // Puts the built library into the test's program folder, where the load by the name Sounds.dll
    // has to find it.
    std::filesystem::copy_file(px::test::binDir() + "/Sounds.so", programDir() + "Sounds.so");
    px::Module module;
    ASSERT_TRUE(module.load(px::ModuleFolder::Program, "Sounds.dll")) << module.error();
    using Entry = int (*)(const char*, COptionstore*);
    auto show = module.entry<Entry>("SoundsShow");
    ASSERT_NE(show, nullptr);
    // The entry does not return until the dialog ends, so the clicks are queued beforehand and run
    // inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        // A failed ASSERT leaves only this lambda, not the test; the dialog would then stay open
        // and show would not return.
        ASSERT_NE(dialog, nullptr);
        auto* sets = static_cast<QListWidget*>(uikit::dialogItem(dialog, sounds::IDC_SETS));
        sets->setCurrentRow(1);
        static_cast<QPushButton*>(uikit::dialogItem(dialog, 1))->click();
    });
    // The entry gives 1 whichever button ends the dialog, so the store's field is what proves that
    // OK took effect.
    EXPECT_EQ(show(data.c_str(), &store), 1);
    EXPECT_EQ(store.m_strSoundSet, "beeps.sf");
}

TEST_F(SoundsDlgTest, EveryTextShowsWholeInEveryLanguage) {
    // The fixed base from SetUp would hide the effect of the font sizes tried here, so the units
    // go back to following the font.
    uikit::DialogUnits::clearFixedBase();
    // The font is set for the whole application and has to be put back for the tests that follow.
    const QFont saved = QApplication::font();
    for (int points : {9, 10, 11}) {
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), points));
        for (int language = 0; language < 5; ++language) {
            // Languages 0 to 4 become offsets 0, 1000, 2000, 3000 and 4000.
            CSoundsDlg dlg(data, &store, language * 1000);
            dlg.show();
            QTest::qWait(1);
            uikit::test::expectTextsFit(dlg, "Sounds, " + std::to_string(points) + " pt", language * 1000);
            // The Stop caption takes the Play button's place while a melody plays.
            item<QPushButton>(dlg, sounds::IDC_PLAY)->setText(sounds::qtext(sounds::IDS_STOP, language * 1000));
            // The button keeps its size when the caption changes, so a translation of Stop must
            // fit the space laid out for Play.
            uikit::test::expectTextsFit(dlg, "Sounds playing, " + std::to_string(points) + " pt", language * 1000);
            dlg.done(2);
        }
    }
    QApplication::setFont(saved);
}

}}  // namespace
using PX_UNIT_ID::SoundsDlgTest;

namespace { namespace PX_UNIT_ID {

TEST_F(SoundsDlgTest, HelpOpensTheSoundSetPage) {
    std::vector<std::string> opened;
    // Stands in for the browser: keeps the page's file name and reports success.
    uikit::setUrlOpener([&](const QUrl& url) {
        opened.push_back(url.fileName().toStdString());
        return true;
    });
    dir().write("prog/Help/sounds.html", "<html></html>");
    CSoundsDlg dlg(data, &store, 0);
    dlg.show();
    // The button and the F1 key must each open the page once, which gives two equal entries.
    item<QPushButton>(dlg, sounds::IDC_HELP)->click();
    QTest::keyClick(&dlg, Qt::Key_F1);
    // The opener refers to the local list, so it is taken out before the test returns.
    uikit::setUrlOpener(nullptr);
    EXPECT_EQ(opened, (std::vector<std::string>{"sounds.html", "sounds.html"}));
    dlg.done(2);
}

}}  // namespace

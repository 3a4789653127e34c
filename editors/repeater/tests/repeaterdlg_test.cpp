// The interval timer editor through its widgets and through its entry: the default set,
// the set's action, the header, paste, the set commands, save and close.
#include "RepeaterDlg.h"
#include "RepeaterStrings.h"

#include <Corestore.h>
#include <pendix/modules.h>
#include <platform/codec.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <editorcommon/timereditortest.h>
#include <testenv.h>
#include <uikit/dialogunits.h>
#include <uikit/textfit.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace { namespace PX_UNIT_ID {

using px::test::hex;

// Two sets written by hand: "Laps" (Repeat, selected) with two timers and "Hills"
// (Start Chrono) with one; the widths 0 take the defaults.
std::string twoSets() {
    // Numbers are stored low byte first, so 0C 00 is 12, the length of "CRepeaterSet". FF FF
    // announces a class by name; later objects of it use its number with the top bit set, 03 80
    // being class 3. Classes and objects share one count, which is why the second class is number
    // 3. After a timer's message come hours, minutes and seconds: 0, 1 and 1E give Work 00:01.30,
    // and 2D gives Rest 45 seconds.
    return hex(
        "01 00  00 00 00 00 00 00 00 00 00 00 00 00"     // version, three widths
        "02 00 00 00"                                    // default-timer count
        "02 00"                                          // two sets
        "FF FF 01 00 0C 00 \"CRepeaterSet\""             // class #1, object #2
        "04 \"Laps\" 01 00 00 00 01 00 00 00"            //   name, selected, Repeat
        "02 00"                                          //   two timers
        "FF FF 01 00 09 00 \"CRepeater\""                //   class #3, object #4
        "04 \"Work\" 00 00 00 00 01 00 00 00 1E 00 00 00  00 00 00 00 01 00 00 00 00 00 00 00"
        "03 80 04 \"Rest\" 00 00 00 00 00 00 00 00 2D 00 00 00  00 00 00 00 00 00 00 00 01 00 00 00"
        "01 80 05 \"Hills\" 00 00 00 00 02 00 00 00"     // class #1: "Hills", Start Chrono
        "01 00"                                          //   one timer
        "03 80 02 \"Up\" 00 00 00 00 02 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00");
}

// A store file with no set.
std::string noSets() { return hex("01 00  00 00 00 00 00 00 00 00 00 00 00 00  07 00 00 00  00 00"); }

class RepeaterTest : public editorcommon::test::TimerEditorTest<repeater::CRepeaterDlg> {
protected:
    void SetUp() override {
        TimerEditorTest::SetUp();
        RepeaterstoreInitDLL();
        // Differs from the module's own name, "Interval Timer", so a test can tell which of the
        // two a caption shows.
        modeName = "Intervals";
    }
    // Setting the index in code doesn't make a combo box send its activated signal, which is kept
    // for a choice by the user, so the handler is called directly.
    void chooseAction(int index) {
        dlg->ActionCombo()->setCurrentIndex(index);
        dlg->OnActionChosen(index);
    }
};

// The file holds no set and a default count of 7, yet the set gets 100 timers: the number comes
// from the dialog's own default and not from the file.
TEST_F(RepeaterTest, SetWithoutSetsGetsAHundredDefaultTimersInTheGridList) {
    write("repeater.bin", noSets());
    open();
    EXPECT_EQ(dlg->SetCombo()->currentText(), "Default Interval Timers");
    ASSERT_EQ(rowCount(), 100);
    EXPECT_EQ(cell(0, 1), "00:05.00");
    // The first timer runs 5 minutes and the hundredth 5 + 99 = 104, shown as 1 hour and 44
    // minutes.
    EXPECT_EQ(cell(99, 1), "01:44.00");  // 104 minutes, hours carried
    EXPECT_EQ(cell(0, 2), "Off");
    EXPECT_EQ(list()->model()->columnCount(), 3);
    // The fixture gives the list under a more general type, so the cast proves that this editor
    // really uses the grid list.
    auto* grid = dynamic_cast<CListGridCtrl*>(list());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->HighlightType(), 1);
    EXPECT_FALSE(grid->EnableColumnDrag(false));
    EXPECT_EQ(dlg->ActionCombo()->currentText(), "Stop");
}

// Changes the action of one set, goes to the other set and back, and finds the change kept without
// a save between.
TEST_F(RepeaterTest, EachSetKeepsItsOwnActionAtEnd) {
    write("repeater.bin", twoSets());
    open();
    // The set marked as selected in the file is shown. The combo lists Hills before Laps although
    // the file has them the other way round, hence index 0 for Hills and 1 for Laps below.
    EXPECT_EQ(dlg->SetCombo()->currentText(), "Laps");
    EXPECT_EQ(dlg->ActionCombo()->currentIndex(), 1);
    EXPECT_EQ(column(0), (QStringList{"Work", "Rest"}));
    chooseAction(0);
    EXPECT_EQ(dlg->m_bChanged, 1);
    chooseSet(0);  // "Hills"
    EXPECT_EQ(dlg->ActionCombo()->currentIndex(), 2);
    EXPECT_EQ(column(0), (QStringList{"Up"}));
    chooseSet(1);
    EXPECT_EQ(dlg->ActionCombo()->currentIndex(), 0);
    EXPECT_EQ(column(0), (QStringList{"Work", "Rest"}));
}

// The rows are chosen so that a sort would show: Rest comes before Work by message, and 45 seconds
// before 1:30 by time. Either sort would swap them. The changed flag is still set by the clicks.
TEST_F(RepeaterTest, HeaderClickKeepsTheRunningOrderAndMarksTheDataChanged) {
    write("repeater.bin", twoSets());
    open();
    EXPECT_EQ(dlg->m_bChanged, 0);
    dlg->OnColumnClick(0);
    dlg->OnColumnClick(1);
    EXPECT_EQ(column(0), (QStringList{"Work", "Rest"}));
    EXPECT_EQ(dlg->m_bChanged, 1);
    // So no header offers to sort.
    for (int c = 0; c < list()->model()->columnCount(); ++c) EXPECT_EQ(headTip(c), "") << c;
}

// Help opens the interval timer page from F1, the menu, the tool bar and the details' F1.
TEST_F(RepeaterTest, HelpOpensTheRepeaterPageFromEveryEntry) {
    write("repeater.bin", twoSets());
    open();
    EXPECT_EQ(helpPagesOpened(), std::vector<std::string>(4, "repeater.html"));
}

TEST_F(RepeaterTest, PasteAssignsIntoTheSelectedTimerOnly) {
    write("repeater.bin", twoSets());
    open();
    select({0});
    dlg->OnCopy();
    list()->clearSelection();
    // With no row selected, a paste neither adds a row nor marks the data as changed.
    dlg->OnPaste();
    EXPECT_EQ(column(0), (QStringList{"Work", "Rest"}));
    EXPECT_EQ(dlg->m_bChanged, 0);
    select({1});
    // The record's address is kept to show that a paste fills the existing timer instead of
    // putting a new one in its place.
    CRepeater* rest = dlg->ItemAt(1);
    dlg->OnPaste();
    EXPECT_EQ(column(0), (QStringList{"Work", "Work"}));
    EXPECT_EQ(dlg->ItemAt(1), rest);  // the same record, now a copy of the first
    EXPECT_EQ(column(1), (QStringList{"00:01.30", "00:01.30"}));
    EXPECT_EQ(dlg->m_bChanged, 1);
}

// Row 0 is selected when the new timer is made, which shows that it goes to the end and not next
// to the selection.
TEST_F(RepeaterTest, NewTimerGoesToTheEndOfTheSet) {
    write("repeater.bin", twoSets());
    open();
    std::string title;
    // Stands in for running the dialog modally, which would wait for a user. It notes the title,
    // accepts the values as offered and reports true, as an OK would.
    dlg->runDetails = [&](editorcommon::TimerDetailsDialog& d) {
        title = d.windowTitle().toStdString();
        d.accept();
        return true;
    };
    select({0});
    dlg->OnNew();
    EXPECT_EQ(title, "Intervals Details");
    EXPECT_EQ(column(0), (QStringList{"Work", "Rest", "TIMER"}));
    EXPECT_EQ(dlg->SelectedRows(), std::vector<int>{2});
    // The stored set has to grow along with the rows on screen.
    EXPECT_EQ(dlg->ShownSet()->m_repeaterList.size(), 3u);
}

// Deletes both sets in turn. The first question carries the mode's name, while the one about the
// last set carries the module's.
TEST_F(RepeaterTest, DeletingTheOnlySetAsksUnderTheModulesName) {
    write("repeater.bin", twoSets());
    open();
    // The answer is laid ready beforehand because the question comes up inside OnDeleteSet.
    messages.answer(px::MsgResult::Yes);
    dlg->OnDeleteSet();
    EXPECT_EQ(messages.shown().back().caption, "Intervals");
    EXPECT_EQ(dlg->SetCombo()->currentText(), "Hills");  // the first set
    EXPECT_EQ(column(0), (QStringList{"Up"}));
    messages.answer(px::MsgResult::Yes);
    dlg->OnDeleteSet();
    EXPECT_EQ(messages.shown().back().caption, "Interval Timer");
    EXPECT_EQ(messages.shown().back().text,
              "Are you sure you want to delete the currently selected Interval Timer Set?");
    // A set named New Set takes the place of the last one, so the editor still has a set to show,
    // and the command to delete it is switched off.
    EXPECT_EQ(dlg->SetCombo()->currentText(), "New Set");
    EXPECT_FALSE(dlg->Command("deleteSet")->isEnabled());
    // New Set's dialog carries the title the editor gives it.
    std::string title;
    // Returning false acts as Cancel, so only the title is read. The same hook then serves both
    // commands.
    dlg->runSetName = [&](editorcommon::TimerSetNameDialog& d) {
        title = d.windowTitle().toStdString();
        return false;
    };
    dlg->OnNewSet();
    EXPECT_EQ(title, "New Set");
    dlg->OnRenameSet();
    EXPECT_EQ(title, "Rename Set");
}

TEST_F(RepeaterTest, SaveWritesTheSetsActionsAndTheGoldenBytes) {
    write("repeater.bin", twoSets());
    open();
    chooseAction(0);
    // The file's widths of 0 take defaults, so fixed ones are set to make the saved bytes
    // predictable: 115, 55 and 150 are 73, 37 and 96 in hex.
    for (int c = 0; c < 3; ++c) list()->setColumnWidth(c, std::vector<int>{115, 55, 150}[c]);
    ASSERT_EQ(dlg->OnSave(), 1);
    EXPECT_EQ(saved, 1);
    EXPECT_EQ(dlg->m_bChanged, 0);
    // Hills now comes first, so it and its timer introduce the two class names, while Laps, Work
    // and Rest refer back by number. The default count of 2 that was read is written as 100, the
    // dialog's own value.
    EXPECT_EQ(read("repeater.bin"), hex(
        "01 00"                                          // version 1
        "73 00 00 00 37 00 00 00 96 00 00 00"            // widths 115, 55, 150
        "64 00 00 00"                                    // default-timer count 100
        "02 00"                                          // two sets, in the combo's order
        "FF FF 01 00 0C 00 \"CRepeaterSet\""             // new class CRepeaterSet
        "05 \"Hills\" 00 00 00 00 02 00 00 00"           //   not shown: not selected; Start Chrono
        "01 00"
        "FF FF 01 00 09 00 \"CRepeater\""                //   new class CRepeater
        "02 \"Up\" 00 00 00 00 02 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00 00 00"
        "01 80"                                          // class #1 again
        "04 \"Laps\" 01 00 00 00 00 00 00 00"            //   shown: selected; its action now Stop
        "02 00"
        "03 80 04 \"Work\" 00 00 00 00 01 00 00 00 1E 00 00 00  00 00 00 00 01 00 00 00 00 00 00 00"
        "03 80 04 \"Rest\" 00 00 00 00 00 00 00 00 2D 00 00 00  00 00 00 00 00 00 00 00 01 00 00 00"));
}

// Sixteen bytes are too few for this store, whose version, widths and two counts alone take 20.
// The save therefore fails, and the earlier file has to remain byte for byte.
TEST_F(RepeaterTest, FailedSaveKeepsTheEditsAndTheDialogOpen) {
    write("repeater.bin", twoSets());
    open();
    chooseAction(2);
    // Starts at a value OnSave isn't expected to give, so the 0 below must come from the call.
    int result = -1;
    px::test::withFileSizeLimit(16, [&] { result = dlg->OnSave(); });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(dlg->m_bChanged, 1);
    EXPECT_EQ(read("repeater.bin"), twoSets());
    // Yes asks for a save on closing. That save fails as well, so the close is refused and the
    // edit stays on screen.
    messages.answer(px::MsgResult::Yes);
    px::test::withFileSizeLimit(16, [&] { EXPECT_FALSE(dlg->OnClose()); });
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->ActionCombo()->currentIndex(), 2);
}

// Opens the dialog twice for each language and font, first without a store, where the set's name
// comes from the language's texts, then with a store that has no set.
TEST_F(RepeaterTest, EveryTextShowsWholeInEveryLanguage) {
    write("repeater.bin", noSets());
    const editorcommon::TimerEditorConfig c = repeater::repeaterConfig();
    forEveryLanguageAndFont([&](int off, const std::string& size) {
        // A store made anew names its set in the language: the box shows it whole.
        std::filesystem::remove(px::paths::join(data, "repeater.bin"));
        open(off);
        EXPECT_LE(dlg->SetNameWidth(), dlg->SetCombo()->width())
            << uikit::test::languageName(off) << size << ": " << dlg->SetCombo()->currentText().toStdString();
        write("repeater.bin", noSets());
        open(off);
        uikit::test::expectTextsFit(*dlg, "Repeater" + size, off);
        uikit::test::expectColumnsFit(*dlg, "Repeater" + size, off);

        // Shortens the lookups below by fixing the language of the current round.
        auto t = [&](int id) { return repeater::text(id, off); };
        editorcommon::TimerDetailsDialog details(
            c.detailsLayout, {t(50044), t(50045), t(50049), t(50048), "", t(50050), t(50002), t(50003), t(50004)}, 9,
            off);
        details.SetTimer({"", 0, 5, 0, 0, 0});
        // The dialog is shown and its events are run before measuring, as the layout only then has
        // its final sizes.
        details.show();
        QApplication::processEvents();
        uikit::test::expectTextsFit(details, "Details" + size, off);
        // One dialog serves for both naming and renaming a set, so it is measured under each
        // title.
        for (int title : {50018, 50039}) {
            editorcommon::TimerSetNameDialog name({t(title), t(50044), t(50045), t(50043)}, 10, off);
            name.show();
            QApplication::processEvents();
            uikit::test::expectTextsFit(name, "Set name" + size, off);
        }
        // The dialog goes before the next round changes language and font.
        dlg.reset();
    });
}

// Loads the built module and calls its exported entry as a host would, once closing without a save
// and once after one.
TEST_F(RepeaterTest, EntrySavesIntoTheInstancesFileAndSetsTheHostsFlag) {
    // The module gets a folder of its own because it writes its ini file beside itself, which the
    // last line checks.
    const std::string prog = dir().path() + "prog/";
    std::filesystem::create_directories(prog);
    std::filesystem::copy_file(px::test::binDir() + "/Repeater.so", prog + "Repeater.so");
    px::Module module;
    // Asks for the module under its .dll name although the copied file ends in .so; the loader
    // finds the one by the other.
    ASSERT_TRUE(module.load(prog, "Repeater.dll")) << module.error();
    auto show = module.entry<PendixEditorEntry>("RepeaterShow");
    ASSERT_NE(show, nullptr);
    CCorestore host;
    // Instance 1 goes into the file name, so the save lands in repeater1.bin and not in the
    // repeater.bin of the tests above.
    host.m_nCurrentInstance = 1;
    host.m_strCurrentModeName = "Intervals";
    for (bool save : {false, true}) {
        // Cleared in each pass, so the flag seen afterwards was set by that pass.
        host.m_nSaved = 0;
        std::string title;
        // The entry doesn't return until its dialog closes. The timer is set beforehand and fires
        // once the dialog's event loop runs, and its function then works the dialog from inside.
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            title = w->windowTitle().toStdString();
            if (save) w->findChild<QAction*>("save")->trigger();
            w->findChild<QAction*>("close")->trigger();
        });
        EXPECT_EQ(show(data.c_str(), &host), 1);
        EXPECT_EQ(title, "Intervals");
        EXPECT_EQ(host.m_nSaved, save ? 1 : 0);
    }
    EXPECT_NE(read("repeater1.bin"), "<missing>");
    EXPECT_NE(dir().read("prog/ORBISK.INI").find("[Repeater]"), std::string::npos);
}

}}  // namespace
using PX_UNIT_ID::RepeaterTest;

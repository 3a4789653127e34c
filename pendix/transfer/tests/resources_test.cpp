// The resource check before a download, and its two dialogs offscreen.
#include "fixture.h"
#include "modal.h"

#include <transfer/CapacityDialogs.h>
#include <transfer/Resources.h>

#include <platform/codec.h>

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace { namespace PX_UNIT_ID {

// Gives the single-byte form the expected literals are written in, for example \xED for an
// accented i.
std::string text(const QString& s) { return px::cp1252::fromQString(s); }

// What the over-capacity dialog showed.
struct Shown {
    std::string heading, advice, caption;
    std::vector<std::pair<std::string, std::string>> rows;
};

// Builds mode lists in the fixture's modes, runs CheckResources on them and captures what the
// over-capacity dialog shows. The helpers are public because the case tables call them through
// captureless lambdas that receive the fixture.
class ResourcesTest : public TransferTest {
public:
    CMain* mode(int type, const std::string& name, int inWatch = 1) {
        CMain* m = addMode(type, inWatch);
        m->m_strName = name;
        return m;
    }
    // A Bandlet whose parameter block states these needs (bytes 1 to 6, heap 11-12).
    CMain* bandlet(const std::string& name, std::array<int, 6> needs, int heap = 0, int length = 28) {
        CMain* m = mode(kModeBandlet, name);
        std::string par(static_cast<std::size_t>(length), '\0');
        // Need k lands in byte k + 1, so {1, 0, 0, 0, 0, 0} sets byte 1. The second bound keeps
        // the writes inside a deliberately short block.
        for (int k = 0; k < 6 && k + 1 < length; ++k) par[static_cast<std::size_t>(k) + 1] = static_cast<char>(needs[k]);
        // The heap need is two bytes, low byte first: 75 gives 75 and 0, 300 would give 44 and 1.
        // Both bytes must exist, so a block of 12 bytes gets no heap value.
        if (length > 12) {
            par[11] = static_cast<char>(heap & 0xFF);
            par[12] = static_cast<char>(heap >> 8);
        }
        m->m_strParFile = dir().write("prog/App/" + name + ".par", par);
        return m;
    }
protected:
    // Runs the check; the over-capacity dialog, when it opens, is read and closed.
    int check(Shown* shown = nullptr, int* dialogs = nullptr) {
        // Starts at -1 so that a check that did not run can't pass for either real answer, 1 for a
        // fit or 0 for a refusal.
        int result = -1;
        const int seen = whileModal<COverCapacityDlg>(
            [&] { result = CheckResources(modes.m_modeList, 0, nullptr); },
            [&](COverCapacityDlg& dlg) {
                if (shown) {
                    shown->heading = text(dlg.m_head->text());
                    shown->advice = text(dlg.m_advice->text());
                    shown->caption = text(dlg.windowTitle());
                    for (int i = 0; i < dlg.m_list->topLevelItemCount(); ++i)
                        shown->rows.emplace_back(text(dlg.m_list->topLevelItem(i)->text(0)),
                                                 text(dlg.m_list->topLevelItem(i)->text(1)));
                }
                // Closes the dialog so that CheckResources can return; the texts have to be read
                // before this.
                dlg.m_ok->click();
            });
        if (dialogs) *dialogs = seen;
        return result;
    }
    static std::string heading(const std::string& tail) {
        return "The following modes, selected to be in the watch, exceed the maximum of " + tail;
    }
};


// Fills several pools to their limit at once to show that reaching a maximum is allowed. The three
// Bandlets state 1 each for Time Zone Check, and the built-in modes bring the other 2 of its 5.
// The interval timer takes 2 Timer resources and the countdown 1.
TEST_F(ResourcesTest, ExactFitsPass) {
    mode(kModeAlarm, "Alarm");
    mode(kModeAppointment, "Dates");  // Backup 2 of 2
    bandlet("B1", {0, 0, 1, 0, 0, 0});
    bandlet("B2", {0, 0, 1, 0, 0, 0});
    bandlet("B3", {0, 0, 1, 0, 0, 0});  // Time Zone Check 5 of 5
    mode(kModeIntervalTimer, "Interval");
    mode(kModeCountdownTimer, "Countdown");  // Timer 3 of 3
    mode(kModePeriodicTask, "Task");
    mode(kModeAlarm, "Off", 0);  // not in the watch: needs nothing
    int dialogs = -1;
    EXPECT_EQ(check(nullptr, &dialogs), 1);
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(messages->shown().empty());
}

// Three users of a pool of 2. Each user of that pool is listed in list order, not just the one
// that went over, while Contacts is left out because it takes nothing from it.
TEST_F(ResourcesTest, ThirdBackupUserOpensTheOverCapacityDialog) {
    mode(kModeAlarm, "Alarm 1");
    mode(kModeAppointment, "Dates");
    mode(kModeAlarm, "Alarm 2");
    mode(kModeContact, "Contacts");
    PX_UNIT_ID::Shown shown;
    EXPECT_EQ(check(&shown), 0);
    EXPECT_EQ(shown.heading, heading("2 Backup resources."));
    EXPECT_EQ(shown.advice,
              "Please change your selection of modes to be in the watch.\n\nSee the Resources tab "
              "of the Properties dialog to check a mode's resource usage.");
    EXPECT_EQ(shown.rows, (std::vector<std::pair<std::string, std::string>>{
                              {"Alarm 1", "1"}, {"Dates", "1"}, {"Alarm 2", "1"}}));
}

// Pools are tried in a fixed order and the check stops at the first one that is short, so a list
// with several problems opens one dialog.
TEST_F(ResourcesTest, TheFirstFailingPoolIsReported) {
    struct Case {
        const char* what;
        std::function<void(ResourcesTest&)> make;
        std::string heading;
        std::vector<std::pair<std::string, std::string>> rows;
    };
    const Case cases[] = {
        {"a Bandlet needing Time of Day resources",
         [](ResourcesTest& t) { t.bandlet("Clock", {1, 0, 0, 0, 0, 0}); },
         heading("0 Time of Day resources."), {{"Clock", "1"}}},
        {"a second Countdown Timer",
         [](ResourcesTest& t) {
             // 2 + 1 + 1 = 4 of 3.
             t.mode(kModeIntervalTimer, "Interval");
             t.mode(kModeCountdownTimer, "C1");
             t.mode(kModeCountdownTimer, "C2");
         },
         heading("3 Timer resources."), {{"Interval", "2"}, {"C1", "1"}, {"C2", "1"}}},
        {"two periodic tasks",
         [](ResourcesTest& t) {
             t.mode(kModePeriodicTask, "T1");
             t.mode(kModePeriodicTask, "T2");
         },
         heading("1 Periodic Task resources."), {{"T1", "1"}, {"T2", "1"}}},
        {"two pools over: the lower kind",
         [](ResourcesTest& t) {
             // Both kinds are over here, and the synchro timers come first in the list. Stopwatch
             // is still the one reported, so the order of the pools decides and not the order of
             // the modes.
             t.mode(kModeSynchroTimer, "S1");
             t.mode(kModeSynchroTimer, "S2");
             t.mode(kModeChrono, "Ch1");
             t.mode(kModeChrono, "Ch2");
         },
         heading("2 Stopwatch resources."), {{"Ch1", "2"}, {"Ch2", "2"}}},
        {"the heap, with no other pool short",
         [](ResourcesTest& t) {
             // The twelve built-in modes give eleven rows, as one of them needs no heap; those
             // rows add up to 150. Rows follow the order of this type list, while the number in a
             // name is the type's value.
             for (int type : {kModeTimeOfDay, kModeContact, kModeNote, kModeSchedule, kModeOccasion,
                              kModeAlarm, kModeAppointment, kModeChrono, kModeCountdownTimer,
                              kModeIntervalTimer, kModeSynchroTimer, kModeOptions})
                 t.mode(type, "M" + std::to_string(type));
             t.bandlet("Heavy", {0, 0, 0, 0, 0, 0}, 75);  // 150 + 75 = 225 of 224
         },
         heading("224 heap resources."),
         {{"M9", "3"}, {"M10", "19"}, {"M5", "7"}, {"M8", "25"}, {"M6", "30"}, {"M7", "30"},
          {"M1", "17"}, {"M2", "5"}, {"M3", "11"}, {"M4", "2"}, {"M11", "1"}, {"Heavy", "75"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the list first, since needs left from the previous case would add to this one's.
        modes.FreeMemory();
        c.make(*this);
        // Made anew for each case because check() appends to rows.
        PX_UNIT_ID::Shown shown;
        EXPECT_EQ(check(&shown), 0);
        EXPECT_EQ(shown.heading, c.heading);
        EXPECT_EQ(shown.rows, c.rows);
        // Over-capacity is told by the dialog alone, with no message box beside it.
        EXPECT_TRUE(messages->shown().empty());
    }
}

TEST_F(ResourcesTest, TheHeapOfEveryBuiltInModeFits) {
    for (int type : {kModeTimeOfDay, kModeContact, kModeNote, kModeSchedule, kModeOccasion, kModeAlarm,
                     kModeAppointment, kModeChrono, kModeCountdownTimer, kModeIntervalTimer,
                     kModeSynchroTimer, kModeOptions})
        mode(type, "M");
    // 150 + 74 = 224, one less than the Heavy Bandlet that fails above.
    bandlet("Light", {0, 0, 0, 0, 0, 0}, 74);  // exactly 224
    EXPECT_EQ(check(), 1);
}

// A Bandlet's needs are known only from its parameter file, so without a usable one the check
// can't add up the pools and refuses. A missing file is an information message; a block of 12 or
// 40 bytes is a read error with a warning. The helper's default of 28 bytes is accepted.
TEST_F(ResourcesTest, ABandletWhoseParameterFileCannotBeUsedStopsTheCheck) {
    struct Case {
        const char* what;
        std::function<void(ResourcesTest&)> make;
        std::string message;
        px::MsgIcon icon;
    };
    const Case cases[] = {
        {"no parameter file",
         [](ResourcesTest& t) { t.mode(kModeBandlet, "Compass"); },
         "The Bandlet Compass does not have an associated parameter file. Unable to check the "
         "resources for this file. Please change your selection.",
         px::MsgIcon::Information},
        {"a parameter block too short for its needs",
         [](ResourcesTest& t) { t.bandlet("Compass", {0, 0, 0, 0, 0, 0}, 0, 12); },
         "There was an error reading Compass's parameter file. Unable to check the resources for "
         "this file. Please change your selection.",
         px::MsgIcon::Warning},
        {"a parameter block longer than the watch's",
         [](ResourcesTest& t) { t.bandlet("Compass", {0, 0, 0, 0, 0, 0}, 0, 40); },
         "There was an error reading Compass's parameter file. Unable to check the resources for "
         "this file. Please change your selection.",
         px::MsgIcon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        modes.FreeMemory();
        messages->clear();
        // Three Alarms would fail the Backup pool: the Bandlet's message comes first
        // and is the only thing shown.
        mode(kModeAlarm, "A1");
        mode(kModeAlarm, "A2");
        mode(kModeAlarm, "A3");
        c.make(*this);
        // Set to -1 so the 0 expected below must come from check() itself.
        int dialogs = -1;
        EXPECT_EQ(check(nullptr, &dialogs), 0);
        EXPECT_EQ(dialogs, 0);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, c.message);
        EXPECT_EQ(messages->shown()[0].icon, c.icon);
        // The Bandlet is the last mode added, hence back(). Sending does take such a Bandlet out
        // of the watch, but the check must leave that flag alone.
        EXPECT_EQ(modes.m_modeList.back()->m_nInWatch, 1);  // the check changes nothing
    }
}

// Runs the dialog once for each answer. The dialog is given a plain pointer and a count, so copies
// must outlive it, and the rows are expected from the last element to the first.
TEST_F(ResourcesTest, NoDataDialogListsTheModesBottomUp) {
    std::vector<CMain> copies(3);
    copies[0].m_strName = "A";
    copies[1].m_strName = "B";
    copies[2].m_strName = "C";
    for (const bool yes : {true, false}) {
        CNoDataDlg dlg(nullptr);
        dlg.m_pModes = copies.data();
        dlg.m_nModeCount = 3;
        // Selects the Spanish texts expected below; set before DoModal so the dialog opens with
        // them.
        dlg.m_nLanguageOffset = 2000;
        std::vector<std::string> rows;
        std::string yesText, question;
        int result = -1;
        whileModal<CNoDataDlg>([&] { result = dlg.DoModal(); },
                               [&](CNoDataDlg& d) {
                                   for (int i = 0; i < d.m_list->topLevelItemCount(); ++i)
                                       rows.push_back(PX_UNIT_ID::text(d.m_list->topLevelItem(i)->text(0)));
                                   yesText = PX_UNIT_ID::text(d.m_yes->text());
                                   question = PX_UNIT_ID::text(d.m_question->text());
                                   (yes ? d.m_yes : d.m_no)->click();
                               });
        EXPECT_EQ(rows, (std::vector<std::string>{"C", "B", "A"}));
        EXPECT_EQ(yesText, "&S\xED");
        // The literal is split because a hex escape takes as many hex digits as follow: the D and
        // e of Desea would otherwise become part of it.
        EXPECT_EQ(question, "\xBF""Desea continuar?");
        EXPECT_EQ(result, yes ? QDialog::Accepted : QDialog::Rejected);
    }
}

}}  // namespace

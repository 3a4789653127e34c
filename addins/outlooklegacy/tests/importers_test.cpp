// The four importers over a hand-filled client, one table per rule, with the clock
// fixed: what each run takes, the records it makes, and its last-import time.
#include "ClientAccess.h"
#include "Importers.h"
#include "LegacyAddIn.h"
#include "LegacyStrings.h"

#include <platform/mailsource.h>
#include <mailrules/mailrules.h>
#include <platform/atomicfile.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <set>
#include <string>

namespace { namespace PX_UNIT_ID {

using namespace outlooklegacy;
namespace mail = px::mail;

// OLE dates count days, with the time of day as the fraction, so the tests add 1.0 for a day and
// 1.0 / 24.0 for an hour. The result is dereferenced unchecked: pass real dates only.
double at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) { return *px::makeOleDate(y, mo, d, h, mi, s); }
px::OleDateTime when(double v) { return {v, px::DateStatus::Valid}; }

// Tuesday 2026-03-10 10:30:20 is "now" in every run.
const double kNow = at(2026, 3, 10, 10, 30, 20);
// Midnight of the same day. Tests add to it, so kToday + 0.6 is 14:24 today, still ahead of the
// clock.
const double kToday = at(2026, 3, 10);
constexpr double kMinute = 1.0 / 1440.0;

// Gives a one-hour appointment that is timed, not recurring and without a reminder; each test
// changes just the fields its rule needs.
mail::Appointment appointment(const std::string& id, double start, const std::string& subject = "Meeting") {
    mail::Appointment a;
    a.entryId = id;
    a.subject = subject;
    a.start = when(start);
    a.end = when(start + 1.0 / 24.0);
    // 0.01 of a day is 14 minutes 24 seconds, so the change time is 10:15:56.
    a.lastModified = when(kNow - 0.01);  // this morning: after the previous run
    return a;
}

// Holds the client, the clock and the dialog answers that a run gets through its context. Settings
// and import records go through real files in the test's folder, so one run can affect the next
// just as it does in use.
class Importers : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(folder());
        // Version 8 is the one that is served; tests set 0 to stand for a client that cannot be
        // opened.
        source.version = 8;
        context.dataFolder = folder();
        context.source = &source;
        context.now = [] { return kNow; };
        context.noClientReason = "No mail folder is set.";
        // Takes the place of the settings dialog and notes which type was asked for. It writes
        // autoImport even when it then answers no, so the cancel tests can prove that a refused
        // answer is dropped.
        context.ask = [this](int type, COutlookData& data, int& autoImport) {
            asked.push_back(type);
            if (settings) settings(data);
            autoImport = answerAuto;
            return answerOK;
        };
    }
    std::string folder() const { return dir().path() + "AddIns/"; }
    // The store saved what the last automatic run of the type brought.
    int confirm(int dataType) const { return mailrules::ImportRun::confirm(importKey(folder(), dataType, 0)); }
    // The saved settings, as the next run loads them.
    COutlookData saved() const {
        COutlookData d;
        d.SetDataPath(folder());
        d.Load();
        return d;
    }
    // Loads before changing, so the fields a test does not mention keep their saved values. A run
    // reads its settings from the file, which is why changes must be saved and not just made in
    // memory.
    void store(const std::function<void(COutlookData&)>& change) {
        COutlookData d;
        d.SetDataPath(folder());
        d.Load();
        change(d);
        d.Save();
    }

    // Each folder is an optional list, where an absent list means that the client lacks the
    // folder. failAfter cuts a reading after that many items, and -1 leaves it whole.
    mail::MemoryMailSource source;
    RunContext context;
    // Catches the message boxes, so tests can count them and compare their texts.
    px::ScriptedMessages messages;
    std::vector<int> asked;
    std::function<void(COutlookData&)> settings;
    bool answerOK = true;
    int answerAuto = 1;
};

// --- appointments --------------------------------------------------------------

TEST_F(Importers, AppointmentsEligibilityAndTheNewAndAllLists) {
    // One item for each reason to be left out or kept: a plain one, a tentative one, an all-day
    // one, and one whose change time lies a minute before the last import.
    auto plain = appointment("plain", kToday + 0.6);
    plain.lastModified = when(at(2026, 3, 9, 23, 50));  // exactly at the last-import time
    auto tentative = appointment("tent", kToday + 1.5);
    tentative.busyStatus = mail::kBusyTentative;
    auto allDay = appointment("day", kToday + 2);
    allDay.allDay = true;
    auto unchanged = appointment("old", kToday + 3.5);
    unchanged.lastModified = when(at(2026, 3, 9, 23, 49));
    source.calendarItems = std::vector{plain, tentative, allDay, unchanged};
    store([](COutlookData& d) { d.m_lastImport[kAppointments] = when(at(2026, 3, 9, 23, 50)); });

    struct Case {
        int includeTentative, includeAllDay;
        bool interactive;
        std::vector<std::string> wantNew, wantAll;
    };
    const Case cases[] = {
        // Nothing confirmed yet: every eligible one is new, whatever its change time.
        {0, 0, false, {"plain", "old"}, {"plain", "old"}},
        {1, 0, false, {"plain", "tent", "old"}, {"plain", "tent", "old"}},
        {1, 1, false, {"plain", "tent", "day", "old"}, {"plain", "tent", "day", "old"}},
        // Interactive runs take every eligible one as new.
        {0, 1, true, {"plain", "day", "old"}, {"plain", "day", "old"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.includeTentative << c.includeAllDay << c.interactive);
        // Every case starts from the same last-import time, and no case confirms its run, so each
        // automatic run is still a first one.
        store([&](COutlookData& d) {
            d.m_includeTentative = c.includeTentative;
            d.m_includeAllDay = c.includeAllDay;
            d.m_lastImport[kAppointments] = when(at(2026, 3, 9, 23, 50));
        });
        CAppointmentImporter importer;
        ASSERT_EQ(importer.Run(context, c.interactive), 1);
        std::vector<std::string> gotNew, gotAll;
        for (auto& r : importer.m_new) gotNew.push_back(r.sourceId);
        for (auto& r : importer.m_all) gotAll.push_back(r.sourceId);
        EXPECT_EQ(gotNew, c.wantNew);
        EXPECT_EQ(gotAll, c.wantAll);
        // Items left out by a setting do not make the list incomplete; only a reading that was cut
        // does.
        EXPECT_TRUE(importer.m_allComplete);
    }
}

TEST_F(Importers, TheWindowRunsFromNowToMidnightAfterTheSeriesDays) {
    // The clock stands at 10:30:20 but the window opens at the whole minute, so 10:30 is still in
    // and 10:29 is out.
    auto before = appointment("before", at(2026, 3, 10, 10, 29));
    auto thisMinute = appointment("this minute", at(2026, 3, 10, 10, 30));
    // Seven days counted from midnight of the 10th end at midnight of the 17th. That moment itself
    // is outside, so 23:59 on the 16th is the last minute taken.
    auto lastMinute = appointment("last minute", at(2026, 3, 16, 23, 59));
    auto past = appointment("past the window", at(2026, 3, 17));
    // The series itself began in 2025, outside the window. It must not appear as an item of its
    // own; its occurrences stand for it.
    auto series = appointment("series", at(2025, 1, 1, 7));
    series.recurring = true;
    // Deliberately out of order, so the sorted result below shows that the run orders by start.
    source.calendarItems = std::vector{before, past, lastMinute, thisMinute, series};
    // A daily series: its occurrences from yesterday to the day after the window.
    for (int day = -1; day <= 8; ++day) {
        // Ten occurrences at 07:00, from the 9th to the 18th. Today's is already past at 10:30, so
        // the 11th is the first one taken.
        auto o = appointment("series", kToday + day + 7.0 / 24.0, "Stand-up");
        o.recurring = true;
        source.occurrences.push_back(o);
    }
    CAppointmentImporter importer;
    ASSERT_EQ(importer.Run(context, false), 1);
    std::vector<std::string> ids;
    for (auto& r : importer.m_all) ids.push_back(r.sourceId);
    // By start: this minute, then the series from tomorrow 07:00 to the 16th, then the last
    // minute; each occurrence by its own identity, the id and its moment in the series.
    std::vector<std::string> want{"this minute"};
    // The literal is split after \x1f because a hex escape runs on through every following hex
    // digit and would swallow the 2026. Days 11 to 16 have two digits, so they need no padding.
    for (int day = 11; day <= 16; ++day) want.push_back("series\x1f" "202603" + std::to_string(day) + "T070000");
    want.push_back("last minute");
    EXPECT_EQ(ids, want);
    for (auto& r : importer.m_all) {
        EXPECT_EQ(r.occurrence, r.sourceId.starts_with("series") ? 1.0 : 0.0);
    }
    // A longer window takes the rest of the series and the 17th.
    store([](COutlookData& d) { d.m_seriesDays = 14; });
    ASSERT_EQ(importer.Run(context, false), 1);
    // Fourteen days end at midnight of the 24th, so all eight occurrences from the 11th to the
    // 18th are in. With "this minute", "last minute" and the one on the 17th that makes 11.
    EXPECT_EQ(importer.m_all.size(), 11u);
}

TEST_F(Importers, AppointmentRecordFields) {
    auto a = appointment("a", at(2026, 3, 11, 9, 15));
    a.reminderSet = true;
    a.reminderMinutes = 15;
    auto b = appointment("b", at(2026, 3, 12, 0, 0));
    b.allDay = true;
    b.end = when(at(2026, 3, 13));
    source.calendarItems = std::vector{a, b};
    // Without this the all-day event would be left out and there would be one record, not two.
    store([](COutlookData& d) { d.m_includeAllDay = 1; });
    CAppointmentImporter importer;
    ASSERT_EQ(importer.Run(context, false), 1);
    ASSERT_EQ(importer.m_all.size(), 2u);
    // The fifteen-minute reminder gives 3 and 3 for the two numbers after the start; the event
    // below, which has no reminder, gives 1 and 0.
    EXPECT_EQ(importer.m_all[0], (AppointmentRecord{"Meeting", at(2026, 3, 11, 9, 15), 3, 3, 0.0, "a"}));
    // An all-day event starts at 08:00 of its day.
    EXPECT_EQ(importer.m_all[1], (AppointmentRecord{"Meeting", at(2026, 3, 12, 8), 1, 0, 0.0, "b"}));

    int count = 0;
    // Turns the records into the plain array that the exports hand out. The caller owns the array
    // and must release it with the same count.
    _DATEBOOK_IMPORT_ITEM* items = toItems(importer.m_all, &count);
    ASSERT_EQ(count, 2);
    // Texts travel as a pointer with a length, so they are read through itemText and not as plain
    // C strings.
    EXPECT_EQ(px::addin::itemText(items[0].message, items[0].messageLength), "Meeting");
    EXPECT_EQ(items[0].status, 3);
    EXPECT_EQ(items[0].alert, 3);
    EXPECT_EQ(items[0].recurrence, 0);
    EXPECT_EQ(items[0].ordinal, 0);
    EXPECT_EQ(px::addin::itemText(items[1].sourceId, items[1].sourceIdLength), "b");
    px::addin::freeImportItems(items, count);
}

TEST_F(Importers, AppointmentMessageSwitches) {
    // The same two items serve every case. The timed one is tentative and ends at 14:05; the
    // all-day one is not tentative, so "(TENT)" must not appear on it.
    auto a = appointment("a", at(2026, 3, 11, 9, 0), "Review");
    a.end = when(at(2026, 3, 11, 14, 5));
    a.location = "Room 4";
    a.busyStatus = mail::kBusyTentative;
    auto day = appointment("d", at(2026, 3, 12), "Fair");
    day.allDay = true;
    day.location = "Hall";
    struct Case {
        int markTentative, showLocation, locationAtEnd, showEndTime, endTimeAtEnd;
        bool hours24;
        const char* timed;
        const char* allDay;
    };
    // Traced for the last row: the tentative mark goes in front first, then the location, then the
    // end time, giving "(-2:05) (Room 4) (TENT) Review". In the row before, both texts go behind,
    // the end time ahead of the location. The 12-hour form of 14:05 is 2:05, with no am or pm.
    const Case cases[] = {
        {0, 0, 1, 0, 0, false, "Review", "Fair"},
        {1, 0, 1, 0, 0, false, "(TENT) Review", "Fair"},
        {0, 1, 1, 0, 0, false, "Review (Room 4)", "Fair (Hall)"},
        {0, 1, 0, 0, 0, false, "(Room 4) Review", "(Hall) Fair"},
        {0, 0, 1, 1, 0, false, "(-2:05) Review", "(ALL DAY) Fair"},
        {0, 0, 1, 1, 0, true, "(-14:05) Review", "(ALL DAY) Fair"},
        {1, 1, 1, 1, 1, true, "(TENT) Review (-14:05) (Room 4)", "Fair (ALL DAY) (Hall)"},
        {1, 1, 0, 1, 0, false, "(-2:05) (Room 4) (TENT) Review", "(ALL DAY) (Hall) Fair"},
    };
    source.calendarItems = std::vector{a, day};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timed);
        store([&](COutlookData& d) {
            d.m_includeAllDay = 1;
            d.m_markTentative = c.markTentative;
            d.m_showLocation = c.showLocation;
            d.m_locationAtEnd = c.locationAtEnd;
            // Both fields are set together, as the dialog's single box does. The timed item then
            // shows its end and the all-day item its mark.
            d.m_showEndTime = d.m_markAllDay = c.showEndTime;
            d.m_endTimeAtEnd = c.endTimeAtEnd;
        });
        context.hours24 = c.hours24;
        CAppointmentImporter importer;
        // An interactive run puts every eligible item in the new list, so the texts can be read
        // from m_new in each case. The timed item comes first because it starts a day earlier.
        ASSERT_EQ(importer.Run(context, true), 1);
        ASSERT_EQ(importer.m_new.size(), 2u);
        EXPECT_EQ(importer.m_new[0].message, c.timed);
        EXPECT_EQ(importer.m_new[1].message, c.allDay);
    }
}

// The next run takes what changed since the store received it, even with a change time
// from before, and nothing else.
TEST_F(Importers, TheNextRunTakesWhatChangedAtTheSource) {
    auto early = appointment("early", at(2026, 3, 12, 9));
    auto earlier = appointment("earlier", at(2026, 3, 12, 10));
    source.calendarItems = std::vector{early, earlier};
    CAppointmentImporter importer;
    ASSERT_EQ(importer.Run(context, false), 1);
    EXPECT_EQ(importer.m_new.size(), 2u);  // never imported before
    // The confirmation makes this run the one that the next is compared with; without it both
    // items would be new again.
    EXPECT_EQ(confirm(6), 1);

    early.start = when(at(2026, 3, 12, 17));
    // The change time goes back to 2001 and the clock goes back a day. Neither can point to the
    // change, so the run has to find it by comparing the item with its record.
    early.lastModified = when(at(2001, 1, 1));
    source.calendarItems = std::vector{early, earlier};
    context.now = [] { return kNow - 1; };
    ASSERT_EQ(importer.Run(context, false), 1);
    ASSERT_EQ(importer.m_new.size(), 1u);
    EXPECT_EQ(importer.m_new[0].sourceId, "early");
    // The unchanged item stays in the all list. Were it missing there, it would count as removed
    // at the source.
    EXPECT_EQ(importer.m_all.size(), 2u);
    EXPECT_EQ(confirm(6), 1);
}

// A damaged record makes the run a first run: every item taken, no all list (nothing can
// be named gone), and the damage told.
TEST_F(Importers, ADamagedRecordGivesNoAllList) {
    source.calendarItems = std::vector{appointment("a", at(2026, 3, 12, 9)), appointment("b", at(2026, 3, 12, 10))};
    CAppointmentImporter importer;
    ASSERT_EQ(importer.Run(context, false), 1);
    ASSERT_EQ(confirm(6), 1);
    // The record file exists because the first run was confirmed, and its path comes from the same
    // key that confirm uses.
    const std::string record = mailrules::ImportRun::recordPath(importKey(folder(), 6, 0));
    std::string text = px::paths::readFile(record).value_or("");
    ASSERT_FALSE(text.empty());
    // Swaps between two digits, so the byte is sure to differ whatever it was, while the length
    // and the rest of the text stay as written.
    text[text.size() - 3] = text[text.size() - 3] == '0' ? '1' : '0';  // a digit of the checksum
    px::saveFileAtomic(record, text);
    // A fresh catcher that hides the fixture's one, so the count below covers this run alone.
    px::ScriptedMessages messages;
    // Item b is gone from the source. With a sound record the all list would show that; with a
    // damaged one the run must not imply it.
    source.calendarItems = std::vector{appointment("a", at(2026, 3, 12, 9))};
    ASSERT_EQ(importer.Run(context, false), 1);
    EXPECT_EQ(importer.m_new.size(), 1u);
    EXPECT_FALSE(importer.m_allComplete);
    EXPECT_TRUE(importer.m_all.empty()) << "b would be named gone";
    // The run is automatic, and the box still appears: damage to the record is told in either
    // mode.
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_F(Importers, ACutWalkGivesNoAllListAndKeepsTheTime) {
    struct Case {
        const char* name;
        int appointments;
        int nonAppointmentAt;  // -1: none
        int failAfter;
        std::size_t wantNew;
        bool wantComplete;
    };
    // A run stops after 501 fetches. With 501 items it reaches the end and is complete; with 502
    // one is left unread and it is not. An item of another class also ends the reading: at index 4
    // it leaves four items taken, but as the last one it cuts nothing off.
    const Case cases[] = {
        {"501 fetches: whole", 501, -1, -1, 501, true},
        {"502: cut at the limit", 502, -1, -1, 501, false},
        {"a task in the middle", 10, 4, -1, 4, false},
        {"a task last: nothing after it", 10, 10, -1, 10, true},
        {"the window read part-way", 10, -1, 6, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<mail::Appointment> items;
        for (int i = 0; i < c.appointments; ++i) {
            // The items start a minute apart from midnight tomorrow. Even 502 of them end before
            // 08:30 that day, so the window leaves none out and their order is fixed.
            auto a = appointment("id" + std::to_string(i), kToday + 1 + i * kMinute);
            if (i == c.nonAppointmentAt) a.messageClass = "IPM.Task";
            items.push_back(a);
        }
        // An index equal to the item count is not reached in the loop above, so the extra task is
        // added here. It starts a day after the first item and therefore sorts last.
        if (c.nonAppointmentAt == c.appointments) {
            auto task = appointment("task", kToday + 2);
            task.messageClass = "IPM.Task";
            items.push_back(task);
        }
        source.calendarItems = items;
        source.failAfter = c.failAfter;
        store([](COutlookData& d) { d.m_lastImport[kAppointments] = when(45000.0); });
        CAppointmentImporter importer;
        ASSERT_EQ(importer.Run(context, false), 1);
        EXPECT_EQ(importer.m_new.size(), c.wantNew);
        EXPECT_EQ(importer.m_allComplete, c.wantComplete);
        // A cut run gives no all list at all, not a partial one, since the items missing from a
        // partial list would look deleted.
        EXPECT_EQ(importer.m_all.size(), c.wantComplete ? c.wantNew : 0u);
        // A run that was cut holds nothing to confirm, so the next one starts from the same record
        // as before.
        EXPECT_EQ(confirm(6), c.wantComplete ? 1 : 0);
        // The export's run, as the first: without the record just confirmed.
        mailrules::ImportRun::forget(importKey(folder(), 6, 0));

        // The second half repeats the case through the exported function and must give the same
        // counts as the importer object.
        void* newItems = nullptr;
        void* allItems = nullptr;
        int newCount = 0, allCount = 0;
        store([](COutlookData& d) { d.m_lastImport[kAppointments] = when(45000.0); });
        ASSERT_EQ(runAutomaticImport(px::addin::kAppointments, &newItems, &allItems, &newCount, &allCount, context), 1);
        EXPECT_EQ(newCount, static_cast<int>(c.wantNew));
        EXPECT_EQ(allCount, c.wantComplete ? newCount : 0);
        // The null pointer, not just the zero count, tells the caller that there is no all list.
        EXPECT_EQ(allItems == nullptr, !c.wantComplete);
        px::addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(newItems), newCount);
        // For a cut run this passes a null pointer with a count of 0.
        px::addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(allItems), allCount);
    }
}

TEST_F(Importers, NoClientReturnsZeroNamesTheFailureAndKeepsEveryTime) {
    store([](COutlookData& d) {
        // Every type gets a known time, so the byte comparison at the end would show it if any of
        // the four runs had moved its own.
        for (auto& t : d.m_lastImport) t = when(45000.0);
    });
    const std::string before = saved().Bytes();
    source.version = 0;
    CAppointmentImporter appointments;
    CContactImporter contacts;
    CNoteImporter notes;
    COccasionImporter occasions;
    EXPECT_EQ(appointments.Run(context, false), 0);
    EXPECT_EQ(contacts.Run(context, false), 0);
    // The one interactive run here. The question comes before the client is opened, so the answer
    // is kept even though the run then fails.
    EXPECT_EQ(notes.Run(context, true), 0);
    EXPECT_EQ(occasions.Run(context, false), 0);
    EXPECT_EQ(notes.m_autoImport, 1) << "the dialog's answer stands";
    // One box for each run, with the same cause each time: no memory of shown reasons is set in
    // this context, so nothing is held back.
    ASSERT_EQ(messages.shown().size(), 4u);
    EXPECT_EQ(messages.texts()[0], "Microsoft Outlook 97/98 could not be opened:\n\nNo mail folder is set.");
    EXPECT_EQ(saved().Bytes(), before);

    // A missing source counts as a failure just as version 0 does, and again the saved times stay.
    context.source = nullptr;
    EXPECT_EQ(appointments.Run(context, false), 0);
    EXPECT_EQ(saved().Bytes(), before);
}

// With the program's memory of what was said, automatic runs say a cause once; a run
// the user started always says why nothing comes.
TEST_F(Importers, AutomaticRunsSayACauseOnceAndAnInteractiveRunAlways) {
    std::set<std::string> shown;
    // The set belongs to the caller and outlives the single runs. That lets a cause told by one
    // importer keep another importer quiet.
    context.shownReasons = &shown;
    source.version = 0;
    CNoteImporter notes;
    CContactImporter contacts;
    // The second step is silent although another importer runs it, since the reason is what is
    // remembered. The interactive steps speak both times, and the sixth speaks because its reason
    // is new.
    struct Step {
        const char* reason;
        bool interactive;
        bool box;
    } steps[] = {
        {"No mail folder is set.", false, true},  {"No mail folder is set.", false, false},
        {"No mail folder is set.", true, true},   {"No mail folder is set.", true, true},
        {"No mail folder is set.", false, false}, {"The mail folder \"x\" cannot be read.", false, true},
        {"The mail folder \"x\" cannot be read.", false, false},
    };
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        // Cleared on each step, so the count shows what this step alone has put up.
        messages.clear();
        context.noClientReason = steps[i].reason;
        // Modes take turns, as the passes of a start do.
        EXPECT_EQ(i % 2 ? notes.Run(context, steps[i].interactive) : contacts.Run(context, steps[i].interactive), 0);
        ASSERT_EQ(messages.shown().size(), steps[i].box ? 1u : 0u);
        if (steps[i].box) {
            EXPECT_EQ(messages.texts()[0], std::string("Microsoft Outlook 97/98 could not be opened:\n\n") + steps[i].reason);
        }
    }
}

TEST_F(Importers, AFolderTheClientLacksReadsNothingAndKeepsTheTime) {
    // An absent folder is not the same as an empty one. The run still succeeds, but holds nothing
    // for confirm, so earlier notes are not taken as removed.
    source.noteItems.reset();
    store([](COutlookData& d) { d.m_lastImport[kNotes] = when(45000.0); });
    CNoteImporter notes;
    EXPECT_EQ(notes.Run(context, false), 1);
    EXPECT_TRUE(notes.m_records.empty());
    EXPECT_EQ(confirm(7), 0) << "nothing held";
    EXPECT_TRUE(messages.shown().empty());
    // The other folders still open.
    source.contactItems = std::vector<mail::Contact>(1);
    source.contactItems->at(0).fileAs = "Kim";
    CContactImporter contacts;
    EXPECT_EQ(contacts.Run(context, false), 1);
    // A contact without any telephone number still makes one record.
    EXPECT_EQ(contacts.m_records.size(), 1u);
}

TEST_F(Importers, CancelReturnsZeroWithNothingRead) {
    answerOK = false;
    source.calendarItems = std::vector{appointment("a", kToday + 1)};
    CAppointmentImporter importer;
    // Set beforehand so that the check after the cancelled run can show that the importer still
    // holds it.
    importer.m_autoImport = 1;
    EXPECT_EQ(importer.Run(context, true), 0);
    EXPECT_TRUE(importer.m_new.empty());
    EXPECT_EQ(importer.m_autoImport, 1);
    // The question was put once, for the right type, and the refusal ended the run before any
    // reading.
    EXPECT_EQ(asked, std::vector<int>{px::addin::kAppointments});
    // Automatic runs ask nothing.
    EXPECT_EQ(importer.Run(context, false), 1);
    EXPECT_EQ(asked.size(), 1u);
}

// --- contacts ------------------------------------------------------------------

mail::Contact contact(const std::string& id, int numbers) {
    mail::Contact c;
    c.entryId = id;
    c.fileAs = "Doe, Jane";
    c.lastModified = when(kNow);
    // Fills the kinds from the first on with "0100", "0101" and so forth, so a number's value
    // tells its position. The loop also stops at the number of kinds there are.
    for (int i = 0; i < numbers && i < mail::kPhoneCount; ++i) c.phones[i] = "0" + std::to_string(100 + i);
    return c;
}

TEST_F(Importers, TelephoneNumbersGoFourToARecordInTheirOrder) {
    struct Case {
        int numbers;
        int records;
    };
    // The record count is the numbers divided by four, rounded up, but at least one: 5 gives 2, 17
    // gives 5, and 0 still gives 1.
    for (Case c : {Case{0, 1}, Case{1, 1}, Case{4, 1}, Case{5, 2}, Case{6, 2}, Case{16, 4}, Case{17, 5},
                   Case{19, 5}}) {
        SCOPED_TRACE(c.numbers);
        source.contactItems = std::vector{contact("c", c.numbers)};
        CContactImporter importer;
        ASSERT_EQ(importer.Run(context, false), 1);
        ASSERT_EQ(importer.m_records.size(), static_cast<std::size_t>(c.records));
        // Runs on across the records and is not reset for each, so slot 0 of the second record
        // must hold the fifth number, "0104". Slots past the last number must be empty.
        int n = 0;
        for (int k = 0; k < c.records; ++k) {
            const ContactRecord& r = importer.m_records[k];
            EXPECT_EQ(r.partCount, c.records);
            EXPECT_EQ(r.index, k);
            EXPECT_EQ(r.sourceId, "c");
            for (int slot = 0; slot < 4; ++slot, ++n)
                EXPECT_EQ(r.numbers[slot], n < c.numbers ? "0" + std::to_string(100 + n) : "");
        }
    }
    // The type texts follow the nineteen kinds; empty kinds are passed over.
    auto c = contact("c", 0);
    // Set in mixed order on purpose: the output must follow the order of the kinds, not the order
    // of setting. Other is set first here and comes out last.
    c.phone(mail::Phone::Other) = "9";
    c.phone(mail::Phone::Mobile) = "4";
    c.phone(mail::Phone::Home2) = "8";
    c.phone(mail::Phone::Business) = "16";
    c.phone(mail::Phone::Assistant) = "1";
    c.phone(mail::Phone::BusinessFax) = "18";
    source.contactItems = std::vector{c};
    CContactImporter importer;
    ASSERT_EQ(importer.Run(context, false), 1);
    ASSERT_EQ(importer.m_records.size(), 2u);
    EXPECT_EQ(importer.m_records[0].numbers, (std::array<std::string, 4>{"1", "4", "8", "16"}));
    EXPECT_EQ(importer.m_records[0].types, (std::array<std::string, 4>{"AS", "C", "H2", "W"}));
    EXPECT_EQ(importer.m_records[1].numbers, (std::array<std::string, 4>{"18", "9", "", ""}));
    // The kind Other has a single blank as its type text, which keeps it apart from the empty text
    // of an unused slot.
    EXPECT_EQ(importer.m_records[1].types, (std::array<std::string, 4>{"WF", " ", "", ""}));

    int count = 0;
    _PHONE_IMPORT_ITEM* items = toItems(importer.m_records, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(items[1].partCount, 2);
    // In the exported item the source id is a number, while the record holds the text "c".
    EXPECT_EQ(items[1].sourceId, 1);
    EXPECT_EQ(px::addin::itemText(items[1].type2, items[1].type2Length), " ");
    // An unused slot is a null pointer with length 0, not an empty text.
    EXPECT_EQ(items[1].number3, nullptr);
    EXPECT_EQ(items[1].number3Length, 0);
    px::addin::freeImportItems(items, count);
}

// A run by hand says how many numbers their contacts' source had but no kind could take;
// an automatic run says nothing.
TEST_F(Importers, ByHandTheLeftOutNumbersAreTold) {
    auto one = contact("a", 2);
    // The two contacts leave out 2 and 1 numbers. The message must give the sum, 3, in one box and
    // not one box for each contact.
    one.droppedNumbers = 2;
    auto two = contact("b", 1);
    two.droppedNumbers = 1;
    source.contactItems = std::vector{one, two};
    CContactImporter automatic;
    ASSERT_EQ(automatic.Run(context, false), 1);
    EXPECT_TRUE(messages.shown().empty());
    CContactImporter byHand;
    ASSERT_EQ(byHand.Run(context, true), 1);
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], mailrules::numbersLeftOutText(3, 0));
    EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Information);
}

TEST_F(Importers, ContactNameNotesAndSkippedItems) {
    auto twoLines = contact("1", 1);
    // A name has to fit on one line, so the line break, both its characters together, becomes a
    // single hyphen.
    twoLines.fileAs = "Doe\r\nJane";
    twoLines.jobTitle = "Editor";
    twoLines.companyName = "Press";
    twoLines.selectedMailingAddress = 2;
    twoLines.businessAddress = "1 Main St\r\nTown";
    auto noFileAs = contact("2", 1);
    // With no file-as text the full name takes its place.
    noFileAs.fileAs.clear();
    noFileAs.fullName = "John Roe";
    // The selection 2 above picks the business address. The 7 here picks none, so the home address
    // must stay out of the notes.
    noFileAs.selectedMailingAddress = 7;
    noFileAs.homeAddress = "never";
    auto list = contact("3", 1);
    list.messageClass = "IPM.DistList";
    auto unchanged = contact("4", 1);
    source.contactItems = std::vector{unchanged};
    {
        // A first confirmed run with contact 4 alone makes it known, so the next automatic run can
        // pass it over as unchanged.
        CContactImporter first;
        ASSERT_EQ(first.Run(context, false), 1);
        ASSERT_EQ(confirm(10), 1);
    }
    source.contactItems = std::vector{twoLines, noFileAs, list, unchanged};
    store([](COutlookData& d) { d.m_includeJobTitle = d.m_includeCompany = d.m_includeAddress = 1; });
    CContactImporter importer;
    ASSERT_EQ(importer.Run(context, false), 1);
    ASSERT_EQ(importer.m_records.size(), 2u);
    EXPECT_EQ(importer.m_records[0].name, "Doe-Jane");
    // Job title, company and address follow in this order, each on its own line. Empty ones leave
    // no blank line, so the next contact has no notes at all.
    EXPECT_EQ(importer.m_records[0].notes, "Editor\r\nPress\r\n1 Main St\r\nTown");
    EXPECT_EQ(importer.m_records[1].name, "John Roe");
    EXPECT_EQ(importer.m_records[1].notes, "");
    EXPECT_EQ(confirm(10), 1);
    // Interactive runs take the unchanged one too.
    ASSERT_EQ(importer.Run(context, true), 1);
    // The distribution list stays out even by hand, which leaves three of the four.
    EXPECT_EQ(importer.m_records.size(), 3u);
}

TEST_F(Importers, EmailChoice) {
    struct Case {
        std::array<mail::EmailEntry, 3> entries;
        const char* want;
    };
    const Case cases[] = {
        {{{{"x400", "EX", ""}, {"jane@example.org", "SMTP", ""}, {"j@example.net", "SMTP", ""}}}, "jane@example.org"},
        {{{{"first", "EX", ""}, {"second", "FAX", ""}, {"", "", ""}}}, "first"},
        {{{{"/o=Org/ou=Site/cn=Jane", "EX", "Jane Doe (jane@example.org)"}, {}, {}}}, "jane@example.org"},
        {{{{"/O=ORG/cn=jane", "EX", "Jane Doe"}, {}, {}}}, "Jane Doe"},
        {{{{"/0=x", "EX", "Jane (jd@x.org"}, {}, {}}}, "Jane (jd@x.org"},
        {{{{"jane) x (jd@x.org)", "SMTP", ""}, {}, {}}}, "jd@x.org"},
        {{{{"jane) x (jd@x.org", "SMTP", ""}, {}, {}}}, "jane) x (jd@x.org"},
        {{{{"smtp-lower", "smtp", ""}, {"upper", "SMTP", ""}, {}}}, "upper"},
    };
    store([](COutlookData& d) { d.m_includeEmail = 1; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want);
        // No numbers are needed, as the contact still gives one record to read the e-mail from.
        auto person = contact("e", 0);
        person.emails = c.entries;
        source.contactItems = std::vector{person};
        CContactImporter importer;
        ASSERT_EQ(importer.Run(context, true), 1);
        EXPECT_EQ(importer.m_records.at(0).email, c.want);
    }
    store([](COutlookData& d) { d.m_includeEmail = 0; });
    CContactImporter importer;
    ASSERT_EQ(importer.Run(context, true), 1);
    EXPECT_EQ(importer.m_records.at(0).email, "");
}

// --- notes ---------------------------------------------------------------------

TEST_F(Importers, NoteColoursAndTheirPrefix) {
    std::vector<mail::Note> notes;
    // The values 0 to 4 each have a prefix. 7 stands for a value without one, and such a note
    // keeps its plain text.
    for (int colour : {0, 1, 2, 3, 4, 7}) {
        mail::Note n;
        n.entryId = "n" + std::to_string(colour);
        n.body = "Buy milk";
        n.color = colour;
        n.lastModified = when(kNow);
        notes.push_back(n);
    }
    // IPM.Note is the class of a mail message, not of a sticky note. The copy differs from the
    // first note in its class alone and must be left out for that.
    mail::Note wrongClass = notes[0];
    wrongClass.messageClass = "IPM.Note";
    notes.push_back(wrongClass);
    source.noteItems = notes;
    store([](COutlookData& d) { d.m_colourPrefix = 1; });
    CNoteImporter importer;
    ASSERT_EQ(importer.Run(context, false), 1);
    std::vector<std::string> texts;
    for (auto& r : importer.m_records) texts.push_back(r.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"(BLU) Buy milk", "(GRN) Buy milk", "(PNK) Buy milk",
                                               "(YEL) Buy milk", "(WHT) Buy milk", "Buy milk"}));
    EXPECT_EQ(importer.m_records[3].sourceId, "n3");
    EXPECT_EQ(confirm(7), 1);

    // The prefixes follow the language of the brand, so yellow changes from YEL to GLB.
    context.brand = Brand::forSkin("", 3000);
    // Run by hand because the notes were just confirmed; an automatic run would find none of them
    // changed and give no records to look at.
    ASSERT_EQ(importer.Run(context, true), 1);
    EXPECT_EQ(importer.m_records[3].text, "(GLB) Buy milk");

    store([](COutlookData& d) { d.m_colourPrefix = 0; });
    ASSERT_EQ(importer.Run(context, true), 1);
    EXPECT_EQ(importer.m_records[3].text, "Buy milk");
}

// --- occasions -----------------------------------------------------------------

TEST_F(Importers, OccasionTypesFromCategoriesThenSubject) {
    struct Case {
        const char* categories;
        const char* subject;
        int type;
    };
    // A known word in the categories settles the type, and the subject counts only when they hold
    // none. With several known words, Birthday goes before Vacation and Vacation before
    // Anniversary: "Vacation and Birthday" gives 1, "Vacation, Anniversary" gives 4. Neither the
    // place in the text nor the lower number decides.
    const Case cases[] = {
        {"", "Jane's Birthday", 1},
        {"Holiday", "Jane's Birthday", 3},
        {"Business, Anniversary", "Party", 2},
        {"Vacation", "", 4},
        {"Business", "Vacation and Birthday", 1},
        {"", "Vacation, Anniversary", 4},
        {"", "Wedding Anniversary", 2},
        {"holiday", "birthday", 0},  // case counts
        {"Personal", "Lunch", 0},
    };
    std::vector<mail::Appointment> events;
    for (const Case& c : cases) {
        // The subject doubles as the id, so two events share an id and one has an empty id.
        auto e = appointment(c.subject, kToday + 3, c.subject);
        e.allDay = true;
        e.categories = c.categories;
        events.push_back(e);
    }
    source.calendarItems = events;
    COccasionImporter importer;
    ASSERT_EQ(importer.Run(context, false), 1);
    // Nothing is merged or dropped over a shared or empty id, and the records keep the source's
    // order, which the comparison by index below relies on.
    ASSERT_EQ(importer.m_records.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(importer.m_records[i].type, cases[i].type) << cases[i].categories << " / " << cases[i].subject;
}

TEST_F(Importers, OccasionsTakeAllDayEventsFromTodayOrRecurring) {
    auto yesterday = appointment("yesterday", kToday - 1, "Fair");
    yesterday.allDay = true;
    // Starts at midnight, hours before the clock. Occasions are measured by the day and not by the
    // minute, so it still counts.
    auto today = appointment("today", kToday, "Fair");
    today.allDay = true;
    // Its date is long past, but a recurring event is taken whatever its start.
    auto lastYear = appointment("last year", at(2025, 5, 1), "Mum's Birthday");
    lastYear.allDay = true;
    lastYear.recurring = true;
    auto timed = appointment("timed", kToday + 2, "Lunch");
    auto unchanged = appointment("old", kToday + 5, "Trip");
    unchanged.allDay = true;
    source.calendarItems = std::vector{unchanged};
    {
        // Confirming a run that holds just this event makes it the unchanged one for the automatic
        // run below.
        COccasionImporter first;
        ASSERT_EQ(first.Run(context, false), 1);
        ASSERT_EQ(confirm(9), 1);
    }
    source.calendarItems = std::vector{yesterday, today, lastYear, timed, unchanged};
    COccasionImporter importer;
    ASSERT_EQ(importer.Run(context, false), 1);
    ASSERT_EQ(importer.m_records.size(), 2u);
    EXPECT_EQ(importer.m_records[0], (OccasionRecord{"Fair", kToday, 0, 0, "today"}));
    // The record keeps the original date in 2025; it is not moved to the next occurrence.
    EXPECT_EQ(importer.m_records[1], (OccasionRecord{"Mum's Birthday", at(2025, 5, 1), 1, 1, "last year"}));
    EXPECT_EQ(confirm(9), 1);

    int count = 0;
    OCCASION_ITEM* items = toItems(importer.m_records, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(items[1].recurring, 1);
    EXPECT_EQ(items[1].type, 1);
    EXPECT_EQ(items[1].ignoreYear, 0u);
    px::addin::freeImportItems(items, count);

    ASSERT_EQ(importer.Run(context, true), 1);
    // The third is the unchanged event. Yesterday's and the timed one stay out in either mode.
    EXPECT_EQ(importer.m_records.size(), 3u) << "interactive runs take the unchanged one too";
}

// --- the exports' answers --------------------------------------------------------

TEST(Rules, OnlyVersion8IsServed) {
    for (int version : {0, 7, 8, 9, 11, 12}) {
        for (int type : {-1, 0, 5, 6, 7, 8, 9, 10, 11, 12}) {
            // Both the version and the type must match, so version 8 with type 8 or 11 is refused,
            // and so is any type with version 9.
            const bool served = version == 8 && (type == 6 || type == 7 || type == 9 || type == 10);
            EXPECT_EQ(supports(type, version), served ? 1 : 0) << version << " " << type;
        }
    }
}

TEST(Rules, NamesAndDescriptions) {
    // The arrays are one longer than the size passed on, which leaves room for a terminator after
    // a text of full size.
    char name[px::addin::kNameSize + 1];
    char description[px::addin::kDescriptionSize + 1];
    // Type 11 has an import description although supports answers 0 for it; the two functions are
    // independent.
    EXPECT_EQ(importNameAndDescription(11, 0, name, px::addin::kNameSize, description, px::addin::kDescriptionSize), 1);
    EXPECT_STREQ(name, "Microsoft Outlook 97/98");
    EXPECT_STREQ(description, "Import schedule information directly from Microsoft Outlook 97/98.");
    // A marker that shows whether the refused call below writes to the description. The name must
    // also still read as the earlier call left it.
    description[0] = '#';
    EXPECT_EQ(importNameAndDescription(8, 0, name, px::addin::kNameSize, description, px::addin::kDescriptionSize), 0);
    EXPECT_STREQ(name, "Microsoft Outlook 97/98");
    EXPECT_EQ(description[0], '#');
    // The export text is compared with the string table for the same language, so the test holds
    // whatever the wording is.
    EXPECT_EQ(exportNameAndDescription(6, 3000, name, px::addin::kNameSize, description, px::addin::kDescriptionSize), 1);
    EXPECT_STREQ(description, text(IDS_EXPORT_APPOINTMENTS, 3000).c_str());
    EXPECT_EQ(exportNameAndDescription(11, 0, name, px::addin::kNameSize, description, px::addin::kDescriptionSize), 0);
}

TEST_F(Importers, AutomaticContactsMayShareOnePointerForBothLists) {
    source.contactItems = std::vector{contact("c", 6)};
    void* items = nullptr;
    // The 9 is a marker: the call must overwrite it with 0, since contacts have no all list.
    int count = 0, dummy = 9;
    // Both list pointers are the same variable. Clearing the all list after storing the new one
    // would wipe out the result, which the null check below would show.
    ASSERT_EQ(runAutomaticImport(px::addin::kContacts, &items, &items, &count, &dummy, context), 1);
    ASSERT_NE(items, nullptr);
    // Six numbers make two records of four and two.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(dummy, 0);
    px::addin::freeImportItems(static_cast<_PHONE_IMPORT_ITEM*>(items), count);
}

TEST_F(Importers, ImportHandsBackTheNewListAndTheAutomaticChoice) {
    source.calendarItems = std::vector{appointment("a", kToday + 1)};
    void* items = nullptr;
    int count = 0, autoImport = 0;
    answerAuto = 1;
    ASSERT_EQ(runImport(px::addin::kAppointments, &items, &count, &autoImport, context), 1);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(autoImport, 1);
    px::addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(items), count);

    answerOK = false;
    autoImport = 0;
    // The variables still hold the first call's pointer and count. A refused run must reset them,
    // or the caller would see a list that has already been released.
    EXPECT_EQ(runImport(px::addin::kAppointments, &items, &count, &autoImport, context), 0);
    EXPECT_EQ(items, nullptr);
    EXPECT_EQ(count, 0);
    // The scripted dialog did write 1, but a refused answer is not passed on.
    EXPECT_EQ(autoImport, 0);
}

// A reading cut short by hand names the files and why and gives what was read, answering
// that it was cut so that the editor removes nothing on its account. No record is held.
TEST_F(Importers, ACutReadingByHandSaysWhichFileAndGivesWhatWasRead) {
    source.calendarItems = std::vector{appointment("a", kToday + 1), appointment("b", kToday + 2)};
    source.contactItems = std::vector<mail::Contact>(2);
    source.noteItems = std::vector<mail::Note>(2);
    // Each folder holds two items and is cut after the first, so every run has something to give
    // and something missing.
    source.failAfter = 1;
    source.cutFiles = {{"/home/u/book/all.vcf", mail::CutFile::Unreadable, 0}};
    store([](COutlookData& d) {
        for (auto& t : d.m_lastImport) t = when(45000.0);
    });
    const std::string before = saved().Bytes();
    const std::string expected = "Some files could not be read whole. Every item read whole is imported, and "
                                 "nothing is removed. Not read whole:\r\n"
                                 "\"/home/u/book/all.vcf\": could not be read";
    CAppointmentImporter appointments;
    CContactImporter contacts;
    CNoteImporter notes;
    COccasionImporter occasions;
    // A result of its own, different from both the 0 of a failed run and the 1 of a whole one.
    EXPECT_EQ(appointments.Run(context, true), px::addin::kImportCut);
    EXPECT_EQ(appointments.m_new.size(), 1u);
    EXPECT_FALSE(appointments.m_allComplete);
    EXPECT_EQ(contacts.Run(context, true), px::addin::kImportCut);
    EXPECT_EQ(notes.Run(context, true), px::addin::kImportCut);
    EXPECT_EQ(notes.m_records.size(), 1u);
    // Neither appointment is an all-day event, so there is no occasion among them; the answer
    // still has to be that the reading was cut.
    EXPECT_EQ(occasions.Run(context, true), px::addin::kImportCut);
    // The four runs each show the same single text, whichever type was read.
    EXPECT_EQ(messages.texts(), std::vector<std::string>(4, expected));
    // The last-import times must stay as they were, so that a cut reading does not count as an
    // import.
    EXPECT_EQ(saved().Bytes(), before);
    for (int type : {6, 7, 9, 10}) EXPECT_EQ(confirm(type), 0) << type;
}

}}  // namespace
using PX_UNIT_ID::Importers;

// The four importers over a mail source filled by hand, with the clock fixed: each rule
// as a table of cases, and the runs' lists, last-import times and failures.
#include "AppointmentImporter.h"
#include "ContactImporter.h"
#include "NoteImporter.h"
#include "OccasionImporter.h"

#include <platform/locale.h>
#include <platform/messages.h>
#include <platform/timezone.h>
#include <senderfiles.h>
#include <testenv.h>

#include <gtest/gtest.h>
#include <mailrules/mailrules.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

using namespace outlook;
namespace mail = px::mail;

// Hour and minute default to midnight, which is how the tests give the start of an all-day event.
px::OleDateTime at(int y, int m, int d, int h = 0, int mi = 0) {
    return px::OleDateTime::fromParts(y, m, d, h, mi);
}
// The import records carry their texts as a pointer with a length beside it, so a test reads them
// through here and compares plain strings.
std::string textOf(const char* p, int length) { return px::addin::itemText(p, length); }

// Tuesday 10 March 2026, 10:00 (made when asked: dates are not made before main).
px::OleDateTime startTime() { return at(2026, 3, 10, 10, 0); }

// The state the tests with runs share: a temporary data folder, a clock, a mail source and the
// messages shown. A test fills the source and the stored settings first, then builds an importer
// from env() and calls Run. What has to last from one run to the next lies in the data folder or
// in the import record, since the tests make a new importer for each run.
class Importers : public px::test::TempFolderTest {
protected:
    // The base class must be set up first, because dir() is used right after it. The data folder
    // is made before any settings are saved into it.
    void SetUp() override {
        TempFolderTest::SetUp();
        folder = dir().path() + "AddIns/";
        std::filesystem::create_directories(folder);
        // A fixed locale with the 24-hour clock keeps the results independent of the settings of
        // the machine that runs the tests.
        px::LocaleInfo locale;
        locale.hours24 = true;
        px::setFixedLocale(locale);
    }
    // The clock and the opener capture the fixture itself, so an importer built from this
    // environment must not outlive the test. The clock reads `now` at the moment it is asked: a
    // test that adds 1.0 to `now` moves an environment made earlier as well.
    Environment env() {
        Environment e;
        e.dataFolder = folder;
        e.clock = [this] { return now; };
        // Each opening gets its own copy of the source as it stands at that moment, with its
        // failure settings. A later change to `source` is therefore seen by the next opening and
        // not by a source already open.
        e.open = [this]() -> std::unique_ptr<mail::MailSource> {
            return std::make_unique<mail::MemoryMailSource>(source);
        };
        return e;
    }
    // A dialog that says OK without changing anything.
    static bool ok(COutlookData&, int&) { return true; }
    // A fresh settings object read from the data folder, so a test builds on what was saved there
    // and on the defaults for the rest.
    COutlookData stored() {
        COutlookData d;
        d.SetDataPath(folder);
        d.Load();
        return d;
    }
    // Loads, changes and saves, so settings stored by an earlier call in the same test stay as
    // they are unless `change` touches them. It has to come before the run that is to see the new
    // values.
    void store(const std::function<void(COutlookData&)>& change) {
        COutlookData d = stored();
        change(d);
        d.Save();
    }

    // Ends with a slash, as the path is put together by plain joining of strings.
    std::string folder;
    // The fixed time in days, as in OleDateTime's value: adding 1.0 is the same time on the next
    // day, and taking 3.0 away sets the clock back to 7 March.
    double now = startTime().value;
    // Handed out by copy in env(). A test sets its lists, failAfter and cutFiles before the
    // importer runs.
    mail::MemoryMailSource source;
    // Keeps the messages the importers show, so that a test can check their text, or that there
    // was none.
    px::ScriptedMessages messages;
};

// Appointments.

mail::Appointment appointment(const std::string& id, const px::OleDateTime& start,
                              const std::string& subject = "Meeting") {
    // A dated appointment that a test then changes in the one respect it is about.
    mail::Appointment a;
    a.entryId = id;
    a.subject = subject;
    a.start = start;
    // The unit is a day, so 1.0 / 24 makes the meeting one hour long: a start at 13:00 ends at
    // 14:00.
    a.end = {start.value + 1.0 / 24, px::DateStatus::Valid};
    // The same change time for each appointment, nine days before the fixed clock, so that a test
    // which needs another one has to set it openly.
    a.lastModified = at(2026, 3, 1);
    return a;
}

// The day mask counts for daily and weekly patterns alike: 62 gives 2 and 65 gives 3. Without one
// of these two, daily gives 1 (masks 0 and 127) and weekly gives 11 (mask 4). Monthly and yearly
// patterns give 12 and 13 whatever the mask, as the cases with 62 and 65 show. A type with no code
// of its own gives 0, even when the mask is 62.
TEST(AppointmentRules, RecurrenceCodes) {
    struct Case {
        int type, mask, code;
    } cases[] = {
        {mail::kRecursDaily, 62, 2},   {mail::kRecursDaily, 65, 3},   {mail::kRecursDaily, 0, 1},
        {mail::kRecursDaily, 127, 1},  {mail::kRecursWeekly, 62, 2},  {mail::kRecursWeekly, 65, 3},
        {mail::kRecursWeekly, 4, 11},  {mail::kRecursMonthly, 62, 12}, {mail::kRecursMonthNth, 0, 12},
        {mail::kRecursYearly, 65, 13}, {mail::kRecursYearNth, 0, 13}, {mail::kRecursOther, 62, 0},
        {4, 0, 0},
    };
    for (const Case& c : cases) {
        mail::RecurrencePattern p;
        p.type = c.type;
        p.dayOfWeekMask = c.mask;
        EXPECT_EQ(AppointmentImporter::recurrenceCode(p), c.code) << c.type << " " << c.mask;
    }
}

// The text of an entry is the subject with optional parts in brackets before or after it. Each
// case names the settings and the item's details that differ from the defaults, and the whole text
// expected.
TEST(AppointmentRules, MessageParts) {
    struct Case {
        const char* name;
        // A change to default settings and a change to a plain appointment; a case thus shows only
        // what matters to it.
        std::function<void(COutlookData&)> set;
        std::function<void(mail::Appointment&)> item;
        // Passed to message() directly, so these cases do not depend on the locale.
        bool hours24;
        std::string message;
    };
    auto tentative = [](mail::Appointment& a) { a.busyStatus = mail::kBusyTentative; };
    auto room = [](mail::Appointment& a) { a.location = "Room 1"; };
    // Half past two in the afternoon tells the two clocks apart: "-14:30" with 24 hours, "-2:30"
    // with 12.
    auto ends = [](mail::Appointment& a) { a.end = at(2026, 3, 11, 14, 30); };
    auto none = [](mail::Appointment&) {};
    const Case cases[] = {
        {"plain", [](COutlookData&) {}, none, true, "Meeting"},
        {"location at end", [](COutlookData& s) { s.m_nShowLocation = 1; }, room, true, "Meeting (Room 1)"},
        {"location first", [](COutlookData& s) { s.m_nShowLocation = 1; s.m_nLocationAtEnd = 0; }, room,
         true, "(Room 1) Meeting"},
        {"no location to show", [](COutlookData& s) { s.m_nShowLocation = 1; }, none, true, "Meeting"},
        {"location not asked", [](COutlookData&) {}, room, true, "Meeting"},
        {"end time first, 24 hours", [](COutlookData& s) { s.m_nShowEndTime = 1; }, ends, true,
         "(-14:30) Meeting"},
        {"end time at end, 12 hours",
         [](COutlookData& s) { s.m_nShowEndTime = 1; s.m_nEndTimeAtEnd = 1; }, ends, false, "Meeting (-2:30)"},
        {"tentative marked", [](COutlookData& s) { s.m_nMarkTentative = 1; }, tentative, true, "(TENT) Meeting"},
        {"tentative not marked", [](COutlookData&) {}, tentative, true, "Meeting"},
        {"busy not marked", [](COutlookData& s) { s.m_nMarkTentative = 1; }, none, true, "Meeting"},
        {"all-day: mark, no end time",
         [](COutlookData& s) { s.m_nShowEndTime = 1; s.m_nMarkAllDay = 1; },
         [](mail::Appointment& a) { a.allDay = true; }, true, "(ALL DAY) Meeting"},
        {"all-day mark at end",
         [](COutlookData& s) { s.m_nShowEndTime = s.m_nMarkAllDay = s.m_nEndTimeAtEnd = 1; },
         [](mail::Appointment& a) { a.allDay = true; }, true, "Meeting (ALL DAY)"},
        {"everything",
         [](COutlookData& s) {
             // The parts have a fixed order: the location stands outermost and the tentative mark
             // next to the subject, with the end time behind because m_nEndTimeAtEnd is set. The
             // all-day setting is on too, but leaves no mark, as this appointment is not an
             // all-day one.
             s.m_nShowEndTime = s.m_nMarkAllDay = s.m_nShowLocation = s.m_nMarkTentative = 1;
             s.m_nEndTimeAtEnd = 1;
             s.m_nLocationAtEnd = 0;
         },
         [&](mail::Appointment& a) { tentative(a); room(a); ends(a); }, true,
         "(Room 1) (TENT) Meeting (-14:30)"},
    };
    for (const Case& c : cases) {
        // New settings and a new appointment for each case, so nothing set by one case leaks into
        // the next. The settings are not loaded from a folder, so they start from the
        // constructor's defaults.
        COutlookData s;
        c.set(s);
        mail::Appointment a = appointment("a", at(2026, 3, 11, 13, 0));
        c.item(a);
        EXPECT_EQ(AppointmentImporter::message(a, s, c.hours24), c.message) << c.name;
    }
}

// With m_nRecurringAsSingle a series becomes one record that carries a recurrence code. It began
// on 5 January, before the fixed clock, and the record keeps that first start instead of the next
// occurrence.
TEST_F(Importers, AWeekdaySeriesAsOneEntryWithItsRecurrence) {
    store([](COutlookData& s) { s.m_nRecurringAsSingle = 1; });
    mail::Appointment a = appointment("series", at(2026, 1, 5, 9, 0));
    a.recurring = true;
    // A weekly pattern with mask 62 gives code 2, as in the table of RecurrenceCodes. Its end lies
    // in kNoEndYear, so the series still goes on at the fixed clock and is not dropped as past.
    a.pattern = {mail::kRecursWeekly, 62, at(mail::kNoEndYear, 1, 1)};
    a.reminderSet = true;
    a.reminderMinutes = 45;
    source.calendarItems = {{a}};
    AppointmentImporter importer(env());
    importer.dialog = ok;
    // The second argument true is a run by hand, which asks the dialog first; false is an
    // automatic run. A run that goes through answers 1.
    ASSERT_EQ(importer.Run(0, true), 1);
    ASSERT_EQ(importer.m_nNewCount, 1);
    const _DATEBOOK_IMPORT_ITEM& item = importer.m_pNewItems[0];
    EXPECT_EQ(item.recurrence, 2);
    // 0.0 marks a record that is not one occurrence out of a series; the next test has 1.0 for
    // those that are.
    EXPECT_EQ(item.occurrence, 0.0);
    // Status 3 goes with a reminder that is set; without one it is 1, as a later test shows. The
    // alert is not the 45 minutes themselves but the number that stands for that lead time, here
    // 5.
    EXPECT_EQ(item.status, 3);
    EXPECT_EQ(item.alert, 5);
    EXPECT_EQ(item.dateTime, a.start.value);
    EXPECT_EQ(textOf(item.sourceId, item.sourceIdLength), "series");
    EXPECT_EQ(textOf(item.message, item.messageLength), "Meeting");
}

// Without m_nRecurringAsSingle a series is given as separate records, one for each occurrence in
// the window, and the series item itself gives none.
TEST_F(Importers, ASeriesOfOneDayEntriesTakesTheOccurrencesOfTheWindow) {
    // Seven days: from now to midnight at the start of 17 March.
    mail::Appointment series = appointment("daily", at(2026, 1, 1, 12, 0));
    series.recurring = true;
    // The mask is 0 and the pattern daily, which would give recurrence code 1. The records must
    // still have 0, or each single day would repeat as a series of its own.
    series.pattern = {mail::kRecursDaily, 0, at(mail::kNoEndYear, 1, 1)};
    source.calendarItems = {{series, appointment("single", at(2026, 3, 12, 9, 0))}};
    // Ten occurrences at noon, from 9 to 18 March. The 9th lies before now, the 17th and 18th
    // after the window's end at midnight, so the seven from the 10th to the 16th remain.
    for (int day = 9; day <= 18; ++day) {
        mail::Appointment o = series;
        o.start = at(2026, 3, day, 12, 0);
        source.occurrences.push_back(o);
    }
    // One before now on the first day.
    mail::Appointment early = series;
    // The first day counts from the time of the clock, not from midnight: 08:00 is over at 10:00,
    // while noon of the same day is still to come.
    early.start = at(2026, 3, 10, 8, 0);
    source.occurrences.push_back(early);
    AppointmentImporter importer(env());
    importer.dialog = ok;
    ASSERT_EQ(importer.Run(0, true), 1);
    std::vector<std::pair<std::string, double>> got;
    for (int i = 0; i < importer.m_nNewCount; ++i) {
        const auto& item = importer.m_pNewItems[i];
        got.emplace_back(textOf(item.sourceId, item.sourceIdLength), item.dateTime);
        EXPECT_EQ(item.recurrence, 0);
        // Only the records made from occurrences carry 1.0; the single appointment in the same
        // list stays at 0.0.
        EXPECT_EQ(item.occurrence, got.back().first.starts_with("daily") ? 1.0 : 0.0);
    }
    // Each occurrence by its own identity: the series' id and its moment in the series.
    std::vector<std::pair<std::string, double>> want = {{"single", at(2026, 3, 12, 9, 0).value}};
    // The days run from 10 to 16, so they need no leading zero. The literal is split after \x1f
    // because a hexadecimal escape takes in all hexadecimal digits that follow, and would swallow
    // the year. An id reads "daily", the separator, then "20260310T120000".
    for (int day = 10; day <= 16; ++day)
        want.emplace_back("daily\x1f" "202603" + std::to_string(day) + "T120000", at(2026, 3, day, 12, 0).value);
    // The order is checked too: the calendar's own items come first, the occurrences after them.
    EXPECT_EQ(got, want);
}

// A start before the clock drops a single appointment, but a series given as one record stays as
// long as its pattern has not ended.
TEST_F(Importers, PastAppointmentsOnlyWhenTheirSeriesGoesOn) {
    store([](COutlookData& s) { s.m_nRecurringAsSingle = 1; });
    mail::Appointment past = appointment("past", at(2026, 3, 9, 9, 0));
    mail::Appointment goesOn = appointment("goes on", at(2025, 3, 9, 9, 0));
    goesOn.recurring = true;
    // Began a year before the clock and ends after it, on 31 December 2026, so it is kept, with
    // code 12 for a monthly pattern.
    goesOn.pattern = {mail::kRecursMonthly, 0, at(2026, 12, 31)};
    // A copy that differs only in its id and in its end on 1 March, nine days before the clock, so
    // the end alone is what drops it.
    mail::Appointment ended = goesOn;
    ended.entryId = "ended";
    ended.pattern.patternEnd = at(2026, 3, 1);
    // Half an hour after the clock on the same day: the comparison goes by the time, not by the
    // date.
    mail::Appointment later = appointment("later", at(2026, 3, 10, 10, 30));
    source.calendarItems = {{past, goesOn, ended, later}};
    AppointmentImporter importer(env());
    importer.dialog = ok;
    ASSERT_EQ(importer.Run(0, true), 1);
    ASSERT_EQ(importer.m_nNewCount, 2);
    EXPECT_EQ(textOf(importer.m_pNewItems[0].sourceId, importer.m_pNewItems[0].sourceIdLength), "goes on");
    EXPECT_EQ(importer.m_pNewItems[0].recurrence, 12);
    EXPECT_EQ(textOf(importer.m_pNewItems[1].sourceId, importer.m_pNewItems[1].sourceIdLength), "later");
}

// An automatic run hands over what the store has not received as it is now: all at the
// first run, then only what changed, whatever the change times say; the full list holds
// everything seen.
TEST_F(Importers, AutomaticRunsListTheChangedAndEverythingSeen) {
    // Tentative appointments are switched off and all-day ones are left at the default. Neither
    // may appear among the new items, yet both must be in the full list, since the store takes an
    // item missing there for deleted.
    store([&](COutlookData& s) {
        s.m_nRecurringAsSingle = 1;
        s.m_nIncludeTentative = 0;
    });
    mail::Appointment allDay = appointment("all-day", at(2026, 3, 21));
    allDay.allDay = true;
    mail::Appointment tentative = appointment("tentative", at(2026, 3, 20, 9, 0));
    tentative.busyStatus = mail::kBusyTentative;
    mail::Appointment moved = appointment("moved", at(2026, 3, 20, 13, 0));
    source.calendarItems = {{appointment("same", at(2026, 3, 20, 9, 0)), moved, allDay, tentative}};
    // The ids in list order. The count must belong to the same array, as nothing else tells where
    // the items end.
    auto ids = [](const _DATEBOOK_IMPORT_ITEM* items, int n) {
        std::vector<std::string> out;
        for (int i = 0; i < n; ++i) out.push_back(textOf(items[i].sourceId, items[i].sourceIdLength));
        return out;
    };
    {
        AppointmentImporter importer(env());
        // No dialog is set, because an automatic run asks nothing.
        ASSERT_EQ(importer.Run(0, false), 1);
        EXPECT_EQ(ids(importer.m_pNewItems, importer.m_nNewCount), (std::vector<std::string>{"same", "moved"}));
        // The count first: the items are read only as far as it goes.
        ASSERT_EQ(importer.m_nAllCount, 4);
        EXPECT_EQ(ids(importer.m_pAllItems, importer.m_nAllCount),
                  (std::vector<std::string>{"same", "moved", "all-day", "tentative"}));
        // An all-day event starts at 08:00 of its day.
        EXPECT_EQ(importer.m_pAllItems[2].dateTime, at(2026, 3, 21, 8, 0).value);
        // A run only holds its record; confirm() writes it once the items are in the store, and
        // answers 1 if there was one to write. The key says whose record is meant: 6 appointments,
        // 7 notes, 9 occasions, 10 contacts. Confirming uses the held record up, so the second
        // call answers 0.
        EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 6, 0)), 1);
        EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 6, 0)), 0);  // once
    }
    // Moved to 17:00 with a change time from long before, the clock set back.
    now -= 3.0;
    // Only the start differs in substance. The change time goes backwards, from 1 March 2026 to
    // 2020, so a search for items changed since the last run would miss it; it is found because it
    // no longer matches the confirmed record.
    moved.start = at(2026, 3, 20, 17, 0);
    moved.lastModified = at(2020, 1, 1);
    source.calendarItems = {{appointment("same", at(2026, 3, 20, 9, 0)), moved, allDay, tentative}};
    AppointmentImporter importer(env());
    ASSERT_EQ(importer.Run(0, false), 1);
    // "same" is left out because the confirmed record has it exactly as it is now. Had the first
    // run not been confirmed, it would be here again.
    ASSERT_EQ(importer.m_nNewCount, 1);
    EXPECT_EQ(ids(importer.m_pNewItems, importer.m_nNewCount), (std::vector<std::string>{"moved"}));
    EXPECT_EQ(importer.m_pNewItems[0].dateTime, at(2026, 3, 20, 17, 0).value);
}

// A run whose items the store did not save (its save failed, or the program ended first)
// leaves the record: the next run brings the same items, and an old run's record is
// never written for a later one.
TEST_F(Importers, AnUnconfirmedRunLeavesTheRecordForTheNext) {
    store([&](COutlookData& s) { s.m_nRecurringAsSingle = 1; });
    source.calendarItems = {{appointment("a", at(2026, 3, 20, 9, 0))}};
    {
        // Runs and goes away without a confirm(), which stands for items that never reached the
        // store.
        AppointmentImporter first(env());
        ASSERT_EQ(first.Run(0, false), 1);
        EXPECT_EQ(first.m_nNewCount, 1);
    }
    // The next start-up: still new. It is cut, so it holds nothing, and the first run's
    // record may not be confirmed on its account.
    now += 1.0;
    // With 0 the source fails before the first item; -1 further down switches the failure off
    // again.
    source.failAfter = 0;
    AppointmentImporter second(env());
    // A cut reading is not a failed run: the answer is still 1, with nothing in the lists.
    ASSERT_EQ(second.Run(0, false), 1);
    EXPECT_EQ(second.m_nAllCount, 0);
    // The key is the same as the first run's, so this also shows that the second run left no older
    // record behind under it.
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 6, 0)), 0);
    source.failAfter = -1;
    AppointmentImporter third(env());
    ASSERT_EQ(third.Run(0, false), 1);
    // "a" counts as new for the third time, since no run before this one was confirmed.
    EXPECT_EQ(third.m_nNewCount, 1);
}


// The alert number is worked out from the minutes even when the reminder is off, and the status
// alone says whether it is armed: 1 here, 3 with a reminder.
TEST_F(Importers, NoReminderKeepsTheLeadTimesIndexUnarmed) {
    mail::Appointment a = appointment("a", at(2026, 3, 11, 9, 0));
    a.reminderSet = false;
    // One minute more than a day (24 * 60 = 1440); the record gets alert 15.
    a.reminderMinutes = 1441;
    source.calendarItems = {{a}};
    AppointmentImporter importer(env());
    importer.dialog = ok;
    ASSERT_EQ(importer.Run(0, true), 1);
    ASSERT_EQ(importer.m_nNewCount, 1);
    EXPECT_EQ(importer.m_pNewItems[0].status, 1);
    EXPECT_EQ(importer.m_pNewItems[0].alert, 15);
}

TEST_F(Importers, ACutCalendarGivesNoAllListAndHoldsNoRecord) {
    store([](COutlookData& s) { s.m_nRecurringAsSingle = 1; });
    source.calendarItems = {{appointment("a", at(2026, 3, 11, 9, 0)), appointment("b", at(2026, 3, 12, 9, 0)),
                             appointment("c", at(2026, 3, 13, 9, 0))}};
    // The source gives two items and then fails, so "a" and "b" are read and "c" is not.
    source.failAfter = 2;
    AppointmentImporter importer(env());
    ASSERT_EQ(importer.Run(0, false), 1);
    // What was read before the cut is still handed over as new. That does no harm to the store's
    // other entries, as adding needs no knowledge of the rest.
    EXPECT_EQ(importer.m_nNewCount, 2);
    // Without the whole calendar the store must not conclude that "c" was deleted.
    EXPECT_EQ(importer.m_pAllItems, nullptr);
    EXPECT_EQ(importer.m_nAllCount, 0);
    // Nothing is held, so "a" and "b" are not noted as received and the next run can bring them
    // again with "c".
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 6, 0)), 0) << "nothing held";
}

// The same rule for the second reading, that of the occurrences: a full list without some of them
// would make the store drop days that still exist.
TEST_F(Importers, ACutWindowAlsoGivesNoAllList) {
    mail::Appointment series = appointment("daily", at(2026, 1, 1, 12, 0));
    series.recurring = true;
    source.calendarItems = {{series}};
    for (int day = 10; day <= 12; ++day) {
        mail::Appointment o = series;
        o.start = at(2026, 3, day, 12, 0);
        source.occurrences.push_back(o);
    }
    // The calendar has one item and is read whole; the limit of two is reached among the three
    // occurrences of the window.
    source.failAfter = 2;
    AppointmentImporter importer(env());
    ASSERT_EQ(importer.Run(0, false), 1);
    EXPECT_EQ(importer.m_nAllCount, 0);
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 6, 0)), 0) << "nothing held";
}

// Run answers 0 when there is nothing to read from, which differs from a reading that was cut (1).
// No record is held, so the state of the last good run stays as it was.
TEST_F(Importers, WithoutAClientOrItsFolderNothingRunsAndTheTimeStays) {
    struct Case {
        const char* name;
        std::function<void(mail::MemoryMailSource&)> set;
    } cases[] = {
        {"no client", [](mail::MemoryMailSource& s) { s.version = 0; }},
        {"no folders", [](mail::MemoryMailSource& s) {
             // Resetting the optional lists takes the folders themselves away, not just the items
             // in them.
             s.calendarItems.reset();
             s.contactItems.reset();
             s.noteItems.reset();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a new source, as the case before has changed it: a version of 0 would
        // otherwise stay for the next one.
        source = {};
        source.calendarItems = {{appointment("a", at(2026, 3, 11, 9, 0))}};
        mail::Note n;
        n.body = "x";
        source.noteItems = {{n}};
        c.set(source);
        AppointmentImporter appointments(env());
        EXPECT_EQ(appointments.Run(0, false), 0);
        EXPECT_EQ(appointments.m_pNewItems, nullptr);
        ContactImporter contacts(env());
        EXPECT_EQ(contacts.Run(0, false), 0);
        NoteImporter notes(env());
        EXPECT_EQ(notes.Run(0, false), 0);
        OccasionImporter occasions(env());
        EXPECT_EQ(occasions.Run(0, false), 0);
        // The keys of all four importers, each checked because each holds its record separately.
        for (int type : {6, 7, 9, 10}) EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), type, 0)), 0) << type;
    }
    // No opener at all is no client either.
    Environment none = env();
    // An empty std::function throws when it is called, so the importer has to test the opener
    // before using it. The answer is 0, as without a client.
    none.open = nullptr;
    EXPECT_EQ(NoteImporter(none).Run(0, false), 0);
}

TEST_F(Importers, CancelGivesNothingAndKeepsTheAutomaticState) {
    source.calendarItems = {{appointment("a", at(2026, 3, 11, 9, 0))}};
    AppointmentImporter importer(env());
    importer.m_nAutoImport = 1;
    importer.dialog = [](COutlookData&, int& autoImport) {
        autoImport = 0;
        return false;
    };
    // Cancel ends the run with 0 although the calendar has an appointment to give: no array is
    // made and no record is held.
    EXPECT_EQ(importer.Run(0, true), 0);
    EXPECT_EQ(importer.m_nNewCount, 0);
    EXPECT_EQ(importer.m_pNewItems, nullptr);
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 6, 0)), 0) << "nothing held";
}

// Contacts.

mail::Contact contact(const std::string& id, const std::string& name, int numbers) {
    mail::Contact c;
    c.entryId = id;
    c.fileAs = name;
    c.fullName = name;
    c.lastModified = at(2026, 3, 1);
    // The number tells its place: index 0 is "555-100" and index 16 is "555-116", so an expected
    // value shows at once which kind was taken.
    for (int i = 0; i < numbers && i < mail::kPhoneCount; ++i) c.phones[i] = "555-" + std::to_string(100 + i);
    return c;
}

// The four places of a record as "number/type". A place that is not used reads "/", while a number
// whose type is a blank reads "19/ ", so the two cannot be confused.
std::vector<std::string> numbersOf(const _PHONE_IMPORT_ITEM& item) {
    return {textOf(item.number1, item.number1Length) + "/" + textOf(item.type1, item.type1Length),
            textOf(item.number2, item.number2Length) + "/" + textOf(item.type2, item.type2Length),
            textOf(item.number3, item.number3Length) + "/" + textOf(item.type3, item.type3Length),
            textOf(item.number4, item.number4Length) + "/" + textOf(item.type4, item.type4Length)};
}

// A contact takes one record for each four numbers or part of four, and at least one: 6 numbers
// give 2 records, 19 give 5, none gives 1.
TEST_F(Importers, FourNumbersARecordInTheFixedOrder) {
    mail::Contact six;
    six.entryId = "six";
    six.fileAs = "Six";
    // Six numbers spread over the kinds: taken in the table's order, not as stored.
    six.phone(mail::Phone::Other) = "19";
    // The texts rise in the order the records must have, though they are assigned out of order: 1,
    // 4, 7 and 11 fill the first record, 16 and 19 begin the second.
    six.phone(mail::Phone::Business) = "16";
    six.phone(mail::Phone::Mobile) = "4";
    six.phone(mail::Phone::Home) = "7";
    six.phone(mail::Phone::Assistant) = "1";
    six.phone(mail::Phone::Pager) = "11";
    source.contactItems = {{six, contact("all", "All", mail::kPhoneCount), contact("none", "None", 0)}};
    ContactImporter importer(env());
    importer.dialog = ok;
    ASSERT_EQ(importer.Run(0, true), 1);
    // The sum of the three contacts' records, in the order of the folder. The items below are
    // reached by these offsets: 0 for "six", 2 for "all", 7 for "none".
    ASSERT_EQ(importer.m_nCount, 2 + 5 + 1);
    const _PHONE_IMPORT_ITEM* items = importer.m_pItems;
    EXPECT_EQ(numbersOf(items[0]), (std::vector<std::string>{"1/AS", "4/C", "7/H", "11/P"}));
    EXPECT_EQ(numbersOf(items[1]), (std::vector<std::string>{"16/W", "19/ ", "/", "/"}));
    // Unused places have length 0 for the number and for the type.
    EXPECT_EQ(items[1].number3Length, 0);
    EXPECT_EQ(items[1].type4Length, 0);
    // Each record of a split contact repeats its name and external id and carries the total in
    // partCount. Here sourceId is the place among these parts; it starts at 0 again for each
    // contact.
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(items[k].partCount, 2);
        EXPECT_EQ(items[k].sourceId, k);
        EXPECT_EQ(textOf(items[k].name, items[k].nameLength), "Six");
        EXPECT_EQ(textOf(items[k].externalId, items[k].externalIdLength), "six");
    }
    // Nineteen numbers: five records, the last with three.
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(items[2 + k].partCount, 5);
        EXPECT_EQ(items[2 + k].sourceId, k);
    }
    EXPECT_EQ(numbersOf(items[2])[0], "555-100/AS");
    // Four full records take 16 numbers (555-100 to 555-115), so the fifth, items[2 + 4], starts
    // at 555-116 and has one place left over.
    EXPECT_EQ(numbersOf(items[6]), (std::vector<std::string>{"555-116/W2", "555-117/WF", "555-118/ ", "/"}));
    // No number still gives one record.
    EXPECT_EQ(items[7].partCount, 1);
    EXPECT_EQ(items[7].number1Length, 0);
    EXPECT_EQ(textOf(items[7].name, items[7].nameLength), "None");
}

// Numbers the reader found no free kind for are told at the end of an import by hand;
// an automatic run says nothing.
TEST_F(Importers, ByHandTheLeftOutNumbersAreTold) {
    mail::Contact one = contact("one", "One", 2), two = contact("two", "Two", 1);
    // The contact's count of numbers that found no place. The message gives the sum over the
    // contacts, 4 + 1 = 5, and the three contacts are imported all the same.
    one.droppedNumbers = 4;
    two.droppedNumbers = 1;
    source.contactItems = {{one, two, contact("none", "None", 0)}};
    ContactImporter byHand(env());
    byHand.dialog = ok;
    ASSERT_EQ(byHand.Run(0, true), 1);
    EXPECT_EQ(byHand.m_nCount, 3);
    ASSERT_EQ(messages.texts().size(), 1u);
    // Checked against the function and then against the words themselves, since the first check
    // alone would follow any change of the wording.
    EXPECT_EQ(messages.texts()[0], mailrules::numbersLeftOutText(5, 0));
    EXPECT_EQ(messages.texts()[0],
              "Phone numbers not imported: 5. Their contacts had no free place left for a number of "
              "that kind.");
    // Without this the message of the run by hand would still be there when the automatic run is
    // checked for silence.
    messages.clear();
    ContactImporter automatic(env());
    ASSERT_EQ(automatic.Run(0, false), 1);
    EXPECT_TRUE(messages.shown().empty());
}

// A line break within the name becomes a single hyphen. The other fields reach the record only
// when their settings are on, so the same contact is imported twice, before and after they are
// stored.
TEST_F(Importers, ANameOnTwoLinesAndTheChosenFields) {
    mail::Contact c = contact("c", "Anna\r\nBerg", 1);
    c.jobTitle = "Cook";
    c.companyName = "Inn";
    // 2 chooses the business address; the home address is filled as well, to show that it is not
    // taken.
    c.selectedMailingAddress = 2;
    c.businessAddress = "1 Road\r\nTown";
    c.homeAddress = "home";
    // The address, its type and the display name, in this order; the email rules below use all
    // three.
    c.emails[0] = {"anna@example.org", "SMTP", "Anna"};
    source.contactItems = {{c}};
    {
        ContactImporter importer(env());
    importer.dialog = ok;
        ASSERT_EQ(importer.Run(0, true), 1);
        const _PHONE_IMPORT_ITEM& item = importer.m_pItems[0];
        EXPECT_EQ(textOf(item.name, item.nameLength), "Anna-Berg");
        // The contact has a job title, a company, an address and an email, but with the default
        // settings none of them is given.
        EXPECT_EQ(item.noteLength, 0);
        EXPECT_EQ(item.emailLength, 0);
    }
    store([](COutlookData& s) {
        s.m_nIncludeJobTitle = s.m_nIncludeCompany = s.m_nIncludeAddress = s.m_nIncludeEmail = 1;
    });
    ContactImporter importer(env());
    importer.dialog = ok;
    ASSERT_EQ(importer.Run(0, true), 1);
    const _PHONE_IMPORT_ITEM& item = importer.m_pItems[0];
    // Job title, company and address follow each other on lines of their own, and the line break
    // inside the address stays, unlike the one in the name.
    EXPECT_EQ(textOf(item.note, item.noteLength), "Cook\r\nInn\r\n1 Road\r\nTown");
    EXPECT_EQ(textOf(item.email, item.emailLength), "anna@example.org");
}

TEST(ContactRules, EmailChoice) {
    struct Case {
        const char* name;
        std::array<mail::EmailEntry, 3> emails;
        std::string email;
    } cases[] = {
        {"the first SMTP entry", {{{"x500", "EX", "X"}, {"b@example.org", "SMTP", "B"}, {"c@example.org", "SMTP", "C"}}},
         "b@example.org"},
        {"no SMTP: entry 1", {{{"a@example.org", "", "A"}, {"b", "FAX", "B"}, {}}}, "a@example.org"},
        {"nothing", {{}}, ""},
        {"a directory address: its display name",
         {{{"/o=Org/ou=Site/cn=anna", "SMTP", "Anna Berg"}, {}, {}}}, "Anna Berg"},
        {"/O and /0 as well", {{{"x/O=Org", "SMTP", "Upper"}, {}, {}}}, "Upper"},
        {"/0", {{{"x/0=Org", "SMTP", "Zero"}, {}, {}}}, "Zero"},
        {"the part in brackets", {{{"Anna Berg (anna@example.org)", "SMTP", ""}, {}, {}}}, "anna@example.org"},
        {"display name in brackets", {{{"/o=x", "SMTP", "Anna (anna@example.org) x"}, {}, {}}},
         "anna@example.org"},
        {"')' before '(' closes nothing", {{{"a)b(c", "SMTP", ""}, {}, {}}}, "a)b(c"},
        {"')' before '(' and one after", {{{"a)b(c)d", "SMTP", ""}, {}, {}}}, "c"},
        {"an open bracket alone", {{{"anna (at home", "SMTP", ""}, {}, {}}}, "anna (at home"},
        {"empty brackets", {{{"()", "SMTP", ""}, {}, {}}}, ""},
    };
    for (const Case& c : cases) {
        mail::Contact contact;
        contact.emails = c.emails;
        EXPECT_EQ(ContactImporter::email(contact, "SMTP"), c.email) << c.name;
    }
}

TEST_F(Importers, AutomaticContactsAreTheChangedOnesAndNotTheLists) {
    mail::Contact old = contact("old", "Old", 1);
    mail::Contact list = contact("list", "List", 1);
    // An item of this class lies in the contact folder too but gives no record, in the first run
    // or in the later one.
    list.messageClass = "IPM.DistList";
    source.contactItems = {{old, list}};
    {
        ContactImporter first(env());
        ASSERT_EQ(first.Run(0, false), 1);
        ASSERT_EQ(first.m_nCount, 1);
        // Without this confirm "old" would count as new again in the second run, and the count
        // below would be 3.
        EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 10, 0)), 1);
    }
    // A new one with an old change time, and the old one unchanged.
    mail::Contact fresh = contact("new", "New", 5);
    // Older than the first run by years; the contact is new because the record does not know it,
    // not because of its date.
    fresh.lastModified = at(2001, 1, 1);
    source.contactItems = {{old, fresh, list}};
    ContactImporter importer(env());
    ASSERT_EQ(importer.Run(0, false), 1);
    // Records, not contacts: the one new contact has five numbers and so takes two.
    ASSERT_EQ(importer.m_nCount, 2);
    EXPECT_EQ(textOf(importer.m_pItems[0].name, importer.m_pItems[0].nameLength), "New");
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 10, 0)), 1);
    // The other importers' times are their own.
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 6, 0)), 0) << "nothing held";
}

TEST_F(Importers, ACutContactFolderHoldsNoRecord) {
    source.contactItems = {{contact("a", "A", 1), contact("b", "B", 1), contact("c", "C", 1)}};
    // One contact is read and given, and the folder counts as cut, so the next automatic run
    // starts from the same record as this one.
    source.failAfter = 1;
    ContactImporter importer(env());
    ASSERT_EQ(importer.Run(0, false), 1);
    EXPECT_EQ(importer.m_nCount, 1);
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 10, 0)), 0) << "nothing held";
}

// Notes.

TEST_F(Importers, NoteColours) {
    // Five colours have a mark; any other value, such as 5 or -1, leaves the text without one, as
    // does the setting when it is off.
    struct Case {
        int colour;
        bool prefix;
        std::string text;
    } cases[] = {
        {mail::kNoteBlue, true, "(BLU) Buy milk"},  {mail::kNoteGreen, true, "(GRN) Buy milk"},
        {mail::kNotePink, true, "(PNK) Buy milk"},  {mail::kNoteYellow, true, "(YEL) Buy milk"},
        {mail::kNoteWhite, true, "(WHT) Buy milk"}, {5, true, "Buy milk"},
        {-1, true, "Buy milk"},                      {mail::kNoteYellow, false, "Buy milk"},
    };
    for (const Case& c : cases) {
        COutlookData s;
        s.m_nColorPrefix = c.prefix;
        mail::Note n;
        n.body = "Buy milk";
        n.color = c.colour;
        EXPECT_EQ(NoteImporter::noteText(n, s), c.text) << c.colour;
    }
    // In the user's language.
    COutlookData german(Brand{3000, false});
    // The marks follow the language of the settings: with 3000 in the brand, white gives "WEI"
    // where the default gives "WHT".
    german.m_nColorPrefix = 1;
    mail::Note n;
    n.body = "Milch";
    n.color = mail::kNoteWhite;
    EXPECT_EQ(NoteImporter::noteText(n, german), "(WEI) Milch");
}

// One note through four runs: by hand, automatic and confirmed, automatic with nothing new, and
// automatic after a change of colour.
TEST_F(Importers, NotesOfARun) {
    store([](COutlookData& s) { s.m_nColorPrefix = 1; });
    mail::Note n;
    n.entryId = "n1";
    n.body = "Buy milk";
    n.color = mail::kNoteYellow;
    n.lastModified = at(2026, 3, 1);
    source.noteItems = {{n}};
    NoteImporter importer(env());
    importer.dialog = ok;
    ASSERT_EQ(importer.Run(0, true), 1);
    ASSERT_EQ(importer.m_nCount, 1);
    EXPECT_EQ(textOf(importer.m_pItems[0].text, importer.m_pItems[0].textLength), "(YEL) Buy milk");
    EXPECT_EQ(textOf(importer.m_pItems[0].key, importer.m_pItems[0].keyLength), "n1");
    // The place of the note in the list, counted from 0.
    EXPECT_EQ(importer.m_pItems[0].ordinal, 0);
    // A run by hand holds no record: its note is in no store yet, and the next automatic
    // run brings it again.
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 7, 0)), 0);
    now += 1.0;
    NoteImporter automatic(env());
    ASSERT_EQ(automatic.Run(0, false), 1);
    EXPECT_EQ(automatic.m_nCount, 1);
    // Needed for the next step: only a confirmed record makes the unchanged note drop out.
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 7, 0)), 1);

    // Nothing changed since: 0, no array; and again, now that the colour changed.
    now += 1.0;
    NoteImporter again(env());
    // 0 here means that no note is new, not that the reading failed: a record is still held, and
    // the confirm() below finds it.
    EXPECT_EQ(again.Run(0, false), 0);
    EXPECT_EQ(again.m_pItems, nullptr);
    EXPECT_EQ(again.m_nCount, 0);
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 7, 0)), 1);
    // Neither the text nor the change time is touched. The colour alone makes the note count as
    // changed, which matters because it decides the mark in the imported text.
    source.noteItems->front().color = mail::kNoteBlue;
    NoteImporter recoloured(env());
    ASSERT_EQ(recoloured.Run(0, false), 1);
    EXPECT_EQ(recoloured.m_nCount, 1);
}

// Occasions.

TEST(OccasionRules, TypeFromCategoriesThenSubject) {
    // The types are 1 birthday, 2 anniversary, 3 holiday and 4 vacation, with 0 for none. The
    // categories decide if they name a type, so "Holiday" wins over "Anna's Birthday" in the
    // subject. "Work" names none, and the subject is used. When several types fit, the order of
    // checking decides and not the order of the words: "Anniversary, Holiday" gives 3.
    struct Case {
        const char* categories;
        const char* subject;
        int type;
    } cases[] = {
        {"", "Anna's Birthday", 1},
        {"Holiday", "Anna's Birthday", 3},
        {"Personal, Birthday", "Anna", 1},
        {"Anniversary, Holiday", "x", 3},  // checked in the order Holiday, Birthday, ...
        {"Vacation", "x", 4},
        {"Anniversary", "x", 2},
        {"Work", "Summer Vacation", 4},     // no type in the categories: the subject
        {"", "Wedding Anniversary", 2},
        {"", "Birthday and Vacation", 1},
        {"", "birthday", 0},                // the subject's words as written
        {"", "Dentist", 0},
    };
    for (const Case& c : cases) {
        mail::Appointment a;
        a.categories = c.categories;
        a.subject = c.subject;
        // The second argument selects the language of the words looked for: 0 here, and 3000
        // below, where "Feiertag" is a holiday.
        EXPECT_EQ(OccasionImporter::occasionType(a, 0), c.type) << c.categories << " | " << c.subject;
    }
    mail::Appointment german;
    german.categories = "Feiertag";
    EXPECT_EQ(OccasionImporter::occasionType(german, 3000), 3);
}

// Both sources at once. An occasion from the calendar has to be an all-day event, and one that a
// contact's own date already covers must not come twice.
TEST_F(Importers, OccasionsFromTheCalendarAndTheContacts) {
    mail::Appointment birthdayEvent = appointment("ev1", at(1990, 5, 2), "Birthday of Anna");
    birthdayEvent.allDay = true;
    birthdayEvent.recurring = true;
    // Linked to the contact whose birthday it is: the contact's record stands for it.
    birthdayEvent.links = {{mail::kContactItemClass, "anna", at(1990, 5, 2), {0.0, px::DateStatus::Null}}};
    mail::Appointment holiday = appointment("ev2", at(2026, 12, 25), "Christmas");
    holiday.allDay = true;
    holiday.categories = "Holiday";
    mail::Appointment pastHoliday = appointment("ev3", at(2026, 1, 1), "New Year");
    pastHoliday.allDay = true;
    // Its subject gives type 1 and its date is still to come; it is left out because it is not an
    // all-day event.
    mail::Appointment notAllDay = appointment("ev4", at(2026, 6, 1, 9, 0), "Birthday party");
    mail::Appointment otherLink = appointment("ev5", at(2026, 7, 7), "Team Vacation");
    otherLink.allDay = true;
    // A link alone does not remove an event. This one carries 1 January 1980 and not the event's 7
    // July, so the event keeps its own record.
    otherLink.links = {{mail::kContactItemClass, "bob", at(1980, 1, 1), {0.0, px::DateStatus::Null}}};
    source.calendarItems = {{birthdayEvent, holiday, pastHoliday, notAllDay, otherLink}};

    // One contact with two dates gives two records with the same name, told apart by their type.
    mail::Contact anna = contact("anna", "Anna Berg", 0);
    anna.birthday = at(1990, 5, 2);
    anna.anniversary = at(2015, 6, 20);
    mail::Contact noDates = contact("bob", "Bob", 0);
    noDates.birthday = at(4501, 1, 1);  // how the client marks a missing date
    source.contactItems = {{anna, noDates}};

    OccasionImporter importer(env());
    importer.dialog = ok;
    ASSERT_EQ(importer.Run(0, true), 1);
    // The fields compared for each record, with a defaulted == so that whole lists can be
    // compared, order included.
    struct Got {
        std::string text;
        double date;
        int recurring, type;
        bool operator==(const Got&) const = default;
    };
    std::vector<Got> got;
    for (int i = 0; i < importer.m_nCount; ++i) {
        const _OCCASION_ITEM& o = importer.m_pItems[i];
        got.push_back({textOf(o.text, o.textLength), o.date, o.recurring, o.type});
        // The year is kept as it stands: Anna's birthday is given with 1990 and not moved to the
        // coming one.
        EXPECT_EQ(o.ignoreYear, 0u);
        EXPECT_EQ(o.extra, 0.0);
    }
    // The calendar's records come before the contacts', and a contact's birthday before its
    // anniversary. Single events have recurring 0, dates of contacts 1. "Birthday of Anna" is
    // missing, as the third line stands for it.
    const std::vector<Got> want = {
        {"Christmas", at(2026, 12, 25).value, 0, 3},
        {"Team Vacation", at(2026, 7, 7).value, 0, 4},
        {"Anna Berg", at(1990, 5, 2).value, 1, 1},
        {"Anna Berg", at(2015, 6, 20).value, 1, 2},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), 9, 0)), 0) << "held by hand";
}

// Each source has its own switch. With the calendar off, the holiday is gone and only the
// contact's birthday (type 1) is left.
TEST_F(Importers, OccasionSourcesFollowTheSettings) {
    mail::Appointment holiday = appointment("ev", at(2026, 12, 25), "Christmas");
    holiday.allDay = true;
    source.calendarItems = {{holiday}};
    mail::Contact anna = contact("anna", "Anna", 0);
    anna.birthday = at(1990, 5, 2);
    source.contactItems = {{anna}};
    store([](COutlookData& s) { s.m_nOccasionsFromCalendar = 0; });
    OccasionImporter importer(env());
    importer.dialog = ok;
    ASSERT_EQ(importer.Run(0, true), 1);
    ASSERT_EQ(importer.m_nCount, 1);
    EXPECT_EQ(importer.m_pItems[0].type, 1);
    // With neither source the run still succeeds, with nothing.
    store([](COutlookData& s) { s.m_nOccasionsFromCalendar = s.m_nOccasionsFromContacts = 0; });
    OccasionImporter none(env());
    none.dialog = ok;
    // An empty choice is not an error: the answer is 1, with no array and a count of 0.
    EXPECT_EQ(none.Run(0, true), 1);
    EXPECT_EQ(none.m_nCount, 0);
    EXPECT_EQ(none.m_pItems, nullptr);
}

// The limit is the given year plus 100, and that year is already outside: for 2026 the last valid
// day is 31 December 2125. The status must be valid as well, so 45000.0 marked Invalid is refused
// although the number alone would be a date.
TEST(OccasionRules, AValidDateIsBeforeTheNextHundredYears) {
    EXPECT_TRUE(OccasionImporter::validDate(at(1990, 5, 2), 2026));
    EXPECT_TRUE(OccasionImporter::validDate(at(2125, 12, 31), 2026));
    EXPECT_FALSE(OccasionImporter::validDate(at(2126, 1, 1), 2026));
    EXPECT_FALSE(OccasionImporter::validDate(at(4501, 1, 1), 2026));
    EXPECT_FALSE(OccasionImporter::validDate({0.0, px::DateStatus::Null}, 2026));
    EXPECT_FALSE(OccasionImporter::validDate({45000.0, px::DateStatus::Invalid}, 2026));
}

// A reading cut short by hand names the files and why, and gives what was read whole,
// marked as cut so that the editor removes nothing on its account. No record is held.
TEST_F(Importers, ACutReadingByHandSaysWhichFileAndGivesWhatWasRead) {
    source.calendarItems = {{appointment("a", at(2026, 3, 11, 9, 0)), appointment("b", at(2026, 3, 12, 9, 0))}};
    source.contactItems = {{contact("c", "C", 1), contact("d", "D", 1)}};
    mail::Note n;
    n.body = "x";
    source.noteItems = {{n, n}};
    // One item is read from each folder before the failure, so each of the two-item lists below
    // counts as cut.
    source.failAfter = 1;
    // Each entry names the file, the reason and the limit that was passed. The limit is a count
    // for TooManyItems and a number of bytes for TooLarge: 256 * 1024 * 1024 appears in the
    // message as 256 MB.
    source.cutFiles = {{"/home/u/cal/all.ics", mail::CutFile::TooManyItems, 100000},
                       {"/home/u/cal/big.ics", mail::CutFile::TooLarge, 256u * 1024 * 1024}};
    store([](COutlookData& s) { s.m_nOccasionsFromContacts = 1; });
    // One line for each file, in the order of cutFiles, with a break between the lines and none
    // after the last.
    const std::string expected =
        "Some files could not be read whole. Every item read whole is imported, and nothing is removed. "
        "Not read whole:\r\n"
        "\"/home/u/cal/all.ics\": more than 100000 items\r\n\"/home/u/cal/big.ics\": larger than 256 MB";
    // The run's answer, the records it gives, and whether it counts as cut.
    struct Outcome {
        // The importers are different types and appointments count in another field, so each case
        // brings its answer into this common form.
        int result, records;
        bool cut;
    };
    struct Case {
        const char* name;
        std::function<Outcome()> run;
        int records;  // of the one item read (the contact has no dates to give)
    } cases[] = {
        {"appointments", [&] { AppointmentImporter i(env()); i.dialog = ok; return Outcome{i.Run(0, true), i.m_nNewCount, i.cutByHand()}; }, 1},
        {"contacts", [&] { ContactImporter i(env()); i.dialog = ok; return Outcome{i.Run(0, true), i.m_nCount, i.cutByHand()}; }, 1},
        {"notes", [&] { NoteImporter i(env()); i.dialog = ok; return Outcome{i.Run(0, true), i.m_nCount, i.cutByHand()}; }, 1},
        {"occasions", [&] { OccasionImporter i(env()); i.dialog = ok; return Outcome{i.Run(0, true), i.m_nCount, i.cutByHand()}; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same sentence is expected from each importer, so a message left from the case before
        // would make the next check pass by mistake.
        messages.clear();
        const Outcome o = c.run();
        EXPECT_EQ(o.result, 1);
        EXPECT_EQ(o.records, c.records) << "what was read is given";
        EXPECT_TRUE(o.cut);
        // Other messages may follow; the one about the cut files has to be the first.
        ASSERT_GE(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text, expected);
    }
    // No importer holds a record after a cut reading by hand.
    for (int type : {6, 7, 9, 10}) EXPECT_EQ(mailrules::ImportRun::confirm(importKey(env(), type, 0)), 0) << type;
}

// Files as their senders write them, through the add-in's automatic road over a folder:
// the appointments of the week (a series by its occurrences, all-day ones at 08:00),
// and the card's numbers in the record.
TEST_F(Importers, FilesAsTheirSendersMeantThem) {
    // Times in the files that depend on a zone are read in this fixed one, without daylight
    // saving, and not in that of the machine.
    const int west = px::test::kSenderZoneMinutes;
    px::tz::setFixedZone({west, west, px::tz::ZoneState::NoDaylight});
    int n = 0;
    for (const px::test::SenderCase& c : px::test::senderCases()) {
        SCOPED_TRACE(c.what);
        // A folder of its own for each case, numbered by n, because the source reads a whole
        // folder and would otherwise find the files of earlier cases as well.
        const std::string mail = dir().path() + "senders" + std::to_string(++n) + "/";
        for (const px::test::SenderFile& f : c.files) dir().write("senders" + std::to_string(n) + "/" + f.path, f.text);
        // Each case brings its own moment, from which its appointments are looked for.
        now = c.from;
        Environment e = env();
        // The folder's path is captured by value. The string hides the namespace of the same name,
        // but before :: only namespaces and types are looked up, so mail::openFolderSource is
        // still found.
        e.open = [mail] { return mail::openFolderSource(mail); };
        // A case with numbers is about a card: it goes through the contact importer, and the check
        // of appointments is skipped.
        if (!c.numbers.empty()) {
            ContactImporter importer(e);
            importer.dialog = ok;
            ASSERT_EQ(importer.Run(0, true), 1);
            ASSERT_EQ(importer.m_nCount, 1);
            std::vector<std::string> want;
            for (const auto& [kind, number] : c.numbers)
                want.push_back(number + "/" + mailrules::kPhoneTypes[static_cast<int>(kind)]);
            // numbersOf() gives four places, so the missing ones are filled with "/". The case has
            // to keep to four numbers, as a fifth would need a second record.
            want.resize(4, "/");
            EXPECT_EQ(numbersOf(importer.m_pItems[0]), want);
            continue;
        }
        // The length of the window for occurrences is a stored setting, so it must be saved before
        // the importer runs.
        store([&](COutlookData& s) { s.m_wSeriesDays = static_cast<std::uint16_t>(c.days); });
        AppointmentImporter importer(e);
        ASSERT_EQ(importer.Run(0, false), 1);
        std::vector<std::pair<double, std::string>> got, want;
        // The full list is compared, not the new items, so the result does not depend on what the
        // cases before have left in the record.
        for (int i = 0; i < importer.m_nAllCount; ++i) {
            const _DATEBOOK_IMPORT_ITEM& item = importer.m_pAllItems[i];
            // The item's id, without the moment that tells an occurrence apart.
            const std::string id = textOf(item.sourceId, item.sourceIdLength);
            // Both sides are rounded to whole minutes (1440 in a day), since sums of day fractions
            // can differ in their last bits and == would then fail. An id without the separator
            // stays whole, as substr() then takes all of it.
            got.emplace_back(std::round(item.dateTime * 1440) / 1440, id.substr(0, id.find('\x1f')));
        }
        // An all-day event is expected at 08:00, so 8.0 / 24 of a day is added to its midnight.
        for (const auto& [uid, start] : c.starts)
            want.emplace_back(std::round((start + (c.allDay ? 8.0 / 24 : 0)) * 1440) / 1440, uid);
        // Only the importer's list is sorted, by time and then id; the starts of a case have to be
        // written in that order already.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, want);
    }
    // Takes back the zone fixed at the start of the test, which would otherwise stay in force for
    // tests that run later in the same process.
    px::tz::resetZone();
}

}}  // namespace
using PX_UNIT_ID::Importers;

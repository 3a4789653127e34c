// The organiser builders: a small store made by the test, built, and the records the
// device link received compared field by field.
#include "fixture.h"

#include <alarmstore/Alarmstore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <planstore/Planstore.h>

#include <platform/ini.h>
#include <platform/oledate.h>
#include <platform/paths.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <tuple>

namespace { namespace PX_UNIT_ID {

// A store whose records the test owns for its lifetime.
template <class Store>
struct Owned : Store {
    // Freeing in this destructor means the records go on each way out of a test, a failed ASSERT
    // included. It runs while the Store part is still whole, so FreeMemory can still walk the
    // lists. The call needs "this->" because the base class depends on the template parameter and
    // its members are not looked up otherwise.
    ~Owned() override { this->FreeMemory(); }
};

// The result of makeOleDate is dereferenced unchecked, so callers must pass a real calendar date
// and time. It gives the bare double that the sent records carry.
double date(int y, int mo, int d, int h = 0, int mi = 0) { return *px::makeOleDate(y, mo, d, h, mi); }

// The same moment as date() gives, but as the OleDateTime that the store's records hold: tests
// fill records with at() and compare what was sent with date().
px::OleDateTime at(int y, int mo, int d, int h = 0, int mi = 0) {
    return px::OleDateTime::fromParts(y, mo, d, h, mi);
}

// Makes one alarm on the heap. The caller puts it into a store's list, and that store's FreeMemory
// is what releases it, so it must not be deleted by the test as well.
CAlarm* alarm(int ordinal, const std::string& text, int status, int recurrence, int h, int m, int send) {
    auto* a = new CAlarm;
    a->m_wOrdinal = static_cast<std::uint16_t>(ordinal);
    a->m_strMessage = text;
    a->m_nStatus = status;
    a->m_nRecurrence = recurrence;
    // 30 December 1899 is day zero of an OLE date, so the value is the time of day alone: 6:45 is
    // stored as 0.28125, with no whole days in front of it.
    a->m_time = at(1899, 12, 30, h, m);
    a->m_nSend = send;
    return a;
}

class OrganiserBuilderTest : public TransferTest {};


// Follows one whole build: the marked alarms in list order, then the blank entries, then one
// application record that carries the mode's name and protection.
TEST_F(OrganiserBuilderTest, AlarmsThenBlankEntriesThenTheApplication) {
    PX_UNIT_ID::Owned<CAlarmstore> store;
    // The send flags are 1, 0 and 2. Alarms 4 and 9 are expected and 5 is not, so a flag of 2
    // counts as marked just as 1 does.
    store.m_alarmList = {PX_UNIT_ID::alarm(4, "Wake up", 3, 2, 6, 45, 1), PX_UNIT_ID::alarm(5, "Not sent", 1, 0, 7, 0, 0),
                         PX_UNIT_ID::alarm(9, "Gym", 1, 4, 18, 5, 2)};
    // Two unused entries become the two blank rows at the end of the expected table, and the 8
    // unused characters set below give each of them its text of eight spaces.
    store.m_nUnusedEntries = 2;
    modes.m_nUnusedChars = 8;
    CMain* mode = addMode(kModeAlarm);
    // With the default name off, the application's name is built from the mode's two lines joined
    // by a line break, which gives "MY\nALARMS" at the end of the test.
    mode->m_nDefaultName = 0;
    mode->m_strLine1 = "MY";
    mode->m_strLine2 = "ALARMS";
    mode->m_nProtected = 1;

    // The 3 is the slot, and it has to come back in each alarm and in the application record.
    transfer->BuildAlarms(3, mode, &modes, &store);

    struct Row {
        int ordinal;
        std::string text;
        int length, code1, code2, hour, minute;
    };
    // Status is expected in code1 and recurrence in code2, so "Wake up", made with status 3 and
    // recurrence 2, reads 3, 2. A blank is not all zero: its code2 is 1.
    const Row expected[] = {
        {4, "Wake up", 7, 3, 2, 6, 45},
        {9, "Gym", 3, 1, 4, 18, 5},
        {0, "        ", 8, 0, 1, 0, 0},  // blanks: 8 spaces, and a time of 00:00
        {0, "        ", 8, 0, 1, 0, 0},
    };
    const auto& got = recorder().alarms;
    // A wrong size has to stop the test here, because the loop below uses the same index for the
    // received list and for the expected table.
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].slot, 3);
        EXPECT_EQ(got[i].r.ordinal, expected[i].ordinal);
        EXPECT_EQ(got[i].text(), expected[i].text);
        EXPECT_EQ(got[i].r.messageLength, expected[i].length);
        EXPECT_EQ(got[i].r.code1, expected[i].code1);
        EXPECT_EQ(got[i].r.code2, expected[i].code2);
        EXPECT_EQ(got[i].r.hour, expected[i].hour);
        EXPECT_EQ(got[i].r.minute, expected[i].minute);
    }
    ASSERT_EQ(recorder().apps.size(), 1u);
    EXPECT_EQ(recorder().apps[0].type, 5);
    EXPECT_EQ(recorder().apps[0].slot, 3);
    EXPECT_EQ(recorder().apps[0].password, 1);
    EXPECT_EQ(recorder().apps[0].name, "MY\nALARMS");
}

// With its single alarm unmarked, the store still gives ten records, one for each unused entry,
// and the application is still sent after them.
TEST_F(OrganiserBuilderTest, NothingMarkedSendsOnlyTheBlankAlarms) {
    PX_UNIT_ID::Owned<CAlarmstore> store;
    store.m_alarmList = {PX_UNIT_ID::alarm(1, "Off", 1, 0, 7, 0, 0)};
    store.m_nUnusedEntries = 10;
    CMain* mode = addMode(kModeAlarm);
    transfer->BuildAlarms(0, mode, &modes, &store);
    ASSERT_EQ(recorder().alarms.size(), 10u);
    EXPECT_EQ(recorder().alarms[0].text(), std::string(30, ' '));  // the default 30 blanks
    ASSERT_EQ(recorder().apps.size(), 1u);
    EXPECT_EQ(recorder().apps[0].name, "");  // named by default: no label of its own
}

// Checks how an appointment's fields are turned into the codes of the record: two marked
// appointments, one unmarked and one blank entry, all in list order.
TEST_F(OrganiserBuilderTest, AppointmentsCarryKindRecurrenceAndAlert) {
    PX_UNIT_ID::Owned<CDatebookstore> store;
    store.m_nAutoSelect = 0;  // the send flags as the test sets them
    // Each appointment gets the same date, so a difference between two rows comes from the
    // arguments alone. The store takes over the pointer and frees it when it goes out of scope.
    auto add = [&](int ordinal, const char* text, int recurrence, int armed, int alert, int send) {
        auto* a = new CDatebook;
        a->m_nOrdinal = ordinal;
        a->m_strMessage = text;
        a->m_nRecurrence = recurrence;
        a->m_nArmed = armed;
        a->m_nAlert = alert;
        a->m_nSend = send;
        a->m_dtDateTime = PX_UNIT_ID::at(2030, 5, 6, 9, 30);
        store.m_appointments.push_back(a);
    };
    add(1, "Dentist", 5, 1, 4, 1);      // recurrence 5 is sent as 0; armed: kind 3
    add(70000, "Review", 12, 0, 0, 1);  // ordinal cut to 16 bits
    add(3, "Skipped", 1, 0, 0, 0);
    store.m_nUnusedEntries = 1;
    CMain* mode = addMode(kModeAppointment);

    transfer->BuildAppointments(2, mode, &modes, &store);

    struct Row {
        int ordinal;
        std::string text;
        double date;
        int kind, code2, code3;
    };
    // The kind tells three cases apart: 3 for an armed appointment, 1 for one that is not armed, 0
    // for a blank. The alert goes out as code3. The ordinal 70000 becomes 70000 - 65536 = 4464.
    // The blank has fixed values of its own: noon on 1 January 2002 and a code3 of 3.
    const Row expected[] = {
        {1, "Dentist", PX_UNIT_ID::date(2030, 5, 6, 9, 30), 3, 0, 4},
        {70000 & 0xFFFF, "Review", PX_UNIT_ID::date(2030, 5, 6, 9, 30), 1, 12, 0},
        {0, std::string(30, ' '), PX_UNIT_ID::date(2002, 1, 1, 12, 0), 0, 0, 3},  // the blank entry
    };
    const auto& got = recorder().appointments;
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].r.ordinal, expected[i].ordinal);
        EXPECT_EQ(got[i].text(), expected[i].text);
        // The doubles are compared exactly, with no tolerance, so fromParts and makeOleDate must
        // give the same bits for the same parts.
        EXPECT_EQ(got[i].r.date, expected[i].date);
        EXPECT_EQ(got[i].r.kind, expected[i].kind);
        EXPECT_EQ(got[i].r.code2, expected[i].code2);
        EXPECT_EQ(got[i].r.code3, expected[i].code3);
    }
    EXPECT_EQ(recorder().apps.at(0).type, 6);
}

// Covers the text length, the control characters and the ordinal of notes, then builds the same
// store a second time under a smaller limit.
TEST_F(OrganiserBuilderTest, NotesAreCutToTheWatchLengthAndLoseTheirLineBreaks) {
    PX_UNIT_ID::Owned<CNotestore> store;
    auto add = [&](int ordinal, const std::string& text, int send) {
        auto* n = new CNote;
        n->m_nOrdinal = ordinal;
        n->m_strText = text;
        n->m_nSend = send;
        store.m_noteList.push_back(n);
    };
    // The carriage return and the line feed are each replaced by a space, not taken as one break,
    // so "A\r\nB" arrives as "A  B" with two spaces.
    add(2, "A\r\nB", 1);
    add(3, std::string(120, 'x'), 1);
    add(4, "Kept home", 0);
    // The ordinal is one above 65536, so its low 16 bits are 1. The tab in the text becomes a
    // single space.
    add(65537, "tab\there", 1);
    store.m_nUnusedEntries = 1;
    CMain* mode = addMode(kModeNote);

    transfer->BuildNotes(1, mode, &modes, &store);

    const auto& got = recorder().notes;
    // Three of the four notes are marked and one unused entry is added, which makes four records.
    // "Kept home" is skipped, so the note with the tab is at index 2.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].text(), "A  B");
    EXPECT_EQ(got[0].r.ordinal, 2);
    // The flag is 1 for a note from the store and 0 for the blank entry checked below, which also
    // has ordinal 0.
    EXPECT_EQ(got[0].r.orderFlag, 1);
    EXPECT_EQ(got[1].text(), std::string(100, 'x'));
    EXPECT_EQ(got[1].r.textLength, 100);
    EXPECT_EQ(got[2].text(), "tab here");
    EXPECT_EQ(got[2].r.ordinal, 1);  // low 16 bits
    EXPECT_EQ(got[3].text(), std::string(30, ' '));
    EXPECT_EQ(got[3].r.orderFlag, 0);
    EXPECT_EQ(got[3].r.ordinal, 0);

    // The watch's own limit, whatever it answers.
    recorder().reset();
    // Set after the reset, so the value holds for the second build whatever the reset does to the
    // options. The 120 characters that were cut to 100 before are now cut to 5.
    recorder().options[2] = 5;
    transfer->BuildNotes(1, mode, &modes, &store);
    EXPECT_EQ(recorder().notes[1].text(), "xxxxx");
}

// Occasions go out by how soon they next come round and get the numbers 0, 1, 2 in that order. The
// list is filled as Far, Soon, Later, so sending it as it stands would fail.
TEST_F(OrganiserBuilderTest, OccasionsAreNumberedInNextOccurrenceOrder) {
    PX_UNIT_ID::Owned<CFestostore> store;
    // A look-ahead of -1 sets no window in days, so the occasion 200 days away is sent as well.
    store.m_nLookAhead = -1;
    const double today = px::oleNow();
    auto add = [&](int ordinal, const char* text, int daysAhead, int type, int ignoreYear) {
        const auto p = *px::splitOleDate(today + daysAhead);
        auto* f = new CFesto;
        f->m_nOrdinal = static_cast<std::uint16_t>(ordinal);
        f->m_strMessage = text;
        // The date is put in 1980, far from its coming occurrence, so the year in the sent record
        // shows which of the two dates was taken.
        f->m_dtDate = px::OleDateTime::fromParts(1980, p.month, std::min(p.day, 28));
        f->m_nMonth = p.month;
        f->m_nDay = std::min(p.day, 28);
        f->m_nRecurring = 1;
        f->m_nType = type;
        f->m_nIgnoreYear = ignoreYear;
        store.m_occasions.push_back(f);
    };
    add(9, "Far", 200, 3, 0);
    add(3, "Soon", 1, 1, 1);
    add(5, "Later", 60, 2, 0);
    CMain* mode = addMode(kModeOccasion);

    transfer->BuildOccasions(4, mode, &store);

    const auto& got = recorder().occasions;
    ASSERT_EQ(got.size(), 3u);
    const char* order[] = {"Soon", "Later", "Far"};
    // The types were given to the occasions along with their texts, so this order shows that a
    // record's fields stay together when the list is sorted.
    const int types[] = {1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].text(), order[i]);
        EXPECT_EQ(got[i].r.ordinal, i);  // the store's own ordinals are not sent
        EXPECT_EQ(got[i].r.type, types[i]);
        EXPECT_EQ(got[i].r.recurring, 1);
        EXPECT_EQ(px::splitOleDate(got[i].r.date)->year, 1980);  // its own date
    }
    EXPECT_EQ(got[0].r.ignoreYear, 1u);
    EXPECT_EQ(recorder().apps.at(0).type, 9);
}

// Runs the same four texts under three limits. With 5, "Birthday of Alex" becomes "Birth" and
// "12345", exactly at the limit, goes out whole; with 0 each text is empty, yet four records are
// still sent.
TEST_F(OrganiserBuilderTest, OccasionTextsAreCutAtTheWatchLimitAndTheStoreKeepsItsOwn) {
    const struct {
        int limit;
        std::vector<std::string> sent;
    } cases[] = {
        {5, {"Birth", "Hi", "Anniv", "12345"}},  // a short text after a cut one gets nothing of it
        {100, {"Birthday of Alex", "Hi", "Anniversary", "12345"}},
        {0, {"", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        // The occasions have to be emptied for each case, since the size check below expects the
        // four records of this case alone.
        recorder().occasions.clear();
        recorder().options[LORX_OPT_OCCASION_TEXT] = c.limit;
        PX_UNIT_ID::Owned<CFestostore> store;
        store.m_nLookAhead = -1;
        const char* texts[] = {"Birthday of Alex", "Hi", "Anniversary", "12345"};
        for (int i = 0; i < 4; ++i) {
            auto* f = new CFesto;
            f->m_strMessage = texts[i];
            // The dates rise by a day from one text to the next, so sorting by next occurrence
            // leaves the order as it is and got[i] can be compared with texts[i].
            f->m_dtDate = f->m_dtNextOccurrence = at(2030, 1, 1 + i);
            f->m_nDay = 1 + i;
            f->m_nMonth = 1;
            store.m_occasions.push_back(f);
        }
        transfer->BuildOccasions(4, addMode(kModeOccasion), &store);
        const auto& got = recorder().occasions;
        ASSERT_EQ(got.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(got[i].text(), c.sent[i]);
            // The length field has to match the text after the cut, not the one in the store: 5
            // for "Birth", 0 under a limit of 0.
            EXPECT_EQ(got[i].r.textLength, static_cast<int32_t>(c.sent[i].size()));
            // The cut must be made on what is sent. If the builder shortened the store's own
            // string, a later save or a build with a larger limit would work from the shortened
            // text.
            EXPECT_EQ(store.m_occasions[i]->m_strMessage, texts[i]);
        }
    }
}


// Makes a marked contact whose phone entries are filled from the front, each tuple giving the send
// flag, the type and the number. The list must not hold more than kPhoneCount tuples, because the
// loop writes to the entries without checking.
CContact* contact(const std::string& name, std::initializer_list<std::tuple<int, int, const char*>> phones) {
    auto* c = new CContact;
    c->m_strDisplayName = name;
    c->m_nSend = 1;
    int i = 0;
    for (const auto& [send, type, number] : phones) {
        c->m_phones[i].m_nSend = send;
        c->m_phones[i].m_nType = type;
        c->m_phones[i].m_strNumber = number;
        ++i;
    }
    // The entries not given are unmarked explicitly, so the number of records a test expects does
    // not hang on what a new contact starts with.
    for (; i < CContact::kPhoneCount; ++i) c->m_phones[i].m_nSend = 0;
    return c;
}


// A contact gives one record for each marked number, starting from its last entry, or a single
// record without a number if none is marked. Its name, e-mail address and notes are joined into
// the record's name text.
TEST_F(OrganiserBuilderTest, ContactsGiveOneRecordPerMarkedNumberFromTheFourthDown) {
    PX_UNIT_ID::Owned<CPhoneData> store;
    CContact* ann = PX_UNIT_ID::contact("Ann", {{1, 7, "111"}, {0, 8, "222"}, {1, 16, "333"}, {0, 0, ""}});
    ann->m_strEmail = "ann@example.org";
    ann->m_nSendEmail = 1;
    // The tab inside this note becomes a space, while the line break at the end of the third note
    // is dropped. The second note is left unset and must not leave a gap in the joined text.
    ann->m_strNote1 = "first\tnote";
    ann->m_strNote3 = "third\r\n";
    ann->m_nSendNote = 1;
    CContact* bob = PX_UNIT_ID::contact("Bob", {{0, 7, "444"}});
    CContact* hidden = PX_UNIT_ID::contact("Carl", {{1, 7, "555"}});
    // Carl has a marked number but is not marked himself, and that keeps him out: the contact's
    // flag is needed before those of its numbers count.
    hidden->m_nSend = 0;
    CContact* dan = PX_UNIT_ID::contact("Dan\t", {{1, 0, "666"}, {1, 25, "777"}});
    store.m_contactList = {dan, bob, hidden, ann};  // the builder sorts them by name
    CMain* mode = addMode(kModeContact);

    transfer->BuildContacts(6, mode, &store);

    struct Row {
        int ordinal;
        std::string name, label, number;
    };
    // The parts are joined by two spaces, in the order name, e-mail address, first note, third
    // note.
    const std::string annName = "Ann  ann@example.org  first note  third";
    // The ordinal is the number of records queued before the contact. Ann starts at 0 and gives
    // two records, so Bob has 2; he gives one, so Dan has 3. Carl is not sent and takes no number.
    // Type 16 has the label "W" and type 7 the label "H".
    const Row expected[] = {
        {0, annName, "W", "333"},  // entry 3 before entry 1, one ordinal
        {0, annName, "H", "111"},
        {2, "Bob", "", ""},        // no number marked: one record with none
        {3, "Dan", "", "777"},     // type 25 has no label
        {3, "Dan", "", "666"},     // type 0's label is empty
    };
    const auto& got = recorder().contacts;
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].r.ordinal, expected[i].ordinal);
        EXPECT_EQ(got[i].text(0), expected[i].name);
        EXPECT_EQ(got[i].text(1), expected[i].label);
        EXPECT_EQ(got[i].text(2), expected[i].number);
        EXPECT_EQ(got[i].r.labelLength, static_cast<int32_t>(expected[i].label.size()));
        EXPECT_EQ(got[i].r.numberLength, static_cast<int32_t>(expected[i].number.size()));
        EXPECT_EQ(got[i].r.flags, 0);
    }
    EXPECT_EQ(recorder().apps.at(0).type, 10);
}

// Books longer than the builder looks ahead, with missing and unmarked records among
// them (missing ones sort first: many of them fill the places it looks ahead to): every
// marked contact is sent once, in the watch's order, and the store keeps the order it
// was read in (whoever walks it next walks its memory in order).
TEST_F(OrganiserBuilderTest, ALongBookIsSentInOrderAndKeepsItsOwnOrder) {
    // With a missingEvery of 7 the places 3, 10, 17 and so on are null, so the book of 3 has no
    // gap at all. With 2 the test is i % 2 == 1, which makes half of the 40 null.
    const struct {
        std::size_t size, missingEvery;
    } cases[] = {{3, 7}, {9, 7}, {17, 7}, {40, 7}, {40, 2}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.size);
        SCOPED_TRACE(k.missingEvery);
        const std::size_t size = k.size;
        recorder().reset();
        PX_UNIT_ID::Owned<CPhoneData> store;
        std::vector<std::string> expected;
        // Counts down to 0 without letting the unsigned index wrap, because the test is made
        // before the decrement. The names therefore enter the store in falling order, the reverse
        // of the order they must be sent in.
        for (std::size_t i = size; i-- > 0;) {
            char name[24];  // "C" and any size_t
            // The two digits keep the order of the text the same as the order of the numbers up to
            // 40: "C09" sorts before "C10", where "C9" would not.
            std::snprintf(name, sizeof name, "C%02zu", i);
            if (i % k.missingEvery == 3 % k.missingEvery) {
                store.m_contactList.push_back(nullptr);
                continue;
            }
            CContact* c = PX_UNIT_ID::contact(name, {{1, 7, "1"}});
            // Leaves contacts 1, 6, 11 and so on unmarked. In the book of 9, number 3 is null and
            // 1 and 6 are unmarked, so six are sent: 0, 2, 4, 5, 7 and 8.
            c->m_nSend = i % 5 != 1;
            store.m_contactList.push_back(c);
            // The loop runs downwards, so putting each name at the front leaves the expected list
            // in rising order.
            if (c->m_nSend) expected.insert(expected.begin(), name);
        }
        // Keeps the pointers, nulls included, so the comparison after the build finds a moved or
        // dropped entry even where two records look alike.
        const std::vector<CContact*> read = store.m_contactList;
        transfer->BuildContacts(0, addMode(kModeContact), &store);
        std::vector<std::string> sent;
        for (const auto& entry : recorder().contacts) sent.push_back(entry.text(0));
        EXPECT_EQ(sent, expected);
        EXPECT_EQ(store.m_contactList, read);
    }
}

// The limit counts records but is looked at between contacts. At 0 records A may start and both of
// its numbers go out; at 2 the limit of 1 has been reached and B is left out.
TEST_F(OrganiserBuilderTest, TheContactLimitIsTestedBeforeEachContact) {
    PX_UNIT_ID::Owned<CPhoneData> store;
    store.m_contactList = {PX_UNIT_ID::contact("A", {{1, 7, "1"}, {1, 16, "2"}}), PX_UNIT_ID::contact("B", {{1, 7, "3"}})};
    CMain* mode = addMode(kModeContact);
    recorder().options[57] = 1;
    transfer->BuildContacts(0, mode, &store);
    // The first contact's numbers pass the limit; the next contact is not sent.
    ASSERT_EQ(recorder().contacts.size(), 2u);
    EXPECT_EQ(recorder().contacts[1].text(0), "A");
}

// Covers the order within a schedule, the numbering of schedules and entries, what is left out,
// and the limit on entries.
TEST_F(OrganiserBuilderTest, SchedulesAreSortedByTheirSetTypeAndRenumbered) {
    PX_UNIT_ID::Owned<CPlanstore> store;
    auto* set = new CSchList;
    set->m_nSend = 1;
    set->m_nType = CSchList::DayAndTime;
    set->m_strMemberDescription = "CLASSES";
    auto* week = new CSchGroup;
    week->m_strName = "Week";
    week->m_nSend = 1;
    // The entries share one date and differ in weekday and hour. Each starts with index 9, a value
    // the build has to overwrite, so an entry that was not renumbered would show.
    auto entry = [](const char* text, int dow, int hour) {
        auto* e = new CSchItem;
        e->m_strMessage = text;
        e->m_nDayOfWeek = dow;
        e->m_dtDateTime = px::OleDateTime::fromParts(2024, 3, 4, hour, 0);
        e->m_nIndex = 9;
        return e;
    };
    // Sorting goes by weekday first and then by hour, giving Mon 8, Mon 14, Wed 9. By the hour
    // alone, Wed 9 would come before Mon 14.
    week->m_entries = {entry("Wed 9", 3, 9), entry("Mon 14", 1, 14), entry("Mon 8", 1, 8)};
    // This unmarked schedule stands between the two that are sent, so "Second" must be numbered 1
    // and not 2, its place in the set.
    auto* unsent = new CSchGroup;
    unsent->m_strName = "Off";
    unsent->m_nSend = 0;
    unsent->m_entries = {entry("x", 0, 1)};
    auto* second = new CSchGroup;
    second->m_strName = "Second";
    second->m_nSend = 1;
    second->m_entries = {entry("Sun 7", 0, 7)};
    set->m_schedules = {week, unsent, second};
    // A set that is not marked adds nothing to what is sent.
    auto* otherSet = new CSchList;
    otherSet->m_nSend = 0;
    store.m_scheduleSets = {set, otherSet};
    CMain* mode = addMode(kModeSchedule);

    transfer->BuildSchedules(5, mode, &store);

    struct Row {
        int group;
        std::string name, text;
        int entry, dow;
    };
    const Row expected[] = {
        {0, "Week", "Mon 8", 0, 1},
        {0, "Week", "Mon 14", 1, 1},
        {0, "Week", "Wed 9", 2, 3},
        {1, "Second", "Sun 7", 0, 0},  // numbered per sent schedule
    };
    const auto& got = recorder().schedules;
    ASSERT_EQ(got.size(), std::size(expected));
    for (std::size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].r.group, expected[i].group);
        EXPECT_EQ(got[i].text(0), expected[i].name);
        EXPECT_EQ(got[i].text(1), "CLASSES");
        EXPECT_EQ(got[i].text(2), expected[i].text);
        EXPECT_EQ(got[i].r.entryNumber, expected[i].entry);
        EXPECT_EQ(got[i].r.dayOfWeek, expected[i].dow);
        EXPECT_EQ(got[i].r.setType, 2u);
    }
    // The store's entries were renumbered in memory.
    EXPECT_EQ(week->m_entries[0]->m_strMessage, "Mon 8");
    EXPECT_EQ(week->m_entries[2]->m_nIndex, 2);

    // Entries beyond the watch's limit stay home.
    recorder().reset();
    // The limit holds for each schedule by itself: Week is cut from three entries to two, and
    // Second keeps its one.
    recorder().options[31] = 2;
    transfer->BuildSchedules(5, mode, &store);
    EXPECT_EQ(recorder().schedules.size(), 3u);  // two of Week, one of Second
}

// Compares the builder's order with that of CPhoneData::Sort for the same names, in both
// directions, ties included.
TEST_F(OrganiserBuilderTest, ContactsAreSortedExactlyAsThePhoneBookSortsThem) {
    // Names with ties in another case, accented letters and a descending setting.
    const char* names[] = {"bob", "Ann", "\xC9mile", "ann", "Bob", "zoe", "ANN", "", "Carl", "bob"};
    for (int direction : {1, 0}) {
        SCOPED_TRACE(direction);
        // The direction is written before either sort runs, so both work under the same setting: 1
        // is ascending, 0 descending.
        px::ini::writeString(programDir() + "ORBISK.INI", "SortDir", "Contact", std::to_string(direction));
        // Two stores with contacts of their own, since each frees what it holds and the build must
        // not be able to affect the list that Sort works on.
        PX_UNIT_ID::Owned<CPhoneData> ours, theirs;
        // Each record's number is its first place, so ties can be told apart.
        for (std::size_t i = 0; i < std::size(names); ++i) {
            // "bob" is in the list at 0 and again at 9, and the names alone could not show which
            // came first. The place, sent as the phone number, can. One marked number per contact
            // also keeps the two lists equally long.
            const std::string place = std::to_string(i);
            ours.m_contactList.push_back(PX_UNIT_ID::contact(names[i], {{1, 7, place.c_str()}}));
            theirs.m_contactList.push_back(PX_UNIT_ID::contact(names[i], {{1, 7, place.c_str()}}));
        }
        recorder().reset();
        transfer->BuildContacts(0, addMode(kModeContact), &ours);
        theirs.Sort();
        std::vector<std::string> sent, sorted;
        for (const auto& entry : recorder().contacts) sent.push_back(entry.text(2));
        for (const CContact* c : theirs.m_contactList) sorted.push_back(c->m_phones[0].m_strNumber);
        EXPECT_EQ(sent, sorted);
    }
}

// The measuring pass takes a phone book's contacts as its read hands them over and
// builds from what it kept of them; a send builds from the loaded records. Both must
// queue the same entries, whatever the book: names equal but for case, empty and long
// names, controls in notes and names, contacts and numbers not marked, phone types
// without a label, extensions, the watch's limit, either sort direction, and the files
// the read cannot take whole (a contact listed twice, an old file's groups, a file cut
// short), where the pass loads the book as a send does.
TEST_F(OrganiserBuilderTest, APhoneBookMeasuredAsItIsReadQueuesWhatItsRecordsDo) {
    // Saved keeps the random order of the list, and Sorted puts it in the order of the setting
    // first. Repeat lists one contact twice, Groups adds contacts held by a group, and Cut
    // shortens the file after it is saved.
    enum class File { Saved, Sorted, Repeat, Groups, Cut };
    struct Case {
        const char* name;
        int direction;
        int limit;  // 0: the watch's own
        File file;
    };
    const Case cases[] = {
        {"ascending", 1, 0, File::Saved},   {"descending", 0, 0, File::Saved},
        {"in order", 1, 0, File::Sorted},   {"in order descending", 0, 0, File::Sorted},
        {"limit", 1, 57, File::Saved},      {"limit descending", 0, 40, File::Saved},
        {"repeat", 1, 0, File::Repeat},     {"groups", 0, 0, File::Groups},
        {"cut", 1, 0, File::Cut},
    };
    const char* names[] = {"Ann", "ann", "ANN", "", "Bob\tthe builder", "\xC9mile", "Carl"};
    const std::string longName(120, 'z');
    const char* numbers[] = {"", "555-1234", "+49 30 1234567", "555-1234 x12", "0123456789012345678901234567890123"};
    const int types[] = {-1, 0, 7, 16, 18, 19, 300};
    CMain* mode = addMode(kModeContact);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        px::ini::writeString(programDir() + "ORBISK.INI", "SortDir", "Contact", std::to_string(k.direction));
        {
            CPhoneData book;
            book.SetDataPath(dataDir());
            // The seed is set anew for each case, so the cases start from the same 300 contacts
            // and differ by direction, limit and kind of file alone.
            unsigned seed = 7;
            // A linear congruential step, whose unsigned overflow is well defined. The upper bits
            // are used because the low bits of such a generator repeat quickly. The result lies
            // between 0 and n - 1, so n must not be 0.
            const auto next = [&seed](unsigned n) {
                seed = seed * 1103515245u + 12345u;
                return (seed >> 16) % n;
            };
            for (int i = 0; i < 300; ++i) {
                auto* c = new CContact;
                // About one contact in nine gets the long name. Of the others, about a third have
                // a number from 0 to 4 after the name, so the book holds both many exact ties and
                // many near ones.
                c->m_strDisplayName = next(9) == 0 ? longName : std::string(names[next(std::size(names))]) +
                                                                    (next(3) ? "" : " " + std::to_string(next(5)));
                c->m_nSend = next(7) != 0;
                c->m_strEmail = next(2) ? "someone@example.org" : "";
                c->m_nSendEmail = next(2);
                c->m_strNote1 = next(3) ? "" : "line\r\nbreak";
                c->m_strNote3 = next(4) ? "" : " last ";
                c->m_nSendNote = next(2);
                for (CPhoneEntry& phone : c->m_phones) {
                    phone.m_nSend = next(3) != 0;
                    phone.m_nType = types[next(std::size(types))];
                    phone.m_strNumber = numbers[next(std::size(numbers))];
                }
                book.m_contactList.push_back(c);
            }
            // As the editors save it: in the order of the setting.
            if (k.file == File::Sorted) CPhoneData::SortByDisplayName(book.m_contactList, k.direction == 1);
            // Adds the same pointer again, not a copy, so one contact stands in the list twice
            // when the book is written.
            if (k.file == File::Repeat) book.m_contactList.push_back(book.m_contactList[5]);
            if (k.file == File::Groups) {
                // One of the grouped names is "ann", which also occurs in the main list in several
                // cases of letters, so the grouped contacts have to take part in the ties too.
                auto* group = new CGroup;
                group->m_memberList.push_back(PX_UNIT_ID::contact("Grouped", {{1, 7, "777"}}));
                group->m_memberList.push_back(PX_UNIT_ID::contact("ann", {{1, 8, "888"}}));
                book.m_groupList.push_back(group);
            }
            // The store's own save drops a repeat; the template's writes the list as it is.
            ASSERT_EQ(book.CStoreBase::SaveData(), 1);
            // Freeing a list with a repeat drops it and saves again.
            if (k.file == File::Repeat) book.m_contactList.pop_back();
            // This book is a plain CPhoneData, so its records are freed by hand, before the file
            // is measured and loaded again below.
            book.FreeMemory();
        }
        const std::string file = dataDir() + "/phone.bin";
        // The size is multiplied before it is divided: 1000 bytes give 600, while 3 / 5 worked out
        // first would be 0 in whole numbers.
        if (k.file == File::Cut) std::filesystem::resize_file(file, std::filesystem::file_size(file) * 3 / 5);

        recorder().reset();
        if (k.limit) recorder().options[LORX_OPT_MAX_CONTACTS] = k.limit;
        std::vector<std::optional<int>> counts;
        int percent = 0;
        transfer->MeasureAllCountingEach(&modes, &percent, &counts);
        // A copy is needed, because the recorder is reset and filled again before the two lists
        // are compared.
        const auto measured = recorder().contacts;

        // For the repeated contact, also checks that the file was mended by the measuring pass:
        // reading it once more must find no repeats.
        if (k.file == File::Repeat) {
            // The pass loaded it as a send would, which saves it without the repeat.
            struct : CPhoneData::ContactTaker {
                void Take(const CContact&) override {}
            } none;
            CPhoneData again;
            again.SetDataPath(dataDir());
            // Starts at 9 so that the 0 expected below can come only from LoadEach having written
            // the count.
            std::size_t repeats = 9;
            EXPECT_EQ(again.LoadEach(0, 0, none, &repeats), 1);
            EXPECT_EQ(repeats, 0u);
            again.FreeMemory();
        }

        recorder().reset();
        if (k.limit) recorder().options[LORX_OPT_MAX_CONTACTS] = k.limit;
        PX_UNIT_ID::Owned<CPhoneData> loaded;
        loaded.SetDataPath(dataDir());
        loaded.LoadData(0, 0, 0, 0);
        transfer->BuildContacts(0, mode, &loaded);
        const auto& built = recorder().contacts;
        ASSERT_EQ(measured.size(), built.size());
        // Guards against two empty lists passing as equal. A cut book may give few records, so
        // there one is enough.
        EXPECT_GT(built.size(), k.file == File::Cut ? 0u : 20u);
        if (k.limit) {
            // The limit is tested before a contact and not before each of its numbers. Under a
            // limit of 57, a contact let in at 56 records can bring four, which makes 60, three
            // above the limit.
            EXPECT_LE(built.size(), static_cast<std::size_t>(k.limit) + 3);
        }
        for (std::size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(measured[i].slot, built[i].slot);
            EXPECT_EQ(measured[i].r.ordinal, built[i].r.ordinal);
            EXPECT_EQ(measured[i].r.flags, built[i].r.flags);
            EXPECT_EQ(measured[i].texts, built[i].texts);
        }
        ASSERT_EQ(counts.size(), 1u);
        // The modes hold a single one here, so there is one count, and it must agree with the
        // number the mode works out by itself from the same directory.
        EXPECT_EQ(counts[0], std::optional<int>(ModeDownloadCount(*mode, dataDir(), 0)));
    }
}

// The entries of one of the recorder's lists queued since the lists were last emptied
// (a measure that falls back to its load empties what its read had queued).
template <class Item>
std::vector<Item> lastQueued(const std::vector<Item>& all) {
    // The first pass finds the highest reset count, and the second keeps the entries that have it,
    // in their order. With resets 0, 0, 1, 1 the last two remain; if the lists were not emptied in
    // between, nothing is dropped. An empty list gives an empty result.
    std::size_t last = 0;
    for (const Item& i : all) last = std::max(last, i.resets);
    std::vector<Item> kept;
    for (const Item& i : all)
        if (i.resets == last) kept.push_back(i);
    return kept;
}

// Every field of an entry but its text pointer.
auto fields(const LorxRecorder::Item<LORX_NOTE_ITEM>& i) {
    // The overload is chosen by the type of the recorded item, so the comparison below is written
    // once for four kinds of record. The braces around int widen the field and would not compile
    // if the value could be narrowed.
    return std::make_tuple(i.slot, int{i.r.ordinal}, i.r.textLength, int{i.r.orderFlag}, i.texts);
}
auto fields(const LorxRecorder::Item<ALARM_ITEM>& i) {
    return std::make_tuple(i.slot, int{i.r.ordinal}, i.r.messageLength, i.r.code1, i.r.code2, int{i.r.hour},
                           int{i.r.minute}, i.texts);
}
auto fields(const LorxRecorder::Item<LORX_DATEBOOK_ITEM>& i) {
    // The date is compared as a plain double, so the measuring pass and the send must arrive at
    // exactly the same value.
    return std::make_tuple(i.slot, int{i.r.ordinal}, i.r.messageLength, i.r.date, i.r.kind, i.r.code2, i.r.code3,
                           i.texts);
}
auto fields(const LorxRecorder::Item<OCCASION_ITEM>& i) {
    return std::make_tuple(i.slot, int{i.r.ordinal}, i.r.textLength, i.r.date, int{i.r.recurring}, i.r.type,
                           i.r.ignoreYear, i.texts);
}

// A plain function, because its address is handed over as the clock. It gives 10:30 on 15 March
// 2026 at each call.
double fixedNow() { return *px::makeOleDate(2026, 3, 15, 10, 30, 0); }

// A small generator of varied records, the same for every case.
struct Varied {
    // Each case makes a Varied of its own, so the sequence begins again from this seed and the
    // cases of one kind work on the same records.
    unsigned seed = 11;
    // Gives a number from 0 to n - 1 and moves the seed on; n must not be 0.
    unsigned next(unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    }
    // The texts include an empty one, two that differ in case alone, some with control characters
    // or accents, and one that is too long for the watch.
    std::string text() {
        static const char* texts[] = {"", "Dentist", "dentist", "Call\r\nhome", "Tab\there", "\xC9t\xE9",
                                      "A message that runs well past what the watch shows of it"};
        return texts[next(std::size(texts))];
    }
    // Within a year and a half of the clock, or no date at all.
    px::OleDateTime date() {
        if (next(15) == 0) return px::OleDateTime{0.0, px::DateStatus::Invalid};
        // Takes midnight of the fixed day, moves it by -500 to +499 days and adds a half-hour of
        // the day. Draws of 500 and 21 give 21 / 48 = 0.4375, which is 10:30 on the fixed day, the
        // clock's own moment.
        return px::OleDateTime{std::floor(fixedNow()) - 500 + next(1000) + next(48) / 48.0, px::DateStatus::Valid};
    }
};

// The measuring pass takes notes, alarms, appointments and occasions as their read
// hands them over: for every file it must queue what a send queues from the loaded
// store, and count what the mode's count does, whatever the records and the store's
// settings (a send flag the store picks by today, a window, the text limits, unused
// entries), and for the files the read cannot take whole (a record listed twice, a
// file cut short), where it loads the store as a send does.
TEST_F(OrganiserBuilderTest, StoresMeasuredAsTheyAreReadQueueWhatTheirRecordsDo) {
    // The measure and the send both run under this clock. With the real one, midnight could fall
    // between them and change which records the store picks by today.
    px::setOleClock(&PX_UNIT_ID::fixedNow);
    // Puts the clock back on each way out of the test, so that the fixed time does not reach the
    // tests that run after it.
    struct Restore {
        ~Restore() { px::setOleClock(nullptr); }
    } restore;
    enum class File { Saved, Repeat, Cut };
    struct Case {
        const char* name;
        int setting;  // unused entries; auto-select and days ahead; look-ahead
        int limit;    // the text limit, 0: the watch's own
        File file;
    };
    // Saves a store of the kind's records as the test made them, with a record listed
    // twice or cut short as the case asks; measures, then loads and builds.
    auto compare = [&](const Case& k, auto& store, auto& list, const std::string& fileName, int limitCode,
                       auto&& queued, auto&& loadAndBuild) {
        // A failed ASSERT in here leaves this lambda and not the test, so the remaining cases
        // still run; the trace names the case that failed.
        SCOPED_TRACE(k.name);
        store.SetDataPath(dataDir());
        // The same pointer is listed twice while the file is written and taken off again before
        // FreeMemory, so the record is not in the list twice when it is freed.
        if (k.file == File::Repeat) list.push_back(list[5]);
        ASSERT_EQ(store.CStoreBase::SaveData(), 1);
        if (k.file == File::Repeat) list.pop_back();
        store.FreeMemory();
        const std::string file = dataDir() + "/" + fileName;
        if (k.file == File::Cut) std::filesystem::resize_file(file, std::filesystem::file_size(file) * 3 / 5);

        recorder().reset();
        // Alarms and appointments pass 0 as the code of the limit, and their cases have a limit of
        // 0 too, so no option is set for them.
        if (k.limit) recorder().options[limitCode] = k.limit;
        std::vector<std::optional<int>> counts;
        int percent = 0;
        transfer->MeasureAllCountingEach(&modes, &percent, &counts);
        // The pass may have queued entries from its read before falling back to a load. Only what
        // came after the last emptying is comparable with a send.
        const auto measured = PX_UNIT_ID::lastQueued(queued());
        // Copied before the reset below, and taken from the end of the list because the last
        // application belongs to the entries kept above.
        const LorxRecorder::App measuredApp = recorder().apps.back();

        recorder().reset();
        if (k.limit) recorder().options[limitCode] = k.limit;
        loadAndBuild();
        const auto built = queued();
        ASSERT_EQ(measured.size(), built.size());
        EXPECT_GT(built.size(), k.file == File::Cut ? 0u : 20u);
        for (std::size_t i = 0; i < built.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(PX_UNIT_ID::fields(measured[i]), PX_UNIT_ID::fields(built[i]));
        }
        // The application record has to agree as well: its type, its slot and the name shown for
        // the mode.
        EXPECT_EQ(std::tie(measuredApp.type, measuredApp.slot, measuredApp.name),
                  std::tie(recorder().apps.back().type, recorder().apps.back().slot, recorder().apps.back().name));
        ASSERT_EQ(counts.size(), 1u);
        EXPECT_EQ(counts[0], std::optional<int>(ModeDownloadCount(*modes.m_modeList[0], dataDir(), 0)));
    };
    // Leaves the mode list with one mode of the given type, which is why one count is expected and
    // why the first mode can be used for it. Pointers to earlier modes must not be used after
    // this, so each block below takes a new one.
    auto only = [&](int type) {
        px::DestroyObjects(modes.m_modeList);
        return addMode(type);
    };

    {
        CMain* mode = only(kModeNote);
        const Case cases[] = {{"notes", 3, 0, File::Saved},      {"notes cut to 25", 0, 25, File::Saved},
                              {"notes, no unused", -2, 0, File::Saved}, {"notes repeated", 1, 0, File::Repeat},
                              {"notes cut short", 2, 0, File::Cut}};
        for (const Case& k : cases) {
            // Not an Owned store, since compare frees the records itself once the file is written.
            // What is sent comes from a second store, loaded from that file.
            CNotestore store;
            PX_UNIT_ID::Varied v;
            for (int i = 0; i < 300; ++i) {
                auto* n = new CNote;
                // The range goes beyond 65535, so some ordinals have to be cut to 16 bits, and
                // both ways must cut them alike.
                n->m_nOrdinal = static_cast<int>(v.next(70000));
                // About one note in four gets a tail of up to 299 characters, long enough to pass
                // both the usual limit of 100 and the 25 set in one case.
                n->m_strText = v.text() + (v.next(4) ? "" : std::string(v.next(300), 'n'));
                n->m_nSend = static_cast<int>(v.next(3));
                store.m_noteList.push_back(n);
            }
            store.m_nUnusedEntries = k.setting;
            compare(k, store, store.m_noteList, "Note.bin", LORX_OPT_NOTE_TEXT, [] { return recorder().notes; }, [&] {
                // Loaded afresh for the send, so the build works from what the file holds, as the
                // measuring pass did, and not from the records the test made.
                PX_UNIT_ID::Owned<CNotestore> loaded;
                loaded.SetDataPath(dataDir());
                loaded.LoadData(10, 0, 0, 0, 0);
                transfer->BuildNotes(0, mode, &modes, &loaded);
            });
        }
    }
    {
        CMain* mode = only(kModeAlarm);
        const Case cases[] = {{"alarms", 4, 0, File::Saved},
                              {"alarms repeated", 0, 0, File::Repeat},
                              {"alarms cut short", 2, 0, File::Cut}};
        for (const Case& k : cases) {
            CAlarmstore store;
            PX_UNIT_ID::Varied v;
            for (int i = 0; i < 300; ++i) {
                store.m_alarmList.push_back(PX_UNIT_ID::alarm(static_cast<int>(v.next(60000)), v.text(),
                                                              static_cast<int>(v.next(4)), static_cast<int>(v.next(5)),
                                                              static_cast<int>(v.next(24)), static_cast<int>(v.next(60)),
                                                              static_cast<int>(v.next(3))));
                // About one alarm in ten has no valid time, and the two ways must send the same
                // hour and minute for it.
                if (v.next(10) == 0) store.m_alarmList.back()->m_time = px::OleDateTime{0.0, px::DateStatus::Invalid};
            }
            store.m_nUnusedEntries = k.setting;
            compare(k, store, store.m_alarmList, "alarm.bin", 0, [] { return recorder().alarms; }, [&] {
                PX_UNIT_ID::Owned<CAlarmstore> loaded;
                loaded.SetDataPath(dataDir());
                loaded.LoadData(0, 0, 0, 0);
                transfer->BuildAlarms(0, mode, &modes, &loaded);
            });
        }
    }
    {
        CMain* mode = only(kModeAppointment);
        // setting: days ahead, or -2 for auto-select off.
        const Case cases[] = {{"appointments as marked", -2, 0, File::Saved},
                              {"appointments, every one", -1, 0, File::Saved},
                              {"appointments, ten days", 10, 0, File::Saved},
                              {"appointments, today", 0, 0, File::Saved},
                              {"appointments repeated", 30, 0, File::Repeat},
                              {"appointments cut short", 10, 0, File::Cut}};
        const int recurrences[] = {0, 1, 2, 3, 11, 12, 13, 7};
        for (const Case& k : cases) {
            CDatebookstore store;
            PX_UNIT_ID::Varied v;
            for (int i = 0; i < 300; ++i) {
                auto* a = new CDatebook;
                a->m_nOrdinal = static_cast<int>(v.next(60000));
                a->m_strMessage = v.text();
                a->m_dtDateTime = v.date();
                a->m_nRecurrence = recurrences[v.next(std::size(recurrences))];
                a->m_nAlert = static_cast<int>(v.next(16));
                a->m_nArmed = static_cast<int>(v.next(2));
                a->m_nSend = static_cast<int>(v.next(2));
                store.m_appointments.push_back(a);
            }
            // A setting of -2 turns auto-select off and puts the window at 5. Other values turn it
            // on and are the window themselves: 10 gives a flag of 1 and ten days ahead.
            store.m_nAutoSelect = k.setting != -2;
            store.m_nDaysAhead = k.setting == -2 ? 5 : k.setting;
            store.m_nUnusedEntries = 3;
            compare(k, store, store.m_appointments, "datebook.bin", 0, [] { return recorder().appointments; }, [&] {
                PX_UNIT_ID::Owned<CDatebookstore> loaded;
                loaded.SetDataPath(dataDir());
                loaded.LoadData(1, 0, 0, 0, 0);
                transfer->BuildAppointments(0, mode, &modes, &loaded);
            });
        }
    }
    {
        CMain* mode = only(kModeOccasion);
        // setting: the look-ahead in days (-1: the watch's maximum alone).
        const Case cases[] = {{"occasions, every one", -1, 0, File::Saved},
                              {"occasions, a month", 30, 0, File::Saved},
                              {"occasions, a year, cut to 12", 365, 12, File::Saved},
                              {"occasions repeated", 100, 0, File::Repeat},
                              {"occasions cut short", -1, 0, File::Cut}};
        for (const Case& k : cases) {
            CFestostore store;
            PX_UNIT_ID::Varied v;
            for (int i = 0; i < 300; ++i) {
                auto* f = new CFesto;
                f->m_strMessage = v.text();
                f->m_dtDate = v.date();
                // The day and month as the editor keeps them, or none (then the date's).
                if (v.next(3)) {
                    // The month and the day are drawn apart from the date and from each other, so
                    // they can disagree with it and can even name a day such as 31 February.
                    f->m_nMonth = static_cast<int>(1 + v.next(12));
                    f->m_nDay = static_cast<int>(1 + v.next(31));
                }
                // Also drawn by itself, so the next occurrence in the file need not follow from
                // the occasion's date, and both ways have to treat it alike.
                f->m_dtNextOccurrence = v.date();
                f->m_nType = static_cast<int>(v.next(5));
                f->m_nRecurring = static_cast<int>(v.next(2));
                f->m_nIgnoreYear = static_cast<int>(v.next(2));
                f->m_nSend = static_cast<int>(v.next(2));
                store.m_occasions.push_back(f);
            }
            store.m_nLookAhead = k.setting;
            compare(k, store, store.m_occasions, "Festo.bin", LORX_OPT_OCCASION_TEXT, [] { return recorder().occasions; },
                    [&] {
                        PX_UNIT_ID::Owned<CFestostore> loaded;
                        loaded.SetDataPath(dataDir());
                        loaded.LoadData(1, 0, 0, 0, 0);
                        transfer->BuildOccasions(0, mode, &loaded);
                    });
        }
    }
}

}}  // namespace


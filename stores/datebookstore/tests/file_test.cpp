// The appointment store's file byte for byte, older and unreadable files, the samples
// and the record's own rules.
#include "testutil.h"

#include <platform/paths.h>

#include <testenv.h>

#include <gtest/gtest.h>

#include <optional>

using px::test::at;
using px::test::bytes;

namespace { namespace PX_UNIT_ID {

// A small datebook.bin of version 3, worked out by hand: one appointment, no add-in.
const std::string kGolden =
    bytes({0x03, 0x00}) +                                     // store version 3
    bytes({0x01, 0x00, 0x00, 0x00}) +                         // header value 1
    bytes({0xFF, 0xFF, 0xFF, 0xFF}) +                         // days ahead -1
    bytes({0x0A, 0x00, 0x00, 0x00}) +                         // unused entries 10
    bytes({0x01, 0x00}) +                                     // one appointment
    bytes({0xFF, 0xFF, 0x03, 0x00, 0x09, 0x00}) + "CDatebook" +  // new class, schema 3
    bytes({0x07, 0x00, 0x00, 0x00}) +                         //   ordinal 7
    bytes({0x07}) + "Dentist" +                               //   message
    bytes({0x00, 0x00, 0x00, 0x00}) +                         //   date status valid
    bytes({0x00, 0x00, 0x00, 0x00, 0x0C, 0x44, 0xE2, 0x40}) +   //   37408.375 = 2002-06-01 09:00
    bytes({0x0C, 0x00, 0x00, 0x00}) +                         //   recurrence 12 (monthly)
    bytes({0x04, 0x00, 0x00, 0x00}) +                         //   alert index 4
    bytes({0x01, 0x00, 0x00, 0x00}) +                         //   armed
    bytes({0x00, 0x00, 0x00, 0x00}) +                         //   spare value 0
    bytes({0x01, 0x00, 0x00, 0x00}) +                         //   send
    bytes({0x03}) + "g-1" +                                   //   source id
    bytes({0x4B, 0, 0, 0, 0x4B, 0, 0, 0, 0x4B, 0, 0, 0,       // six settings ints: 75 each
           0x4B, 0, 0, 0, 0x4B, 0, 0, 0, 0x4B, 0, 0, 0}) +
    bytes({0x00}) + bytes({0x00, 0x00, 0x00, 0x00}) +         // settings text, int
    bytes({0x06}) + "in.csv" + bytes({0x00}) +                // two settings texts
    bytes({0x00, 0x00, 0x00, 0x00}) +                         // settings int
    bytes({0x01, 0x00, 0x00, 0x00}) +                         // auto-select 1
    bytes({0x00, 0x00, 0x00, 0x00}) +                         // settings int (version 2)
    bytes({0x00, 0x00}) +                                     // no automatic-import add-in
    bytes({0x01, 0x00, 0x00, 0x00});                          // remove past 1

// Checks both directions against the same hand-worked bytes, so a writer and a reader that shared
// one mistake would still fail. Days ahead -1 and unused entries 10 are not set here: they come
// from the store as the fixture leaves it.
TEST_F(DatebookTest, GoldenFileIsWrittenByteForByteAndReadBack) {
    CDatebook* a = add("Dentist", at(2002, 6, 1, 9, 0), CDatebook::Monthly, 7);
    a->m_nAlert = 4;
    a->m_nArmed = 1;
    a->m_nSend = 1;
    a->m_strSourceId = "g-1";
    // 75 is the 0x4B that stands six times in kGolden, once for each int of this array.
    for (int& w : store.m_nSettingA) w = 75;
    store.m_strSettingD = "in.csv";
    store.m_nRemovePast = 1;
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(dir().read("Data/datebook.bin"), kGolden);

    // The hand-worked bytes, not the file just saved, are what the second store reads. Its
    // LoadData gets 2 as second argument and works on datebook2.bin, where the tests with 0 use
    // datebook.bin.
    dir().write("Data/datebook2.bin", kGolden);
    CDatebookstore other;
    other.SetDataPath(data);
    ASSERT_EQ(other.LoadData(1, 2, 0, 0, 0), 1);
    ASSERT_EQ(other.m_appointments.size(), 1u);
    const CDatebook* b = other.m_appointments[0];
    EXPECT_EQ(b->m_nOrdinal, 7);
    EXPECT_EQ(b->m_dtDateTime, at(2002, 6, 1, 9, 0));
    EXPECT_EQ(b->m_nRecurrence, CDatebook::Monthly);
    EXPECT_EQ(b->m_strSourceId, "g-1");
    EXPECT_EQ(other.m_nRemovePast, 1);
    EXPECT_EQ(other.m_strSettingD, "in.csv");
    EXPECT_TRUE(messages.shown().empty());
    // Loading must leave every stored value as it was, the send flag included, or this second save
    // would differ from kGolden.
    ASSERT_EQ(other.SaveData(), 1);
    EXPECT_EQ(dir().read("Data/datebook2.bin"), kGolden);
    other.FreeMemory();
}

// Each older layout is put together from shared pieces, so the two files differ just in the
// version, the schema and the fields that the newer layout added. A field the file does not hold
// must come out with its default, without a message to the user.
TEST_F(DatebookTest, OlderVersionsAndSchemasFillDefaults) {
    // A one-time 2002 appointment in schema 1 (no send, no source id) and schema 2
    // (no source id), inside store versions 1 and 2; days ahead 7.
    const std::string header = bytes({0x01, 0, 0, 0, 0x07, 0, 0, 0, 0x0A, 0, 0, 0, 0x01, 0x00});
    // The part both schemas share, from the ordinal to the spare value: recurrence 0, alert index
    // 4, armed 1. Schema 1 ends here, and schema 2 adds the send flag after it.
    const std::string record = bytes({0x07, 0, 0, 0, 0x07}) + "Dentist" + bytes({0, 0, 0, 0}) +
                               bytes({0x00, 0x00, 0x00, 0x00, 0x0C, 0x44, 0xE2, 0x40}) +
                               bytes({0x00, 0, 0, 0, 0x04, 0, 0, 0, 0x01, 0, 0, 0, 0x00, 0, 0, 0});
    // The settings both versions share, all zero or empty: 24 bytes for the six ints, a text, an
    // int, two texts and an int.
    const std::string settings = std::string(24, '\0') + bytes({0x00}) + std::string(4, '\0') +
                                 bytes({0x00, 0x00}) + std::string(4, '\0');
    const std::string v1 = bytes({0x01, 0x00}) + header + bytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) +
                           "CDatebook" + record + settings;
    // After the shared settings, version 2 goes on with auto-select 0, the settings int 5 and an
    // add-in count of 0. Version 1 stops before these, so its auto-select has to come out as the
    // default 1 and its settings int as 0.
    const std::string v2 = bytes({0x02, 0x00}) + header + bytes({0xFF, 0xFF, 0x02, 0x00, 0x09, 0x00}) +
                           "CDatebook" + record + bytes({0x01, 0, 0, 0}) + settings +
                           bytes({0x00, 0, 0, 0, 0x05, 0, 0, 0, 0x00, 0x00});
    const struct {
        const char* what;
        std::string bytes;
        int send, autoSelect, settingG;
    } cases[] = {
        {"version 1, schema 1", v1, 0, 1, 0},
        {"version 2, schema 2", v2, 1, 0, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir().write("Data/datebook.bin", c.bytes);
        CDatebookstore s;
        s.SetDataPath(data);
        ASSERT_EQ(s.LoadData(1, 0, 0, 0, 0), 1);
        EXPECT_TRUE(messages.shown().empty());
        EXPECT_EQ(s.m_nDaysAhead, 7);
        EXPECT_EQ(s.m_nAutoSelect, c.autoSelect);
        EXPECT_EQ(s.m_nSettingG, c.settingG);
        // Neither version stores this value, so 0 is the default in both cases.
        EXPECT_EQ(s.m_nRemovePast, 0);
        ASSERT_EQ(s.m_appointments.size(), 1u);
        EXPECT_EQ(s.m_appointments[0]->m_strMessage, "Dentist");
        EXPECT_EQ(s.m_appointments[0]->m_strSourceId, "");
        // Version 1's appointment is past, so auto-select leaves it unsent; version 2
        // switched auto-select off, so the flag read stays.
        EXPECT_EQ(s.m_appointments[0]->m_nSend, c.send);
        s.FreeMemory();
    }
}

// A file that cannot be read must not be lost: its bytes move to a name of their own before the
// samples take its place. The three cases fail at different depths, one at the class header and
// two inside the record.
TEST_F(DatebookTest, UnreadableFilesAreKeptAndNothingElseRuns) {
    std::string unknownSchema = kGolden;
    // The four bytes before the class name are the schema and the name length, two bytes each with
    // the low byte first, so this turns schema 3 into 4.
    unknownSchema[unknownSchema.find("CDatebook") - 4] = 0x04;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown record schema", unknownSchema},
        {"truncated", kGolden.substr(0, 40)},
        {"message longer than the file", kGolden.substr(0, 34) + bytes({0xFF, 0xFE, 0xFF})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each case with an empty folder, so that the kept copy and the samples of the case
        // before cannot satisfy the checks.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        messages.clear();
        dir().write("Data/datebook.bin", c.bytes);
        CDatebookstore s;
        s.SetDataPath(data);
        EXPECT_EQ(s.LoadData(1, 0, 1, 0, 0), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].caption, "Appointment");
        // A search from position 0 backwards can match only at the start, so this tests the
        // beginning of the text and leaves the rest open.
        EXPECT_EQ(messages.shown()[0].text.rfind("Unknown version of appointment data files.", 0), 0u);
        EXPECT_EQ(dir().read("Data/datebook.bin.unreadable"), c.bytes);
        ASSERT_EQ(s.m_appointments.size(), 2u);  // the samples, saved in place
        EXPECT_EQ(s.m_nDaysAhead, -1);
        s.FreeMemory();
    }
}

// With no file to read, LoadData answers 0, as it does for an unreadable one, yet the store is
// filled and already on disk when it returns.
TEST_F(DatebookTest, NewStoreHoldsTwoSamplesAndFiveUnusedEntries) {
    EXPECT_EQ(store.LoadData(1, 0, 0, 0, 0), 0);
    EXPECT_TRUE(px::paths::exists(file("datebook.bin")));
    ASSERT_EQ(store.m_appointments.size(), 2u);
    const CDatebook* doctor = store.m_appointments[0];
    const CDatebook* meeting = store.m_appointments[1];
    EXPECT_EQ(doctor->m_strMessage, "Doctor");
    EXPECT_EQ(doctor->m_dtDateTime, at(2003, 5, 2, 9, 0));
    EXPECT_EQ(doctor->m_nRecurrence, CDatebook::OneTime);
    EXPECT_EQ(doctor->m_nAlert, 4);
    EXPECT_EQ(doctor->m_nOrdinal, 1);
    EXPECT_EQ(meeting->m_strMessage, "Monthly Meeting");
    EXPECT_EQ(meeting->m_dtDateTime, at(2003, 6, 3, 14, 0));
    EXPECT_EQ(meeting->m_nRecurrence, CDatebook::Monthly);
    EXPECT_EQ(meeting->m_nAlert, 2);
    EXPECT_EQ(meeting->m_nOrdinal, 2);
    for (const CDatebook* a : store.m_appointments) {
        EXPECT_EQ(a->m_nArmed, 0);
        EXPECT_EQ(a->m_nSend, 1);  // days ahead -1: everything goes
        EXPECT_EQ(a->m_strSourceId, "");
    }
    EXPECT_EQ(store.m_nUnusedEntries, 5);
    // The two samples, both marked to send, plus the five unused entries.
    EXPECT_EQ(store.GetDownloadCount(), 7);
}

// A copy and an assignment treat the entry type differently from the other fields checked here:
// neither takes it over from the source.
TEST_F(DatebookTest, RecordDefaultsAndCopies) {
    const px::OleDateTime before = px::OleDateTime::now();
    CDatebook a;
    EXPECT_EQ(a.m_nOrdinal, 1);
    EXPECT_EQ(a.m_nEntryType, 0);
    EXPECT_EQ(a.m_nRecurrence, 0);
    EXPECT_EQ(a.m_nSend, 0);
    EXPECT_EQ(a.m_dtDateTime.minute(), 0);
    EXPECT_EQ(a.m_dtDateTime.second(), 0);
    // The values count days. The default lies a day ahead with its minutes cut off, which takes
    // away less than an hour, about 0.042 days: made at 10:59 it is 10:00 tomorrow, 0.959 days on.
    // The upper bound leaves some 14 minutes for a slow run.
    EXPECT_GT(a.m_dtDateTime.value, before.value + 0.95);
    EXPECT_LT(a.m_dtDateTime.value, before.value + 1.01);

    a.m_strMessage = "x";
    a.m_nEntryType = 3;
    a.m_nSpare = 9;
    a.m_strSourceId = "s";
    a.m_nLanguageOffset = 3000;
    CDatebook copy(&a);
    EXPECT_EQ(copy.m_nEntryType, 0);  // the entry type is not copied
    EXPECT_EQ(copy.m_nSpare, 9);
    EXPECT_EQ(copy.m_strSourceId, "s");
    EXPECT_EQ(copy.m_nLanguageOffset, 3000);
    CDatebook assigned;
    assigned.m_nEntryType = 1;
    assigned = a;
    // The target keeps the 1 it had, rather than taking the 3 of the source or falling back to 0
    // as the copy does.
    EXPECT_EQ(assigned.m_nEntryType, 1);
    EXPECT_EQ(assigned.m_strMessage, "x");
}

TEST_F(DatebookTest, OrdinalsDuplicatesAndDownloadCount) {
    EXPECT_EQ(store.GetNextOrdinal(), 1);
    CDatebook* a = add("a", at(2002, 1, 1), 0, 5);
    add("b", at(2002, 1, 1), 0, 3);
    // One more than the highest ordinal, not the number of appointments: 5 and 3 give 6, and the
    // empty store above gives 1.
    EXPECT_EQ(store.GetNextOrdinal(), 6);
    store.m_appointments.push_back(a);  // the same object twice
    // A duplicate is the same pointer listed twice, and the answer is the number of entries
    // dropped. The object itself has to survive, since one entry still names it and it is used
    // again below.
    EXPECT_EQ(store.RemoveDuplicateEntries(), 1);
    EXPECT_EQ(store.m_appointments.size(), 2u);
    EXPECT_EQ(store.RemoveDuplicateEntries(), 0);
    a->m_nSend = 1;
    store.m_nUnusedEntries = 10;
    // Ten unused entries and the one appointment marked to send; "b" does not count.
    EXPECT_EQ(store.GetDownloadCount(), 11);
}

TEST_F(DatebookTest, LoadingReadsTheClockOncePerLoadNotPerRecord) {
    // The day stays within 28, so that every month has it. Each value follows from i: 29 gives 2
    // June 2020 at 5:00, recurrence 2, ordinal 30.
    for (int i = 0; i < 40; ++i) add("A", at(2020, 1 + i % 12, 1 + i % 28, i % 24), i % 3, i + 1);
    // A real window makes the load compare dates with the present; with -1 everything goes and the
    // clock might not be needed.
    store.m_nDaysAhead = 30;
    ASSERT_EQ(store.SaveData(), 1);
    store.FreeMemory();
    // Held in an optional so that the counting can end before the checks; the count has to be
    // fetched before reset destroys the clock.
    std::optional<px::test::CountingClock> clock(std::in_place, 46000.5);  // 2025-12-09 12:00
    CDatebookstore loaded;
    loaded.SetDataPath(data);
    const int read = loaded.LoadData(1, 0, 0, 0, 0);
    const int clockReads = clock->reads();
    clock.reset();
    ASSERT_EQ(read, 1);
    ASSERT_EQ(loaded.m_appointments.size(), 40u);
    // A clock read per record would come to at least 40, so a bound of 2 tells the two apart and
    // still leaves the load one read to spare.
    EXPECT_LE(clockReads, 2);  // the send window is chosen from one "now"
    for (const CDatebook* a : loaded.m_appointments) {
        // The ordinal was i + 1 when the record was added, so the expected values can be worked
        // out again whatever the order in the list.
        const int i = a->m_nOrdinal - 1;
        EXPECT_EQ(a->m_dtDateTime, at(2020, 1 + i % 12, 1 + i % 28, i % 24));
        EXPECT_EQ(a->m_nRecurrence, i % 3);
    }
    loaded.FreeMemory();
}

}}  // namespace

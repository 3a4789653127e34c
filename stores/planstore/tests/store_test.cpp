// The schedule store: its file byte for byte, older and unreadable files, the samples,
// filing imported entries and the automatic import.
#include <planstore/Planstore.h>

#include <platform/paths.h>
#include <storetesting.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>

namespace { namespace PX_UNIT_ID {

using px::test::bytes;

// A small schedule.bin of version 2, worked out by hand: one set with one schedule
// with one entry, and one automatic-import add-in.
const std::string kGolden =
    bytes({0x02, 0x00}) +                                    // store version 2
    bytes({0x01, 0x00, 0x00, 0x00}) +                        // header value 1
    bytes({0x01, 0x00}) +                                    // one schedule set
    bytes({0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00}) + "CSchList" +  // new class, schema 1
    bytes({0x01, 0x00, 0x00, 0x00}) +                        //   send 1
    bytes({0x04}) + "Work" +                                 //   name
    bytes({0x04}) + "ROOM" +                                 //   member description
    bytes({0x03, 0x00, 0x00, 0x00}) +                        //   type 3 (date and time)
    bytes({0x00, 0x00}) +                                    //   spare value 0
    bytes({0x07, 0x00, 0x00, 0x00}) +                        //   set number 7
    bytes({0x01, 0x00}) +                                    //   one schedule
    bytes({0xFF, 0xFF, 0x01, 0x00, 0x09, 0x00}) + "CSchGroup" +
    bytes({0x01}) + "A" +                                    //     name
    bytes({0x05, 0x00}) +                                    //     id 5
    bytes({0x01, 0x00}) +                                    //     one entry
    bytes({0xFF, 0xFF, 0x01, 0x00, 0x08, 0x00}) + "CSchItem" +
    bytes({0x01}) + "X" +                                    //       message
    bytes({0x00, 0x00, 0x00, 0x00}) +                        //       date status valid
    bytes({0x00, 0x00, 0x00, 0x00, 0x18, 0x50, 0xE2, 0x40}) +  //     37504.75 = 2002-09-05 18:00
    bytes({0x02, 0x00, 0x00, 0x00}) +                        //       day of week 2
    bytes({0x03, 0x00}) +                                    //       index 3
    bytes({0x01, 0x00, 0x00, 0x00}) +                        //     schedule send 1
    bytes({0x2D, 0x00, 0x00, 0x00, 0xDC, 0x00, 0x00, 0x00, 0x7D, 0x00, 0x00, 0x00}) +  // 45 220 125
    bytes({0x03, 0x01, 0x00, 0x00, 0x4B, 0x00, 0x00, 0x00,   // 259 75 75 75
           0x4B, 0x00, 0x00, 0x00, 0x4B, 0x00, 0x00, 0x00}) +
    bytes({0x06}) + "in.csv" +                               // settings text
    bytes({0x00, 0x00, 0x00, 0x00}) +                        // settings int
    bytes({0x07}) + "out.csv" + bytes({0x00}) +              // two settings texts
    bytes({0x00, 0x00, 0x00, 0x00}) +                        // settings int
    bytes({0x09, 0x00, 0x00, 0x00}) +                        // further settings word 9
    bytes({0x01, 0x00}) +                                    // one automatic-import add-in
    bytes({0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00}) + "CAddInData" +
    bytes({0xFF, 0xFF, 0xFF, 0xFF}) +                        //   index -1
    bytes({0x0A}) + "/x/Feed.so" +                           //   library
    bytes({0x04}) + "Feed" + bytes({0x00}) +                 //   name, description
    bytes({0x00, 0x00, 0x00, 0x00});                         //   flag 0

using PlanstoreTest = px::test::StoreFixture<CPlanstore>;

// Builds in memory the same content that kGolden spells out and compares the saved file with it.
// Fields not set here are tested too: the set's type is never assigned, yet the file must hold 3,
// and the add-in must be written with index -1 and flag 0.
TEST_F(PlanstoreTest, GoldenFileIsWrittenByteForByte) {
    store.SetDataPath(data);
    auto* set = new CSchList;
    set->m_nSend = 1;
    set->m_strName = "Work";
    set->m_strMemberDescription = "ROOM";
    set->m_nSetNumber = 7;
    auto* g = new CSchGroup;
    g->m_strName = "A";
    g->m_nID = 5;
    g->m_nSend = 1;
    auto* e = new CSchItem;
    e->m_strMessage = "X";
    // 18:00 is 0.75 of a day, which a double holds exactly, so the eight expected bytes do not
    // depend on rounding.
    e->m_dtDateTime = px::OleDateTime::fromParts(2002, 9, 5, 18, 0);
    e->m_nDayOfWeek = 2;
    e->m_nIndex = 3;
    g->m_entries.push_back(e);
    set->m_schedules.push_back(g);
    store.m_scheduleSets.push_back(set);
    store.m_nSettingA[0] = 45;
    store.m_nSettingA[1] = 220;
    store.m_nSettingA[2] = 125;
    // 259 is 0x0103 and fills two bytes, 03 01, so a wrong byte order or a value cut to one byte
    // would show.
    store.m_nSettingB[0] = 259;
    store.m_nSettingB[1] = store.m_nSettingB[2] = store.m_nSettingB[3] = 75;
    store.m_strSettingC = "in.csv";
    store.m_strSettingE = "out.csv";
    store.m_nSettingH = 9;
    auto* addIn = new CAddInData;
    addIn->m_strLibrary = "/x/Feed.so";
    addIn->m_strName = "Feed";
    store.AddAutoImportAddIn(addIn);

    // No LoadData came before, and the store then saves to schedule.bin, the name without a
    // number.
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(dir().read("Data/schedule.bin"), kGolden);
}

TEST_F(PlanstoreTest, GoldenFileIsReadAndWrittenBackUnchanged) {
    dir().write("Data/schedule4.bin", kGolden);
    store.SetDataPath(data);
    // The first argument picks the file: 4 reads schedule4.bin, 0 reads schedule.bin. The result
    // is 1 when a file was read and 0 when the store had to start from the samples.
    ASSERT_EQ(store.LoadData(4, 0, 0, 0), 1);
    ASSERT_EQ(store.m_scheduleSets.size(), 1u);
    const CSchList* set = store.m_scheduleSets[0];
    EXPECT_EQ(set->m_strName, "Work");
    EXPECT_EQ(set->m_nSetNumber, 7);
    ASSERT_EQ(set->m_schedules.size(), 1u);
    ASSERT_EQ(set->m_schedules[0]->m_entries.size(), 1u);
    const CSchItem* e = set->m_schedules[0]->m_entries[0];
    EXPECT_EQ(e->m_dtDateTime, px::OleDateTime::fromParts(2002, 9, 5, 18, 0));
    EXPECT_EQ(e->m_nIndex, 3);
    EXPECT_EQ(store.m_nSettingB[0], 259);
    EXPECT_EQ(store.m_strSettingE, "out.csv");
    ASSERT_EQ(store.m_autoImportList.size(), 1u);
    EXPECT_EQ(store.m_autoImportList[0]->m_strName, "Feed");
    EXPECT_TRUE(messages.shown().empty());

    // SaveData takes no number and must go back to the file that was loaded. Comparing all the
    // bytes also covers the fields not checked above, such as the further settings word and the
    // add-in's index.
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(dir().read("Data/schedule4.bin"), kGolden);
}

// Loading an old file and saving it converts it to version 2. The 43 bytes become 53: 4 for the
// third int, 4 for the further word and 2 for the add-in count, all zero.
TEST_F(PlanstoreTest, VersionOneFileGainsTheThirdSettingOnSave) {
    // Version 1: two ints in the first settings row, no further word, no add-ins.
    const std::string v1 = bytes({0x01, 0x00}) + bytes({0x01, 0x00, 0x00, 0x00}) +
                           bytes({0x00, 0x00}) +                          // no sets
                           bytes({0x2D, 0x00, 0x00, 0x00, 0xDC, 0x00, 0x00, 0x00}) +  // 45 220
                           std::string(16, '\0') +                        // four ints
                           bytes({0x00}) + std::string(4, '\0') +         // text, int
                           bytes({0x00, 0x00}) + std::string(4, '\0');    // two texts, int
    dir().write("Data/schedule.bin", v1);
    store.SetDataPath(data);
    ASSERT_EQ(store.LoadData(0, 0, 0, 0), 1);
    // After loading, m_nVersion holds the version of the file that was read. It does not decide
    // what SaveData writes, which is version 2 below.
    EXPECT_EQ(store.m_nVersion, 1);
    EXPECT_TRUE(store.m_scheduleSets.empty());
    ASSERT_EQ(store.SaveData(), 1);

    const std::string expected = bytes({0x02, 0x00}) + bytes({0x01, 0x00, 0x00, 0x00}) +
                                 bytes({0x00, 0x00}) +
                                 bytes({0x2D, 0x00, 0x00, 0x00, 0xDC, 0x00, 0x00, 0x00}) +
                                 std::string(4, '\0') +  // the third int, 0
                                 std::string(16, '\0') + bytes({0x00}) + std::string(4, '\0') +
                                 bytes({0x00, 0x00}) + std::string(4, '\0') +
                                 std::string(4, '\0') +  // further word 0
                                 bytes({0x00, 0x00});    // no add-ins
    EXPECT_EQ(dir().read("Data/schedule.bin"), expected);
}

TEST_F(PlanstoreTest, UnreadableFilesAreKeptAndTheSamplesTakeTheirPlace) {
    std::string unknownSchema = kGolden;
    // A new class is stored as FF FF, two bytes of schema, two bytes of name length, then the
    // name. Four bytes before the name is therefore the low byte of the schema.
    unknownSchema[unknownSchema.find("CSchItem") - 4] = 0x02;  // CSchItem schema 2
    // The truncated case loses three of the four bytes of the add-in's flag, so the failure comes
    // after the set and the settings were read. In the last case the count FF FF announces a
    // 32-bit count, here 0x7FFFFFFF, with no data behind it; the reader must fail without trusting
    // that number.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown entry schema", unknownSchema},
        {"truncated", kGolden.substr(0, kGolden.size() - 3)},
        {"huge set count", bytes({0x02, 0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty folder, because the one before leaves its .unreadable
        // copy and a schedule.bin full of samples.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        messages.clear();
        dir().write("Data/schedule.bin", c.bytes);
        // A store of its own for each case keeps sets and settings from one failed load out of the
        // next.
        CPlanstore s;
        s.SetDataPath(data);
        EXPECT_EQ(s.LoadData(0, 0, 1, 0), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].caption, "Schedule");
        // rfind with position 0 asks whether the text starts with this sentence; what follows it
        // is left open.
        EXPECT_EQ(messages.shown()[0].text.rfind("Unknown version of Schedule data files.", 0), 0u);
        EXPECT_EQ(dir().read("Data/schedule.bin.unreadable"), c.bytes);
        // Three sets and not four: the "Work" set that the truncated file yielded before the
        // failure must be dropped, not kept beside the samples.
        EXPECT_EQ(s.m_scheduleSets.size(), 3u);  // the samples, saved in place
        EXPECT_TRUE(s.m_autoImportList.empty());
        s.FreeMemory();
        CPlanstore again;
        again.SetDataPath(data);
        // Returns 1 although SaveData was never called, so the failed load itself must have
        // written the samples as a readable file.
        EXPECT_EQ(again.LoadData(0, 0, 0, 0), 1);
        EXPECT_EQ(again.m_scheduleSets.size(), 3u);
        again.FreeMemory();
    }
}

// With no file present, LoadData returns 0, fills the store with the samples and writes them at
// once. Unlike an unreadable file, a missing one shows no message.
TEST_F(PlanstoreTest, NewStoreHoldsTheThreeSampleSets) {
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(0, 0, 0, 0), 0);
    EXPECT_TRUE(px::paths::exists(file("schedule.bin")));
    EXPECT_TRUE(messages.shown().empty());

    struct Expected {
        const char* set;
        int send;
        const char* member;
        int type;
        std::vector<std::tuple<const char*, int, int, std::size_t>> schedules;  // name id send entries
    };
    const Expected expected[] = {
        {"Football", 1, "   TEAM", 3, {{"NY GIANTS", 0, 1, 16}, {"DALLAS", 1, 1, 16}}},
        {"Sun/Tides", 0, "LOCATION", 3, {{"BRIDGEPORT, CT", 0, 0, 17}, {"NEW HAVEN, CT", 1, 0, 17}}},
        {"Classes", 0, "SCHEDULE", 2, {{"CLASSES", 0, 0, 13}}},
    };
    // The checks on sizes use ASSERT because the loops below index by the expected counts and
    // would run past the end of a shorter list.
    ASSERT_EQ(store.m_scheduleSets.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        const CSchList* set = store.m_scheduleSets[i];
        const Expected& x = expected[i];
        EXPECT_EQ(set->m_strName, x.set);
        EXPECT_EQ(set->m_nSend, x.send);
        EXPECT_EQ(set->m_strMemberDescription, x.member);
        EXPECT_EQ(set->m_nType, x.type);
        ASSERT_EQ(set->m_schedules.size(), x.schedules.size());
        for (std::size_t j = 0; j < x.schedules.size(); ++j) {
            const CSchGroup* g = set->m_schedules[j];
            const auto& [name, id, send, entries] = x.schedules[j];
            EXPECT_EQ(g->m_strName, name);
            EXPECT_EQ(g->m_nID, id);
            EXPECT_EQ(g->m_nSend, send);
            ASSERT_EQ(g->m_entries.size(), entries);
            for (std::size_t k = 0; k < entries; ++k) {
                // The index of an entry is its position in its own schedule, counted from 0, and
                // its set type repeats the type of the set that holds it.
                EXPECT_EQ(g->m_entries[k]->m_nIndex, k);
                EXPECT_EQ(g->m_entries[k]->m_nSetType, x.type);
            }
        }
    }
    const CSchItem* first = store.m_scheduleSets[0]->m_schedules[0]->m_entries[0];
    EXPECT_EQ(first->m_strMessage, "SAN FRANCISCO");
    EXPECT_EQ(first->m_dtDateTime, px::OleDateTime::fromParts(2002, 9, 5, 20, 30));
    const CSchItem* tide = store.m_scheduleSets[1]->m_schedules[0]->m_entries[0];
    EXPECT_EQ(tide->m_strMessage, "HI TIDE");
    EXPECT_EQ(tide->m_dtDateTime, px::OleDateTime::fromParts(2002, 1, 9, 3, 45));
    const CSchItem* lab = store.m_scheduleSets[2]->m_schedules[0]->m_entries[3];
    EXPECT_EQ(lab->m_strMessage, "PHYSICS LAB");
    EXPECT_EQ(lab->m_nDayOfWeek, 2);
    EXPECT_EQ(lab->m_dtDateTime, px::OleDateTime::fromParts(2002, 1, 1, 9, 0));
    // Away games carry "@ " before the opponent.
    EXPECT_EQ(store.m_scheduleSets[0]->m_schedules[1]->m_entries[0]->m_strMessage.rfind("@ ", 0), 0u);

    // Only the Football set is sent: its two schedules.
    EXPECT_EQ(store.GetDownloadCount(), 2);
    // A schedule counts only when its own flag and that of its set are both on, so this change
    // leaves the count at 2.
    store.m_scheduleSets[1]->m_schedules[0]->m_nSend = 1;  // inside a set not sent
    EXPECT_EQ(store.GetDownloadCount(), 2);
    // The Football set is still sent, but one of its two schedules is now off, which leaves 1.
    store.m_scheduleSets[0]->m_schedules[1]->m_nSend = 0;
    EXPECT_EQ(store.GetDownloadCount(), 1);
}

// An import item whose texts point at the test's own strings.
_SCHEDULE_IMPORT_ITEM item(const char* set, const char* schedule, const char* message, double date,
                           int type = 3, const char* member = "LABEL", int dow = 0) {
    // The braces set every field to zero, so whatever is not filled in below has a known value.
    _SCHEDULE_IMPORT_ITEM it{};
    // Stores the pointer and the length without the closing NUL. The const_cast is there because
    // the item's fields are plain char pointers; the tests pass string literals, which must not be
    // written to.
    auto text = [](const char* s, char*& p, std::int32_t& n) {
        p = const_cast<char*>(s);
        n = static_cast<std::int32_t>(std::strlen(s));
    };
    text(set, it.setName, it.setNameLength);
    text(schedule, it.scheduleName, it.scheduleNameLength);
    text(member, it.memberDescription, it.memberDescriptionLength);
    text(message, it.message, it.messageLength);
    it.setType = type;
    // The date goes in as a raw number, which lets a test pass values that are no date at all,
    // such as NaN.
    it.dateTime = date;
    it.dayOfWeek = dow;
    return it;
}

// An item goes to the set and schedule with exactly its names, and whichever is not found is
// created. The set numbers 4 and 2 and the schedule id 6 are chosen so that "highest plus 1"
// differs from a simple count.
TEST_F(PlanstoreTest, ImportedEntriesAreFiledBySetAndScheduleName) {
    store.SetDataPath(data);
    auto* existing = new CSchList;
    existing->m_strName = "Work";
    existing->m_nSetNumber = 4;
    existing->m_nType = 1;
    auto* g = new CSchGroup;
    g->m_strName = "Desk";
    g->m_nID = 6;
    existing->m_schedules.push_back(g);
    auto* empty = new CSchList;  // a set named "" with no schedules
    empty->m_nSetNumber = 2;
    store.m_scheduleSets = {existing, empty};

    _SCHEDULE_IMPORT_ITEM items[] = {
        item("Work", "Desk", "ONE", 37504.25),             // existing schedule
        item("Work", "Lab", "TWO", 37505.0, 2),            // new schedule: id 7
        item("Trips", "Rome", "THREE", 37506.0, 2, "CITY", 5),  // new set: number 5
        item("Trips", "Rome", "THREE", 37506.0, 2),        // the same again: a second entry
        item("work", "Desk", "FOUR", 37507.0),             // names are case-sensitive
        item("", "Misc", "FIVE", 37508.0),                 // an empty name finds the set named ""
    };
    // The last argument says whether to save afterwards: 0 here leaves the disk alone, while the
    // next test passes 1 and expects the file.
    store.AddImportData(items, 6, 0);
    EXPECT_FALSE(px::paths::exists(file("schedule.bin")));  // not saved
    EXPECT_TRUE(messages.shown().empty());

    ASSERT_EQ(store.m_scheduleSets.size(), 4u);
    ASSERT_EQ(existing->m_schedules.size(), 2u);
    EXPECT_EQ(existing->m_nType, 1);  // an existing set keeps its type
    // Still one entry: "FOUR" names the set "work" and so must not end up in this schedule of
    // "Work".
    ASSERT_EQ(g->m_entries.size(), 1u);
    EXPECT_EQ(g->m_entries[0]->m_strMessage, "ONE");
    EXPECT_EQ(g->m_entries[0]->m_dtDateTime.value, 37504.25);
    // The entry takes its type from the item, 3, even though the set it joins keeps type 1.
    EXPECT_EQ(g->m_entries[0]->m_nSetType, 3);
    EXPECT_EQ(g->m_entries[0]->m_nIndex, 0);
    const CSchGroup* lab = existing->m_schedules[1];
    EXPECT_EQ(lab->m_strName, "Lab");
    // The highest id in the set is 6, from "Desk", so the new schedule gets 7.
    EXPECT_EQ(lab->m_nID, 7);
    EXPECT_EQ(lab->m_nSend, 1);

    const CSchList* trips = store.m_scheduleSets[2];
    EXPECT_EQ(trips->m_strName, "Trips");
    // The highest set number is 4, so the first new set gets 5; the count of sets plus 1 would
    // give 3.
    EXPECT_EQ(trips->m_nSetNumber, 5);
    // A new set starts with its flag off while its schedule below has it on, so GetDownloadCount
    // does not count that schedule until the set is switched on too.
    EXPECT_EQ(trips->m_nSend, 0);
    EXPECT_EQ(trips->m_nType, 2);
    // The item that creates the set decides its description. The second "Trips" item carries
    // "LABEL" and must not replace "CITY".
    EXPECT_EQ(trips->m_strMemberDescription, "CITY");
    ASSERT_EQ(trips->m_schedules.size(), 1u);
    EXPECT_EQ(trips->m_schedules[0]->m_nID, 0);
    EXPECT_EQ(trips->m_schedules[0]->m_nSend, 1);
    ASSERT_EQ(trips->m_schedules[0]->m_entries.size(), 2u);
    // Both "Trips" items have the same date but days 5 and 0. The first entry keeps its 5, so the
    // repeated item was added after it and not merged into it.
    EXPECT_EQ(trips->m_schedules[0]->m_entries[0]->m_nDayOfWeek, 5);

    const CSchList* lower = store.m_scheduleSets[3];
    EXPECT_EQ(lower->m_strName, "work");
    EXPECT_EQ(lower->m_nSetNumber, 6);  // the set number advances per new set

    ASSERT_EQ(empty->m_schedules.size(), 1u);
    // An existing set without schedules starts at 1, whereas the new "Trips" set above started at
    // 0.
    EXPECT_EQ(empty->m_schedules[0]->m_nID, 1);  // the first schedule of an existing set
}

// NaN is no number, and 1e12 days lies far beyond the year 9999, where OLE dates end. Both entries
// are kept with 2000-01-01, and the two bad dates together cause a single warning.
TEST_F(PlanstoreTest, ImportedDatesThatAreNoMomentGetTheFallbackAndOneWarning) {
    store.SetDataPath(data);
    _SCHEDULE_IMPORT_ITEM items[] = {
        item("S", "G", "NAN", std::nan("")),
        item("S", "G", "GOOD", 37504.5),
        item("S", "G", "FAR", 1e12),
    };
    store.AddImportData(items, 3, 1);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Schedule");
    EXPECT_EQ(messages.shown()[0].icon, px::MsgIcon::Warning);
    const auto& entries = store.m_scheduleSets[0]->m_schedules[0]->m_entries;
    ASSERT_EQ(entries.size(), 3u);  // nothing dropped
    EXPECT_EQ(entries[0]->m_dtDateTime, px::OleDateTime::fromParts(2000, 1, 1));
    // The valid entry between the two bad ones keeps its exact value, so the fallback applies to
    // one entry at a time.
    EXPECT_EQ(entries[1]->m_dtDateTime.value, 37504.5);
    EXPECT_EQ(entries[2]->m_dtDateTime, px::OleDateTime::fromParts(2000, 1, 1));
    EXPECT_TRUE(px::paths::exists(file("schedule.bin")));  // saved
}

// Uses three stores in turn: the first finds and registers the add-in, the second runs it while
// loading, and the third shows that the result reached the disk.
TEST_F(PlanstoreTest, AutomaticImportFilesTheAddInsEntries) {
    const std::string addIns = programDir() + "AddIns/";
    std::filesystem::create_directories(addIns);
    // The library has to be in place before LoadData, which looks for the available add-ins.
    std::filesystem::copy_file(std::string(TEST_ADDINS_DIR) + "/Schedfeed.so", addIns + "Schedfeed.so");

    store.SetDataPath(data);
    // The second argument asks for the list of available add-ins. The result is not checked: no
    // file exists yet, so this load starts from the samples.
    store.LoadData(2, 1, 0, 0);
    ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);
    EXPECT_EQ(store.m_availableAutoImportAddIns[0]->m_strName, "Schedule feed");
    // Registers a new object made from the listed one, so the two lists do not share a pointer.
    store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0]));
    ASSERT_EQ(store.SaveData(), 1);
    store.FreeMemory();

    CPlanstore again;
    again.SetDataPath(data);
    // The third argument runs the registered add-ins. The add-in is known here only from the saved
    // file, and its new set follows the three samples as the fourth.
    EXPECT_EQ(again.LoadData(2, 0, 1, 0), 1);
    ASSERT_EQ(again.m_scheduleSets.size(), 4u);
    const CSchList* feed = again.m_scheduleSets[3];
    EXPECT_EQ(feed->m_strName, "Feed");
    EXPECT_EQ(feed->m_strMemberDescription, "  CLUB");
    ASSERT_EQ(feed->m_schedules.size(), 1u);
    ASSERT_EQ(feed->m_schedules[0]->m_entries.size(), 2u);
    EXPECT_EQ(feed->m_schedules[0]->m_entries[1]->m_strMessage, "FINAL");
    again.FreeMemory();

    // The import was saved.
    CPlanstore third;
    third.SetDataPath(data);
    // Loads without importing, so the fourth set can only come from the file; had the second store
    // not saved, there would be three.
    EXPECT_EQ(third.LoadData(2, 0, 0, 0), 1);
    EXPECT_EQ(third.m_scheduleSets.size(), 4u);
    third.FreeMemory();
}

}}  // namespace
using PX_UNIT_ID::PlanstoreTest;

// The occasion store's file byte for byte, older and unreadable files, the samples
// and the legacy occasion file.
#include "testutil.h"

#include <platform/paths.h>

#include <testenv.h>

#include <gtest/gtest.h>

#include <climits>
#include <optional>

using px::test::at;
using px::test::bytes;

namespace { namespace PX_UNIT_ID {

// A small Festo.bin of version 3, worked out by hand: one occasion, no add-in.
const std::string kOccasion =
    bytes({0x00, 0x00, 0x00, 0x00}) +                          //   date status valid
    bytes({0x00, 0x00, 0x00, 0x00, 0x40, 0x64, 0xE2, 0x40}) +    //   37666.0 = 2003-02-14
    bytes({0x00, 0x00, 0x00, 0x00}) +                          //   next occurrence status valid
    bytes({0x00, 0x00, 0x00, 0x00, 0xC0, 0x50, 0xE6, 0x40}) +    //   45702.0 = 2025-02-14
    bytes({0x01, 0x00, 0x00, 0x00}) +                          //   spare value 1
    bytes({0x05, 0x00}) +                                      //   ordinal 5
    bytes({0x0F}) + "VALENTINE'S DAY" +                        //   message
    bytes({0x0E, 0x00, 0x00, 0x00}) +                          //   day 14
    bytes({0x02, 0x00, 0x00, 0x00}) +                          //   month 2
    bytes({0x03, 0x00, 0x00, 0x00}) +                          //   type 3 (holiday)
    bytes({0x01, 0x00, 0x00, 0x00}) +                          //   recurring
    bytes({0x01, 0x00, 0x00, 0x00});                           //   ignore year
// Must stay below kOccasion, since both strings are built at start-up in the order they stand.
// kOccasion stops after the ignore-year field because a schema 1 record ends there: schema 2 adds
// the send flag and schema 3 the text. The older files further down reuse the same bytes that way.
const std::string kGolden =
    bytes({0x03, 0x00}) +                                      // store version 3
    bytes({0x01, 0x00, 0x00, 0x00}) +                          // header value 1
    bytes({0x07, 0x00, 0x00, 0x00}) +                          // look-ahead 7 days
    bytes({0x00, 0x00, 0x00, 0x00}) +                          // settings word
    bytes({0x01, 0x00}) +                                      // one occasion
    bytes({0xFF, 0xFF, 0x03, 0x00, 0x06, 0x00}) + "CFesto" +   // new class, schema 3
    kOccasion +
    bytes({0x01, 0x00, 0x00, 0x00}) +                          //   send
    bytes({0x00}) +                                            //   the text always empty
    bytes({0xA0, 0, 0, 0, 0x64, 0, 0, 0, 0xAA, 0, 0, 0,        // five settings ints:
           0x55, 0, 0, 0, 0x00, 0, 0, 0}) +                    //   160 100 170 85 0
    bytes({0x00}) + bytes({0x00, 0x00, 0x00, 0x00}) +          // settings text, int
    bytes({0x00, 0x00}) + bytes({0x00, 0x00, 0x00, 0x00}) +    // two settings texts, int
    bytes({0x01, 0x00, 0x00, 0x00}) +                          // auto-select 1
    bytes({0x00, 0x00, 0x00, 0x00}) +                          // settings int
    bytes({0x00, 0x00}) +                                      // no automatic-import add-in
    bytes({0x01, 0x00, 0x00, 0x00}) +                          // time line on
    bytes({0x00, 0x00, 0x00, 0x00});                           // remove past off

// Sets up in memory what kGolden describes and compares the whole file, so a change in field
// order, width or default shows up here.
TEST_F(FestoTest, GoldenFileIsWrittenByteForByte) {
    CFesto* f = add("VALENTINE'S DAY", at(2003, 2, 14), 1, 1);
    // Fixed by hand to the 45702.0 in kGolden; a date worked out from today would make the bytes
    // depend on the day the test runs.
    f->m_dtNextOccurrence = at(2025, 2, 14);
    f->m_nOrdinal = 5;
    f->m_nType = CFesto::Holiday;
    f->m_nSend = 1;
    store.m_nLookAhead = 7;
    const int widths[] = {160, 100, 170, 85, 0};
    std::copy(std::begin(widths), std::end(widths), store.m_nSettingB);
    store.m_nTimeLine = 1;
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(dir().read("Data/Festo.bin"), kGolden);
}

TEST_F(FestoTest, GoldenFileIsReadWithItsDatesAsStored) {
    // The instance number is part of the file name: instance 3 reads Festo3.bin, while instance 0,
    // used further down, reads Festo.bin.
    dir().write("Data/Festo3.bin", kGolden);
    ASSERT_EQ(store.LoadData(1, 3, 0, 0, 0), 1);
    EXPECT_TRUE(messages.shown().empty());
    ASSERT_EQ(store.m_occasions.size(), 1u);
    const CFesto* f = store.m_occasions[0];
    EXPECT_EQ(f->m_dtDate, at(2003, 2, 14));
    EXPECT_EQ(f->m_strMessage, "VALENTINE'S DAY");
    EXPECT_EQ(f->m_nOrdinal, 5);
    EXPECT_EQ(f->m_nType, CFesto::Holiday);
    EXPECT_EQ(store.m_nLookAhead, 7);
    EXPECT_EQ(store.m_nSettingB[2], 170);
    EXPECT_EQ(store.m_nTimeLine, 1);
    // Loading computed the next 14 February from today.
    EXPECT_EQ(f->m_dtNextOccurrence.month(), 2);
    EXPECT_EQ(f->m_dtNextOccurrence.day(), 14);
    // The year cannot be fixed because it depends on the clock. Run on 14 February, the next
    // occurrence is today itself, hence greater or equal.
    EXPECT_GE(f->m_dtNextOccurrence.value, px::dateOnly(px::OleDateTime::now()).value);

    // A date stored with an invalid status stays exactly as read; the occasion still
    // recurs on the day and month of its fields.
    std::string invalid = kGolden;
    // The record starts right after the six letters of the class name, and its first four bytes
    // are the date's status, low byte first. Changing that byte from 0 to 1 marks the date invalid
    // and leaves its value alone.
    invalid[invalid.find("CFesto") + 6] = 0x01;
    dir().write("Data/Festo.bin", invalid);
    CFestostore other;
    other.SetDataPath(data);
    ASSERT_EQ(other.LoadData(1, 0, 0, 0, 0), 1);
    ASSERT_EQ(other.m_occasions.size(), 1u);
    EXPECT_EQ(other.m_occasions[0]->m_dtDate.status, px::DateStatus::Invalid);
    // The number behind the invalid status must survive the load unchanged, not be cleared or
    // replaced by a fallback.
    EXPECT_EQ(other.m_occasions[0]->m_dtDate.value, 37666.0);
    EXPECT_EQ(other.m_occasions[0]->m_dtNextOccurrence.day(), 14);
    other.FreeMemory();
}

TEST_F(FestoTest, OlderVersionsAndSchemasFillDefaults) {
    // The settings block shared by both old files, all zero or empty: five ints (20 bytes), a
    // text, an int, two texts and an int.
    const std::string settings = std::string(20, '\0') + bytes({0x00}) + std::string(4, '\0') +
                                 bytes({0x00, 0x00}) + std::string(4, '\0');
    // Version 1 ends with the settings block, and its schema 1 record has no send flag, so the
    // flag must come out as 0.
    const std::string v1 = bytes({0x01, 0x00, 0x01, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00}) +
                           bytes({0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00}) + "CFesto" + kOccasion + settings;
    const std::string v2 = bytes({0x02, 0x00, 0x01, 0, 0, 0, 0x07, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x00}) +
                           bytes({0xFF, 0xFF, 0x02, 0x00, 0x06, 0x00}) + "CFesto" + kOccasion +
                           bytes({0x01, 0, 0, 0}) + settings +
                           bytes({0x00, 0, 0, 0, 0x04, 0, 0, 0, 0x00, 0x00, 0x01, 0, 0, 0});
    const struct {
        const char* what;
        std::string bytes;
        int send, autoSelect, settingH, timeLine;
    } cases[] = {
        {"version 1, schema 1", v1, 0, 1, 0, 0},
        {"version 2, schema 2", v2, 1, 0, 4, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Read straight from the archive: loading would choose the send flags anew.
        CFestostore s;
        // Set to 1 beforehand to show that Serialize resets it: neither old version stores this
        // field, and the check below expects 0.
        s.m_nRemovePast = 1;
        px::Archive ar(c.bytes, {&CFesto::classInfo, &CAddInData::classInfo});
        s.Serialize(ar);
        ar.complete();
        // Nothing may be left over. Reading too few fields for a version would leave bytes here
        // even if the values looked right.
        EXPECT_EQ(ar.remaining(), 0u);
        // The first byte is the low byte of the version word, 1 or 2 in these files.
        EXPECT_EQ(s.m_nVersion, c.bytes[0]);
        EXPECT_EQ(s.m_nAutoSelect, c.autoSelect);
        EXPECT_EQ(s.m_nSettingH, c.settingH);
        EXPECT_EQ(s.m_nTimeLine, c.timeLine);
        EXPECT_EQ(s.m_nRemovePast, 0);
        EXPECT_TRUE(s.m_autoImportList.empty());
        ASSERT_EQ(s.m_occasions.size(), 1u);
        EXPECT_EQ(s.m_occasions[0]->m_nSend, c.send);
        EXPECT_EQ(s.m_occasions[0]->m_nIgnoreYear, 1);
        s.FreeMemory();
    }
}

TEST_F(FestoTest, TheUnusedTextIsPassedOverWhateverItHolds) {
    // The text after the send flag is always written empty; a file from elsewhere may
    // hold one, in either form, and what follows must still be read in its place.
    const std::string before = bytes({0x01, 0x00, 0x00, 0x00, 0x00, 0xA0});  // send, empty text, 160
    // Hides the date helper px::test::at for the rest of this test.
    const std::size_t at = kGolden.find(before);
    ASSERT_NE(at, std::string::npos);
    const struct {
        const char* what;
        // The length counts characters: the UTF-16 form starts with a three-byte mark, then 2 for
        // "xy", which takes four bytes.
        std::string text;
    } cases[] = {
        {"plain", bytes({0x03}) + "xyz"},
        {"UTF-16", bytes({0xFF, 0xFE, 0xFF, 0x02, 'x', 0x00, 'y', 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = kGolden;
        // Skips the four bytes of the send flag and replaces the single length byte of the empty
        // text, so the file grows and what follows shifts.
        file.replace(at + 4, 1, c.text);
        CFestostore s;
        px::Archive ar(file, {&CFesto::classInfo, &CAddInData::classInfo});
        s.Serialize(ar);
        ar.complete();
        EXPECT_EQ(ar.remaining(), 0u);
        ASSERT_EQ(s.m_occasions.size(), 1u);
        EXPECT_EQ(s.m_occasions[0]->m_strMessage, "VALENTINE'S DAY");
        EXPECT_EQ(s.m_occasions[0]->m_nSend, 1);
        // The first value after the text. If the text were passed over by the wrong length, this
        // one would be wrong already.
        EXPECT_EQ(s.m_nSettingB[0], 160);
        EXPECT_EQ(s.m_nTimeLine, 1);
        s.FreeMemory();
    }
}

TEST_F(FestoTest, UnreadableFilesAreKeptAndTheSamplesTakeTheirPlace) {
    std::string unknownSchema = kGolden;
    // Four bytes before the class name lies the low byte of the schema word, followed by its high
    // byte and the two-byte name length. This turns schema 3 into 4.
    unknownSchema[unknownSchema.find("CFesto") - 4] = 0x04;
    // The cut at 30 bytes falls inside the record: 16 bytes of store header and 12 of class header
    // leave two bytes of the first date's status.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown record schema", unknownSchema},
        {"truncated", kGolden.substr(0, 30)},
        {"a class nobody registered", bytes({0x03, 0, 1, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0xFF, 0xFF, 3, 0, 6, 0}) + "CFiesta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from an empty folder, so the .unreadable copy checked below can only come from
        // the current case.
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        messages.clear();
        dir().write("Data/Festo.bin", c.bytes);
        CFestostore s;
        s.SetDataPath(data);
        // The result is 0 although the store ends up filled: it tells whether a file was read, not
        // whether there are occasions.
        EXPECT_EQ(s.LoadData(1, 0, 1, 1, 0), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].caption, "Occasion");
        // rfind with position 0 tests for a prefix, so the message may go on after this sentence.
        EXPECT_EQ(messages.shown()[0].text.rfind("Unknown version of occasion data files.", 0), 0u);
        // The bytes must be kept under another name, because the new store with the samples is
        // saved as Festo.bin.
        EXPECT_EQ(dir().read("Data/Festo.bin.unreadable"), c.bytes);
        EXPECT_EQ(s.m_occasions.size(), 3u);
        s.FreeMemory();
    }
}

TEST_F(FestoTest, SamplesFillUpToTheMinimum) {
    // In the legacy texts the second entry has an empty date, which counts as an occasion like the
    // first. The last case becomes -1 when compared signed, so even an empty list is not below it
    // and no samples are added.
    const struct {
        const char* what;
        std::string legacy;  // a legacy file in the data folder, or none
        unsigned long minimum;
        std::size_t occasions;
    } cases[] = {
        {"empty, minimum 1", "", 1, 3},
        {"empty, minimum 0", "", 0, 0},
        {"two migrated, minimum 10", "[Anniversary]\r\nAnn000=2001/07/04\xA9X\r\nAnn001=\xA9Y\r\n", 10, 5},
        {"two migrated, minimum 2", "[Anniversary]\r\nAnn000=2001/07/04\xA9X\r\nAnn001=\xA9Y\r\n", 2, 2},
        {"a minimum that is negative when signed", "", ULONG_MAX, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        if (!c.legacy.empty()) dir().write("Data/old.dat", c.legacy);
        CFestostore s;
        s.SetDataPath(data);
        // There is no Festo.bin in the folder at this point, so the result is 0 in these cases
        // too.
        EXPECT_EQ(s.LoadData(c.minimum, 0, 0, 0, 0), 0);
        EXPECT_EQ(s.m_occasions.size(), c.occasions);
        EXPECT_TRUE(px::paths::exists(file("Festo.bin")));
        EXPECT_FALSE(px::paths::exists(file("old.dat")));  // all it held was migrated
        s.FreeMemory();
    }

    // The samples themselves, before any update reorders them.
    CFestostore s;
    s.SetDataPath(data);
    // Called directly, without LoadData. The folder still holds the file of the last case, but
    // CreateNew does not read it and starts from the empty list of s.
    s.CreateNew(1);
    ASSERT_EQ(s.m_occasions.size(), 3u);
    const struct {
        const char* message;
        px::OleDateTime date;
        int type, ignoreYear;
    } samples[] = {{"VALENTINE'S DAY", at(2003, 2, 14), CFesto::Holiday, 1},
                   {"MOM & DAD", at(1958, 6, 15), CFesto::Anniversary, 0},
                   {"ALEX", at(1976, 7, 30), CFesto::Birthday, 0}};
    for (int i = 0; i < 3; ++i) {
        const CFesto* f = s.m_occasions[i];
        // The ordinals run 0, 1, 2 in the order of the sample table.
        EXPECT_EQ(f->m_nOrdinal, i);
        EXPECT_EQ(f->m_strMessage, samples[i].message);
        EXPECT_EQ(f->m_dtDate, samples[i].date);
        EXPECT_EQ(f->m_nDay, samples[i].date.day());
        EXPECT_EQ(f->m_nMonth, samples[i].date.month());
        EXPECT_EQ(f->m_nType, samples[i].type);
        EXPECT_EQ(f->m_nIgnoreYear, samples[i].ignoreYear);
        EXPECT_EQ(f->m_nRecurring, 1);
        EXPECT_EQ(f->m_nSend, 1);
        // addSamples does not set this field, so the 1 comes from CFesto itself.
        EXPECT_EQ(f->m_nSpare, 1);
    }
    s.FreeMemory();
}

TEST_F(FestoTest, LegacyOccasionFile) {
    // The literals are split after \xA9 because a hex escape takes in the hex digits that follow:
    // the E of "Empty" or the A of "After" would otherwise become part of it.
    const std::string path = dir().write("old/occasions.dat",
                                         "[Anniversary]\r\n"
                                         "Ann000=2001/07/04\xA9" "INDEPENDENCE \xA9 DAY\r\n"
                                         "Ann001=No date at all\r\n"
                                         "Ann002=\xA9" "Empty date\r\n"
                                         "Ann003=2001/02/30\xA9" "No such day\r\n"
                                         "Ann005=2001/01/01\xA9" "After a gap: not read\r\n");
    // One occasion in place beforehand shows that the import appends: the new ones start at index
    // 1 and ordinal 1.
    add("existing", at(2020, 1, 1), 1);
    // Selects the German texts, which is why the warning's caption below is "Anlass".
    store.m_nLanguageOffset = 3000;
    // Ann000 to Ann003 are taken, the bad date included; the absent Ann004 ends the reading before
    // Ann005.
    EXPECT_EQ(store.ImportDatFile(path), 4);
    ASSERT_EQ(store.m_occasions.size(), 5u);
    const struct {
        const char* message;
        px::OleDateTime date;
    } expected[] = {{"INDEPENDENCE \xA9 DAY", at(2001, 7, 4)},
                    {"No date at all", at(2000, 1, 1)},
                    {"Empty date", at(2000, 1, 1)},
                    {"No such day", at(2000, 1, 1)}};
    for (int i = 0; i < 4; ++i) {
        const CFesto* f = store.m_occasions[i + 1];
        SCOPED_TRACE(expected[i].message);
        EXPECT_EQ(f->m_strMessage, expected[i].message);
        EXPECT_EQ(f->m_dtDate, expected[i].date);
        EXPECT_EQ(f->m_nDay, expected[i].date.day());
        EXPECT_EQ(f->m_nMonth, expected[i].date.month());
        EXPECT_EQ(f->m_nOrdinal, i + 1);  // after the one occasion already there
        EXPECT_EQ(f->m_nType, CFesto::None);
        EXPECT_EQ(f->m_nRecurring, 1);
        EXPECT_EQ(f->m_nSend, 1);
    }
    // Only the day that does not exist is worth a warning, once.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, "Anlass");
    // A path with no file gives no values, so the import returns 0 instead of failing.
    EXPECT_EQ(store.ImportDatFile(dir().path() + "missing.dat"), 0);
}

TEST_F(FestoTest, MigrationLeavesAFileWithOtherKinds) {
    // The store migrates occasions alone. The Notes section would be lost if the file were
    // removed, so it has to stay.
    dir().write("Data/mixed.dat", "[Anniversary]\r\nAnn000=2001/07/04\xA9X\r\n[Notes]\r\nNote000=Keep\r\n");
    store.LoadData(1, 0, 0, 0, 0);
    // The one migrated occasion already meets the minimum of 1, so no samples join it.
    ASSERT_EQ(store.m_occasions.size(), 1u);
    EXPECT_TRUE(px::paths::exists(file("mixed.dat")));
    // This marker stands beside the kept file and records that its occasions were taken.
    EXPECT_TRUE(px::paths::exists(file("mixed.dat.migrated")));

    CFestostore second;  // another instance does not take them again
    second.SetDataPath(data);
    second.LoadData(1, 1, 0, 0, 0);
    // Instance 1 has no file of its own and finds the legacy file already used, so its list is
    // empty and it gets the three samples.
    EXPECT_EQ(second.m_occasions.size(), 3u);
    second.FreeMemory();
}

TEST_F(FestoTest, LoadingReadsTheClockOncePerLoadNotPerRecord) {
    for (int i = 0; i < 40; ++i) {
        // Days stay within 1 to 28, so the date exists in whichever month it falls, and the
        // differing years keep the 40 records distinct.
        CFesto* f = add("O", at(1990 + i, 1 + i % 12, 1 + i % 28), i % 2);
        // Loading may reorder the list, so the ordinal carries the index by which the loop at the
        // end finds the expected values.
        f->m_nOrdinal = static_cast<std::uint16_t>(i);
    }
    ASSERT_EQ(store.SaveData(), 1);
    store.FreeMemory();
    // Held in an optional so that the replaced clock can be removed at a chosen point, before the
    // checks. The fraction .5 is noon.
    std::optional<px::test::CountingClock> clock(std::in_place, 46000.5);  // 2025-12-09 12:00
    CFestostore loaded;
    loaded.SetDataPath(data);
    const int read = loaded.LoadData(1, 0, 0, 0, 0);
    // The count has to be taken before reset() destroys the clock.
    const int clockReads = clock->reads();
    clock.reset();
    ASSERT_EQ(read, 1);
    ASSERT_EQ(loaded.m_occasions.size(), 40u);
    // A clock read per record would give at least 40 here.
    EXPECT_LE(clockReads, 2);  // the next occurrences are worked out from one "today"
    for (const CFesto* f : loaded.m_occasions) {
        const int i = f->m_nOrdinal;
        EXPECT_EQ(f->m_dtDate, at(1990 + i, 1 + i % 12, 1 + i % 28));
        EXPECT_EQ(f->m_nDay, 1 + i % 28);
        EXPECT_EQ(f->m_nRecurring, i % 2);
    }
    loaded.FreeMemory();
}

}}  // namespace

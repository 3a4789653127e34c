// The alarm store: alarm.bin byte for byte, older and hostile files, samples, the
// legacy alarm file, the import merge and the automatic import.
#include <alarmstore/Alarmstore.h>
#include <platform/paths.h>
#include <storetesting.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <list>

namespace { namespace PX_UNIT_ID {

using px::test::hex;

// A version 3 alarm store: one alarm at 06:20 on 1899-12-30 (the date value
// 380 / 1440 = 0.263888...), every header field distinct, one add-in descriptor.
// CAlarm is class 1 (its object 2), CAddInData class 3 (object 4).
const std::string kAlarmClass = hex("ff ff 01 00 06 00") + "CAlarm";  // new class, schema 1
// One alarm record without its class tag, little-endian. The tests below cut and patch it by
// position: the status starts at offset 12 (4 + 8 bytes of time) and the message length at offset
// 22, so a change of field order or width must be carried into them.
const std::string kAlarmV3 =
    hex("00 00 00 00")                           //   time: status 0 (valid)
    + hex("39 8e e3 38 8e e3 d0 3f")             //   time: DATE 0.2638888888888889
    + hex("03 00 00 00")                         //   status 3 (armed)
    + hex("01 00 00 00")                         //   send 1
    + hex("07 00")                               //   ordinal 7 (16-bit)
    + hex("07") + "WAKE UP"                      //   message
    + hex("02 00 00 00");                        //   recurrence 2 (weekdays)
// The bytes after the class name are what a descriptor with just a library and a name set must
// write: index -1, empty description and flag 0 are its defaults. Each text has its length in
// front, such as 07 for the seven characters of /a/A.so.
const std::string kAddIn =
    hex("ff ff 01 00 0a 00") + "CAddInData"      // new class, schema 1, name of 10
    + hex("ff ff ff ff")                         //   index -1
    + hex("07") + "/a/A.so"                      //   library file
    + hex("01") + "A" + hex("00")                //   name, description
    + hex("00 00 00 00");                        //   flag
// The whole file is 119 bytes. Each settings word has its own value, so two words swapped by the
// reader or the writer show up as a difference.
const std::string kGoldenV3 =
    hex("03 00")                                 // store version 3
    + hex("01 00 00 00")                         // header value 1
    + hex("05 00 00 00")                         // unused entries 5
    + hex("01 00") + kAlarmClass + kAlarmV3      // alarm list: count 1, the alarm
    + hex("0b 00 00 00 0c 00 00 00 0d 00 00 00") // settings words 11, 12, 13
    + hex("0e 00 00 00 0f 00 00 00")             //   14, 15
    + hex("10 00 00 00")                         // further settings word 16
    + hex("01 00") + kAddIn;                     // automatic-import list: count 1

class AlarmStore : public px::test::StoreFixture<CAlarmstore> {
protected:
    // The override hides the base set-up, so it has to be called here, and it runs before the
    // library is initialized.
    void SetUp() override {
        StoreFixture::SetUp();
        AlarmstoreInitDLL();
    }
    // Empties the store first, so that what a test sees afterwards comes from the file and not
    // from the previous step. The last argument of LoadData, the language offset, stays 0 here.
    // The result is 1 for a file that was read and 0 when the samples took its place.
    int load(int instance = 0, int addIns = 0, int autoImport = 0) {
        store.FreeMemory();
        return store.LoadData(instance, addIns, autoImport, 0);
    }
    // Puts a new alarm straight into the list, without the store's own checks, so a test can also
    // set up repeated ordinals. Fields not set here keep the constructor's values: status 1,
    // recurrence 0, send 2. The returned pointer is for changing them.
    CAlarm* add(int ordinal, const std::string& message) {
        auto* a = new CAlarm;
        a->m_wOrdinal = static_cast<std::uint16_t>(ordinal);
        a->m_strMessage = message;
        store.m_alarmList.push_back(a);
        return a;
    }
    // ordinal:message@hh:mm/status/recurrence/send|...
    std::string alarms() const {
        // Flattens the list into one string, so a single comparison checks the count, the order
        // and the main fields. The date is not in it; tests that care about the date look at
        // m_time themselves.
        std::string s;
        for (const CAlarm* a : store.m_alarmList) {
            char time[16];
            std::snprintf(time, sizeof time, "%02d:%02d", a->m_time.hour(), a->m_time.minute());
            s += std::to_string(a->m_wOrdinal) + ":" + a->m_strMessage + "@" + time + "/" +
                 std::to_string(a->m_nStatus) + "/" + std::to_string(a->m_nRecurrence) + "/" +
                 std::to_string(a->m_nSend) + "|";
        }
        return s;
    }
};

// Compares the writer with fixed bytes before the reader is used, so an error made the same way in
// both cannot cancel itself out.
TEST_F(AlarmStore, WritesAndReadsTheGoldenFile) {
    CAlarm* a = add(7, "WAKE UP");
    // 1899-12-30 is day zero of OLE dates, so the stored value is the time of day alone: 6 * 60 +
    // 20 = 380 minutes of 1440.
    a->m_time = px::OleDateTime::fromParts(1899, 12, 30, 6, 20, 0);
    a->m_nStatus = 3;
    a->m_nSend = 1;
    a->m_nRecurrence = 2;
    store.m_nUnusedEntries = 5;
    for (int i = 0; i < 5; ++i) store.m_nSettings[i] = 11 + i;
    store.m_nFurtherSetting = 16;
    auto* addIn = new CAddInData;
    addIn->m_strLibrary = "/a/A.so";
    addIn->m_strName = "A";
    store.m_autoImportList.push_back(addIn);
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("alarm.bin"), kGoldenV3);

    ASSERT_EQ(load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(alarms(), "7:WAKE UP@06:20/3/2/1|");
    EXPECT_EQ(store.m_alarmList[0]->m_time.value, 380.0 / 1440.0);
    EXPECT_EQ(store.m_nSettings[4], 15);
    EXPECT_EQ(store.m_nFurtherSetting, 16);
    ASSERT_EQ(store.m_autoImportList.size(), 1u);
    // Saving what was just loaded must give the same bytes again, which shows that the reader lost
    // no field, including those not checked one by one above.
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("alarm.bin"), kGoldenV3);
}

TEST_F(AlarmStore, OlderVersionsAndOutOfRangeStatus) {
    std::string alarm = kAlarmV3;
    // Offset 12 is the low byte of the little-endian status, behind 4 bytes of time status and 8
    // bytes of DATE.
    alarm[12] = 7;  // status 7
    // Version 2: four settings words, the further word, the add-in list.
    const std::string v2 = hex("02 00 01 00 00 00 05 00 00 00 01 00") + kAlarmClass + alarm +
                           hex("0b 00 00 00 0c 00 00 00 0d 00 00 00 0e 00 00 00") +
                           hex("10 00 00 00") + hex("01 00") + kAddIn;
    write("alarm.bin", v2);
    ASSERT_EQ(load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(alarms(), "7:WAKE UP@06:20/1/2/1|");  // status 7 read as 1
    EXPECT_EQ(store.m_nSettings[3], 14);
    EXPECT_EQ(store.m_nSettings[4], 0);  // the fifth word keeps its default
    EXPECT_EQ(store.m_nFurtherSetting, 16);
    EXPECT_EQ(store.m_autoImportList.size(), 1u);

    // Version 1: four settings words and nothing after them.
    const std::string v1 = hex("01 00 01 00 00 00 05 00 00 00 01 00") + kAlarmClass + kAlarmV3 +
                           hex("0b 00 00 00 0c 00 00 00 0d 00 00 00 0e 00 00 00");
    // The alarm record is the same in all three versions; only the version number and what follows
    // the list differ.
    write("alarm.bin", v1);
    ASSERT_EQ(load(), 1);
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(store.m_nSettings[0], 11);
    // The version 2 load above left 16 here and one add-in in the list, so these two checks also
    // show that a second load starts from the defaults.
    EXPECT_EQ(store.m_nFurtherSetting, 0);
    EXPECT_TRUE(store.m_autoImportList.empty());
}

TEST_F(AlarmStore, UnreadableFilesAreKeptAside) {
    // Each entry is a name for the failure trace and the bytes of a file that must be refused.
    std::vector<std::pair<std::string, std::string>> cases = {
        {"alarm schema 2", [] {
             std::string s = kGoldenV3;
             // Two bytes of name length and two of schema stand before the class name, so four
             // back is the low byte of the schema.
             s[s.find("CAlarm") - 4] = 2;
             return s;
         }()},
        {"huge alarm count", hex("03 00 01 00 00 00 05 00 00 00 ff ff 00 00 00 80")},
        {"message past the end", hex("03 00 01 00 00 00 05 00 00 00 01 00") + kAlarmClass +
                                     kAlarmV3.substr(0, 22) + hex("ff ff ff ff ff 7f")},
    };
    // Cuts at 0, 5, 10 and so on up to 115 of the 119 bytes, so the file ends inside many
    // different fields. The first case is an empty file, which counts as unreadable and not as a
    // new store.
    for (std::size_t cut = 0; cut < kGoldenV3.size(); cut += 5)
        cases.emplace_back("cut at " + std::to_string(cut), kGoldenV3.substr(0, cut));
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        // Every case starts in an empty folder. Otherwise the copy kept aside by the case before
        // could be taken for this one's.
        std::filesystem::remove_all(data);
        px::paths::makeDirs(data);
        write("alarm.bin", bytes);
        messages.clear();
        // The automatic import is asked for, yet the list must end up with just the samples.
        EXPECT_EQ(load(0, 0, 1), 0);
        ASSERT_EQ(messages.shown().size(), 1u);
        // rfind with position 0 tests for a prefix, so the text may go on after the warning.
        EXPECT_EQ(messages.shown()[0].text.rfind("Unknown version of alarm data files", 0), 0u);
        EXPECT_EQ(messages.shown()[0].caption, "Alarm");
        EXPECT_EQ(read("alarm.bin.unreadable"), bytes);
        EXPECT_EQ(store.m_alarmList.size(), 3u);  // the samples
    }
}

TEST_F(AlarmStore, RepeatedAlarmIsDroppedOnLoadAndTheFileRewritten) {
    // The list names the alarm twice, the second time by its object index (2).
    const std::string twice = hex("03 00 01 00 00 00 05 00 00 00 02 00") + kAlarmClass + kAlarmV3 +
                              hex("02 00") + kGoldenV3.substr(kGoldenV3.find(kAlarmV3) + kAlarmV3.size());
    write("alarm.bin", twice);
    ASSERT_EQ(load(), 1);
    EXPECT_EQ(store.m_alarmList.size(), 1u);
    // The test has not called SaveData, so the load itself wrote the file back without the repeat.
    EXPECT_EQ(read("alarm.bin"), kGoldenV3);
    // Both entries point to one object, so removing the repeat must leave the object itself alive
    // for the entry that stays. The second call finds nothing more to drop.
    store.m_alarmList.push_back(store.m_alarmList[0]);
    EXPECT_EQ(store.RemoveDuplicateEntries(), 1);
    EXPECT_EQ(store.RemoveDuplicateEntries(), 0);
}

TEST_F(AlarmStore, WarningsComeInTheLanguageOfTheOffset) {
    // One byte is too short even for the 16-bit version number, so the load fails and warns.
    write("alarm.bin", "x");
    EXPECT_EQ(store.LoadData(0, 0, 0, 2000), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    // The table holds UTF-8, but the shown text has the accented letter as the single byte F3.
    EXPECT_EQ(messages.shown()[0].text.rfind("Versi\xF3n desconocida de los archivos de alarmas", 0), 0u);
    EXPECT_EQ(messages.shown()[0].caption, "Alarma");
}

TEST_F(AlarmStore, NewStoreHasThreeSamples) {
    // The literals are split after A9 because a hex escape takes in every hex digit that follows,
    // and here 1, d and 0 would be swallowed.
    write("PendixAlm.dat", "[Alarms]\r\nAlarm0=x\xA9" "1\xA9" "d\xA9" "0700\xA9LEGACY\r\n");
    EXPECT_EQ(load(), 0);
    // No legacy migration in this store: the legacy file is read on request only.
    EXPECT_EQ(alarms(), "1:WAKE UP@06:20/1/2/1|2:WAKE UP@08:00/1/3/1|3:MEDICATION@12:30/1/1/1|");
    for (const CAlarm* a : store.m_alarmList) EXPECT_EQ(a->m_time.day(), 30);
    EXPECT_EQ(store.m_nUnusedEntries, 5);
    // The 5 unused entries plus the 3 samples, whose send value is 1.
    EXPECT_EQ(store.GetDownloadCount(), 8);
    EXPECT_TRUE(px::paths::exists(data + "/PendixAlm.dat"));
    // The second load finds a file although the test saved nothing: the first one stored the
    // samples.
    EXPECT_EQ(load(), 1);
    EXPECT_EQ(store.m_alarmList.size(), 3u);
}

TEST_F(AlarmStore, ConstructorDefaultsCountForTheDownload) {
    CAlarm a;
    EXPECT_EQ(a.m_nSend, 2);
    EXPECT_EQ(a.m_nStatus, 1);
    EXPECT_EQ(a.m_wOrdinal, 1);
    EXPECT_EQ(a.m_time.year(), 2000);
    EXPECT_EQ(a.m_time.hour(), 12);
    add(1, "a");
    store.m_nUnusedEntries = 0;
    EXPECT_EQ(store.GetDownloadCount(), 1);
    // An alarm with send 0 is not counted, so the result stays at 1, while the default 2 of the
    // first alarm did count.
    add(2, "b")->m_nSend = 0;
    EXPECT_EQ(store.GetDownloadCount(), 1);
    EXPECT_EQ(store.GetNextOrdinal(), 3);
    add(9, "c");
    add(4, "d");
    // One above the largest ordinal, wherever it stands in the list: with 1, 2, 9 and 4 the answer
    // is 10, neither the gap at 3 nor the last one plus 1.
    EXPECT_EQ(store.GetNextOrdinal(), 10);
}

TEST_F(AlarmStore, LegacyAlarmFileAsATableOfCases) {
    const std::string longMessage(300, 'm');
    struct Case {
        const char* what;
        std::string file;
        int read;
        std::string alarms;
    };
    // A value has five fields separated by the byte A9; the second is the state, the fourth the
    // time and the fifth the message. In "9:05" the first two characters give 9 and the last two
    // 05. A skipped entry uses up no ordinal: GOOD follows the bad time 2575 and still gets 1.
    const std::vector<Case> cases = {
        {"state 1 is armed, any other disarmed; time from the first and last two characters",
         "[Alarms]\r\nAlarm0=x\xA9" "1\xA9" "d\xA9" "0715\xA9" "FIRST\r\nAlarm1=x\xA9" "0\xA9" "d\xA9"
         "9:05\xA9" "SECOND\r\n",
         2, "1:FIRST@07:15/3/0/2|2:SECOND@09:05/1/0/2|"},
        {"reading stops at the first empty value",
         "[Alarms]\r\nAlarm0=x\xA9" "1\xA9" "d\xA9" "0700\xA9" "A\r\nAlarm1=\r\nAlarm2=x\xA9" "1\xA9"
         "d\xA9" "0800\xA9" "C\r\n",
         1, "1:A@07:00/3/0/2|"},
        {"a message longer than 255 characters is read whole",
         "[Alarms]\r\nAlarm0=x\xA9" "2\xA9" "d\xA9" "2359\xA9" + longMessage + "\r\n", 1,
         "1:" + longMessage + "@23:59/1/0/2|"},
        {"a time that is no time of day is left out",
         "[Alarms]\r\nAlarm0=x\xA9" "1\xA9" "d\xA9" "2575\xA9" "BAD\r\nAlarm1=x\xA9" "1\xA9" "d\xA9"
         "0600\xA9" "GOOD\r\n",
         1, "1:GOOD@06:00/3/0/2|"},
        {"no alarms section", "[Notes]\r\nNote000=a\r\n", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.FreeMemory();
        const std::string path = write("PendixAlm.dat", c.file);
        EXPECT_EQ(store.ImportDatFile(path), c.read);
        EXPECT_EQ(alarms(), c.alarms);
        for (const CAlarm* a : store.m_alarmList) {
            // Imported legacy alarms carry the date 1 January 1996, which alarms() does not show.
            EXPECT_EQ(a->m_time.year(), 1996);
            EXPECT_EQ(a->m_time.dayOfYear(), 1);
        }
    }
    EXPECT_FALSE(px::paths::exists(data + "/alarm.bin"));  // the caller saves
    EXPECT_EQ(store.ImportDatFile(data + "/missing.dat"), 0);
    EXPECT_EQ(store.ImportDatFile(""), 0);
}

TEST_F(AlarmStore, ImportMergeAsATableOfCases) {
    // 105 characters: without the three trailing blanks 102 are left, and the first 100 of those
    // are the 98 letters and " b".
    const std::string longText = std::string(98, 'a') + " bcd   ";
    struct Case {
        const char* what;
        int ordinal;
        const char* message;
        std::string alarms;
    };
    // An updated alarm keeps its place and ordinal; a new one goes to the end with the next free
    // number, so the item asking for 9 becomes 3. In the results code1 appears as status and code2
    // as recurrence.
    const std::vector<Case> cases = {
        {"ordinal and message update that alarm", 2, "CHANGED  ",
         "1:one@01:00/1/0/0|2:CHANGED@13:45/3/4/1|"},
        {"ordinal 0 is always a new alarm", 0, "NEW",
         "1:one@01:00/1/0/0|2:two@02:00/1/0/0|3:NEW@13:45/3/4/1|"},
        {"an empty message is a new alarm even with an ordinal", 2, nullptr,
         "1:one@01:00/1/0/0|2:two@02:00/1/0/0|3:@13:45/3/4/1|"},
        {"an unknown ordinal is a new alarm", 9, "NINE",
         "1:one@01:00/1/0/0|2:two@02:00/1/0/0|3:NINE@13:45/3/4/1|"},
        {"messages are trimmed and cut to 100 characters", 1, longText.c_str(),
         "1:" + std::string(98, 'a') + " b@13:45/3/4/1|2:two@02:00/1/0/0|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.FreeMemory();
        for (int i = 1; i <= 2; ++i) {
            CAlarm* a = add(i, i == 1 ? "one" : "two");
            a->m_time = px::OleDateTime::fromParts(1899, 12, 30, i, 0, 0);
            // With send at 0 beforehand, the 1 in the expected text can only come from the merge,
            // and the untouched alarm shows that it keeps its 0.
            a->m_nSend = 0;
        }
        // A writable copy, as the item's message is a plain char pointer. The item and its text
        // belong to the test, so the merge may read them but must not free them.
        std::string text = c.message ? c.message : "";
        _ALARM_ITEM item{};
        item.ordinal = static_cast<std::uint16_t>(c.ordinal);
        item.message = c.message ? text.data() : nullptr;
        item.messageLength = static_cast<int>(text.size());
        item.code1 = 3;
        item.code2 = 4;
        item.hour = 13;
        item.minute = 45;
        store.AddImportData(&item, 1, 1);
        EXPECT_EQ(alarms(), c.alarms);
        // The merge has written the file itself, unlike ImportDatFile, which leaves saving to its
        // caller.
        ASSERT_EQ(load(), 1);  // saved
        EXPECT_EQ(alarms(), c.alarms);
    }
}

// Several items in one merge: a new alarm takes the next ordinal and the items after it
// find it; two alarms of one ordinal, the first is updated; past the largest ordinal the
// numbers wrap to 0, as they always did.
TEST_F(AlarmStore, ImportItemsSeeTheMergeSoFar) {
    add(5, "five");
    add(5, "again");
    add(65534, "high");
    // A list, because its strings never move. In a growing vector a short text, kept inside the
    // string object, would change its address and leave earlier items pointing at nothing.
    std::list<std::string> texts;
    std::vector<_ALARM_ITEM> items;
    const auto item = [&](int ordinal, const char* message) {
        _ALARM_ITEM it{};
        it.ordinal = static_cast<std::uint16_t>(ordinal);
        it.message = texts.emplace_back(message).data();
        it.messageLength = static_cast<int>(texts.back().size());
        it.code1 = 3;
        it.hour = 6;
        items.push_back(it);
    };
    item(5, "A");      // the first of the two
    item(0, "B");      // new: 65535
    item(65535, "C");  // finds it
    item(0, "D");      // new: wraps to 0
    item(0, "E");      // and again
    // The largest ordinal 65534 gives B 65535; the next, 65536, is 0 in 16 bits. The largest stays
    // 65535, so E gets 0 as well, and it does not update D because an item with ordinal 0 is
    // always new.
    store.AddImportData(items.data(), static_cast<int>(items.size()), 0);
    std::string got;
    for (const CAlarm* a : store.m_alarmList) got += std::to_string(a->m_wOrdinal) + ":" + a->m_strMessage + "|";
    EXPECT_EQ(got, "5:A|5:again|65534:high|65535:C|0:D|0:E|");
}

TEST_F(AlarmStore, AutomaticImportThroughAnAddIn) {
    std::filesystem::create_directories(programDir() + "AddIns");
    std::filesystem::copy_file(TEST_ADDIN, programDir() + "AddIns/AlarmAddin.so");
    // Instance 1 matters, since the test add-in brings nothing for another one. The second
    // argument fills the list of available add-ins; the result is 0 because there is no alarm file
    // yet.
    ASSERT_EQ(load(1, 1), 0);
    ASSERT_EQ(store.m_availableAutoImportAddIns.size(), 1u);
    // The store gets a copy of its own, as the descriptor in the available list stays where it is.
    ASSERT_EQ(store.AddAutoImportAddIn(new CAddInData(store.m_availableAutoImportAddIns[0])), 1);
    // The next load empties the store, so the chosen add-in must be in the file to be found again.
    ASSERT_EQ(store.SaveData(), 1);

    ASSERT_EQ(load(1, 0, 1), 1);
    // The item with ordinal 2 replaces the second sample. The other has ordinal 0 and no message,
    // so it becomes alarm 4 with an empty text.
    EXPECT_EQ(alarms(), "1:WAKE UP@06:20/1/2/1|2:LUNCH@12:15/3/5/1|3:MEDICATION@12:30/1/1/1|"
                        "4:@23:59/1/1/1|");
}

}}  // namespace
using PX_UNIT_ID::AlarmStore;

/*
 * Checks the chronograph store against real files in a test folder: the exact bytes saved, the
 * defaults for a missing file, the limits on the record count and the handling of damaged files.
 * Ten hand-worked bytes, kGolden, serve both as the expected output and as the base that other
 * tests cut or alter. Loading goes through a fresh store after SetDataPath, so the results come
 * from the file and not from memory.
 */
#include <chronostore/Chronostore.h>

#include <storetesting.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace { namespace PX_UNIT_ID {

// Worked out by hand: version 1, 100 records, second value 5.
const std::string kGolden("\x01\x00"          // store version 1
                          "\x64\x00\x00\x00"  // record count 100
                          "\x05\x00\x00\x00", // second value 5
                          10);

using ChronostoreTest = px::test::StoreFolderTest;

TEST_F(ChronostoreTest, WritesTheGoldenFileAndReadsItBack) {
    CChronostore store;
    store.SetDataPath(data);
    store.m_nRecordCount = 100;
    store.m_nSecondValue = 5;
    ASSERT_EQ(store.SaveData(), 1);
    EXPECT_EQ(read("chrono.bin"), kGolden);

    CChronostore back;
    back.SetDataPath(data);
    EXPECT_EQ(back.LoadData(0), 1);
    EXPECT_EQ(back.m_nRecordCount, 100);
    EXPECT_EQ(back.m_nSecondValue, 5);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ChronostoreTest, MissingFileGivesTheDefaultsAndSavesThem) {
    CChronostore store;
    store.SetDataPath(data);
    EXPECT_EQ(store.LoadData(2), 0);
    EXPECT_EQ(store.m_nRecordCount, CChronostore::kDefaultRecords);
    EXPECT_EQ(store.m_nSecondValue, 0);
    // 0x64 is the default count 100, low byte first, and the second value is 0. The file name
    // takes the instance number 2, so instance 0's file must not appear.
    EXPECT_EQ(read("chrono2.bin"), std::string("\x01\x00\x64\x00\x00\x00\x00\x00\x00\x00", 10));
    EXPECT_EQ(read("chrono.bin"), "<missing>");
    EXPECT_EQ(store.m_strDataPath, data + "/");  // the main program forms "ChronoDB%d.bin" with it
    store.KillData(data, 2);
    EXPECT_EQ(read("chrono2.bin"), "<missing>");
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(ChronostoreTest, RecordCountIsBroughtWithinWhatTheWatchTakes) {
    for (auto [stored, loaded] : {std::pair{201, 200}, {-1, 0}, {0, 0}, {200, 200}}) {
        std::string bytes = kGolden;
        // Writes the count over bytes 2 to 5, after the version word, low byte first: 201 gives C9
        // 00 00 00 and -1 gives four FF bytes.
        for (int i = 0; i < 4; ++i) bytes[2 + i] = static_cast<char>((stored >> (8 * i)) & 0xFF);
        write("chrono.bin", bytes);
        CChronostore store;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(0), 1);
        EXPECT_EQ(store.m_nRecordCount, loaded) << stored;
    }
}

TEST_F(ChronostoreTest, UnreadableFileIsKeptAsideWithAWarningInTheCallersLanguage) {
    // Seven of the ten bytes keep the version and the count whole but only one byte of the second
    // value, so reading fails on the last field.
    const std::pair<const char*, std::string> cases[] = {
        {"truncated", kGolden.substr(0, 7)},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        std::filesystem::remove(data + "/chrono.bin.unreadable");
        messages.clear();
        write("chrono.bin", bytes);
        CChronostore store;
        store.m_nLanguageOffset = 2000;
        store.SetDataPath(data);
        EXPECT_EQ(store.LoadData(0), 0);
        EXPECT_EQ(read("chrono.bin.unreadable"), bytes);
        ASSERT_EQ(messages.shown().size(), 1u);
        // Offset 2000 selects the Spanish caption; the accented o, UTF-8 in the table, is expected
        // here as the single byte F3.
        EXPECT_EQ(messages.shown()[0].caption, "Cron\xF3metro");
        EXPECT_EQ(store.m_nRecordCount, CChronostore::kDefaultRecords);
        EXPECT_EQ(store.m_nLanguageOffset, 2000);
    }
}

TEST_F(ChronostoreTest, EveryCutAndEveryDamagedByteIsHandled) {
    expectEveryCutAndDamagedByteHandled(kGolden, "chrono.bin", [&] {
        // A new store for each call, so nothing left by one damaged file can affect the next.
        CChronostore store;
        store.SetDataPath(data);
        const int result = store.LoadData(0);
        return result;
    });
}

}}  // namespace
using PX_UNIT_ID::ChronostoreTest;

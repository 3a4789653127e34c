// chronoworkout.bin: golden bytes worked out by hand from the file's field order.
#include <chronostore/ChronoWorkout.h>

#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

std::string hex(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// A workout of one lap: its header record, then the lap.
const std::string kGolden =
    hex({0x01, 0x00,                     // file version 1
         0x02, 0x00,                     // two records
         0xFF, 0xFF, 0x01, 0x00,         // a new class, schema 1
         0x12, 0x00})                    // class name of 18 characters
    + "CChronoWorkoutItem" +
    hex({0x00, 0x00, 0x00, 0x00,         // header: hours, hundredths, lap number, minutes
         0x00, 0x01, 0x00, 0x01,         // spare, lap count 1, seconds, kind 1 (header)
         0x00, 0x00, 0x00, 0x00, 0xAE, 0x1D, 0xE6, 0x40,  // start 2024-01-02 10:30 (45293.4375)
         0x00, 0x00,                     // item number 0
         0x01, 0x00,                     // workout number 1
         0x01, 0x80,                     // the next record of class index 1
         0x00, 0x32, 0x01, 0x01,         // lap: hours 0, hundredths 50, lap 1, minutes 1
         0x00, 0x00, 0x02, 0x02,         // spare, lap count 0, seconds 2, kind 2 (lap)
         0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // no start date
         0x01, 0x00,                     // item number 1
         0x01, 0x00});                   // workout number 1

CChronoWorkoutItem* record(int item, int workout, int kind, int laps, double start, int lap,
                           int h, int m, int s, int hundredths) {
    auto* r = new CChronoWorkoutItem;
    r->m_item.itemNumber = static_cast<int16_t>(item);
    r->m_item.workoutNumber = static_cast<uint16_t>(workout);
    r->m_item.kind = static_cast<BYTE>(kind);
    r->m_item.laps = static_cast<BYTE>(laps);
    r->m_item.start = start;
    r->m_item.lapNumber = static_cast<BYTE>(lap);
    r->m_item.hours = static_cast<BYTE>(h);
    r->m_item.minutes = static_cast<BYTE>(m);
    r->m_item.seconds = static_cast<BYTE>(s);
    r->m_item.hundredths = static_cast<BYTE>(hundredths);
    return r;
}

class ChronoWorkoutTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        messages = std::make_unique<px::ScriptedMessages>();
        keeper.SetDataPath(dir().path() + "Data");
        px::paths::makeDirs(dir().path() + "Data");
    }
    void TearDown() override {
        messages.reset();
        TempFolderTest::TearDown();
    }
    std::string file() const { return dir().path() + "Data/chronoworkout.bin"; }

    std::unique_ptr<px::ScriptedMessages> messages;
    CChronoWorkout keeper;
};


TEST_F(ChronoWorkoutTest, SavesTheGoldenBytes) {
    keeper.m_workouts.push_back(PX_UNIT_ID::record(0, 1, 1, 1, 45293.4375, 0, 0, 0, 0, 0));
    keeper.m_workouts.push_back(PX_UNIT_ID::record(1, 1, 2, 0, 0.0, 1, 0, 1, 2, 50));
    ASSERT_EQ(keeper.SaveData(), 1);
    EXPECT_EQ(dir().read("Data/chronoworkout.bin"), PX_UNIT_ID::kGolden);
}

TEST_F(ChronoWorkoutTest, LoadsTheGoldenBytesInOrder) {
    dir().write("Data/chronoworkout.bin", PX_UNIT_ID::kGolden);
    ASSERT_EQ(keeper.LoadData(0), 1);
    ASSERT_EQ(keeper.m_workouts.size(), 2u);
    const LORX_CHRONO_ITEM& head = keeper.m_workouts[0]->m_item;
    EXPECT_EQ(head.itemNumber, 0);
    EXPECT_EQ(head.workoutNumber, 1);
    EXPECT_EQ(head.kind, 1);
    EXPECT_EQ(head.laps, 1);
    EXPECT_EQ(head.start, 45293.4375);
    const LORX_CHRONO_ITEM& lap = keeper.m_workouts[1]->m_item;
    EXPECT_EQ(lap.itemNumber, 1);
    EXPECT_EQ(lap.kind, 2);
    EXPECT_EQ(lap.lapNumber, 1);
    EXPECT_EQ(lap.minutes, 1);
    EXPECT_EQ(lap.seconds, 2);
    EXPECT_EQ(lap.hundredths, 50);
    EXPECT_TRUE(messages->shown().empty());
    // Written back byte for byte.
    ASSERT_EQ(keeper.SaveData(), 1);
    EXPECT_EQ(dir().read("Data/chronoworkout.bin"), PX_UNIT_ID::kGolden);
}

TEST_F(ChronoWorkoutTest, MissingFileLeavesAnEmptyOne) {
    EXPECT_EQ(keeper.LoadData(0), 0);
    EXPECT_TRUE(keeper.m_workouts.empty());
    EXPECT_EQ(dir().read("Data/chronoworkout.bin"), PX_UNIT_ID::hex({0x01, 0x00, 0x00, 0x00}));
    EXPECT_TRUE(messages->shown().empty());
}

TEST_F(ChronoWorkoutTest, DamagedFilesAreSetAsideAndNamedOncePerRun) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t kept;       // records that stay
        std::string message;
    };
    const std::string twoRecords = PX_UNIT_ID::kGolden;
    std::string schema2 = PX_UNIT_ID::kGolden;
    schema2[6] = 0x02;  // the class record's schema
    // The first record, then a workout object nested in the list holding a record of
    // its own, cut short: the file makes no workout object, the record read stays.
    const std::string nested = PX_UNIT_ID::kGolden.substr(0, 48) +
                               PX_UNIT_ID::hex({0xFF, 0xFF, 0x01, 0x00, 0x0E, 0x00}) + "CChronoWorkout" +
                               PX_UNIT_ID::hex({0x01, 0x00, 0x02, 0x00}) +  // its version 1, two records
                               PX_UNIT_ID::kGolden.substr(48);              // one record of class index 1
    const Case cases[] = {
        {"version 2", PX_UNIT_ID::hex({0x02, 0x00, 0x00, 0x00}), 0, "Unknown version or corrupt data file."},
        {"a workout nested in the list", nested, 1, "Unknown version or corrupt data file."},
        {"cut inside the second record", twoRecords.substr(0, twoRecords.size() - 5), 1,
         "Unknown version or corrupt data file."},
        {"cut after the count", twoRecords.substr(0, 4), 0, "Unknown version or corrupt data file."},
        {"empty file", std::string(), 0, "Unknown version or corrupt data file."},
        {"record schema 2", schema2, 0, "Unknown version of data file"},
    };
    const std::string kept = file() + ".unreadable";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages->clear();
        std::filesystem::remove(kept);
        dir().write("Data/chronoworkout.bin", c.bytes);
        EXPECT_EQ(keeper.LoadData(0), 0);
        EXPECT_EQ(keeper.m_workouts.size(), c.kept);
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown()[0].text, c.message + "\n\nThe unreadable file was kept as \"" + kept + "\".");
        EXPECT_EQ(messages->shown()[0].icon, px::MsgIcon::Warning);
        EXPECT_EQ(dir().read("Data/chronoworkout.bin.unreadable"), c.bytes);
        EXPECT_FALSE(px::paths::exists(file()));

        // Each send and memory-meter pass loads again: the same file put back is not
        // named again in this run, and is set aside beside the first copy.
        messages->clear();
        keeper.RemoveAllItems();
        dir().write("Data/chronoworkout.bin", c.bytes);
        EXPECT_EQ(keeper.LoadData(0), 0);
        EXPECT_TRUE(messages->shown().empty());
        EXPECT_EQ(dir().read("Data/chronoworkout.bin.unreadable-2"), c.bytes);
        std::filesystem::remove(kept + "-2");
        keeper.RemoveAllItems();
    }
    // With the file aside, the next load starts a fresh one.
    messages->clear();
    EXPECT_EQ(keeper.LoadData(0), 0);
    EXPECT_TRUE(messages->shown().empty());
    EXPECT_EQ(dir().read("Data/chronoworkout.bin"), PX_UNIT_ID::hex({0x01, 0x00, 0x00, 0x00}));
}

// A file that cannot be moved either stays as it is: the load names it, and no save of
// this keeper writes over it.
TEST_F(ChronoWorkoutTest, ADamagedFileThatCannotBeMovedIsNeverOverwritten) {
    const std::string damaged = PX_UNIT_ID::hex({0x01, 0x00, 0x05});
    dir().write("Data/chronoworkout.bin", damaged);
    // Set-aside names 1 to 999 all taken: nowhere to move it.
    dir().write("Data/chronoworkout.bin.unreadable", "x");
    for (int n = 2; n < 1000; ++n) dir().write("Data/chronoworkout.bin.unreadable-" + std::to_string(n), "x");
    EXPECT_EQ(keeper.LoadData(0), 0);
    ASSERT_EQ(messages->texts(), std::vector<std::string>{"Unknown version or corrupt data file.\n\nThe unreadable file \"" +
                                                          file() + "\" could not be set aside; it will not be overwritten."});
    keeper.m_workouts.push_back(PX_UNIT_ID::record(1, 1, 1, 0, 0.0, 0, 0, 0, 0, 0));
    EXPECT_EQ(keeper.SaveData(), 0);
    EXPECT_EQ(dir().read("Data/chronoworkout.bin"), damaged);
}

TEST_F(ChronoWorkoutTest, AFileThatCannotBeOpenedIsSetAside) {
    // The workouts in a file that cannot be opened are not replaced by an empty list.
    if (geteuid() == 0) {
        // Permissions do not stop root: a folder of that name stands in for the file.
        px::paths::makeDirs(file());
    } else {
        dir().write("Data/chronoworkout.bin", PX_UNIT_ID::kGolden);
        ::chmod(file().c_str(), 0);
    }
    EXPECT_EQ(keeper.LoadData(0), 0);
    ASSERT_EQ(messages->texts(), std::vector<std::string>{"Error opening data file.\n\nThe unreadable file was kept as \"" +
                                                          file() + ".unreadable\"."});
    if (geteuid() != 0) {
        ::chmod((file() + ".unreadable").c_str(), 0644);
        EXPECT_EQ(dir().read("Data/chronoworkout.bin.unreadable"), PX_UNIT_ID::kGolden);
    } else {
        EXPECT_TRUE(px::paths::isDirectory(file() + ".unreadable"));
    }
    EXPECT_FALSE(px::paths::exists(file()));
}

TEST_F(ChronoWorkoutTest, MessagesTakeTheLanguageOfTheLoad) {
    dir().write("Data/chronoworkout.bin", PX_UNIT_ID::hex({0x07, 0x00}));
    keeper.LoadData(3000);
    EXPECT_EQ(messages->texts(),
              std::vector<std::string>{"Unbekannte Version oder besch\xE4""digte Datendatei.\n\nDie unlesbare Datei wurde als \"" +
                                       file() + ".unreadable\" aufbewahrt."});
}

}}  // namespace

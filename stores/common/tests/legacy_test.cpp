// Legacy .dat files: the kinds a file holds, the record of kinds taken, and a file
// deleted only when nothing of it is left to migrate.
#include "testrecords.h"

#include <platform/messages.h>
#include <platform/paths.h>
#include <testenv.h>

#include <gtest/gtest.h>

namespace { namespace PX_UNIT_ID {

using px::legacy::Kind;

TEST(Legacy, FieldNumber) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},      {" \t7", 7},        {"-3", -3},    {"+4x", 4},       {"08", 8},
        {"", 0},         {"x1", 0},           {"- 1", 0},    {"\n5", 0},       // only blanks and tabs lead
        {"1234567890123", 123456789},  // no digit is read once the value is 100000000 or more
    };
    for (const auto& [field, value] : cases) EXPECT_EQ(px::legacy::fieldNumber(field), value) << field;
}

TEST(Legacy, KindsInText) {
    struct Case {
        const char* what;
        std::string text;
        std::vector<Kind> kinds;
    };
    const Case cases[] = {
        {"phone line", "P001=x\xA9Name\xA9" "555\xA9H\xA9note\r\n", {Kind::PhoneLines}},
        {"phone key needs three digits", "P01=x\r\nQ001=y\r\n", {}},
        {"notes", "[Notes]\r\nNote000=Buy milk\r\n", {Kind::Notes}},
        {"empty first note", "[Notes]\r\nNote000=\r\nNote001=x\r\n", {}},
        {"appointments and alarms",
         "[Appointments]\r\nDatebook000=01/02/03\xA9" "10:00\xA9x\r\n[Alarms]\r\nAlarm0=1\xA9" "1\xA9" "0102\xA9" "0800\xA9m\r\n",
         {Kind::Appointments, Kind::Alarms}},
        {"occasions", "[anniversary]\r\nann000=2001/07/04\xA9" "Day\r\n", {Kind::Occasions}},
        {"other file", "[Settings]\r\nX=1\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(px::legacy::kindsInText(c.text), c.kinds);
    }
}

class LegacyTest : public px::test::TempFolderTest {
protected:
    std::string dataFolder() const { return dir().path() + "Data"; }
    px::ScriptedMessages messages;
};

TEST_F(LegacyTest, FileWithTwoKindsStaysUntilBothAreTaken) {
    const std::string dat = dir().write("Data/Pendix.dat",
                                        "P001=x\xA9Name\xA9" "555\xA9H\xA9\r\n[Notes]\r\nNote000=Hello\r\n");
    dir().write("Data/Other.txt", "P001=not a dat file");

    // A phone store migrates its kind: the notes are still in the file, so it stays.
    CTestStore phone;
    phone.SetDataPath(dataFolder());
    phone.migrateOnCreate = true;
    EXPECT_EQ(phone.LoadData(0, 0, 0, 0), 0);
    ASSERT_EQ(phone.m_records.size(), 1u);
    EXPECT_EQ(phone.m_records[0]->m_strText, "phone");
    EXPECT_TRUE(px::paths::exists(dat));
    EXPECT_EQ(px::legacy::takenKinds(dat), std::vector<Kind>{Kind::PhoneLines});

    // A second instance of the same store skips the kind already taken.
    CTestStore phone2;
    phone2.SetDataPath(dataFolder());
    phone2.migrateOnCreate = true;
    phone2.LoadData(1, 0, 0, 0);
    ASSERT_EQ(phone2.m_records.size(), 1u);
    EXPECT_EQ(phone2.m_records[0]->m_strText, "sample");

    // The notes reader takes the rest: now the file and its record go.
    int notes = 0;
    px::legacy::migrate(dataFolder(),
                        {{Kind::Notes, [&](const std::string&) { return notes = 1; }}},
                        [] { return true; });
    EXPECT_EQ(notes, 1);
    EXPECT_FALSE(px::paths::exists(dat));
    EXPECT_FALSE(px::paths::exists(px::legacy::markerPath(dat)));
    EXPECT_TRUE(px::paths::exists(dir().file("Data/Other.txt")));
}

TEST_F(LegacyTest, NothingTakenWhenSaveFailsOrNothingRead) {
    const std::string dat = dir().write("Data/notes.DAT", "[Notes]\r\nNote000=Hello\r\n");
    // The reader finds nothing: the file stays and nothing is recorded.
    px::legacy::migrate(dataFolder(), {{Kind::Notes, [](const std::string&) { return 0; }}},
                        [] { return true; });
    EXPECT_TRUE(px::paths::exists(dat));
    EXPECT_FALSE(px::paths::exists(px::legacy::markerPath(dat)));
    // The records were read but could not be saved: the file stays for the next try.
    px::legacy::migrate(dataFolder(), {{Kind::Notes, [](const std::string&) { return 2; }}},
                        [] { return false; });
    EXPECT_TRUE(px::paths::exists(dat));
    EXPECT_TRUE(px::legacy::takenKinds(dat).empty());
}

TEST_F(LegacyTest, TwoReadersOfOneStoreOnOneFile) {
    // The appointment store reads appointments, then alarms, from each file.
    const std::string dat = dir().write(
        "Data/a.dat", "[Appointments]\r\nDatebook000=x\r\n[Alarms]\r\nAlarm0=y\r\n");
    std::vector<std::string> order;
    int total = px::legacy::migrate(
        dataFolder(),
        {{Kind::Appointments, [&](const std::string&) { order.push_back("appointments"); return 1; }},
         {Kind::Alarms, [&](const std::string&) { order.push_back("alarms"); return 2; }}},
        [] { return true; });
    EXPECT_EQ(total, 3);
    EXPECT_EQ(order, (std::vector<std::string>{"appointments", "alarms"}));
    EXPECT_FALSE(px::paths::exists(dat));
}

}}  // namespace
using PX_UNIT_ID::LegacyTest;

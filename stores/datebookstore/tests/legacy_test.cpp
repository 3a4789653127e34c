// Legacy appointment and alarm files, their migration into a new store and the
// outside converter started before it.
#include "testutil.h"

#include <platform/paths.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

using px::test::at;

namespace { namespace PX_UNIT_ID {

const std::string kAppointments =
    "[Appointments]\r\n"
    "DatebookNumDays=14\r\n"
    "Datebook000=12/25/02\xA9" "10:30\xA9" "Christmas brunch\r\n"
    "Datebook001=07/04/89\xA9" "20:00\xA9" "Fireworks \xA9 show\r\n"  // the rest is the message
    "Datebook002=01/15/90\xA9" "08:05\xA9" "Dentist\r\n"
    "Datebook003=02/30/03\xA9" "07:45\xA9" "No such day\r\n"
    "Datebook005=01/01/04\xA9" "09:00\xA9" "After a gap: not read\r\n";

const std::string kAlarms =
    "[Alarms]\r\n"
    "Alarm0=x\xA9" "1\xA9" "12/25\xA9" "07:30\xA9" "Wake up\r\n"
    "Alarm1=x\xA9" "0\xA9" "00/00\xA9" "06:15\xA9" "Every day\r\n"
    "Alarm2=x\xA9" "1\xA9" "00/15\xA9" "12:00\xA9" "Rent\r\n"
    "Alarm3=x\xA9" "1\xA9" "02/31\xA9" "09:00\xA9" "No such day\r\n";

struct Expected {
    const char* message;
    px::OleDateTime date;
    int recurrence, armed;
};

void expectAppointments(const CDatebookstore& s, const std::vector<Expected>& expected, int offset) {
    ASSERT_EQ(s.m_appointments.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CDatebook* a = s.m_appointments[i];
        const Expected& x = expected[i];
        SCOPED_TRACE(x.message);
        EXPECT_EQ(a->m_strMessage, x.message);
        EXPECT_EQ(a->m_dtDateTime, x.date);
        EXPECT_EQ(a->m_nRecurrence, x.recurrence);
        EXPECT_EQ(a->m_nArmed, x.armed);
        EXPECT_EQ(a->m_nOrdinal, static_cast<int>(i) + 1);
        EXPECT_EQ(a->m_nSend, 0);
        EXPECT_EQ(a->m_nLanguageOffset, offset);
    }
}

TEST_F(DatebookTest, LegacyAppointmentFile) {
    const std::string path = dir().write("old/appts.dat", kAppointments);
    store.m_nLanguageOffset = 4000;
    EXPECT_EQ(store.ImportDatFile(path), 4);
    EXPECT_EQ(store.m_nDaysAhead, 14);
    expectAppointments(store,
                       {{"Christmas brunch", at(2002, 12, 25, 10, 30), 0, 0},
                        {"Fireworks \xA9 show", at(2089, 7, 4, 20, 0), 0, 0},  // 89 is 2089
                        {"Dentist", at(1990, 1, 15, 8, 5), 0, 0},              // 90 is 1990
                        {"No such day", at(2000, 1, 1, 7, 45), 0, 0}},        // kept, on the fallback day
                       4000);
    ASSERT_EQ(messages.shown().size(), 1u);  // one warning for the file
    EXPECT_EQ(messages.shown()[0].caption, "Appuntamento");

    EXPECT_EQ(store.ImportDatFile(dir().path() + "missing.dat"), 0);
    EXPECT_EQ(store.ImportDatFile(""), 0);
}

TEST_F(DatebookTest, LegacyAlarmFile) {
    const std::string path = dir().write("old/alarms.dat", kAlarms);
    EXPECT_EQ(store.ImportAlarmDatFile(path), 4);
    expectAppointments(store,
                       {{"Wake up", at(2000, 12, 25, 7, 30), CDatebook::Yearly, 1},
                        {"Every day", at(2000, 1, 1, 6, 15), CDatebook::Daily, 0},
                        {"Rent", at(2000, 1, 15, 12, 0), CDatebook::Monthly, 1},
                        {"No such day", at(2000, 1, 1, 9, 0), CDatebook::Yearly, 1}},
                       0);
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(store.ImportAlarmDatFile(dir().path() + "missing.dat"), 0);
}

TEST_F(DatebookTest, MigrationTakesAppointmentsAndAlarmsAndLeavesOtherKinds) {
    // One file with appointments and notes, one with appointments and alarms.
    dir().write("Data/mixed.dat", kAppointments + "[Notes]\r\nNote000=Keep me\r\n");
    dir().write("Data/both.dat", kAlarms + kAppointments);
    EXPECT_EQ(store.LoadData(1, 0, 0, 0, 0), 0);
    // In name order: both.dat's 4 appointments, then its 4 alarms; mixed.dat's 4.
    ASSERT_EQ(store.m_appointments.size(), 12u);
    EXPECT_EQ(store.m_appointments[0]->m_strMessage, "Christmas brunch");
    EXPECT_EQ(store.m_appointments[4]->m_strMessage, "Wake up");
    EXPECT_EQ(store.m_appointments[8]->m_strMessage, "Christmas brunch");
    EXPECT_EQ(store.m_appointments[11]->m_nOrdinal, 12);
    EXPECT_EQ(store.m_nUnusedEntries, 5);
    EXPECT_EQ(messages.shown().size(), 3u);  // one per file read that had a day that is none

    EXPECT_FALSE(px::paths::exists(file("both.dat")));  // everything in it was taken
    EXPECT_TRUE(px::paths::exists(file("mixed.dat")));  // its notes are still to come
    EXPECT_TRUE(px::paths::exists(file("mixed.dat.migrated")));

    // Another instance does not take the appointments a second time.
    CDatebookstore second;
    second.SetDataPath(data);
    EXPECT_EQ(second.LoadData(1, 1, 0, 0, 0), 0);
    ASSERT_EQ(second.m_appointments.size(), 2u);  // the samples
    EXPECT_EQ(second.m_appointments[0]->m_strMessage, "Doctor");
    second.FreeMemory();
}

TEST_F(DatebookTest, ConverterInTheProgramFolderRunsBeforeTheMigration) {
    for (const char* name : {"NorvaneConvert", "NorvaneConvert.exe"}) {
        SCOPED_TRACE(name);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        std::filesystem::remove_all(programDir());
        // The data folder comes as the second argument, ending in '/'.
        const std::string script = dir().write(
            std::string("prog/") + name,
            "#!/bin/sh\nprintf '[Appointments]\\r\\nDatebook000=01/02/03\\251" "09:00\\251Converted\\r\\n' > \"${1}conv.dat\"\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);

        CDatebookstore s;
        s.SetDataPath(data);
        EXPECT_EQ(s.LoadData(1, 0, 0, 0, 0), 0);
        ASSERT_EQ(s.m_appointments.size(), 1u);
        EXPECT_EQ(s.m_appointments[0]->m_strMessage, "Converted");
        EXPECT_EQ(s.m_appointments[0]->m_dtDateTime, at(2003, 1, 2, 9, 0));
        EXPECT_FALSE(px::paths::exists(file("conv.dat")));
        s.FreeMemory();
    }
}

TEST_F(DatebookTest, WaitingForAProgramIsBounded) {
    // Its output goes nowhere, so nothing waits for it after the test either.
    const std::string script = dir().write("slow.sh", "#!/bin/sh\nexec sleep 3 </dev/null >/dev/null 2>&1\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CDatebookstore::RunProcessAndWait("\"" + script + "\"", 200), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // A program that does not exist, or an empty line, is no error either.
    EXPECT_EQ(CDatebookstore::RunProcessAndWait("\"" + dir().path() + "none\" \"x", 200), 1);
    EXPECT_EQ(CDatebookstore::RunProcessAndWait("", 200), 1);
}

}}  // namespace

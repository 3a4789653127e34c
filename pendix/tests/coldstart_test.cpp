// The real program started as a new process over a data folder of its own, told to
// close once its window is painted (PENDIX_EXIT_WHEN_PAINTED).
#include "fixture.h"

#include <alarmstore/Alarmstore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>

#include <platform/oledate.h>

#include <QProcess>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <sys/stat.h>

using namespace pendixtest;

namespace { namespace PX_UNIT_ID {

namespace fs = std::filesystem;

// Each store file of a folder as the system tells it apart: a save (written aside,
// then renamed) gives it a new inode, a write in place a new time.
using Stamps = std::map<std::string, std::tuple<ino_t, long long, long long, off_t>>;
Stamps storeFiles(const std::string& folder, const char* extension = ".bin") {
    Stamps stamps;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        if (e.path().extension() != extension) continue;
        struct stat st {};
        if (::stat(e.path().c_str(), &st) != 0) continue;
        stamps[e.path().filename().string()] = {st.st_ino, st.st_mtim.tv_sec, st.st_mtim.tv_nsec, st.st_size};
    }
    return stamps;
}

template <class Store, class Fill>
void save(const std::string& folder, Fill fill) {
    Store store;
    store.SetDataPath(folder);
    fill(store);
    ASSERT_EQ(store.SaveData(), 1);
    store.FreeMemory();
}

}}  // namespace

// A start that has no add-in to run only reads the stores: none of their files is
// written, however the program loads, measures and counts them.
TEST_F(PendixTest, AStartWithoutAnAddInToRunWritesNoStoreFile) {
    if (px::test::binDir().empty()) GTEST_SKIP() << "PENDIX_TEST_BIN names the built program (set by CTest)";
    // The built program's folder, but with Data and settings of this test's own.
    for (const std::filesystem::directory_entry& e : std::filesystem::directory_iterator(px::test::binDir())) {
        const std::string name = e.path().filename().string();
        if (name != "Data" && name != "ORBISK.INI" && name != "Default.ini" && name != "lorcom.ini" && name != "DB")
            std::filesystem::create_symlink(e.path(), programDir() + name);
    }
    std::vector<std::string> modes;
    for (int type : {kModeAlarm, kModeAppointment, kModeOccasion, kModeContact, kModeNote, kModeSchedule})
        modes.push_back(std::to_string(type) + " 1");
    WriteDefaultIni("Olvari", modes);

    const std::string data = DataDir();
    std::filesystem::create_directories(data);
    PX_UNIT_ID::save<CAlarmstore>(data, [](CAlarmstore& s) {
        auto* a = new CAlarm;
        a->m_strMessage = "Wake up";
        a->m_nSend = 1;
        s.m_alarmList.push_back(a);
    });
    PX_UNIT_ID::save<CDatebookstore>(data, [](CDatebookstore& s) {
        auto* a = new CDatebook;
        a->m_nOrdinal = 1;
        a->m_strMessage = "Dentist";
        a->m_dtDateTime = px::OleDateTime::fromParts(2031, 3, 4, 9, 30);
        a->m_nSend = 1;
        s.m_appointments.push_back(a);
    });
    PX_UNIT_ID::save<CFestostore>(data, [](CFestostore& s) {
        auto* f = new CFesto;
        f->m_strMessage = "Anniversary";
        f->m_dtDate = px::OleDateTime::fromParts(2031, 5, 6);
        s.m_occasions.push_back(f);
    });
    PX_UNIT_ID::save<CPhoneData>(data, [](CPhoneData& s) {
        auto* c = new CContact;
        c->m_strDisplayName = "Müller, Anna";
        c->m_nSend = 1;
        c->m_phones[0].m_strNumber = "+49 30 1234567";
        c->m_phones[0].m_nSend = 1;
        s.m_contactList.push_back(c);
    });
    PX_UNIT_ID::save<CNotestore>(data, [](CNotestore& s) {
        auto* n = new CNote;
        n->m_nOrdinal = 1;
        n->m_strText = "Buy milk";
        n->m_nSend = 1;
        s.m_noteList.push_back(n);
    });

    auto start = [&] {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("PENDIX_EXIT_WHEN_PAINTED", "1");
        program.setProcessEnvironment(env);
        program.start(QString::fromStdString(programDir() + "Pendix"), {});
        EXPECT_TRUE(program.waitForStarted(10000));
        if (!program.waitForFinished(60000)) {
            program.kill();
            program.waitForFinished(10000);
            ADD_FAILURE() << "the program did not close after painting its window";
            return;
        }
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
        EXPECT_EQ(program.readAllStandardOutput().toStdString(), "painted\n");
    };
    // The first start makes what a first start makes (the mode list, the other stores,
    // the measures it kept of them).
    start();
    const PX_UNIT_ID::Stamps before = PX_UNIT_ID::storeFiles(data);
    ASSERT_EQ(before.count("Main.bin"), 1u);
    ASSERT_EQ(before.count("datebook.bin"), 1u);
    ASSERT_EQ(before.count("phone.bin"), 1u);
    ASSERT_EQ(PX_UNIT_ID::storeFiles(configDir(), ".txt").size(), 1u);
    // Once the files' change times have settled (as a user's have, saved by an earlier
    // run), a start keeps that they did not change since: after it, nothing is left to
    // add, however slowly the next start follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    start();
    const PX_UNIT_ID::Stamps measures = PX_UNIT_ID::storeFiles(configDir(), ".txt");
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures.begin()->first.rfind("measures-", 0), 0u);
    start();
    EXPECT_EQ(PX_UNIT_ID::storeFiles(data), before);
    // The last start took its figures from there, and had nothing to add.
    EXPECT_EQ(PX_UNIT_ID::storeFiles(configDir(), ".txt"), measures);
}

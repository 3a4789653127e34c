// The watch road end to end: a send to the simulated watch, the wearer's changes, the
// read-back, and Backread.so through its entry under a table of host options.
#include "dialogtest.h"

#include <pendix/modules.h>
#include <platform/module.h>
#include <watchsim/watchsim.h>

#include <QApplication>
#include <QTabBar>
#include <QTimer>
#include <QPushButton>

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Read before any test changes the environment: the folder the device link library
// took when it was loaded.
const char* const kStartFolder = std::getenv("PENDIX_PROGRAM_DIR");
const std::string kLibraryFolder = px::paths::programFolder();

using Bytes = std::vector<std::uint8_t>;

class WatchRoad : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(kStartFolder && *kStartFolder) << "run through CTest";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(kLibraryFolder, ec)) fs::remove_all(entry.path(), ec);
        fs::create_directories(kLibraryFolder + "DB");
        setenv("PENDIX_PROGRAM_DIR", kLibraryFolder.c_str(), 1);
        const std::string run = dir().path() + "run";
        ::mkdir(run.c_str(), 0700);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        setenv(watchsim::kStateFolderVariable, dir().file("watch").c_str(), 1);
        watchsim::Watch::get().reset();
        emptyLibrary();
        module = dlopen(TEST_BACKREAD_MODULE, RTLD_NOW);
        ASSERT_NE(module, nullptr) << dlerror();
        entry = reinterpret_cast<PendixBackreadEntry>(dlsym(module, "BackreadShow"));
        ASSERT_NE(entry, nullptr);
    }
    void TearDown() override {
        if (module) dlclose(module);
        unsetenv(watchsim::kStateFolderVariable);
        DialogTest::TearDown();
    }
    static void emptyLibrary() {
        LorxRemoveAllPackets();
        LorxRemoveAllRequestBinaryData();
        LorxRemoveAllBinaryData();
        LorxRemoveAllBinaryIntData();
        LorxRemoveAllApps();
        LorxRemovePeriodicTask();
        for (int type = 0; type < 18; ++type)
            for (int slot = 0; slot < 14; ++slot) LorxRemoveAllItems(type, static_cast<BYTE>(slot));
        LorxSetTimeLine(0, 0);
    }
    static Bytes bandletDb() {
        Bytes db(64, 0);
        db[0] = 64;  // allocated
        db[2] = 40;  // used
        for (int i = 4; i < 40; ++i) db[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        return db;
    }
    // Chronograph in slot 0, notes in 1, alarms in 3, a Bandlet in 7.
    void send() {
        char milk[] = "Buy milk", call[] = "Call", wake[] = "Wake";
        ASSERT_EQ(LorxAddNoteItem(1, 1, milk, 8, 1), 0);
        ASSERT_EQ(LorxAddNoteItem(1, 2, call, 4, 1), 0);
        ASSERT_EQ(LorxAddAlarmItem(3, 1, wake, 4, 1, 1, 7, 0, 0, 0), 0);
        ASSERT_EQ(LorxSetOption(62, 10, 0), 0);  // room for ten chronograph records
        ASSERT_EQ(LorxAddApp(LORX_ITEM_CHRONO, 0, 0, "Chrono"), 0);
        ASSERT_EQ(LorxAddApp(LORX_ITEM_NOTE, 1, 0, "Notes"), 0);
        ASSERT_EQ(LorxAddApp(LORX_ITEM_ALARM, 3, 0, "Alarms"), 0);
        Bytes code(200, 0x5A);
        code[0] = 200;  // its length, a word
        code[1] = 0;
        const Bytes db = bandletDb();
        Bytes par(28, 0);
        ASSERT_EQ(LorxAddAppExt(17, 7, 0, "World", par.data(), 28, code.data(), 200, db.data(),
                                static_cast<WORD>(db.size())),
                  0);
        ASSERT_EQ(LorxSendData(nullptr), 0);
    }
    void readBack() {
        for (int type = 0; type < 18; ++type)
            for (int slot = 0; slot < 14; ++slot) LorxRemoveAllItems(type, static_cast<BYTE>(slot));
        ASSERT_EQ(LorxGetData(nullptr), 0);
    }
    void hostModes() {
        addMode(kModeChrono, 0, "Chrono", 0);
        addMode(kModeNote, 0, "Notes", 1);
        addMode(kModeAlarm, 0, "Alarms", 3);
        CMain* bandlet = addMode(kModeBandlet, 1, "World", 7);
        bandlet->m_nInWatch = 1;
    }

    void* module = nullptr;
    PendixBackreadEntry entry = nullptr;
};

}  // namespace

TEST_F(WatchRoad, WhatTheWatchChangedUnderTheHostsOptions) {
    send();
    ASSERT_TRUE(watchsim::Watch::get().editNote(1, 2, "Call Joe"));
    ASSERT_TRUE(watchsim::Watch::get().armAlarm(3, 1, 6, 45));
    watchsim::Workout w;
    w.year = 2024;
    w.month = 3;
    w.day = 5;
    w.laps = {{0, 1, 2, 50}, {0, 2, 0, 0}};
    ASSERT_TRUE(watchsim::Watch::get().recordWorkout(0, w));
    readBack();

    struct Case {
        const char* name;
        int readModified, showModified, readWorkouts, destination;
        std::vector<std::string> tabs;  // of the dialog shown; none when not shown
        std::vector<std::string> notes;
        std::vector<std::string> alarms;
        bool csv;  // the workout exported
    } cases[] = {
        {"everything shown", 1, 1, 1, 0, {"Chrono", "Alarms", "Notes"}, {}, {}, false},
        {"modified data added unseen, workouts shown", 1, 0, 1, 0, {"Chrono"}, {"Call Joe"}, {"Wake"}, false},
        {"everything unseen", 1, 0, 1, 2, {}, {"Call Joe"}, {"Wake"}, true},
        {"workouts exported, modified data shown", 1, 1, 1, 2, {"Alarms", "Notes"}, {}, {}, true},
        {"nothing read but workouts, not shown", 0, 1, 0, 0, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        emptyStores();
        host.FreeMemory();
        hostModes();
        host.m_nReadModified = c.readModified;
        host.m_nShowModified = c.showModified;
        host.m_nReadWorkouts = c.readWorkouts;
        host.m_nWorkoutDest = c.destination;
        host.m_strWorkoutFolder = folder + "/csv";
        messages->clear();

        std::vector<std::string> shownTabs;
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The module's dialog class is its own copy: it is known by its name here.
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg || std::string(dlg->metaObject()->className()) != "CReadBackDlg") return;
            shown = true;
            const QTabBar* bar = dlg->findChild<QTabBar*>();
            for (int t = 0; bar && t < bar->count(); ++t) shownTabs.push_back(bar->tabText(t).toStdString());
            dlg->accept();
        });
        poll.start(10);
        int fromWatch = 1, quiet = 1;
        EXPECT_EQ(entry(folder.c_str(), &host, &fromWatch, &quiet), 1);
        poll.stop();
        EXPECT_EQ(fromWatch, 1);
        EXPECT_EQ(shown, !c.tabs.empty());
        EXPECT_EQ(shownTabs, c.tabs);
        EXPECT_EQ(noteTexts(0), c.notes);
        EXPECT_EQ(alarmTexts(0), c.alarms);
        // The workouts file always holds the latest read-back's records: a head and two laps.
        CChronoWorkout file;
        file.SetDataPath(folder);
        EXPECT_EQ(file.LoadData(0), 1);
        EXPECT_EQ(file.m_workouts.size(), 3u);
        file.RemoveAllItems();
        // The watch numbers its workouts from 0.
        EXPECT_EQ(px::paths::list(folder + "/csv", "*.csv"),
                  c.csv ? std::vector<std::string>{"20240305-0.csv"} : std::vector<std::string>{});
        // The Bandlet database as the watch sent it back, whole.
        const Bytes db = bandletDb();
        EXPECT_EQ(dir().read("data/BandletDB1.bin"), std::string(db.begin(), db.begin() + 40));
        EXPECT_TRUE(messages->shown().empty());
    }
}

// A Bandlet database that cannot be written whole leaves the one of the last read-back
// as it was, never cut short.
TEST_F(WatchRoad, ABandletDatabaseIsReplacedWholeOrNotAtAll) {
    send();
    readBack();
    CMain* bandlet = addMode(kModeBandlet, 1, "World", 7);
    bandlet->m_nInWatch = 1;
    const std::string old(30, 'o');
    dir().write("data/BandletDB1.bin", old);
    int fromWatch = 1, quiet = 1;
    px::test::withFileSizeLimit(16, [&] { EXPECT_EQ(entry(folder.c_str(), &host, &fromWatch, &quiet), 1); });
    EXPECT_EQ(dir().read("data/BandletDB1.bin"), old);
    EXPECT_TRUE(px::paths::list(folder, "BandletDB1.bin?*").empty()) << "no temporary file left";
    // A Bandlet not in the watch is not asked for.
    bandlet->m_nInWatch = 0;
    EXPECT_EQ(entry(folder.c_str(), &host, &fromWatch, &quiet), 1);
    EXPECT_EQ(dir().read("data/BandletDB1.bin"), old);
    bandlet->m_nInWatch = 1;
    EXPECT_EQ(entry(folder.c_str(), &host, &fromWatch, &quiet), 1);
    const Bytes db = bandletDb();
    EXPECT_EQ(dir().read("data/BandletDB1.bin"), std::string(db.begin(), db.begin() + 40));
    EXPECT_TRUE(messages->shown().empty());
}

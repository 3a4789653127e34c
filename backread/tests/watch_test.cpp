// The watch road end to end: a send to the simulated watch, the wearer's changes, the
// read-back, and Backread.so through its entry under a table of host options.
#include "dialogtest.h"
#include "watchroad.h"

#include <datebookstore/Datebookstore.h>

#include <pendix/InstanceGuard.h>
#include <pendix/modules.h>
#include <platform/module.h>
#include <platform/oledate.h>
#include <watchsim/watchsim.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QTabBar>
#include <QTreeView>
#include <QTimer>
#include <QPushButton>

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace { namespace PX_UNIT_ID {

using Bytes = std::vector<std::uint8_t>;

class WatchRoad : public dialogtest::DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        ASSERT_TRUE(devicetest::startedWithProgramFolder()) << "run through CTest";
        devicetest::resetWatchRoad(dir());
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
    static Bytes bandletDb() {
        Bytes db(64, 0);
        db[0] = 64;  // allocated
        db[2] = 40;  // used
        for (int i = 4; i < 40; ++i) db[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        return db;
    }
    // Chronograph in slot 0, notes in 1, alarms in 3, appointments in 4 (one sent, two
    // blanks for the wearer to fill), a Bandlet in 7.
    void send() {
        char milk[] = "Buy milk", call[] = "Call", wake[] = "Wake", lunch[] = "Lunch", blank[] = "        ";
        ASSERT_EQ(LorxAddNoteItem(1, 1, milk, 8, 1), 0);
        ASSERT_EQ(LorxAddNoteItem(1, 2, call, 4, 1), 0);
        ASSERT_EQ(LorxAddAlarmItem(3, 1, wake, 4, 1, 1, 7, 0, 0, 0), 0);
        ASSERT_EQ(LorxAddDatebookItem(4, 1, lunch, 5, *px::makeOleDate(2024, 3, 6, 12, 30), 1, 0, 0, 0, 0), 0);
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(LorxAddDatebookItem(4, 0, blank, 8, *px::makeOleDate(2002, 1, 1, 12, 0), 0, 0, 3, 0, 0), 0);
        ASSERT_EQ(LorxSetOption(62, 10, 0), 0);  // room for ten chronograph records
        ASSERT_EQ(LorxAddApp(LORX_ITEM_CHRONO, 0, 0, "Chrono"), 0);
        ASSERT_EQ(LorxAddApp(LORX_ITEM_NOTE, 1, 0, "Notes"), 0);
        ASSERT_EQ(LorxAddApp(LORX_ITEM_ALARM, 3, 0, "Alarms"), 0);
        ASSERT_EQ(LorxAddApp(LORX_ITEM_DATEBOOK, 4, 0, "Dates"), 0);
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
        addMode(kModeAppointment, 0, "Dates", 4);
        CMain* bandlet = addMode(kModeBandlet, 1, "World", 7);
        bandlet->m_nInWatch = 1;
    }

    // An empty appointment store of instance 0, in place of a new store's samples.
    void emptyDatebook() {
        CDatebookstore store;
        store.SetDataPath(folder);
        store.LoadData(10, 0, 0, 0, 0);
        store.FreeMemory();
        ASSERT_EQ(store.SaveData(), 1);
    }
    // The appointments of instance 0: message, date and time, alert on, alert index.
    std::vector<std::string> appointments() const {
        CDatebookstore store;
        store.SetDataPath(folder);
        store.LoadData(10, 0, 0, 0, 0);
        std::vector<std::string> found;
        for (const CDatebook* a : store.m_appointments) {
            const auto p = px::splitOleDate(a->m_dtDateTime.value);
            char line[128];
            std::snprintf(line, sizeof line, "%s %04d-%02d-%02d %02d:%02d armed %d alert %d",
                          a->m_strMessage.c_str(), p ? p->year : 0, p ? p->month : 0, p ? p->day : 0,
                          p ? p->hour : 0, p ? p->minute : 0, a->m_nArmed, a->m_nAlert);
            found.push_back(line);
        }
        store.FreeMemory();
        return found;
    }

    void* module = nullptr;
    PendixBackreadEntry entry = nullptr;
};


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
    watchsim::Appointment dentist;
    dentist.year = 2024;
    dentist.month = 3;
    dentist.day = 5;
    dentist.hour = 9;
    dentist.minute = 15;
    dentist.text = "Dentist";
    dentist.armed = true;
    dentist.alert = 2;
    ASSERT_TRUE(watchsim::Watch::get().addAppointment(4, dentist));
    readBack();

    // Only what the wearer changed comes back: the appointment sent stays on the watch.
    const std::vector<std::string> added = {"Dentist 2024-03-05 09:15 armed 1 alert 2"};
    const std::vector<std::string> dentistRow = {"Armed", "Dentist", "3/5/2024", "9:15 AM"};
    struct Case {
        const char* name;
        int readModified, showModified, readWorkouts, destination;
        std::vector<std::string> tabs;  // of the dialog shown; none when not shown
        std::vector<std::string> notes;
        std::vector<std::string> alarms;
        std::vector<std::string> appointments;
        std::vector<std::string> datesPage;  // the first row's status, message, date and time
        bool csv;  // the workout exported
    } cases[] = {
        {"everything shown", 1, 1, 1, 0, {"Chrono", "Alarms", "Dates", "Notes"}, {}, {}, {}, dentistRow, false},
        {"modified data added unseen, workouts shown", 1, 0, 1, 0, {"Chrono"}, {"Call Joe"}, {"Wake"}, added, {},
         false},
        {"everything unseen", 1, 0, 1, 2, {}, {"Call Joe"}, {"Wake"}, added, {}, true},
        {"workouts exported, modified data shown", 1, 1, 1, 2, {"Alarms", "Dates", "Notes"}, {}, {}, {}, dentistRow,
         true},
        {"nothing read but workouts, not shown", 0, 1, 0, 0, {}, {}, {}, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        emptyStores();
        emptyDatebook();
        host.FreeMemory();
        hostModes();
        host.m_nReadModified = c.readModified;
        host.m_nShowModified = c.showModified;
        host.m_nReadWorkouts = c.readWorkouts;
        host.m_nWorkoutDest = c.destination;
        host.m_strWorkoutFolder = folder + "/csv";
        messages->clear();

        std::vector<std::string> shownTabs, datesPage;
        int datesRows = 0;
        bool shown = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The module's dialog class is its own copy: it is known by its name here.
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg || std::string(dlg->metaObject()->className()) != "CReadBackDlg") return;
            shown = true;
            const QTabBar* bar = dlg->findChild<QTabBar*>();
            for (int t = 0; bar && t < bar->count(); ++t) {
                shownTabs.push_back(bar->tabText(t).toStdString());
                if (bar->tabText(t) != "Dates") continue;
                const_cast<QTabBar*>(bar)->setCurrentIndex(t);
                for (const QTreeView* list : dlg->findChildren<QTreeView*>()) {
                    if (!list->isVisibleTo(dlg) || !list->model()->rowCount()) continue;
                    datesRows = list->model()->rowCount();
                    for (int column = 0; column < 4; ++column)
                        datesPage.push_back(list->model()->index(0, column).data().toString().toStdString());
                }
            }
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
        EXPECT_EQ(appointments(), c.appointments);
        EXPECT_EQ(datesPage, c.datesPage);
        EXPECT_EQ(datesRows, c.datesPage.empty() ? 0 : 1);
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
        const PX_UNIT_ID::Bytes db = bandletDb();
        EXPECT_EQ(dir().read("data/BandletDB1.bin"), std::string(db.begin(), db.begin() + 40));
        EXPECT_TRUE(messages->shown().empty());
    }
}

// A Bandlet database that cannot be written whole leaves the one of the last read-back
// as it was, never cut short, and the user is told: the next send would otherwise put
// that old copy over what the Bandlet gathered on the watch.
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
    ASSERT_EQ(messages->shown().size(), 1u) << "quiet silences only an empty read-back";
    EXPECT_EQ(messages->shown()[0].text,
              "The Bandlet data read from the watch could not be saved as " + folder + "/BandletDB1.bin. The copy "
              "saved before is kept; read the watch again before the next send, or that data is replaced on the "
              "watch.");
    EXPECT_EQ(messages->shown()[0].caption, "Modified Data Read From Watch");
    EXPECT_EQ(messages->shown()[0].icon, px::MsgIcon::Warning);
    messages->clear();
    // A Bandlet not in the watch is not asked for.
    bandlet->m_nInWatch = 0;
    EXPECT_EQ(entry(folder.c_str(), &host, &fromWatch, &quiet), 1);
    EXPECT_EQ(dir().read("data/BandletDB1.bin"), old);
    bandlet->m_nInWatch = 1;
    EXPECT_EQ(entry(folder.c_str(), &host, &fromWatch, &quiet), 1);
    const PX_UNIT_ID::Bytes db = bandletDb();
    EXPECT_EQ(dir().read("data/BandletDB1.bin"), std::string(db.begin(), db.begin() + 40));
    EXPECT_TRUE(messages->shown().empty());
}

// "connected" on the program's local socket starts the read-back; its dialog runs its
// own event loop, in which the sender's hang-up cleans the socket away. Closing the
// dialog afterwards must leave nothing that still uses the socket.
TEST_F(WatchRoad, TheReadBackStartedThroughTheLocalSocketOutlivesTheSendersHangUp) {
    send();
    ASSERT_TRUE(watchsim::Watch::get().editNote(1, 2, "Call Joe"));
    readBack();
    emptyDatebook();
    host.FreeMemory();
    hostModes();
    host.m_nReadModified = 1;
    host.m_nShowModified = 1;
    const std::string run = dir().path() + "run";
    ::mkdir(run.c_str(), 0700);
    setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    {
        CInstanceGuard guard;
        ASSERT_TRUE(guard.Acquire());
        int handled = 0;
        std::string title;
        bool senderGoneWhileOpen = false;
        QObject::connect(&guard, &CInstanceGuard::messageReceived, [&](const std::string& message) {
            if (message != "connected") return;
            int fromWatch = 1, quiet = 1;
            entry(folder.c_str(), &host, &fromWatch, &quiet);
            ++handled;
        });
        QElapsedTimer open;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg || std::string(dlg->metaObject()->className()) != "CReadBackDlg") return;
            if (title.empty()) {
                title = dlg->windowTitle().toStdString();
                open.start();
            }
            senderGoneWhileOpen = guard.findChildren<QLocalSocket*>().isEmpty();
            // As the user would: Escape, once the sender is gone (or it never goes).
            if (senderGoneWhileOpen || open.elapsed() > 5000) dlg->reject();
        });
        poll.start(10);
        ASSERT_TRUE(CInstanceGuard::Send("connected"));
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 30000 && handled == 0) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Whatever Qt still had to do with the socket happens now.
        t.restart();
        while (t.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        poll.stop();
        EXPECT_EQ(handled, 1);
        EXPECT_EQ(title, "Modified Data Read from Watch");
        EXPECT_TRUE(senderGoneWhileOpen);
    }
    unsetenv("XDG_RUNTIME_DIR");
}

}}  // namespace

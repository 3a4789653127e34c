// Whole sends to the simulated watch without a window: a mode list with contacts,
// notes, appointments, alarms, occasions, timers, options and a Bandlet goes through
// the send sequence, the device link library and its session into the watch's memory.
#include "modal.h"

#include <transfer/SendRoadPart.h>
#include <transfer/Transfer.h>

#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <optionstore/Optionstore.h>
#include <pendix/MainDlg.h>
#include <pendix/parts.h>

#include <platform/ini.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <testenv.h>
#include <watchsim/watchsim.h>

#include <QAbstractButton>
#include <QApplication>

#include <chrono>
#include <filesystem>
#include <set>

namespace { namespace PX_UNIT_ID {

// The device link library took its program folder when it was loaded, before any test
// pointed the program folder elsewhere; its images and lorcom.ini live there.
const std::string g_lorcomFolder = px::paths::programFolder();

using Bytes = std::vector<std::uint8_t>;
constexpr const char* kBrand = "SOFTWARE\\Olvari\\Norvane USB";

std::uint16_t word(const std::string& image, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(image[at]) |
                                      (static_cast<std::uint8_t>(image[at + 1]) << 8));
}

// The part of a database image the watch keeps: its used length is the word at 2.
Bytes usedPart(const std::string& image) {
    if (image.size() < 4) return {};
    return Bytes(image.begin(), image.begin() + word(image, 2));
}

std::string bandletCode() {
    std::string code(200, '\x5A');
    code[0] = static_cast<char>(200);  // its length
    code[1] = 0;
    return code;
}

std::string bandletDb() {
    std::string db(64, '\0');
    db[0] = 64;  // allocated
    db[2] = 40;  // used
    for (int i = 4; i < 40; ++i) db[static_cast<std::size_t>(i)] = static_cast<char>(i);
    return db;
}

class WatchSendTest : public px::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        messages = std::make_unique<px::ScriptedMessages>();
        setenv(watchsim::kStateFolderVariable, dir().file("watch").c_str(), 1);
        watch().reset();
        // A new start for the device link library: no record of an earlier download.
        std::error_code ec;
        std::filesystem::remove(g_lorcomFolder + "lorcom.ini", ec);
        for (const auto& f : px::paths::list(g_lorcomFolder + "DB", "*.bin"))
            std::filesystem::remove(g_lorcomFolder + "DB/" + f, ec);
        LorxSetDeviceType(1);
        LorxShowDialog(0);
        px::paths::makeDirs(dataDir());
        makeStores();
    }
    void TearDown() override {
        LorxShowDialog(1);
        modes.FreeMemory();
        messages.reset();
        unsetenv(watchsim::kStateFolderVariable);
        TempFolderTest::TearDown();
    }

    static watchsim::Watch& watch() { return watchsim::Watch::get(); }
    // Default.ini with the given mode entries, English, and a runtime folder of the
    // test's own, for a main window.
    void prepareMainWindow(const std::string& modeEntries) {
        dir().write("prog/Default.ini", "[Corestore]\r\nSkin=Olvari\r\n" + modeEntries);
        px::registry::setString(px::registry::keyPath(px::registry::kMachine, kBrand), "Language", "0");
        const std::string run = dir().path() + "run";
        px::paths::makeDirs(run);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
    }
    std::string dataDir() const { return programDir() + "Data"; }
    static std::string dbImage(const std::string& name) {
        return px::paths::readFile(g_lorcomFolder + "DB/" + name + ".bin").value_or("");
    }
    static std::string lorcomIni(const std::string& key) {
        return px::ini::getString(g_lorcomFolder + "lorcom.ini", "Olvari Norvane USB", key, "<none>");
    }
    static std::optional<std::string> commStat() {
        return px::registry::getString(px::registry::keyPath(px::registry::kMachine, kBrand), "CommStat");
    }
    // Writes into data memory from the first database address on: (address, length).
    static std::vector<std::pair<unsigned, unsigned>> dataWrites() {
        std::vector<std::pair<unsigned, unsigned>> out;
        for (const auto& p : watch().packets()) {
            if (p.size() < 6 || p[1] != 0x0B) continue;
            const unsigned address = p[2] | (p[3] << 8);
            if (p[4] == 1 && address >= 0x440) out.push_back({address, static_cast<unsigned>(p.size() - 6)});
        }
        return out;
    }
    // The data files of the stores, byte for byte.
    std::map<std::string, std::string> storeFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& f : px::paths::list(dataDir(), "*.bin"))
            files[f] = px::paths::readFile(dataDir() + "/" + f).value_or("");
        return files;
    }

    template <class Store, class Fill>
    void saveStore(Fill fill) {
        Store store;
        store.SetDataPath(dataDir());
        fill(store);
        ASSERT_EQ(store.SaveData(), 1);
        store.FreeMemory();
    }

    void makeStores() {
        saveStore<CPhoneData>([](CPhoneData& s) {
            auto add = [&](const char* name, std::vector<std::pair<int, const char*>> numbers) {
                auto* c = new CContact;
                c->m_strDisplayName = name;
                c->m_nSend = 1;
                for (int i = 0; i < CContact::kPhoneCount; ++i) {
                    c->m_phones[i].m_nSend = i < static_cast<int>(numbers.size());
                    if (c->m_phones[i].m_nSend) {
                        c->m_phones[i].m_nType = numbers[i].first;
                        c->m_phones[i].m_strNumber = numbers[i].second;
                    }
                }
                s.m_contactList.push_back(c);
            };
            add("Ann Smith", {{7, "555-1234"}, {16, "555-9876"}});
            add("Bob Jones", {{7, "0123 456"}});
        });
        saveNotes("Buy milk and bread");
        saveStore<CDatebookstore>([](CDatebookstore& s) {
            const double now = px::oleNow();
            for (const char* text : {"Dentist", "Review"}) {
                auto* a = new CDatebook;
                a->m_nOrdinal = static_cast<int>(s.m_appointments.size()) + 1;
                a->m_strMessage = text;
                a->m_dtDateTime.value = static_cast<double>(static_cast<long>(now)) + 3 + a->m_nOrdinal + 0.375;
                a->m_nSend = 1;
                s.m_appointments.push_back(a);
            }
            s.m_nUnusedEntries = 2;
        });
        saveStore<CAlarmstore>([](CAlarmstore& s) {
            auto* a = new CAlarm;
            a->m_strMessage = "Wake up";
            a->m_nStatus = CAlarm::kArmed;
            a->m_time = px::OleDateTime::fromParts(1899, 12, 30, 6, 30);
            a->m_nSend = 1;
            s.m_alarmList.push_back(a);
            s.m_nUnusedEntries = 2;
        });
        saveStore<CFestostore>([](CFestostore& s) {
            auto* f = new CFesto;
            f->m_strMessage = "Mum birthday";
            f->m_dtDate = px::OleDateTime::fromParts(1950, 5, 17);
            f->m_nMonth = 5;
            f->m_nDay = 17;
            f->m_nType = CFesto::Birthday;
            f->m_nRecurring = 1;
            s.m_occasions.push_back(f);
        });
        saveStore<COptionstore>([](COptionstore& s) { s.m_strSoundSet = "Default Tones.sf"; });
        // The shipped sound sets, and a Bandlet with its three files.
        std::filesystem::copy(px::test::binDir() + "/Sounds", programDir() + "Sounds",
                              std::filesystem::copy_options::recursive);
        std::string par(28, '\0');
        for (std::size_t i = 0; i < par.size(); ++i) par[i] = static_cast<char>(0x40 + i);
        par[1] = par[2] = par[3] = par[4] = par[5] = par[6] = 0;  // no watch resources
        dir().write("prog/App/World.par", par);
        dir().write("prog/App/World.cod", bandletCode());
        dir().write("prog/App/World.db", bandletDb());

        modes.SetDataPath(dataDir());
        for (int type : {kModeTimeOfDay, kModeContact, kModeNote, kModeAppointment, kModeAlarm,
                         kModeOccasion, kModeCountdownTimer, kModeOptions}) {
            auto* m = new CMain;
            m->SetupMode(type);
            m->m_nInWatch = 1;
            modes.m_modeList.push_back(m);
        }
        auto* world = new CMain;
        world->m_nType = kModeBandlet;
        world->m_strName = "World Time";
        world->m_nInWatch = 1;
        world->m_strParFile = programDir() + "App/World.par";
        world->m_strCodeFile = programDir() + "App/World.cod";
        world->m_strDBFile = programDir() + "App/World.db";
        modes.m_modeList.push_back(world);
    }

    void saveNotes(const std::string& first) {
        saveStore<CNotestore>([&](CNotestore& s) {
            for (const std::string& text : {first, std::string("Call the plumber")}) {
                auto* n = new CNote;
                n->m_nOrdinal = static_cast<int>(s.m_noteList.size()) + 1;
                n->m_strText = text;
                s.m_noteList.push_back(n);
            }
            s.m_nUnusedEntries = 1;
        });
    }

    CTransfer::SendResult send() {
        CTransfer transfer(0, &host, programDir(), dataDir(), programDir() + "ORBISK.INI");
        return transfer.SendModes(&modes);
    }
    CMain* mode(int type) const {
        for (CMain* m : modes.m_modeList)
            if (m->m_nType == type) return m;
        return nullptr;
    }

    std::unique_ptr<px::ScriptedMessages> messages;
    CBrandKeyHost host{kBrand};
    CCorestore modes;
};

// The watch's directory after the download, with the image each database came from.
struct Want {
    std::uint8_t type;
    const char* image;  // the DB folder's image of that slot; null: no database
};
const Want kDirectory[] = {
    {0xA0, "contact0"}, {0x60, "note1"},     {0xE1, "datebook2"}, {0xE0, "alarm3"},
    {0x90, "occasion4"}, {0x30, "timer5"},   {0x80, nullptr},     {0xF0, "bandletdb7"},
};


TEST_F(WatchSendTest, AWholeModeListGoesIntoTheWatch) {
    ASSERT_EQ(send(), CTransfer::SendResult::Sent);
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().front();

    const auto directory = watch().directory();
    ASSERT_EQ(directory.size(), std::size(PX_UNIT_ID::kDirectory));
    for (std::size_t i = 0; i < directory.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(directory[i].watchType, PX_UNIT_ID::kDirectory[i].type);
        EXPECT_EQ(directory[i].slot, i);
        if (PX_UNIT_ID::kDirectory[i].image) {
            EXPECT_EQ(watch().database(static_cast<int>(i)), PX_UNIT_ID::usedPart(dbImage(PX_UNIT_ID::kDirectory[i].image)));
        }
    }
    // The texts went through as the watch shows them.
    EXPECT_NE(watchsim::plainText(watch().database(1)).find("Buy milk and bread"), std::string::npos);
    EXPECT_NE(watchsim::plainText(watch().database(0)).find("Ann Smith"), std::string::npos);
    EXPECT_NE(watchsim::plainText(watch().database(3)).find("Wake up"), std::string::npos);
    // The Bandlet's code and database as its files hold them.
    const watchsim::AppEntry& world = directory[7];
    EXPECT_EQ(world.codeLength, 200);
    const std::string code = PX_UNIT_ID::bandletCode();
    EXPECT_EQ(watch().read(1, world.codeAddress, 200), PX_UNIT_ID::Bytes(code.begin(), code.end()));
    const std::string db = PX_UNIT_ID::bandletDb();
    EXPECT_EQ(watch().database(7), PX_UNIT_ID::Bytes(db.begin(), db.begin() + 40));

    // The slots are kept in the mode records for the read-back.
    EXPECT_EQ(mode(kModeNote)->m_nAppSlot, 1);
    EXPECT_EQ(mode(kModeBandlet)->m_nAppSlot, 7);
    // Time of Day and the options were sent and their marks used up; CommStat is back to 0.
    EXPECT_EQ(mode(kModeTimeOfDay)->m_nSendData, 0);
    EXPECT_EQ(mode(kModeOptions)->m_nSendData, 0);
    EXPECT_EQ(commStat(), std::string(1, '\0'));
    EXPECT_EQ(lorcomIni("TotalApps"), "8");
}

TEST_F(WatchSendTest, OneChangedNoteIsSentIncrementally) {
    ASSERT_EQ(send(), CTransfer::SendResult::Sent);
    const auto before = watch().directory();

    saveNotes("Buy MILK and bread");
    watch().clearPackets();
    ASSERT_EQ(send(), CTransfer::SendResult::Sent);
    EXPECT_TRUE(messages->shown().empty());

    // The directory keeps its layout; data memory got the note and, as every download
    // does, the Bandlet's database: nothing else.
    const auto after = watch().directory();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].address, before[i].address) << i;
        EXPECT_EQ(after[i].allotted, before[i].allotted) << i;
    }
    bool note = false;
    for (auto [address, n] : dataWrites()) {
        // Bindings captured by copy: clang-tidy's compiler captures no structured binding.
        const auto inside = [address = address, n = n](const watchsim::AppEntry& e) {
            return address >= e.address && address + n <= e.address + e.allotted;
        };
        note = note || inside(after[1]);
        EXPECT_TRUE(inside(after[1]) || inside(after[7])) << std::hex << address;
    }
    EXPECT_TRUE(note);
    EXPECT_NE(watchsim::plainText(watch().database(1)).find("Buy MILK and bread"), std::string::npos);
}

TEST_F(WatchSendTest, AWatchLostHalfWayKeepsTheMarksAndTheStores) {
    ASSERT_EQ(send(), CTransfer::SendResult::Sent);
    // The user marks the time and the options again and changes a note.
    mode(kModeTimeOfDay)->m_nSendData = 1;
    mode(kModeOptions)->m_nSendData = 1;
    saveNotes("Buy MILK and bread");
    const auto files = storeFiles();

    watch().clearPackets();
    watch().disconnectAfter(12);
    EXPECT_EQ(send(), CTransfer::SendResult::Failed);
    EXPECT_EQ(messages->shown().size(), 1u);  // the device link's own message
    EXPECT_EQ(mode(kModeTimeOfDay)->m_nSendData, 1);
    EXPECT_EQ(mode(kModeOptions)->m_nSendData, 1);
    EXPECT_EQ(commStat(), std::string(1, '\0'));
    EXPECT_EQ(storeFiles(), files);

    // The next send is a full one: every database is written again.
    watch().plugIn();
    watch().clearPackets();
    messages->clear();
    ASSERT_EQ(send(), CTransfer::SendResult::Sent);
    EXPECT_TRUE(messages->shown().empty());
    const auto directory = watch().directory();
    ASSERT_EQ(directory.size(), std::size(PX_UNIT_ID::kDirectory));
    std::set<std::size_t> written;
    for (auto [address, n] : dataWrites())
        for (std::size_t i = 0; i < directory.size(); ++i)
            if (address >= directory[i].address && address < directory[i].address + directory[i].allotted)
                written.insert(i);
    for (std::size_t i = 0; i < directory.size(); ++i) {
        if (PX_UNIT_ID::kDirectory[i].image) {
            EXPECT_TRUE(written.count(i)) << i;
            EXPECT_EQ(watch().database(static_cast<int>(i)), PX_UNIT_ID::usedPart(dbImage(PX_UNIT_ID::kDirectory[i].image))) << i;
        }
    }
    EXPECT_EQ(mode(kModeTimeOfDay)->m_nSendData, 0);
    EXPECT_EQ(mode(kModeOptions)->m_nSendData, 0);
}

TEST_F(WatchSendTest, SendDataFromTheMainWindowWithItsProgressDialog) {
    prepareMainWindow("Mode1=9 1\r\nMode2=10 1\r\n");
    pendix::installSendRoad();
    auto dlg = std::make_unique<CMainDlg>();
    dlg->OnInitDialog();
    ASSERT_EQ(dlg->ModeList().GetItemCount(), 3);  // Time of Day, contacts, notes
    EXPECT_EQ(dlg->ModeList().GetMode(1)->m_strCount, "2");
    EXPECT_EQ(dlg->ModeList().GetMode(2)->m_strCount, "3");  // two notes and an unused entry
    EXPECT_TRUE(dlg->Button(CMainDlg::IDC_SEND).isEnabled());

    LorxShowDialog(1);
    std::set<std::string> dialogs;
    bool sendEnabledDuring = true;
    whileModal<QDialog>([&] { dlg->Button(CMainDlg::IDC_SEND).click(); },
                        [&](QDialog& d) {
                            dialogs.insert(d.metaObject()->className());
                            sendEnabledDuring = sendEnabledDuring && dlg->Button(CMainDlg::IDC_SEND).isEnabled();
                        });
    EXPECT_FALSE(dialogs.empty()) << "the download ran under its progress dialog";
    EXPECT_FALSE(sendEnabledDuring);
    EXPECT_TRUE(dlg->Button(CMainDlg::IDC_SEND).isEnabled());
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().front();

    const auto directory = watch().directory();
    ASSERT_EQ(directory.size(), 2u);
    EXPECT_EQ(directory[0].watchType, 0xA0);
    EXPECT_EQ(directory[1].watchType, 0x60);
    EXPECT_NE(watchsim::plainText(watch().database(1)).find("Buy milk and bread"), std::string::npos);
    EXPECT_EQ(commStat(), std::string(1, '\0'));
    EXPECT_EQ(dlg->ModeList().GetMode(0)->m_nSendData, 0);  // Time of Day went

    // The watch took one packet per 20 ms tick and never two closer together (a few
    // milliseconds are left to the timers and the scheduler).
    const auto times = watch().packetTimes();
    ASSERT_GT(times.size(), 10u);
    int tooSoon = 0;
    double shortest = 1e9;
    for (std::size_t i = 1; i < times.size(); ++i) {
        const double gap = std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count();
        shortest = std::min(shortest, gap);
        if (gap < 16.0) ++tooSoon;
    }
    EXPECT_EQ(tooSoon, 0) << "of " << times.size() << " packets; the shortest gap " << shortest << " ms";

    // The list is saved at shut-down with the slots the send gave.
    dlg.reset();
    CCorestore stored;
    stored.SetDataPath(dataDir());
    stored.LoadData(0);
    ASSERT_EQ(stored.m_modeList.size(), 3u);
    EXPECT_EQ(stored.m_modeList[2]->m_nAppSlot, 1);
    stored.FreeMemory();
    pendix::setSendRoad(nullptr);
    unsetenv("XDG_RUNTIME_DIR");
}

// A damaged workouts file: the start and every meter update load it; it is named once
// and set aside, and the workouts it held are not written over.
TEST_F(WatchSendTest, ADamagedWorkoutFileIsSetAsideAndNamedOnce) {
    prepareMainWindow("Mode1=1 1\r\nMode2=6 1\r\n");
    const std::string workouts = dataDir() + "/chronoworkout.bin";
    const std::string damaged("\x01\x00\x02\x00\xFF\xFF", 6);  // two records announced, cut short
    dir().write("prog/Data/chronoworkout.bin", damaged);

    pendix::installSendRoad();
    auto dlg = std::make_unique<CMainDlg>();
    dlg->OnInitDialog();
    for (int update = 0; update < 5; ++update) dlg->UpdateMemoryMeter();
    ASSERT_EQ(messages->shown().size(), 1u) << messages->texts().back();
    EXPECT_NE(messages->texts()[0].find("Unknown version or corrupt data file."), std::string::npos);
    EXPECT_NE(messages->texts()[0].find(workouts + ".unreadable"), std::string::npos) << messages->texts()[0];
    EXPECT_EQ(px::paths::readFile(workouts + ".unreadable").value_or(""), damaged);

    dlg.reset();
    pendix::setSendRoad(nullptr);
    unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(WatchSendTest, TheMeterWarnsOnceAboutADamagedFileAndMakesNoFileOfItsOwn) {
    // Time of Day, the chronograph and the alarms, all in the watch; no workouts yet.
    prepareMainWindow("Mode1=1 1\r\nMode2=6 1\r\n");
    const std::string alarms = dataDir() + "/alarm.bin";
    const std::string good = px::paths::readFile(alarms).value_or("");
    ASSERT_GT(good.size(), 8u);
    const std::string damaged = good.substr(0, good.size() - 3);  // cut short
    const std::string workouts = dataDir() + "/chronoworkout.bin";
    ASSERT_FALSE(px::paths::exists(workouts));

    pendix::installSendRoad();
    dir().write("prog/Data/alarm.bin", damaged);
    auto dlg = std::make_unique<CMainDlg>();
    dlg->OnInitDialog();
    ASSERT_EQ(dlg->ModeList().GetItemCount(), 3);
    for (int update = 0; update < 10; ++update) {
        // The same damaged copy keeps coming back (a backup put it there again).
        dir().write("prog/Data/alarm.bin", damaged);
        dlg->UpdateMemoryMeter();
    }
    ASSERT_EQ(messages->shown().size(), 1u) << messages->texts().back();
    EXPECT_NE(messages->texts()[0].find("alarm.bin"), std::string::npos) << messages->texts()[0];
    EXPECT_FALSE(px::paths::exists(workouts));

    dlg.reset();
    pendix::setSendRoad(nullptr);
    unsetenv("XDG_RUNTIME_DIR");
}

// The memory meter is the measuring pass over the stores, whether a watch is plugged
// in or not. A data folder that fills the watch many times over reads far above 100 %
// with Send disabled, from the first moment the window shows: also while the plugged
// watch is being read back at start-up, and after it.
TEST_F(WatchSendTest, TheMeterReadsTheSameWithAndWithoutTheWatch) {
    prepareMainWindow("Mode1=9 1\r\nMode2=7 1\r\nMode3=10 1\r\n");
    saveStore<CPhoneData>([](CPhoneData& s) {
        for (int i = 0; i < 10000; ++i) {
            auto* c = new CContact;
            c->m_strDisplayName = "Contact number " + std::to_string(i);
            c->m_nSend = 1;
            c->m_phones[0].m_nSend = 1;
            c->m_phones[0].m_nType = 7;
            c->m_phones[0].m_strNumber = "555-" + std::to_string(1000 + i);
            s.m_contactList.push_back(c);
        }
    });
    saveStore<CDatebookstore>([](CDatebookstore& s) {
        const double today = static_cast<double>(static_cast<long>(px::oleNow()));
        for (int i = 0; i < 2000; ++i) {
            auto* a = new CDatebook;
            a->m_nOrdinal = i + 1;
            a->m_strMessage = "Appointment " + std::to_string(i);
            a->m_dtDateTime.value = today + 3 + i / 10 + 0.375;
            a->m_nSend = 1;
            s.m_appointments.push_back(a);
        }
    });
    saveStore<CNotestore>([](CNotestore& s) {
        for (int i = 0; i < 500; ++i) {
            auto* n = new CNote;
            n->m_nOrdinal = i + 1;
            n->m_strText = "Note " + std::to_string(i) + " with a line of text to remember";
            s.m_noteList.push_back(n);
        }
    });
    pendix::installSendRoad();
    pendix::installDevice();

    struct Look {
        int percent = -1;
        bool sendEnabled = true;
        bool operator==(const Look&) const = default;
    };
    // What the window shows while a dialog is open over it during start-up, and after.
    auto start = [&](std::vector<Look>& during) {
        auto dlg = std::make_unique<CMainDlg>();
        auto look = [&] { return Look{dlg->MemoryMeter().GetPercent(), dlg->Button(CMainDlg::IDC_SEND).isEnabled()}; };
        whileModal<QDialog>([&] { dlg->OnInitDialog(); }, [&](QDialog&) { during.push_back(look()); });
        return look();
    };

    watch().disconnectAfter(0);
    std::vector<Look> duringWithout;
    const Look without = start(duringWithout);
    EXPECT_GT(without.percent, 1000);
    EXPECT_FALSE(without.sendEnabled);
    EXPECT_TRUE(duringWithout.empty());

    // Plugged in, the watch is read back at start-up.
    watch().plugIn();
    watch().clearPackets();
    std::vector<Look> duringWith;
    const Look with = start(duringWith);
    EXPECT_FALSE(watch().packets().empty()) << "the watch was read back";
    ASSERT_FALSE(duringWith.empty()) << "the read-back's progress dialog";
    for (const Look& l : duringWith) {
        EXPECT_EQ(l.percent, without.percent);
        EXPECT_FALSE(l.sendEnabled);
    }
    EXPECT_EQ(with, without);

    pendix::setDevice(nullptr);
    pendix::setSendRoad(nullptr);
    unsetenv("XDG_RUNTIME_DIR");
}

// The meter keeps what it found of the stores that did not change: a store written
// behind the program's back between two editors' closes still shows its new figure.
TEST_F(WatchSendTest, AStoreChangedOnDiskBetweenTwoClosesGivesTheNewFigure) {
    prepareMainWindow("Mode1=9 1\r\nMode2=10 1\r\n");
    auto notes = [&](int n) {
        saveStore<CNotestore>([n](CNotestore& s) {
            for (int i = 0; i < n; ++i) {
                auto* note = new CNote;
                note->m_nOrdinal = i + 1;
                note->m_nSend = 1;
                note->m_strText = "Note " + std::to_string(i) + " with a line of text to remember, and some more";
                s.m_noteList.push_back(note);
            }
        });
    };
    notes(200);
    pendix::installSendRoad();
    auto dlg = std::make_unique<CMainDlg>();
    dlg->OnInitDialog();
    int contacts = -1, notesRow = -1;
    for (int row = 0; row < dlg->ModeList().GetItemCount(); ++row) {
        if (dlg->ModeList().GetMode(row)->m_nType == kModeContact) contacts = row;
        if (dlg->ModeList().GetMode(row)->m_nType == kModeNote) notesRow = row;
    }
    ASSERT_GE(contacts, 0);
    ASSERT_GE(notesRow, 0);
    dlg->RewriteRowAndMeasure(contacts);
    const int before = dlg->MemoryMeter().GetPercent();
    const std::string countBefore = dlg->ModeList().GetMode(notesRow)->m_strCount;

    notes(2000);  // another program wrote the notes
    dlg->RewriteRowAndMeasure(contacts);
    const int after = dlg->MemoryMeter().GetPercent();
    EXPECT_GT(after, before);
    // The notes editor's close counts the notes as they are now.
    dlg->RewriteRowAndMeasure(notesRow);
    EXPECT_EQ(dlg->MemoryMeter().GetPercent(), after);
    const std::string countAfter = dlg->ModeList().GetMode(notesRow)->m_strCount;
    EXPECT_NE(countAfter, countBefore);
    dlg.reset();

    // What a window that kept nothing shows.
    pendix::installSendRoad();
    auto other = std::make_unique<CMainDlg>();
    other->OnInitDialog();
    EXPECT_EQ(other->MemoryMeter().GetPercent(), after);
    EXPECT_EQ(other->ModeList().GetMode(notesRow)->m_strCount, countAfter);
    other.reset();
    pendix::setSendRoad(nullptr);
    unsetenv("XDG_RUNTIME_DIR");
}

}}  // namespace

// The measuring pass and the mode counts against the device link library itself.
#include "fixture.h"

#include <transfer/MeasureCache.h>

#include <alarmstore/Alarmstore.h>
#include <chronostore/ChronoWorkout.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>

#include <platform/ini.h>
#include <platform/oledate.h>
#include <platform/paths.h>

#include <storecommon/store.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>

namespace { namespace PX_UNIT_ID {

// The device link library itself, but a send only notes how much memory the queued
// download takes.
int g_bytesAtSend = -1;
int noteBytes(void*) {
    int32_t bytes = -1;
    LorxGetOption(LORX_OPT_MEMORY_USED, &bytes, 0);
    g_bytesAtSend = bytes;
    return LORX_NO_WATCH;
}
// Limits of a watch of another kind, answered in place of the library's.
std::map<int16_t, int32_t> g_limits;
int limitedOption(int16_t code, int32_t* value, int32_t slot) {
    if (auto it = g_limits.find(code); it != g_limits.end()) {
        *value = it->second;
        return LORX_OK;
    }
    return LorxApi::Library().GetOption(code, value, slot);
}
const LorxApi& libraryWithoutSend() {
    static const LorxApi api = [] {
        LorxApi a = LorxApi::Library();
        a.SendData = &noteBytes;
        a.GetOption = &limitedOption;
        return a;
    }();
    return api;
}

std::string image(unsigned size, std::size_t fileBytes) {
    std::string s(fileBytes, 'c');
    s[0] = static_cast<char>(size & 0xFF);
    s[1] = static_cast<char>(size >> 8);
    return s;
}

class MeasureTest : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        modes.SetDataPath(dataDir());
        transfer->SetLorxApi(&libraryWithoutSend());
        g_bytesAtSend = -1;
        g_limits.clear();
    }
    CMain* bandlet(const std::string& name, unsigned codeBytes, int parHeap = 0) {
        CMain* m = addMode(kModeBandlet, 1, static_cast<int>(modes.m_modeList.size()));
        m->m_strName = name;
        std::string par(28, '\0');
        par[11] = static_cast<char>(parHeap & 0xFF);
        par[12] = static_cast<char>(parHeap >> 8);
        m->m_strParFile = dir().write("prog/App/" + name + ".par", par);
        m->m_strCodeFile = dir().write("prog/App/" + name + ".cod", image(codeBytes, codeBytes));
        return m;
    }
    // Three alarms, two marked to send, and ten unused entries: a count of 12.
    void writeAlarms() {
        CAlarmstore store;
        store.SetDataPath(dataDir());
        for (int i = 0; i < 3; ++i) {
            auto* a = new CAlarm;
            a->m_nSend = i < 2 ? 1 : 0;
            store.m_alarmList.push_back(a);
        }
        store.m_nUnusedEntries = 10;
        ASSERT_EQ(store.SaveData(), 1);
        store.FreeMemory();
    }
    // A note store with an automatic-import add-in chosen (one that is not there).
    void writeNotesWithAutoImportAddIn() {
        CNotestore notes;
        notes.SetDataPath(dataDir());
        notes.LoadData(10, 0, 0, 0, 0);
        auto* addIn = new CAddInData;
        addIn->m_strName = "Elsewhere";
        addIn->m_strLibrary = programDir() + "AddIns/Elsewhere.so";
        notes.AddAutoImportAddIn(addIn);
        ASSERT_EQ(notes.SaveData(), 1);
        notes.FreeMemory();
    }
    // Every kind of mode, in the watch, with the stores' own first-use contents.
    void everyMode() {
        for (int type : {kModeTimeOfDay, kModeChrono, kModeCountdownTimer, kModeIntervalTimer,
                         kModeSynchroTimer, kModeSchedule, kModeAlarm, kModeAppointment,
                         kModeOccasion, kModeContact, kModeNote, kModeOptions})
            addMode(type);
        bandlet("Compass", 300);
        CMain* task = addMode(kModePeriodicTask);
        task->m_strCodeFile = dir().write("prog/App/task.bin", image(40, 40));
    }
};


TEST_F(MeasureTest, TheMeterAgreesWithWhatASendQueues) {
    everyMode();
    int percent = -1;
    const int total = transfer->MeasureAll(&modes, &percent);
    EXPECT_GT(total, 340);  // the Bandlet's and the task's raw bytes at least

    int sum = 0;
    for (CMain* mode : modes.m_modeList) {
        const int bytes = transfer->MeasureMode(&modes, mode, nullptr);
        EXPECT_GE(bytes, 0);
        sum += bytes;
    }
    EXPECT_EQ(sum, total);

    transfer->SendModes(&modes);
    EXPECT_EQ(PX_UNIT_ID::g_bytesAtSend, total);
    EXPECT_EQ(percent, static_cast<int>(total * 100.0 / 31424 + 0.5));
    EXPECT_TRUE(messages->shown().empty()) << messages->texts().front();
}

TEST_F(MeasureTest, OneModesShareOfTheWatch) {
    CMain* alarm = addMode(kModeAlarm);
    int percent = -1;
    const int bytes = transfer->MeasureMode(&modes, alarm, &percent);
    EXPECT_GT(bytes, 0);
    EXPECT_EQ(bytes % 64, 0);  // a database is counted in whole blocks
    int32_t expected = -1;
    LorxGetOption(LORX_OPT_MEMORY_PERCENT, &expected, 0);
    EXPECT_EQ(percent, expected);
    EXPECT_EQ(transfer->GetWatchCapacity(), 31424);
}

TEST_F(MeasureTest, AModeOfAHighInstanceIsMeasuredInTheSlotTheSendGivesIt) {
    // Measured in its instance number (20), it would fall outside the watch's slots and
    // count nothing.
    CMain* alarm = addMode(kModeAlarm, 1, 20);
    const int bytes = transfer->MeasureMode(&modes, alarm, nullptr);
    EXPECT_GT(bytes, 0);
    EXPECT_EQ(transfer->SendSlotOf(&modes, alarm), 0);
    transfer->SendModes(&modes);
    EXPECT_EQ(PX_UNIT_ID::g_bytesAtSend, bytes);
}

TEST_F(MeasureTest, MeasuringMakesNoWorkoutFileButSendsTheWorkoutsThereAre) {
    CMain* chrono = addMode(kModeChrono);
    const std::string workouts = dataDir() + "/chronoworkout.bin";
    transfer->MeasureAll(&modes, nullptr);
    transfer->MeasureMode(&modes, chrono, nullptr);
    EXPECT_FALSE(px::paths::exists(workouts));

    // Workouts on file: the meter counts them as the send queues them.
    CChronoWorkout keeper;
    keeper.SetDataPath(dataDir());
    for (int i = 0; i < 2; ++i) keeper.m_workouts.push_back(new CChronoWorkoutItem);
    ASSERT_EQ(keeper.SaveData(), 1);
    const int two = transfer->MeasureAll(&modes, nullptr);
    transfer->SendModes(&modes);
    EXPECT_EQ(PX_UNIT_ID::g_bytesAtSend, two);
}

TEST_F(MeasureTest, ExactlyTheCapacityIsOneHundredPercent) {
    // Bandlet images count their raw stated sizes.
    bandlet("Big", 31422);
    CMain* small = bandlet("Small", 2);
    int percent = -1;
    EXPECT_EQ(transfer->MeasureAll(&modes, &percent), 31424);
    EXPECT_EQ(percent, 100);

    small->m_strCodeFile = dir().write("prog/App/Small.cod", PX_UNIT_ID::image(3, 3));
    EXPECT_EQ(transfer->MeasureAll(&modes, &percent), 31425);
    EXPECT_EQ(percent, 101);
}

TEST_F(MeasureTest, SendSlots) {
    CMain* time = addMode(kModeTimeOfDay);
    CMain* alarm = addMode(kModeAlarm);
    CMain* chrono = addMode(kModeChrono);
    CMain* off = addMode(kModeNote, 0);
    CMain* options = addMode(kModeOptions, 0);
    CMain* task = addMode(kModePeriodicTask);
    EXPECT_EQ(transfer->SendSlotOf(&modes, time), -1);
    EXPECT_EQ(transfer->SendSlotOf(&modes, alarm), 0);
    EXPECT_EQ(transfer->SendSlotOf(&modes, chrono), 0);
    EXPECT_EQ(transfer->SendSlotOf(&modes, off), -1);
    EXPECT_EQ(transfer->SendSlotOf(&modes, options), 1);
    EXPECT_EQ(transfer->SendSlotOf(&modes, task), -1);
}

TEST_F(MeasureTest, ModeCounts) {
    writeAlarms();
    struct Case {
        int type, inWatch;
        const char* count;
    };
    const Case cases[] = {
        {kModeAlarm, 1, "12"},  // two marked and ten unused entries
        {kModeAlarm, 0, "0"},   // not in the watch
        {kModeBandlet, 1, "-1"},
        {kModePeriodicTask, 1, "-1"},
        {kModeSynchroTimer, 0, "-1"},
        {kModeOptions, 1, "-1"},
        {kModeTimeOfDay, 1, "-1"},
        {kModeChrono, 1, "100"},  // the records a new chronograph store reserves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CMain* m = addMode(c.type, c.inWatch);
        UpdateModeCount(m, dataDir(), 0);
        EXPECT_EQ(m->m_strCount, c.count);
    }
}

// An editor's close counts its mode on the store the measuring pass loads: the same
// count as a load of its own, the same figure as a pass that counts nothing. The
// occasions, whose count picks what is sent, are counted once the builder has picked.
TEST_F(MeasureTest, ThePassCountsAModeAsItsOwnLoadWouldWithoutChangingTheFigure) {
    writeAlarms();
    everyMode();
    addMode(kModeNote, 0);
    int plainPercent = -1;
    const int plain = transfer->MeasureAll(&modes, &plainPercent);
    for (CMain* mode : modes.m_modeList) {
        SCOPED_TRACE(mode->m_nType);
        std::optional<int> count = 12345;
        int percent = -1;
        EXPECT_EQ(transfer->MeasureAll(&modes, &percent, mode, &count), plain);
        EXPECT_EQ(percent, plainPercent);
        const bool countedOnTheWay = mode->m_nInWatch &&
                                     (mode->m_nType == kModeCountdownTimer || mode->m_nType == kModeIntervalTimer ||
                                      mode->m_nType == kModeSchedule || mode->m_nType == kModeAlarm ||
                                      mode->m_nType == kModeAppointment || mode->m_nType == kModeContact ||
                                      mode->m_nType == kModeNote || mode->m_nType == kModeOccasion);
        ASSERT_EQ(count.has_value(), countedOnTheWay);
        if (count) {
            EXPECT_EQ(*count, ModeDownloadCount(*mode, dataDir(), 0));
        }
    }
    EXPECT_EQ(ModeDownloadCount(*modes.m_modeList[6], dataDir(), 0), 12);  // the alarms counted above
}


class Progress : public CImportProgress {
public:
    void Open() override { steps.push_back(-1); }
    void SetPercent(int percent) override { steps.push_back(percent); }
    void Finish() override { steps.push_back(-2); }
    std::vector<int> steps;
};


TEST_F(MeasureTest, AutomaticImportRunsOnlyWithAnAddInChosen) {
    PX_UNIT_ID::Progress progress;
    transfer->SetImportProgress(&progress);
    addMode(kModeAlarm);
    addMode(kModeNote);
    addMode(kModeTimeOfDay);
    addMode(kModeContact, 0);
    addMode(kModeOptions);
    transfer->RunAutomaticImport(&modes);
    EXPECT_TRUE(progress.steps.empty());

    writeNotesWithAutoImportAddIn();
    transfer->RunAutomaticImport(&modes);
    EXPECT_EQ(progress.steps, (std::vector<int>{-1, 0, 20, 40, 60, 80, 100, -2}));
}

// ---- what the pass keeps between two passes ----------------------------------------------


// The device link library, counting the records each kind queues.
std::map<int, int> g_added;
int countAdded(int type, BYTE slot, const void* record) {
    ++g_added[type];
    return LorxApi::Library().AddItem(type, slot, record);
}
const LorxApi& countingLibrary() {
    static const LorxApi api = [] {
        LorxApi a = libraryWithoutSend();
        a.AddItem = &countAdded;
        return a;
    }();
    return api;
}

double g_now = 0.0;
double testNow() { return g_now; }
double at(int year, int month, int day, int hour) { return px::makeOleDate(year, month, day, hour, 0, 0).value_or(0.0); }

// 1 June 2026, noon.
constexpr int kYear = 2026, kMonth = 6, kDay = 1;

class KeptMeasureTest : public MeasureTest {
protected:
    void SetUp() override {
        MeasureTest::SetUp();
        g_now = at(kYear, kMonth, kDay, 12);
        px::setOleClock(&testNow);
        // The files a case writes count as changed moments ago however slowly it runs;
        // a case that wants them settled says so.
        px::paths::setSettleMargin(3600);
        speak(0);
        g_added.clear();
    }
    void TearDown() override {
        px::paths::setSettleMargin(2);
        px::setOleClock(nullptr);
        MeasureTest::TearDown();
    }
    // The window's next pass in another language: a transfer of its own, the same
    // kept figures.
    void speak(int languageOffset) {
        language = languageOffset;
        transfer = makeTransfer(languageOffset);
        transfer->SetLorxApi(&countingLibrary());
        transfer->SetMeasureCache(&kept);
    }
    // The figure a pass that keeps nothing finds.
    int fresh() {
        auto t = makeTransfer(language);
        t->SetLorxApi(&libraryWithoutSend());
        return t->MeasureAll(&modes, nullptr);
    }
    std::string file(const std::string& name) const { return dataDir() + "/" + name; }

    // A store of the data folder (or of another folder) as fill leaves it, saved.
    template <class Store, class Fill>
    void save(Fill fill, const std::string& folder = {}) {
        Store store;
        store.SetDataPath(folder.empty() ? dataDir() : folder);
        fill(store);
        ASSERT_EQ(store.SaveData(), 1);
        store.FreeMemory();
    }
    // A short alarm and a long one with the first or the second one marked, and ten
    // unused entries: files of one size whose figures differ.
    void writeAlarms(bool firstSent, const std::string& folder = {}) {
        save<CAlarmstore>([firstSent](CAlarmstore& store) {
            for (const std::string& text : {std::string("a"), std::string(200, 'b')}) {
                auto* a = new CAlarm;
                a->m_strMessage = text;
                a->m_nSend = (text == "a") == firstSent ? 1 : 0;
                store.m_alarmList.push_back(a);
            }
            store.m_nUnusedEntries = 10;
        }, folder);
    }
    void writeContacts(int n) {
        save<CPhoneData>([n](CPhoneData& store) {
            for (int i = 0; i < n; ++i) {
                auto* c = new CContact;
                c->m_strDisplayName = "Person " + std::to_string(i);
                c->m_nSend = 1;
                c->m_phones[0].m_strNumber = "0123 45" + std::to_string(i);
                for (CPhoneEntry& phone : c->m_phones) phone.m_nSend = 0;
                c->m_phones[0].m_nSend = 1;
                store.m_contactList.push_back(c);
            }
        });
    }
    // Today's occasions only, with one on 1 June.
    void writeOccasions() {
        save<CFestostore>([](CFestostore& store) {
            store.m_nLookAhead = 0;
            auto* f = new CFesto;
            f->m_strMessage = "Summer fair";
            f->m_dtDate = px::OleDateTime::fromParts(kYear, kMonth, kDay);
            store.m_occasions.push_back(f);
        });
    }
    // Today's appointments only, with twenty at 13:00 on 1 June.
    void writeAppointments() {
        save<CDatebookstore>([](CDatebookstore& store) {
            store.m_nDaysAhead = 0;
            for (int i = 0; i < 20; ++i) {
                auto* a = new CDatebook;
                a->m_nOrdinal = i + 1;
                a->m_strMessage = "Dentist, then the long way home by the river " + std::to_string(i);
                a->m_dtDateTime = px::OleDateTime::fromParts(kYear, kMonth, kDay, 13, 0, 0);
                store.m_appointments.push_back(a);
            }
        });
    }

    transfer::MeasureCache kept;
    int language = 0;
};


// A store changed between two passes, by the program or behind its back, and whatever
// else a figure is built from: the pass that keeps figures builds the changed mode
// again and finds what a pass that keeps none finds (a figure moves in whole blocks,
// so a change of order or a short name may leave it where it was).
TEST_F(KeptMeasureTest, AChangeBetweenTwoPassesGivesTheNewFigure) {
    struct Case {
        const char* what;
        std::function<void()> change;
        int builtAgain;        // a kind the next pass must queue again (-1: it has none left)
        bool moves = true;     // the figure itself changes
        std::function<void()> after = {};  // a load that writes its file: checked after the next pass
    };
    const Case cases[] = {
        {"alarms rewritten in place, same size, the first time restored",
         [this] {
             const std::string path = file("alarm.bin");
             // The file as both passes saw it.
             struct stat first {};
             ASSERT_EQ(::stat(path.c_str(), &first), 0);
             // The other marks, as another program writes them over the same file.
             const std::string elsewhere = dir().path() + "elsewhere";
             px::paths::makeDirs(elsewhere);
             writeAlarms(false, elsewhere);
             const std::string other = *px::paths::readFile(elsewhere + "/alarm.bin");
             const std::string saved = *px::paths::readFile(path);
             ASSERT_EQ(other.size(), saved.size());
             ASSERT_NE(other, saved);
             std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out)
                 .write(other.data(), static_cast<std::streamsize>(other.size()));
             const timespec times[2] = {first.st_atim, first.st_mtim};
             ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
             struct stat after {};
             ASSERT_EQ(::stat(path.c_str(), &after), 0);
             ASSERT_EQ(after.st_ino, first.st_ino);
             ASSERT_EQ(after.st_size, first.st_size);
             ASSERT_EQ(after.st_mtim.tv_sec, first.st_mtim.tv_sec);
             ASSERT_EQ(after.st_mtim.tv_nsec, first.st_mtim.tv_nsec);
         },
         LORX_ITEM_ALARM},
        {"contacts saved by their editor", [this] { writeContacts(5); }, LORX_ITEM_CONTACT},
        {"contacts removed (made anew)", [this] { std::filesystem::remove(file("phone.bin")); }, LORX_ITEM_CONTACT},
        {"the unused entries' width changed", [this] { modes.m_nUnusedChars = 100; }, LORX_ITEM_ALARM},
        {"the occasions' day has passed",
         [] { PX_UNIT_ID::g_now = PX_UNIT_ID::at(PX_UNIT_ID::kYear, PX_UNIT_ID::kMonth, PX_UNIT_ID::kDay + 1, 12); },
         -1},
        {"the appointment's hour has passed",
         [] { PX_UNIT_ID::g_now = PX_UNIT_ID::at(PX_UNIT_ID::kYear, PX_UNIT_ID::kMonth, PX_UNIT_ID::kDay, 14); },
         LORX_ITEM_DATEBOOK},
        {"the language changed", [this] { speak(1000); }, LORX_ITEM_ALARM, false},
        {"a watch that holds one contact", [] { PX_UNIT_ID::g_limits[LORX_OPT_MAX_CONTACTS] = 1; }, LORX_ITEM_CONTACT,
         false},
        {"a watch of another kind (its device type)",
         [] {
             std::int32_t type = 0;
             LorxApi::Library().GetOption(LORX_OPT_DEVICE_TYPE, &type, 0);
             PX_UNIT_ID::g_limits[LORX_OPT_DEVICE_TYPE] = type + 1;
         },
         LORX_ITEM_ALARM, false},
        {"the alarms' mode protected", [this] { modes.m_modeList[0]->m_nProtected = 1; }, LORX_ITEM_ALARM, false},
        {"the contacts' mode moved to the first slot", [this] { std::swap(modes.m_modeList[0], modes.m_modeList[1]); },
         LORX_ITEM_CONTACT, false},
        {"the alarms' mode named on the watch",
         [this] {
             CMain* m = modes.m_modeList[0];
             m->m_nDefaultName = 0;
             m->m_strLine1 = "WAKE";
             m->m_strLine2 = "ME UP";
         },
         LORX_ITEM_ALARM, false},
        {"the contacts' sort direction turned",
         [this] { px::ini::writeString(programDir() + "ORBISK.INI", "SortDir", "Contact", "0"); }, LORX_ITEM_CONTACT,
         false},
        {"contacts damaged: the load sets the file aside and makes it anew",
         [this] { dir().write("prog/Data/phone.bin", std::string(64, '\x7f')); }, -1, true,
         // What the load wrote is not taken for what it read: the next pass reads it.
         [this] { EXPECT_EQ(kept.find(file("phone.bin")), nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PX_UNIT_ID::g_now = PX_UNIT_ID::at(PX_UNIT_ID::kYear, PX_UNIT_ID::kMonth, PX_UNIT_ID::kDay, 12);
        PX_UNIT_ID::g_limits.clear();
        std::filesystem::remove(programDir() + "ORBISK.INI");
        speak(0);
        modes.FreeMemory();
        modes.m_nUnusedChars = 30;
        kept.clear();
        addMode(kModeAlarm);
        addMode(kModeContact);
        addMode(kModeOccasion);
        addMode(kModeAppointment);
        writeAlarms(true);
        writeContacts(2);
        writeOccasions();
        writeAppointments();
        const int first = transfer->MeasureAll(&modes, nullptr);
        ASSERT_EQ(transfer->MeasureAll(&modes, nullptr), first);
        ASSERT_EQ(first, fresh());

        c.change();
        PX_UNIT_ID::g_added.clear();
        int keptFigure = transfer->MeasureAll(&modes, nullptr);
        if (c.builtAgain >= 0) {
            EXPECT_GT(PX_UNIT_ID::g_added[c.builtAgain], 0);
        }
        if (c.after) {
            c.after();
            // The file the load made anew, as the next passes find it.
            keptFigure = transfer->MeasureAll(&modes, nullptr);
        }
        const int now = fresh();
        if (c.moves) {
            EXPECT_NE(now, first);
        }
        EXPECT_EQ(keptFigure, now);
    }
}

// Only what changed is built again; a store its load wrote (made on first use) is
// loaded again on the next pass, and the count of a kept mode is its store's.
TEST_F(KeptMeasureTest, TheNextPassBuildsOnlyWhatChanged) {
    CMain* alarm = addMode(kModeAlarm);
    addMode(kModeContact);
    addMode(kModeNote);  // no file yet: its first load makes one
    writeAlarms(true);
    writeContacts(3);
    const int first = transfer->MeasureAll(&modes, nullptr);
    EXPECT_EQ(PX_UNIT_ID::g_added[LORX_ITEM_ALARM], 11);  // one marked, ten unused
    EXPECT_EQ(PX_UNIT_ID::g_added[LORX_ITEM_CONTACT], 3);
    EXPECT_GT(PX_UNIT_ID::g_added[LORX_ITEM_NOTE], 0);

    PX_UNIT_ID::g_added.clear();
    EXPECT_EQ(transfer->MeasureAll(&modes, nullptr), first);
    EXPECT_EQ(PX_UNIT_ID::g_added[LORX_ITEM_ALARM], 0);
    EXPECT_EQ(PX_UNIT_ID::g_added[LORX_ITEM_CONTACT], 0);
    EXPECT_GT(PX_UNIT_ID::g_added[LORX_ITEM_NOTE], 0);  // made by the first load: loaded once more

    PX_UNIT_ID::g_added.clear();
    writeContacts(40);
    std::optional<int> count;
    EXPECT_GT(transfer->MeasureAll(&modes, nullptr, alarm, &count), first);
    EXPECT_EQ(PX_UNIT_ID::g_added[LORX_ITEM_ALARM], 0);
    EXPECT_EQ(PX_UNIT_ID::g_added[LORX_ITEM_CONTACT], 40);
    EXPECT_EQ(PX_UNIT_ID::g_added[LORX_ITEM_NOTE], 0);
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(*count, ModeDownloadCount(*alarm, dataDir(), 0));
}

// ---- what the pass keeps between two runs ------------------------------------------------

// A run's figures written to disk and read by the next run (a cache of its own, the
// stores' knowledge of their add-ins forgotten, as in a new process): the next run
// builds only what the file does not stand for, and finds what a fresh pass finds.
TEST_F(KeptMeasureTest, TheNextRunBuildsOnlyWhatItsFileDoesNotStandFor) {
    const std::uint64_t program = transfer::MeasureCache::programStamp();
    const std::string keptFile = dir().path() + "config/measures.txt";
    struct Case {
        const char* what;
        std::function<void()> change;  // between the two runs
        std::vector<int> builtAgain;    // kinds the second run queues again
    };
    const Case cases[] = {
        {"nothing changed", [] {}, {}},
        {"contacts saved since", [this] { writeContacts(4); }, {LORX_ITEM_CONTACT}},
        {"the file written by other program files",
         [&] { transfer::MeasureCache other; other.readFrom(keptFile, program); dir().write("config/measures.txt", other.text(program + 1)); },
         {LORX_ITEM_ALARM, LORX_ITEM_CONTACT}},
        {"the file cut short",
         [&] {
             const std::string text = *px::paths::readFile(keptFile);
             dir().write("config/measures.txt", text.substr(0, text.size() - 1));
         },
         {LORX_ITEM_ALARM, LORX_ITEM_CONTACT}},
        {"a figure changed behind the checksum",
         [&] {
             // The alarms' bytes used, one more: the checksum no longer matches.
             std::string text = *px::paths::readFile(keptFile);
             const std::size_t start = text.rfind('\n', text.find("alarm.bin")) + 1;
             const std::size_t end = text.find('\n', start);
             std::size_t field = start;
             for (int i = 0; i < 15; ++i) field = text.find('\t', field) + 1;
             const std::size_t fieldEnd = text.find('\t', field);
             ASSERT_LT(fieldEnd, end);
             const int used = std::stoi(text.substr(field, fieldEnd - field));
             text.replace(field, fieldEnd - field, std::to_string(used + 1));
             dir().write("config/measures.txt", text);
         },
         {LORX_ITEM_ALARM, LORX_ITEM_CONTACT}},
        {"the file gone", [&] { std::filesystem::remove(keptFile); }, {LORX_ITEM_ALARM, LORX_ITEM_CONTACT}},
        {"a folder in its place",
         [&] {
             std::filesystem::remove(keptFile);
             std::filesystem::create_directories(keptFile);
         },
         {LORX_ITEM_ALARM, LORX_ITEM_CONTACT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(keptFile);
        modes.FreeMemory();
        addMode(kModeAlarm);
        addMode(kModeContact);
        writeAlarms(true);
        writeContacts(2);
        transfer::MeasureCache first;
        first.readFrom(keptFile, program);
        transfer->SetMeasureCache(&first);
        const int figure = transfer->MeasureAll(&modes, nullptr);
        ASSERT_TRUE(first.writeTo(keptFile, program));

        c.change();
        CStoreBase::ForgetSeenAutoImportAddIns();
        transfer::MeasureCache next;
        next.readFrom(keptFile, program);
        EXPECT_FALSE(next.changed());
        transfer->SetMeasureCache(&next);
        PX_UNIT_ID::g_added.clear();
        std::vector<std::optional<int>> counts;
        const int again = transfer->MeasureAllCountingEach(&modes, nullptr, &counts);
        for (int kind : {LORX_ITEM_ALARM, LORX_ITEM_CONTACT}) {
            const bool built = std::find(c.builtAgain.begin(), c.builtAgain.end(), kind) != c.builtAgain.end();
            EXPECT_EQ(PX_UNIT_ID::g_added[kind] > 0, built) << "kind " << kind;
        }
        EXPECT_EQ(again, fresh());
        if (c.builtAgain.empty()) {
            EXPECT_EQ(again, figure);
        }
        ASSERT_EQ(counts.size(), 2u);
        EXPECT_EQ(counts[0], std::optional<int>(ModeDownloadCount(*modes.m_modeList[0], dataDir(), 0)));
        EXPECT_EQ(counts[1], std::optional<int>(ModeDownloadCount(*modes.m_modeList[1], dataDir(), 0)));
        // Only a run that measured anew has something to save.
        EXPECT_EQ(next.changed(), !c.builtAgain.empty());
        transfer->SetMeasureCache(&kept);
    }
}

// A start that takes a kept figure tells the store what the file's read found of its
// add-in, so that the automatic import does not load each store to ask.
TEST_F(KeptMeasureTest, AKeptFigureTellsTheStoreWhetherItsFileHasAnAddIn) {
    const std::uint64_t program = transfer::MeasureCache::programStamp();
    const std::string keptFile = dir().path() + "config/measures.txt";
    addMode(kModeNote);
    addMode(kModeAlarm);
    writeNotesWithAutoImportAddIn();
    writeAlarms(true);
    transfer::MeasureCache first;
    transfer->SetMeasureCache(&first);
    transfer->MeasureAll(&modes, nullptr);
    ASSERT_TRUE(first.writeTo(keptFile, program));

    CStoreBase::ForgetSeenAutoImportAddIns();
    CNotestore notes;
    notes.SetDataPath(dataDir());
    CAlarmstore alarms;
    alarms.SetDataPath(dataDir());
    ASSERT_EQ(notes.KnownAutoImportAddIn(0), std::nullopt);
    transfer::MeasureCache next;
    next.readFrom(keptFile, program);
    transfer->SetMeasureCache(&next);
    PX_UNIT_ID::g_added.clear();
    transfer->MeasureAll(&modes, nullptr);
    EXPECT_TRUE(PX_UNIT_ID::g_added.empty());
    EXPECT_EQ(notes.KnownAutoImportAddIn(0), std::optional<bool>(true));
    EXPECT_EQ(alarms.KnownAutoImportAddIn(0), std::optional<bool>(false));

    // The add-in taken off by another program, in place, the file's time put back:
    // what was known of the old bytes no longer answers.
    const std::string path = file("Note.bin");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    {
        const std::string elsewhere = dir().path() + "elsewhere";
        px::paths::makeDirs(elsewhere);
        CNotestore other;
        other.SetDataPath(elsewhere);
        other.LoadData(10, 0, 0, 0, 0);
        ASSERT_EQ(other.SaveData(), 1);
        other.FreeMemory();
        std::string bytes = *px::paths::readFile(elsewhere + "/Note.bin");
        bytes.resize(static_cast<std::size_t>(before.st_size), '\0');
        std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_NE(notes.KnownAutoImportAddIn(0), std::optional<bool>(true));
    transfer->SetMeasureCache(&kept);
}

// A store whose file cannot hold the bytes of a kept figure (none kept, or a file of
// another length) is read once, by its build, and the figure kept is that of the bytes
// the build read: the next pass takes it without reading. A file of the kept length
// is looked at first (it may hold the same bytes), then read again for its build.
TEST_F(KeptMeasureTest, AStoreThatMustBeBuiltIsReadOnce) {
    addMode(kModeContact);
    writeContacts(2);
    px::paths::setSettleMargin(0);
    transfer::MeasureCache cache;
    transfer->SetMeasureCache(&cache);
    const auto reads = [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const std::size_t before = px::paths::FileBuffer::filesRead();
        const int used = transfer->MeasureAll(&modes, nullptr);
        const std::size_t read = px::paths::FileBuffer::filesRead() - before;
        EXPECT_EQ(used, fresh());
        return read;
    };
    const std::string path = file("phone.bin");
    const auto keptDigest = [&] {
        const transfer::MeasureCache::Entry* e = cache.find(path);
        return e ? std::optional<px::paths::Digest>(e->digest) : std::nullopt;
    };
    EXPECT_EQ(reads(), 1u);
    EXPECT_EQ(keptDigest(), px::paths::digestOf(*px::paths::readFile(path)));
    EXPECT_EQ(reads(), 0u);
    writeContacts(3);
    EXPECT_EQ(reads(), 1u);
    EXPECT_EQ(keptDigest(), px::paths::digestOf(*px::paths::readFile(path)));
    // The same length, other bytes.
    std::string bytes = *px::paths::readFile(path);
    bytes[bytes.find("Person 2") + 7] = '9';
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(reads(), 2u);
    EXPECT_EQ(keptDigest(), px::paths::digestOf(bytes));
    EXPECT_EQ(reads(), 0u);
    px::paths::setSettleMargin(2);
    transfer->SetMeasureCache(&kept);
}

// A file whose change time has settled and that shows the same stamp is not read
// again; one written since, even in place with its time put back, is. A file changed
// within the margin (an hour here, so that a slow machine cannot let it settle) is
// read at every look, whatever it shows.
TEST_F(KeptMeasureTest, ASettledFileThatShowsItsStampIsNotReadAgain) {
    addMode(kModeAlarm);
    addMode(kModeContact);
    writeAlarms(true);
    writeContacts(2);
    for (const int margin : {3600, 0}) {
        SCOPED_TRACE(margin);
        px::paths::setSettleMargin(margin);
        transfer::MeasureCache cache;
        transfer->SetMeasureCache(&cache);
        const int first = transfer->MeasureAll(&modes, nullptr);
        EXPECT_EQ(cache.filesRead(), 2u);
        EXPECT_EQ(transfer->MeasureAll(&modes, nullptr), first);
        EXPECT_EQ(cache.filesRead(), margin == 0 ? 2u : 4u);
    }
    // Not settled by the first pass's read (an hour's margin), the margin gone by the
    // second: the second pass reads the files again, as the stamps were judged at the
    // read; the third takes the stamps the second saw settled.
    px::paths::setSettleMargin(3600);
    {
        transfer::MeasureCache cache;
        transfer->SetMeasureCache(&cache);
        const int first = transfer->MeasureAll(&modes, nullptr);
        EXPECT_EQ(cache.filesRead(), 2u);
        px::paths::setSettleMargin(0);
        EXPECT_EQ(transfer->MeasureAll(&modes, nullptr), first);
        EXPECT_EQ(cache.filesRead(), 4u);
        EXPECT_EQ(transfer->MeasureAll(&modes, nullptr), first);
        EXPECT_EQ(cache.filesRead(), 4u);
    }
    // Settled, then written in place by another program with the same size and time.
    px::paths::setSettleMargin(0);
    transfer::MeasureCache cache;
    transfer->SetMeasureCache(&cache);
    const int first = transfer->MeasureAll(&modes, nullptr);
    const std::string path = file("alarm.bin");
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const std::string elsewhere = dir().path() + "elsewhere";
    px::paths::makeDirs(elsewhere);
    writeAlarms(false, elsewhere);
    const std::string other = *px::paths::readFile(elsewhere + "/alarm.bin");
    ASSERT_EQ(other.size(), static_cast<std::size_t>(before.st_size));
    std::ofstream(path, std::ios::binary | std::ios::in | std::ios::out)
        .write(other.data(), static_cast<std::streamsize>(other.size()));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    PX_UNIT_ID::g_added.clear();
    const int after = transfer->MeasureAll(&modes, nullptr);
    EXPECT_EQ(cache.filesRead(), 3u);
    EXPECT_GT(PX_UNIT_ID::g_added[LORX_ITEM_ALARM], 0);
    EXPECT_EQ(after, fresh());
    EXPECT_NE(after, first);
    transfer->SetMeasureCache(&kept);
}

// The store's side of the same rule: a store that read its file within the margin
// answers whether the file has an add-in by reading it again, however long it lay
// since; one that read it settled answers from the stamp alone.
TEST_F(KeptMeasureTest, TheStoreTrustsAStampOnlyWhenItHadSettledByItsRead) {
    writeNotesWithAutoImportAddIn();
    // The thread's buffer made to hold another file: a read of the notes' file that
    // the store makes then shows in the count.
    const std::string elsewhere = dir().write("elsewhere.txt", "x");
    const auto holdAnother = [&] { ASSERT_TRUE(px::paths::ThreadFileBuffer()->read(elsewhere)); };
    for (const int margin : {3600, 0}) {
        SCOPED_TRACE(margin);
        px::paths::setSettleMargin(margin);
        CStoreBase::ForgetSeenAutoImportAddIns();
        CNotestore notes;
        notes.SetDataPath(dataDir());
        notes.LoadData(10, 0, 0, 0, 0);
        notes.FreeMemory();
        px::paths::setSettleMargin(0);
        holdAnother();
        const std::size_t before = px::paths::FileBuffer::filesRead();
        EXPECT_EQ(notes.KnownAutoImportAddIn(0), std::optional<bool>(true));
        EXPECT_EQ(px::paths::FileBuffer::filesRead() - before, margin == 0 ? 0u : 1u);
    }
    // The same of what the pass tells the store from a kept figure: a look within the
    // margin tells no stamp to trust.
    addMode(kModeNote);
    for (const int margin : {3600, 0}) {
        SCOPED_TRACE(margin);
        px::paths::setSettleMargin(margin);
        transfer::MeasureCache cache;
        transfer->SetMeasureCache(&cache);
        transfer->MeasureAll(&modes, nullptr);
        CStoreBase::ForgetSeenAutoImportAddIns();
        transfer->MeasureAll(&modes, nullptr);  // the kept figure, told to the store
        px::paths::setSettleMargin(0);
        CNotestore notes;
        notes.SetDataPath(dataDir());
        holdAnother();
        const std::size_t before = px::paths::FileBuffer::filesRead();
        EXPECT_EQ(notes.KnownAutoImportAddIn(0), std::optional<bool>(true));
        EXPECT_EQ(px::paths::FileBuffer::filesRead() - before, margin == 0 ? 0u : 1u);
    }
    transfer->SetMeasureCache(&kept);
}

// A file's digest is XXH64 of its bytes as published, so that the next process, on
// any machine, compares what this one kept.
TEST_F(KeptMeasureTest, TheDigestIsXxh64OfTheFilesBytes) {
    transfer::MeasureCache cache;
    EXPECT_EQ(cache.digestOf(dir().write("abc.bin", "abc")), (px::paths::Digest{3, 0x44bc2cf5ad770999ULL}));
    const std::string fox = "The quick brown fox jumps over the lazy dog, again and again.";
    EXPECT_EQ(cache.digestOf(dir().write("fox.bin", fox)), (px::paths::Digest{61, 0x0d5855a4d152a2d5ULL}));
    EXPECT_EQ(cache.digestOf(dir().path() + "none.bin"), std::nullopt);
}

// The program stamp of a copied program folder: another program file or another
// library beside the device library is another program; a file that is no library is
// not.
TEST_F(KeptMeasureTest, AnotherLibraryBesideTheDeviceLibraryIsAnotherProgram) {
    struct Case {
        const char* what;
        std::function<void(const std::string& folder)> change;
        bool another;
    };
    const Case cases[] = {
        {"nothing changed", [](const std::string&) {}, false},
        {"a library rebuilt", [](const std::string& f) { std::ofstream(f + "Notestore.so") << "notes, rebuilt"; }, true},
        {"a library added", [](const std::string& f) { std::ofstream(f + "Extra.so") << "x"; }, true},
        {"a library gone", [](const std::string& f) { std::filesystem::remove(f + "Notestore.so"); }, true},
        {"the program rebuilt", [](const std::string& f) { std::ofstream(f + "Pendix") << "program, rebuilt"; }, true},
        {"a text file beside them", [](const std::string& f) { std::ofstream(f + "readme.txt") << "more"; }, false},
    };
    const std::string original = dir().path() + "prog-original/";
    std::filesystem::create_directories(original);
    for (const char* name : {"Pendix", "Lorcom.so", "Notestore.so", "readme.txt"}) std::ofstream(original + name) << name;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string copy = dir().path() + "prog-copy/";
        std::filesystem::remove_all(copy);
        // A copy keeps each file's time, as an install copied whole does.
        std::filesystem::create_directories(copy);
        for (const auto& e : std::filesystem::directory_iterator(original)) {
            const std::string to = copy + e.path().filename().string();
            std::filesystem::copy_file(e.path(), to);
            std::filesystem::last_write_time(to, std::filesystem::last_write_time(e.path()));
        }
        const std::uint64_t before = transfer::MeasureCache::programStampOf(copy + "Pendix", copy);
        EXPECT_EQ(before, transfer::MeasureCache::programStampOf(original + "Pendix", original));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        c.change(copy);
        EXPECT_EQ(transfer::MeasureCache::programStampOf(copy + "Pendix", copy) != before, c.another);
    }
}

// The file's bytes for one entry, worked out by hand.
TEST_F(KeptMeasureTest, OneEntryAsWritten) {
    transfer::MeasureCache::Entry e;
    e.digest = {300, 0xabcdef};
    e.moment = 1.0;  // bits 3ff0000000000000
    transfer::MeasureCache::Key& k = e.built.key;
    k.dataFolder = "/d\\ata/";
    k.type = 6;
    k.instance = 0;
    k.slot = 2;
    k.isProtected = 1;
    k.languageOffset = 1000;
    k.unusedChars = 30;
    k.appName = "Alarm\tA";
    k.limits = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, -1};
    k.settings = "";
    e.built.hasContent = true;
    e.built.used = 96;
    e.built.count = 12;
    e.built.autoImportAddIn = false;
    e.settled = px::paths::Stamp{64769, 1234, 300, 1700000000, 5, 1700000001, 999999999};
    const std::string line =
        // path, size, hash, moment
        "/d/alarm.bin\t300\t0000000000abcdef\t3ff0000000000000\t"
        // data folder (a backslash doubled), type, instance, slot, protected, language, unused
        "/d\\\\ata/\t6\t0\t2\t1\t1000\t30\t"
        // app name (its tab escaped), the fifteen limits, settings (none)
        "Alarm\\tA\t1,2,3,4,5,6,7,8,9,10,11,12,13,14,-1\t\t"
        // content, bytes used, count, add-in (none chosen)
        "1\t96\t12\t0\t"
        // settled stamp: device, inode, size, modified s and ns, changed s and ns
        "64769,1234,300,1700000000,5,1700000001,999999999\n";
    // The count, and XXH64 (its published values are tested with the platform) of the
    // entry line.
    char end[64];
    std::snprintf(end, sizeof end, "end 1 %016llx\n", static_cast<unsigned long long>(px::paths::xxh64(line, 0)));
    const std::string text = "Pendix measures 1\nprogram 00000000000000ff\n" + line + end;
    const auto entries = transfer::MeasureCache::entriesOf(text, 0xff);
    ASSERT_TRUE(entries.has_value());
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ(entries->begin()->first, "/d/alarm.bin");
    EXPECT_TRUE(entries->begin()->second == e);
    // Read back and written again, byte for byte.
    transfer::MeasureCache cache;
    cache.readFrom(dir().write("golden.txt", text), 0xff);
    ASSERT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.text(0xff), text);
    EXPECT_FALSE(transfer::MeasureCache::entriesOf(text, 0xfe).has_value());
}

}}  // namespace

// The measuring pass and the mode counts against the device link library itself.
#include "fixture.h"

#include <alarmstore/Alarmstore.h>
#include <notestore/Notestore.h>
#include <chronostore/ChronoWorkout.h>

#include <platform/paths.h>

#include <optional>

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
const LorxApi& libraryWithoutSend() {
    static const LorxApi api = [] {
        LorxApi a = LorxApi::Library();
        a.SendData = &noteBytes;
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
// count as a load of its own, the same figure as a pass that counts nothing. A count
// that changes its store (the occasions pick what to send) is left to its own load.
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
                                      mode->m_nType == kModeNote);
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

    // A note store with an automatic-import add-in chosen (one that is not there).
    {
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
    transfer->RunAutomaticImport(&modes);
    EXPECT_EQ(progress.steps, (std::vector<int>{-1, 0, 20, 40, 60, 80, 100, -2}));
}

}}  // namespace

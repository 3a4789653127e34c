// The alarms dialog offscreen over 32,768 alarms, the most one mode instance sends to the
// watch: opening it to the first paint, a header click, Select All and deleting every row.
#include <benchfolder.h>
#include <listdialog.h>

#include <alarm/alarmdlg.h>

#include <alarmstore/Alarm.h>
#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <Lingua.h>
#include <platform/messages.h>

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kAlarms = 32768;

// Messages in no order, many equal; times over the day, both states and send flags.
void writeStore(const std::string& folder) {
    CAlarmstore store;
    store.SetDataPath(folder);
    store.LoadData(0, 0, 0, 0);
    store.FreeMemory();
    unsigned seed = 12345;
    for (int i = 0; i < kAlarms; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto* a = new CAlarm;
        a->m_strMessage = (seed % 3 ? "Wake up " : "take the pills ") + std::to_string(seed % 4099);
        a->m_time = px::OleDateTime::fromParts(1899, 12, 30, static_cast<int>((seed >> 8) % 24),
                                               static_cast<int>((seed >> 4) % 60), 0);
        a->m_nStatus = (seed >> 20) & 1 ? CAlarm::kArmed : 1;
        a->m_nSend = static_cast<int>(seed >> 21) & 1;
        a->m_nRecurrence = 1 + static_cast<int>((seed >> 12) % 5);
        a->m_wOrdinal = static_cast<std::uint16_t>(i + 1);
        store.m_alarmList.push_back(a);
    }
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

struct Fixture {
    Fixture() {
        host.SetDataPath(folder.path());
        host.m_strCurrentModeName = "Alarms";
        writeStore(folder.path());
    }
    BenchFolder folder;
    CCorestore host;
    px::ScriptedMessages answers{px::MsgResult::Yes};
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::unique_ptr<px::alarm::CAlarmDlg> open() {
    auto dlg = std::make_unique<px::alarm::CAlarmDlg>(fixture().folder.path(), 0);
    dlg->m_pHost = &fixture().host;
    dlg->show();
    return dlg;
}

void BM_Open32768Alarms(benchmark::State& state) {
    fixture();
    listbench::timeOpen(state, open);
}
BENCHMARK(BM_Open32768Alarms)->Unit(benchmark::kMillisecond);

// The argument is the column clicked; each click sorts again (the direction flips).
void BM_Sort32768Alarms(benchmark::State& state) {
    fixture();
    const int column = static_cast<int>(state.range(0));
    listbench::timeOnOpen(state, open, [column](px::alarm::CAlarmDlg& dlg) { dlg.SortByColumn(column); });
}
BENCHMARK(BM_Sort32768Alarms)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_SelectAll32768Alarms(benchmark::State& state) {
    fixture();
    listbench::timeOnOpen(state, open, [](px::alarm::CAlarmDlg& dlg) {
        dlg.List()->clearSelection();
        dlg.List()->selectAll();
    });
}
BENCHMARK(BM_SelectAll32768Alarms)->Unit(benchmark::kMillisecond);

void BM_DeleteAll32768Alarms(benchmark::State& state) {
    fixture();
    listbench::timeOnFresh(state, [] {
        auto dlg = open();
        dlg->List()->selectAll();
        return dlg;
    }, [](px::alarm::CAlarmDlg& dlg) { dlg.OnDelete(); });
}
BENCHMARK(BM_DeleteAll32768Alarms)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        LinguaInitDLL();
        CorestoreInitDLL();
        AlarmstoreInitDLL();
    });
}

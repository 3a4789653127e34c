// Start-up and an editor's close over a full data folder: alarms, appointments, occasions,
// contacts and notes at 8,192 and at 32,768 each, every mode in the watch, in the order
// the editors save them and in the order an import leaves them. The send road measures
// the watch memory as in the program; the device part is the window's default (no watch
// is looked for), so the figure is the program's own work.
#include "firststart.h"
#include "pendix/MainDlg.h"
#include "pendix/parts.h"

#include <userdata.h>

#include <Lingua.h>
#include <corestore/Corestore.h>
#include <transfer/SendRoadPart.h>

#include <platform/messages.h>

#include <testenv.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

namespace { namespace PX_UNIT_ID {

// A program folder with the default modes, all in the watch, over the full stores.
struct ProgramFolder {
    px::test::TempDir dir;
    ProgramFolder(int count, userdata::Order order) {
        use();
        std::filesystem::create_directories(dir.path() + "prog");
        std::filesystem::create_directories(dir.path() + "config");
        const std::string data = benchstart::everyModeInWatch(dir);
        userdata::writeStores(data, count, order);
    }
    void use() const {
        setenv("PENDIX_PROGRAM_DIR", (dir.path() + "prog/").c_str(), 1);
        setenv("PENDIX_CONFIG_DIR", (dir.path() + "config/").c_str(), 1);
    }
};

// Made on first use and kept for the run: writing 32,768 records of five kinds takes
// longer than a start.
ProgramFolder& folder(int count, userdata::Order order) {
    static std::map<std::pair<int, userdata::Order>, std::unique_ptr<ProgramFolder>> made;
    auto& f = made[{count, order}];
    if (!f) f = std::make_unique<ProgramFolder>(count, order);
    f->use();
    return *f;
}

userdata::Order orderOf(const benchmark::State& state) {
    return state.range(1) ? userdata::Order::Imported : userdata::Order::Saved;
}

void label(benchmark::State& state) {
    state.SetLabel(std::to_string(state.range(0)) + " each, " + userdata::orderName(orderOf(state)) + " order");
}

// From the window's construction to its first paint, the meter measured. Each start
// has a send road of its own, as a program that has just started: nothing kept from
// an earlier pass.
void BM_StartToPaintedWindow(benchmark::State& state) {
    folder(static_cast<int>(state.range(0)), orderOf(state));
    px::ScriptedMessages quiet;
    for (auto _ : state) {
        state.PauseTiming();
        pendix::installSendRoad();
        state.ResumeTiming();
        auto dlg = std::make_unique<CMainDlg>();
        dlg->OnInitDialog();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dlg->ModeList().GetItemCount());
        state.PauseTiming();
        dlg.reset();
        state.ResumeTiming();
    }
    label(state);
}

// What an editor leaves behind: one record of its store changed and the store saved,
// as the editor saves it. Not timed; the close that follows measures a store that
// really changed.
template <class Store>
void editAndSave(const std::string& folder, int round) {
    Store store;
    store.SetDataPath(folder);
    if constexpr (std::is_same_v<Store, CDatebookstore>) {
        store.LoadData(1, 0, 0, 0, 0);
        if (!store.m_appointments.empty()) store.m_appointments.front()->m_strMessage = "edited " + std::to_string(round);
    } else {
        store.LoadData(0, 0, 0, 0);
        if (!store.m_contactList.empty()) store.m_contactList.front()->m_strNote1 = "edited " + std::to_string(round);
    }
    if (!store.SaveData()) std::abort();
    store.FreeMemory();
}

// What the window does when an editor closes, until it is back: the edited row
// rewritten (its count) and the meter measured again, then its events handled. The
// editor (range 2: 0 appointments, 1 contacts) has changed and saved its store.
template <class Store>
void closeEditor(benchmark::State& state, int type) {
    folder(static_cast<int>(state.range(0)), orderOf(state));
    px::ScriptedMessages quiet;
    CMainDlg dlg;
    dlg.OnInitDialog();
    QApplication::processEvents();
    int row = 0;
    while (row < dlg.ModeList().GetItemCount() && dlg.ModeList().GetMode(row)->m_nType != type) ++row;
    CMain* mode = dlg.ModeList().GetMode(row);
    if (!mode) {
        state.SkipWithError("no such mode");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editAndSave<Store>(dlg.DataFolder(), ++round);
        state.ResumeTiming();
        dlg.RewriteRowAndMeasure(row);
        QApplication::processEvents();
    }
    state.SetLabel(std::string(type == kModeContact ? "contacts, " : "appointments, ") + std::to_string(state.range(0)) +
                   " each, " + userdata::orderName(orderOf(state)) + " order");
}

void BM_CloseEditor(benchmark::State& state) {
    if (state.range(2))
        closeEditor<CPhoneData>(state, kModeContact);
    else
        closeEditor<CDatebookstore>(state, kModeAppointment);
}

void sizes(benchmark::internal::Benchmark* b) {
    for (int order : {0, 1})
        for (int count : {8192, 32768}) b->Args({count, order});
    b->Unit(benchmark::kMillisecond)->ArgNames({"each", "imported"});
}
BENCHMARK(BM_StartToPaintedWindow)->Apply(sizes);
void editors(benchmark::internal::Benchmark* b) {
    for (int editor : {0, 1})
        for (int order : {0, 1})
            for (int count : {8192, 32768}) b->Args({count, order, editor});
    b->Unit(benchmark::kMillisecond)->ArgNames({"each", "imported", "contacts"});
}
BENCHMARK(BM_CloseEditor)->Apply(editors);

}}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    LinguaInitDLL();
    pendix::installSendRoad();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

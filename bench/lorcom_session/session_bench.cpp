// A full send of a nearly full watch (about 31 KB of databases) against the simulated
// watch, without a window and without the settling sleep. With the 20 ms tick the
// session should take the protocol's own pace, one exchange per tick; without it,
// only as long as the simulator needs.
#include "Library.h"
#include "Lorx.h"
#include "Session.h"

#include <watchsim/watchsim.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace { namespace PX_UNIT_ID {

lorx::Session& session() { return *static_cast<lorx::Session*>(lorx::library().transfer()); }

// Notes of 100 characters in four slots until the estimate stands just below 31 KB.
int queueNearlyFullWatch()
{
    LorxRemoveAllApps();
    const std::string line(100, 'n');
    int32_t used = 0;
    for (int slot = 0; slot < 4; ++slot) {
        for (int i = 0; i < 72; ++i) {
            std::string text = std::to_string(slot) + "/" + std::to_string(i) + " " + line;
            text.resize(100);
            LorxAddNoteItem(static_cast<BYTE>(slot), i + 1, text.data(), 100, 1);
        }
        LorxAddApp(7, static_cast<BYTE>(slot), 0, "Notes");
    }
    LorxGetOption(LORX_OPT_MEMORY_USED, &used, 0);
    return used;
}

void BM_FullSend(benchmark::State& state)
{
    const int tick = static_cast<int>(state.range(0));
    lorx::reloadLibrary();
    session().timing() = {0, tick};
    LorxShowDialog(0);
    LorxForceFullDownload();
    const int bytes = queueNearlyFullWatch();
    int32_t percent = 0;
    LorxGetOption(LORX_OPT_MEMORY_PERCENT, &percent, 0);

    double exchanges = 0;
    for (auto _ : state) {
        state.PauseTiming();
        watchsim::Watch::get().reset();
        watchsim::Watch::get().clearPackets();
        state.ResumeTiming();
        if (LorxSendData(nullptr) != 0) {
            state.SkipWithError("the send failed");
            break;
        }
        state.PauseTiming();
        exchanges += static_cast<double>(watchsim::Watch::get().packets().size());
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    // Every step of a send makes one exchange (the steps that make none are matched by
    // those that make two), so exchanges and steps are the same number.
    state.counters["exchanges"] = exchanges / runs;
    state.counters["steps_per_s"] = benchmark::Counter(exchanges, benchmark::Counter::kIsRate);
    state.counters["db_bytes"] = bytes;
    state.counters["percent"] = percent;
    state.counters["pace_ms"] = exchanges / runs * tick;
    state.SetLabel(tick ? "20 ms tick" : "no tick");
}
BENCHMARK(BM_FullSend)->Arg(20)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullSend)->Arg(0)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime();

}}  // namespace

int main(int argc, char** argv)
{
    // The library, its lorcom.ini and DB folder, the per-user settings and the watch
    // all live in a folder of their own for the run.
    char pattern[] = "/tmp/lorcom-session-bench-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made)
        return 1;
    const std::filesystem::path root(made);
    for (const char* sub : {"prog", "config", "watch"})
        std::filesystem::create_directories(root / sub);
    setenv("PENDIX_PROGRAM_DIR", (root / "prog").string().append("/").c_str(), 1);
    setenv("PENDIX_CONFIG_DIR", (root / "config").c_str(), 1);
    setenv(watchsim::kStateFolderVariable, (root / "watch").c_str(), 1);

    // The sessions run in the event loop of a Qt program, as in the organiser.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(root);
    return 0;
}

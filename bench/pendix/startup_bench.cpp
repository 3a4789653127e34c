// Start-up to a shown main window with the twelve built-in modes and empty stores, in a
// program folder of its own. The device check is not part of the figure (the window's
// default device part reports no watch without looking).
#include "pendix/MainDlg.h"
#include "pendix/parts.h"

#include <Lingua.h>

#include <platform/language.h>
#include <platform/messages.h>
#include <platform/registry.h>

#include <testenv.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace { namespace PX_UNIT_ID {

struct ProgramFolder {
    px::test::TempDir dir;
    ProgramFolder() {
        std::filesystem::create_directories(dir.path() + "prog");
        std::filesystem::create_directories(dir.path() + "config");
        setenv("PENDIX_PROGRAM_DIR", (dir.path() + "prog/").c_str(), 1);
        setenv("PENDIX_CONFIG_DIR", (dir.path() + "config/").c_str(), 1);
        dir.write("prog/Default.ini", "[Corestore]\r\nSkin=Olvari\r\n");
        px::registry::setString(px::registry::keyPath(px::registry::kMachine, px::brandSubKey("Olvari")),
                                "Language", "0");
    }
};

// With Main.bin already written by an earlier start, as on every start but the first.
void BM_StartToShownWindow(benchmark::State& state) {
    ProgramFolder folder;
    px::ScriptedMessages quiet;
    LinguaInitDLL();
    { CMainDlg first; first.OnInitDialog(); }
    for (auto _ : state) {
        auto* dlg = new CMainDlg;
        dlg->OnInitDialog();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dlg->ModeList().GetItemCount());
        state.PauseTiming();
        delete dlg;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToShownWindow)->Unit(benchmark::kMillisecond);

// The very first start: no Main.bin, the list made from Default.ini and saved.
void BM_FirstStart(benchmark::State& state) {
    ProgramFolder folder;
    px::ScriptedMessages quiet;
    LinguaInitDLL();
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder.dir.path() + "prog/Data");
        state.ResumeTiming();
        auto* dlg = new CMainDlg;
        dlg->OnInitDialog();
        QApplication::processEvents();
        state.PauseTiming();
        delete dlg;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond);

}}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

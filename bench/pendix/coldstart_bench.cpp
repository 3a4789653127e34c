// The real program started cold, to its painted window: each iteration starts
// build/bin/Pendix as a new process (offscreen, PENDIX_EXIT_WHEN_PAINTED set) and times
// it from the start until it writes "painted"; its close is not timed. The program
// folder is a folder of its own whose entries link to the built program's, with a data
// folder of its own: the stores empty (as after a first start), or alarms,
// appointments, occasions, contacts and notes at 8,192 and 32,768 each, every mode in
// the watch, in the order the editors save them or the order an import leaves them.
// A start finds the measures the last run kept of unchanged stores; the "changed" rows
// start as after every store changed, with none kept.
// The full rows carry "x_empty", their time over the empty row's of the same run.
#include "firststart.h"
#include "pendix/MainDlg.h"

#include <userdata.h>

#include <Lingua.h>

#include <platform/messages.h>

#include <testenv.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace { namespace PX_UNIT_ID {

namespace fs = std::filesystem;

const std::string kProgram = PENDIX_PROGRAM_FILE;

// A program folder: links to everything the build put beside the program, but its own
// Data, settings and runtime folders.
struct ProgramFolder {
    px::test::TempDir dir;
    ProgramFolder(int count, userdata::Order order) {
        const fs::path prog = dir.path() + "prog";
        fs::create_directories(prog);
        fs::create_directories(dir.path() + "config");
        fs::create_directories(dir.path() + "run");
        ::chmod((dir.path() + "run").c_str(), 0700);
        for (const fs::directory_entry& e : fs::directory_iterator(fs::path(kProgram).parent_path())) {
            const std::string name = e.path().filename().string();
            if (name == "Data" || name == "ORBISK.INI" || name == "Default.ini" || name == "Workouts") continue;
            fs::create_symlink(e.path(), prog / name);
        }
        use();
        const std::string data = benchstart::everyModeInWatch(dir);
        if (count > 0) userdata::writeStores(data, count, order);
        // The program's own first start makes the files a first start makes. A user's
        // files were saved before this run, not the moment before it: once their change
        // times have settled, a second start keeps that they did not change since.
        if (startOnce() < 0) std::abort();
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        if (startOnce() < 0) std::abort();
    }
    void use() const {
        setenv("PENDIX_PROGRAM_DIR", (dir.path() + "prog/").c_str(), 1);
        setenv("PENDIX_CONFIG_DIR", (dir.path() + "config/").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (dir.path() + "run").c_str(), 1);
    }

    // Starts the program and waits for its painted window; the seconds that took, or -1.
    // Waits for its end afterwards, untimed.
    double startOnce() const {
        use();
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) return -1;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        char* argv[] = {const_cast<char*>(kProgram.c_str()), nullptr};
        const auto begin = std::chrono::steady_clock::now();
        pid_t pid = 0;
        const int spawned = ::posix_spawn(&pid, kProgram.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        if (spawned != 0) {
            ::close(out[0]);
            return -1;
        }
        std::string said;
        char buf[256];
        bool painted = false;
        while (!painted) {
            const ssize_t n = ::read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            said.append(buf, static_cast<std::size_t>(n));
            painted = said.find("painted\n") != std::string::npos;
        }
        const auto end = std::chrono::steady_clock::now();
        while (::read(out[0], buf, sizeof buf) > 0) {
        }
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!painted || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
        return std::chrono::duration<double>(end - begin).count();
    }
};

// Made on first use and kept for the run: writing 32,768 records of five kinds takes
// longer than a start.
ProgramFolder& folder(int count, userdata::Order order) {
    static std::map<std::pair<int, userdata::Order>, std::unique_ptr<ProgramFolder>> made;
    auto& f = made[{count, order}];
    if (!f) f = std::make_unique<ProgramFolder>(count, order);
    return *f;
}

double g_emptyMean = 0.0;

void BM_ColdStartToPaintedWindow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const userdata::Order order = state.range(1) ? userdata::Order::Imported : userdata::Order::Saved;
    px::ScriptedMessages quiet;
    // "changed": every store changed since the last run (as after an import or a
    // send's read-back), so that nothing the last run measured stands: its kept
    // measures go before each start.
    const bool changed = state.range(2) != 0;
    const ProgramFolder& f = folder(count, order);
    double total = 0.0;
    for (auto _ : state) {
        if (changed) {
            state.PauseTiming();
            for (const fs::directory_entry& e : fs::directory_iterator(f.dir.path() + "config"))
                if (e.path().filename().string().rfind("measures-", 0) == 0) fs::remove(e.path());
            state.ResumeTiming();
        }
        const double seconds = f.startOnce();
        if (seconds < 0) {
            state.SkipWithError("the program did not paint its window and end");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    const double mean = total / static_cast<double>(state.iterations());
    if (count == 0)
        g_emptyMean = mean;
    else if (g_emptyMean > 0)
        state.counters["x_empty"] = mean / g_emptyMean;
    state.SetLabel(count == 0 ? std::string("empty stores")
                              : std::to_string(count) + " each, " + userdata::orderName(order) + " order" +
                                    (changed ? ", all changed since the last run" : ""));
}

void sizes(benchmark::internal::Benchmark* b) {
    // The empty row first: the full rows are weighed against it.
    b->Args({0, 0, 0});
    for (int order : {0, 1}) {
        for (int count : {8192, 32768}) b->Args({count, order, 0});
        b->Args({32768, order, 1});
    }
    b->ArgNames({"each", "imported", "changed"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
}
BENCHMARK(BM_ColdStartToPaintedWindow)->Apply(sizes);

}}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("PENDIX_EXIT_WHEN_PAINTED", "1", 1);
    QApplication app(argc, argv);
    LinguaInitDLL();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

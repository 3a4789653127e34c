// The real program started cold, to its painted window: each iteration starts
// build/bin/Pendix as a new process (offscreen, PENDIX_EXIT_WHEN_PAINTED set) and times
// it from the start until it writes "painted"; its close is not timed. The program
// folder is a folder of its own whose entries link to the built program's, with a data
// folder of its own: the stores empty (as after a first start), or alarms,
// appointments, occasions, contacts and notes at 8,192 and 32,768 each, every mode in
// the watch, in the order the editors save them or the order an import leaves them.
// Each full row starts after what a user meets between two runs (`Since`): nothing, the
// store files touched with the same bytes, the contacts changed, all five changed, a
// fresh install that kept no measures, or a new day. What changed before a start did
// so a few seconds before it, untimed, as a user's files were saved before the run.
// The full rows carry "x_empty", their time over that of starts of the empty folder
// made between theirs.
// With PENDIX_COLDSTART_KEEP=<prefix> set, the run only makes the folders (empty, and
// 32,768 each in both orders) and copies them to <prefix>empty, <prefix>saved and
// <prefix>import, for a start profiled by hand: set PENDIX_PROGRAM_DIR,
// PENDIX_CONFIG_DIR and XDG_RUNTIME_DIR to its prog/, config/ and run/, and
// PENDIX_EXIT_WHEN_PAINTED; removing config/measures-*.txt gives a fresh install.
#include "firststart.h"
#include "pendix/MainDlg.h"

#include <userdata.h>

#include <Lingua.h>

#include <platform/atomicfile.h>
#include <platform/messages.h>
#include <platform/paths.h>

#include <transfer/MeasureCache.h>

#include <testenv.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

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
        data = benchstart::everyModeInWatch(dir) + "/";
        if (count > 0) {
            // The same stores with other records: the bytes a change brings.
            userdata::writeStores(data, count, order, static_cast<unsigned>(count) + 1);
            keepStores("other");
            userdata::writeStores(data, count, order);
            keepStores("first");
        }
        // The program's own first start makes the files a first start makes. A user's
        // files were saved before this run, not the moment before it: once their change
        // times have settled, a second start keeps that they did not change since.
        settle();
        if (count > 0) {
            // Each version as the program leaves it (a load may save its file in its
            // own order): a changed start then finds what a user's data folder holds
            // after a day's use.
            change(false);
            settle();
            keepStores("other");
            change(false);
            settle();
            keepStores("first");
        }
    }
    // Two starts, the second once the files the first left have settled.
    void settle() const {
        if (startOnce() < 0) std::abort();
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        if (startOnce() < 0) std::abort();
    }
    // The store files of the data folder, copied aside as one version of them.
    void keepStores(const std::string& version) {
        fs::create_directories(dir.path() + version);
        stores.clear();
        for (const char* name : {"alarm.bin", "datebook.bin", "festo.bin", "phone.bin", "Note.bin"}) {
            const std::optional<std::string> onDisk = px::paths::findNoCase(data, name);
            if (!onDisk) continue;
            stores.push_back(*onDisk);
            fs::copy_file(data + *onDisk, dir.path() + version + "/" + *onDisk, fs::copy_options::overwrite_existing);
        }
    }
    std::string data;
    // The store files' names, and which of them holds the other records now.
    std::vector<std::string> stores;
    std::map<std::string, bool> holdsOther;

    // New times, the same bytes (a sync tool, a restore, a copy that keeps no times).
    void touch() const {
        for (const std::string& name : stores)
            if (::utimensat(AT_FDCWD, (data + name).c_str(), nullptr, 0) != 0) std::abort();
    }
    // Other bytes, saved whole as a store saves them. Alternating between the two
    // versions, every start finds bytes it did not keep a measure of.
    void change(bool contactsOnly) {
        for (const std::string& name : stores) {
            if (contactsOnly && !px::paths::matchPattern("phone.bin", name)) continue;
            const bool other = !holdsOther[name];
            const std::string from = dir.path() + (other ? "other/" : "first/") + name;
            if (!fs::exists(from)) continue;
            fs::copy_file(from, data + name + ".new", fs::copy_options::overwrite_existing);
            fs::rename(data + name + ".new", data + name);
            holdsOther[name] = other;
        }
    }
    std::vector<fs::path> measureFiles() const {
        std::vector<fs::path> out;
        for (const fs::directory_entry& e : fs::directory_iterator(dir.path() + "config"))
            if (e.path().filename().string().rfind("measures-", 0) == 0) out.push_back(e.path());
        return out;
    }
    // The kept measures as the day before left them: a figure that depends on the day
    // (the occasions') is built again.
    void dayBefore() const {
        for (const fs::path& file : measureFiles()) {
            const std::optional<std::string> text = px::paths::readFile(file.string());
            if (!text) std::abort();
            const std::size_t at = text->find("\nprogram ");
            std::uint64_t program = 0;
            if (at == std::string::npos ||
                std::from_chars(text->data() + at + 9, text->data() + text->size(), program, 16).ec != std::errc())
                std::abort();
            auto entries = transfer::MeasureCache::entriesOf(*text, program);
            if (!entries) std::abort();
            for (auto& [path, entry] : *entries)
                if (entry.moment != 0.0) entry.moment -= 1.0;
            if (!px::saveFileAtomic(file.string(), transfer::MeasureCache::textOf(*entries, program))) std::abort();
        }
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

// What the data folder met since the program's last run.
enum class Since { Nothing, Touched, ContactsChanged, AllChanged, FreshInstall, NewDay };

const char* sinceName(Since since) {
    switch (since) {
    case Since::Nothing: return "nothing changed";
    case Since::Touched: return "stores touched, same bytes";
    case Since::ContactsChanged: return "contacts changed";
    case Since::AllChanged: return "all five changed";
    case Since::FreshInstall: return "fresh install, no kept measures";
    case Since::NewDay: return "a new day";
    }
    return "";
}

void BM_ColdStartToPaintedWindow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const userdata::Order order = state.range(1) ? userdata::Order::Imported : userdata::Order::Saved;
    const Since since = static_cast<Since>(state.range(2));
    px::ScriptedMessages quiet;
    ProgramFolder& f = folder(count, order);
    // A full row's starts alternate with starts of the empty folder, untimed: on a
    // machine whose load drifts, each is weighed against empty starts of its own moment.
    const ProgramFolder& empty = folder(0, userdata::Order::Saved);
    double total = 0.0;
    double emptyTotal = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        if (count > 0) {
            const double seconds = empty.startOnce();
            if (seconds < 0) {
                state.SkipWithError("the program did not paint its window and end");
                return;
            }
            emptyTotal += seconds;
        }
        switch (since) {
        case Since::Nothing: break;
        case Since::Touched: f.touch(); break;
        case Since::ContactsChanged: f.change(true); break;
        case Since::AllChanged: f.change(false); break;
        case Since::FreshInstall:
            for (const fs::path& file : f.measureFiles()) fs::remove(file);
            break;
        case Since::NewDay: f.dayBefore(); break;
        }
        // Saved or touched before the run, not in the tick before it.
        if (since == Since::Touched || since == Since::ContactsChanged || since == Since::AllChanged)
            std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        state.ResumeTiming();
        const double seconds = f.startOnce();
        if (seconds < 0) {
            state.SkipWithError("the program did not paint its window and end");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (count > 0 && emptyTotal > 0) state.counters["x_empty"] = total / emptyTotal;
    state.SetLabel(count == 0 ? std::string("empty stores")
                              : std::to_string(count) + " each, " + userdata::orderName(order) + " order, " +
                                    sinceName(since));
}

void sizes(benchmark::internal::Benchmark* b) {
    // The empty row first, for its own figure.
    b->Args({0, 0, 0});
    for (int order : {0, 1})
        for (int count : {8192, 32768})
            for (int since = 0; since <= static_cast<int>(Since::NewDay); ++since) b->Args({count, order, since});
    b->ArgNames({"each", "imported", "since"})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);
}
BENCHMARK(BM_ColdStartToPaintedWindow)->Apply(sizes);

// Copies the folders a run makes to where they outlive it; false when a copy failed.
bool keepFolders(const std::string& prefix) {
    const std::pair<const char*, const ProgramFolder*> kept[] = {
        {"empty", &folder(0, userdata::Order::Saved)},
        {"saved", &folder(32768, userdata::Order::Saved)},
        {"import", &folder(32768, userdata::Order::Imported)},
    };
    std::error_code ec;
    for (const auto& [name, made] : kept) {
        const fs::path to = prefix + name;
        fs::remove_all(to, ec);
        fs::copy(made->dir.path(), to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (ec) return false;
    }
    return true;
}

}}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("PENDIX_EXIT_WHEN_PAINTED", "1", 1);
    QApplication app(argc, argv);
    LinguaInitDLL();
    if (const char* prefix = std::getenv("PENDIX_COLDSTART_KEEP")) return PX_UNIT_ID::keepFolders(prefix) ? 0 : 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

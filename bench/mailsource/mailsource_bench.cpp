// Reading the user's synced contacts and calendar at every start-up: 10,000 cards and
// 10,000 events, one file each, in the folders a synchroniser keeps, with what users'
// cards and calendars hold (cardfolder.h, eventfolder.h): every event file defines its
// zone, as calendar programs write them; the automatic import reads the calendar and then
// a 90-day window with every occurrence. The files are fresh, so the page cache holds them.
// The floor beside each reader opens, reads and closes the same files and nothing more:
// a reader should stay within three times it. Each reader's benchmark also reads the
// floor right after every reading of its own (outside its timing) and gives the ratio
// as x_floor: on a shared machine the two separate benchmarks may meet different loads.
// Both are timed warm here; the Cold benchmarks time the first reading of a process of
// its own, as the start-up import's is (this program started again for each), at 10,000
// and at 100,000 files, each beside the floor read in that process right after.
// Then the largest files the reader takes whole: one "export all" file of 100,000 cards
// or events, and one file of 256 MB.
#include "benchfolder.h"
#include "cardfolder.h"
#include "eventfolder.h"

#include <platform/addressbook.h>
#include <platform/mailsource.h>
#include <platform/oledate.h>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kItems = 10000, kLargeItems = 100000;

std::vector<std::string> filesOf(const std::string& folder) {
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) paths.push_back(entry.path());
    return paths;
}

// Every file opened, read whole and closed, as the readers do it.
std::size_t readFiles(const std::vector<std::string>& paths, std::string& bytes) {
    std::size_t total = 0;
    for (const std::string& p : paths) {
        const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        bytes.resize(64 * 1024);
        for (ssize_t n; (n = ::read(fd, bytes.data(), bytes.size())) > 0;) total += static_cast<std::size_t>(n);
        ::close(fd);
    }
    return total;
}

// Files written a moment ago: the first reading of each also writes its access time,
// and the written data is still on its way to the disk. Neither belongs to a user's
// start-up, whose folder was written long before; both are done before any timing.
void settle(const std::string& folder) {
    std::string bytes;
    readFiles(filesOf(folder), bytes);
    if (const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }
}

struct Folders {
    BenchFolder root;
    Folders() {
        writeCardFolder(root.path() + "/contacts/default", kItems);
        writeEventFolder(root.path() + "/calendars/personal", kItems);
        settle(root.path() + "/contacts/default");
        settle(root.path() + "/calendars/personal");
    }
};

Folders& folders() {
    static Folders f;
    return f;
}

void readAll(benchmark::State& state, const std::string& folder) {
    const std::vector<std::string> paths = filesOf(folder);
    std::string bytes;
    for (auto _ : state) benchmark::DoNotOptimize(readFiles(paths, bytes));
}

// Times read() as the benchmark, and after each reading the floor of floorFolder's
// files outside the timing: x_floor is the reader's time over the floor's.
// x_floor_cpu is the same ratio of the process's processor time (user and system), which
// a machine busy with other work disturbs less.
double cpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class Read>
void pairedWithFloor(benchmark::State& state, const std::string& floorFolder, Read read) {
    using Clock = std::chrono::steady_clock;
    const std::vector<std::string> paths = filesOf(floorFolder);
    std::string bytes;
    Clock::duration reader{}, floor{};
    double readerCpu = 0, floorCpu = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const double startCpu = cpuSeconds();
        read();
        const Clock::time_point done = Clock::now();
        const double doneCpu = cpuSeconds();
        state.PauseTiming();
        benchmark::DoNotOptimize(readFiles(paths, bytes));
        floor += Clock::now() - done;
        floorCpu += cpuSeconds() - doneCpu;
        reader += done - start;
        readerCpu += doneCpu - startCpu;
        state.ResumeTiming();
    }
    using Ms = std::chrono::duration<double, std::milli>;
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = Ms(floor).count() / n;
    state.counters["x_floor"] = Ms(reader).count() / Ms(floor).count();
    state.counters["x_floor_cpu"] = readerCpu / floorCpu;
}

void BM_Floor10000Cards(benchmark::State& state) { readAll(state, folders().root.path() + "/contacts/default"); }
BENCHMARK(BM_Floor10000Cards)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Floor10000Events(benchmark::State& state) { readAll(state, folders().root.path() + "/calendars/personal"); }
BENCHMARK(BM_Floor10000Events)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Contacts(benchmark::State& state) {
    const std::string root = folders().root.path();
    pairedWithFloor(state, root + "/contacts/default", [&] {
        auto src = px::mail::openFolderSource(root);
        const auto contacts = src->contacts();
        if (!contacts.isWhole() || contacts.size() != kItems) state.SkipWithError("short");
        benchmark::DoNotOptimize(contacts);
    });
}
BENCHMARK(BM_Contacts)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(1);

void BM_AddressBook(benchmark::State& state) {
    const std::string root = folders().root.path() + "/contacts";
    pairedWithFloor(state, root + "/default", [&] {
        const auto people = px::wab::openFolderAddressBook(root)->readContacts();
        if (!people.isWhole() || people.size() != kItems) state.SkipWithError("short");
        benchmark::DoNotOptimize(people);
    });
}
BENCHMARK(BM_AddressBook)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(1);

// The first reading in a process: this program started again reads the folder once
// (contacts or calendar), then the floor of floorFolder's files, and writes both times,
// wall and processor, in milliseconds.
int coldChild(const char* kind, const std::string& root, const std::string& floorFolder) {
    using Clock = std::chrono::steady_clock;
    using Ms = std::chrono::duration<double, std::milli>;
    const Clock::time_point start = Clock::now();
    const double startCpu = cpuSeconds();
    std::size_t items = 0;
    if (std::strcmp(kind, "contacts") == 0) items = px::mail::openFolderSource(root)->contacts().size();
    else items = px::mail::openFolderSource(root)->calendar().size();
    const Clock::time_point done = Clock::now();
    const double doneCpu = cpuSeconds();
    std::string bytes;
    benchmark::DoNotOptimize(readFiles(filesOf(floorFolder), bytes));
    const Clock::time_point floorDone = Clock::now();
    const double floorCpu = cpuSeconds();
    std::printf("%zu %f %f %f %f\n", items, Ms(done - start).count(), Ms(floorDone - done).count(),
                (doneCpu - startCpu) * 1000, (floorCpu - doneCpu) * 1000);
    return 0;
}

struct ColdTimes {
    std::size_t items = 0;
    double reader = 0, floor = 0, readerCpu = 0, floorCpu = 0;
};

std::optional<ColdTimes> coldReading(const char* kind, const std::string& root, const std::string& floorFolder) {
    int out[2];
    if (::pipe(out) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execl("/proc/self/exe", "mailsource_bench", "--cold", kind, root.c_str(), floorFolder.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ColdTimes t;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(text.c_str(), "%zu %lf %lf %lf %lf", &t.items, &t.reader, &t.floor, &t.readerCpu, &t.floorCpu) != 5)
        return std::nullopt;
    return t;
}

// The folders of 100,000 files, written once for the cold readings that ask for them.
struct LargeFolders {
    BenchFolder root;
    LargeFolders() {
        writeCardFolder(root.path() + "/contacts/default", kLargeItems);
        writeEventFolder(root.path() + "/calendars/personal", kLargeItems);
        settle(root.path() + "/contacts/default");
        settle(root.path() + "/calendars/personal");
    }
};

LargeFolders& largeFolders() {
    static LargeFolders f;
    return f;
}

void coldBench(benchmark::State& state, const char* kind, const std::string& root, const std::string& floorFolder,
               std::size_t items) {
    double reader = 0, floor = 0, readerCpu = 0, floorCpu = 0;
    for (auto _ : state) {
        const auto t = coldReading(kind, root, floorFolder);
        if (!t || t->items != items) {
            state.SkipWithError("the reading in its own process failed or fell short");
            return;
        }
        state.SetIterationTime(t->reader / 1000);
        reader += t->reader;
        floor += t->floor;
        readerCpu += t->readerCpu;
        floorCpu += t->floorCpu;
    }
    state.counters["floor_ms"] = floor / static_cast<double>(state.iterations());
    state.counters["x_floor"] = reader / floor;
    state.counters["x_floor_cpu"] = readerCpu / floorCpu;
}

void BM_Cold10000Contacts(benchmark::State& state) {
    const std::string root = folders().root.path();
    coldBench(state, "contacts", root, root + "/contacts/default", kItems);
}
BENCHMARK(BM_Cold10000Contacts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_Cold10000Events(benchmark::State& state) {
    const std::string root = folders().root.path() + "/calendars";
    coldBench(state, "calendar", root, root + "/personal", kItems);
}
BENCHMARK(BM_Cold10000Events)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

void BM_Cold100000Contacts(benchmark::State& state) {
    const std::string root = largeFolders().root.path();
    coldBench(state, "contacts", root, root + "/contacts/default", kLargeItems);
}
BENCHMARK(BM_Cold100000Contacts)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void BM_Cold100000Events(benchmark::State& state) {
    const std::string root = largeFolders().root.path() + "/calendars";
    coldBench(state, "calendar", root, root + "/personal", kLargeItems);
}
BENCHMARK(BM_Cold100000Events)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The calendar's items alone, for the comparison with the floor.
void BM_Calendar10000Events(benchmark::State& state) {
    const std::string root = folders().root.path() + "/calendars";
    pairedWithFloor(state, root + "/personal", [&] {
        auto src = px::mail::openFolderSource(root);
        const auto items = src->calendar();
        if (!items.isWhole() || items.size() != kItems) state.SkipWithError("short");
        benchmark::DoNotOptimize(items);
    });
}
BENCHMARK(BM_Calendar10000Events)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(1);

// Files of two events each, a weekly series and its one moved meeting (RECURRENCE-ID), as
// calendar programs keep them: a folder's events outgrow one a file.
void writeMovedSeries(const std::string& folder) {
    std::filesystem::create_directories(folder);
    char text[1024];
    for (int i = 0; i < kItems; ++i) {
        const int month = 1 + i % 12, day = 1 + i % 28;
        std::snprintf(text, sizeof text,
                      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                      "BEGIN:VEVENT\r\nUID:series-%d@example.org\r\nDTSTART:2026%02d%02dT090000Z\r\n"
                      "DURATION:PT1H\r\nRRULE:FREQ=WEEKLY;COUNT=10\r\nSUMMARY:Review %d\r\nEND:VEVENT\r\n"
                      "BEGIN:VEVENT\r\nUID:series-%d@example.org\r\nRECURRENCE-ID:2026%02d%02dT090000Z\r\n"
                      "DTSTART:2026%02d%02dT140000Z\r\nDURATION:PT1H\r\nSUMMARY:Review %d\r\nEND:VEVENT\r\n"
                      "END:VCALENDAR\r\n",
                      i, month, day, i, i, month, day, month, day, i);
        writeBenchFile(folder + "/series-" + std::to_string(i) + ".ics", text);
    }
}

void BM_Calendar10000FilesOfASeriesAndItsMovedMeeting(benchmark::State& state) {
    static BenchFolder moved;
    static const bool written =
        (writeMovedSeries(moved.path() + "/calendars/personal"), settle(moved.path() + "/calendars/personal"), true);
    (void)written;
    const std::string root = moved.path() + "/calendars";
    pairedWithFloor(state, root + "/personal", [&] {
        auto src = px::mail::openFolderSource(root);
        const auto items = src->calendar();
        if (!items.isWhole() || items.size() == 0) state.SkipWithError("short");
        benchmark::DoNotOptimize(items);
    });
}
BENCHMARK(BM_Calendar10000FilesOfASeriesAndItsMovedMeeting)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(1);

// The appointment import: the calendar's items, then 90 days of occurrences.
void BM_Appointments(benchmark::State& state) {
    const std::string root = folders().root.path() + "/calendars";
    const double from = *px::makeOleDate(2026, 3, 1, 9, 0, 0);
    const double to = *px::makeOleDate(2026, 5, 30);
    std::size_t found = 0;
    pairedWithFloor(state, root + "/personal", [&] {
        auto src = px::mail::openFolderSource(root);
        const auto items = src->calendar();
        if (!items.isWhole() || items.size() != kItems) state.SkipWithError("short");
        const auto window = src->window({from}, {to});
        benchmark::DoNotOptimize(window);
        found = window.size();
    });
    state.counters["window"] = static_cast<double>(found);
}
BENCHMARK(BM_Appointments)->Unit(benchmark::kMillisecond)->UseRealTime()->MinWarmUpTime(1);

// One file holding the reader's bound of items, as an "export all" writes it; and the
// largest file it reads, 256 MB (100,000 cards with long notes, folded as programs fold
// them).
struct OneFiles {
    BenchFolder root;
    std::size_t bytes = 0;
    OneFiles() {
        const std::size_t bound = px::mail::ReadOptions{}.maxItemsPerFile;
        std::filesystem::create_directories(root.path() + "/cards");
        std::filesystem::create_directories(root.path() + "/events");
        std::filesystem::create_directories(root.path() + "/large");
        std::ofstream cards(root.path() + "/cards/all.vcf", std::ios::binary);
        std::ofstream events(root.path() + "/events/all.ics", std::ios::binary);
        std::ofstream large(root.path() + "/large/all.vcf", std::ios::binary);
        events << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        // Folded note lines: 74 characters and a line end with the blank that continues.
        std::string note = "NOTE:";
        while (note.size() < 2200) note += std::string(74, 'n') + "\r\n ";
        note += "end\r\n";
        char text[1024];
        for (std::size_t i = 0; i < bound; ++i) {
            std::snprintf(text, sizeof text,
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:card-%zu@example.org\r\nFN:Person %zu M\xC3\xBCller\r\n"
                          "TEL;TYPE=CELL:+49 170 %07zu\r\nEMAIL;TYPE=INTERNET:p%zu@example.org\r\n"
                          "ADR;TYPE=WORK:;;Main Road %zu;Berlin;;10115;Germany\r\nBDAY:1980-%02zu-%02zu\r\n"
                          "REV:20240102T100000Z\r\n",
                          i, i, i, i, i, 1 + i % 12, 1 + i % 28);
            cards << text << "END:VCARD\r\n";
            large << text << note << "END:VCARD\r\n";
            std::snprintf(text, sizeof text,
                          "BEGIN:VEVENT\r\nUID:event-%zu@example.org\r\nLAST-MODIFIED:20260102T100000Z\r\n"
                          "DTSTART;TZID=Europe/Berlin:2026%02zu%02zuT%02zu0000\r\nDURATION:PT1H\r\n"
                          "SUMMARY:Meeting %zu\r\nLOCATION:Main Road 1\r\nEND:VEVENT\r\n",
                          i, 1 + i % 12, 1 + i % 28, 8 + i % 10, i);
            events << text;
        }
        events << "END:VCALENDAR\r\n";
        large.flush();
        bytes = static_cast<std::size_t>(large.tellp());
    }
};

OneFiles& oneFiles() {
    static OneFiles f;
    return f;
}

// Reads the address book of one file, which must give the bound's persons.
void readWholeBook(benchmark::State& state, const std::string& root) {
    for (auto _ : state) {
        const auto people = px::wab::openFolderAddressBook(root)->readContacts();
        if (!people.isWhole() || people.size() != px::mail::ReadOptions{}.maxItemsPerFile)
            state.SkipWithError("short");
        benchmark::DoNotOptimize(people);
    }
}

void BM_CardsInOneFile(benchmark::State& state) { readWholeBook(state, oneFiles().root.path() + "/cards"); }
BENCHMARK(BM_CardsInOneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EventsInOneFile(benchmark::State& state) {
    const std::string root = oneFiles().root.path() + "/events";
    for (auto _ : state) {
        auto src = px::mail::openFolderSource(root);
        const auto items = src->calendar();
        if (!items.isWhole() || items.size() != px::mail::ReadOptions{}.maxItemsPerFile)
            state.SkipWithError("short");
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_EventsInOneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LargestFile(benchmark::State& state) {
    if (oneFiles().bytes > px::mail::ReadOptions{}.maxFileSize) state.SkipWithError("fixture too large");
    readWholeBook(state, oneFiles().root.path() + "/large");
    state.counters["MB"] = static_cast<double>(oneFiles().bytes) / (1024 * 1024);
}
BENCHMARK(BM_LargestFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--cold") == 0) return PX_UNIT_ID::coldChild(argv[2], argv[3], argv[4]);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

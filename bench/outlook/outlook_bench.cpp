// The mail-client add-in's automatic import at start-up, from folders as calendar and
// contact synchronisers keep them (one .ics or .vcf file per item), with what users'
// calendars and cards hold (bench/common/eventfolder.h, cardfolder.h): 10,000
// appointments over decades, a third of them series, each file defining its zone, and
// 10,000 contacts. Every item counts as changed (no import record is confirmed between
// the runs), the worst case of a start-up; the run reads the folder, builds the records,
// fingerprints them and writes the record it holds until the store's save.
// The import record alone (BM_ImportRecord): the fingerprints of 10,000 and 100,000
// user-like appointments noted and looked up, the held record written and confirmed,
// and the next run that reads it back and finds one in a hundred changed.
// BM_ImportRecordPerOccurrence: the same with one identity per occurrence of a series
// (its id and its moment), as the appointments are kept, and the identities the record
// names that the next reading no longer lists (a series' last occurrence dropped in one
// series of a hundred).
#include "AppointmentImporter.h"
#include "ContactImporter.h"

#include <benchfolder.h>
#include <cardfolder.h>
#include <eventfolder.h>
#include <mailrules/importrun.h>
#include <platform/mailsource.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kItems = 10000;

struct Fixture {
    BenchFolder folder;
    std::string addIns, mail;
    Fixture() {
        addIns = folder.path() + "/AddIns/";
        mail = folder.path() + "/mail";
        std::filesystem::create_directories(addIns);
        writeEventFolder(mail + "/calendar", kItems);
        writeCardFolder(mail + "/contacts", kItems);
    }
    outlook::Environment env() const {
        outlook::Environment e;
        e.dataFolder = addIns;
        e.clock = [] { return px::OleDateTime::fromParts(2026, 12, 12, 9, 0).value; };
        const std::string root = mail;
        e.open = [root] { return px::mail::openFolderSource(root); };
        return e;
    }
    void forgetLastImport() const {
        std::filesystem::remove(addIns + "Outlook.bin");
        for (int type : {6, 10})
            std::filesystem::remove(mailrules::ImportRun::recordPath(outlook::importKey(env(), type, 0)));
    }
};

const Fixture& fixture() {
    static const Fixture f;
    return f;
}

void BM_AutomaticImportOfAppointments(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.forgetLastImport();
        state.ResumeTiming();
        outlook::AppointmentImporter importer(f.env());
        // Past appointments are left out: the folder's dates span decades.
        if (!importer.Run(0, false) || importer.m_nAllCount == 0) state.SkipWithError("import failed");
        state.counters["new"] = importer.m_nNewCount;
        state.counters["all"] = importer.m_nAllCount;
    }
}
BENCHMARK(BM_AutomaticImportOfAppointments)->Unit(benchmark::kMillisecond);

void BM_AutomaticImportOfContacts(benchmark::State& state) {
    const Fixture& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.forgetLastImport();
        state.ResumeTiming();
        outlook::ContactImporter importer(f.env());
        if (!importer.Run(0, false) || importer.m_nCount < kItems) state.SkipWithError("import failed");
        state.counters["records"] = importer.m_nCount;
    }
}
BENCHMARK(BM_AutomaticImportOfContacts)->Unit(benchmark::kMillisecond);

// The records of one run: an id and what the store keeps of each, a third of them series
// of four occurrences under one id, in the source's own order.
struct Record {
    std::string id, message;
    double start;
    int status, alert;
};

std::vector<Record> records(int count) {
    std::mt19937 random(static_cast<unsigned>(count));
    const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    static const char* const words[] = {"Zahnarzt", "café", "Müller", "reunión", "Geburtstag", "señora",
                                        "Bäckerei", "déjà", "garage", "Größe", "pièce", "meeting",
                                        "Øresund", "naïve", "call", "année", "Straße", "pay rent"};
    std::vector<Record> out;
    for (int i = 0; static_cast<int>(out.size()) < count; ++i) {
        const std::string id = "040000008200E00074C5B7101A82E008" + std::to_string(below(1 << 30)) + "-" +
                               std::to_string(i);
        std::string message;
        const int length = 1 + (below(4) == 0 ? below(250) : below(40));
        while (static_cast<int>(message.size()) < length) message += std::string(words[below(18)]) + " ";
        const double start = 11000.0 + below(40000) + below(96) / 96.0;
        const int occurrences = below(3) == 0 ? 4 : 1;
        for (int k = 0; k < occurrences && static_cast<int>(out.size()) < count; ++k)
            out.push_back({id, message, start + 7.0 * k, 1 + 2 * below(2), below(16)});
    }
    std::shuffle(out.begin(), out.end(), random);
    return out;
}

void noteAll(mailrules::ImportRun& run, const std::vector<Record>& all) {
    for (const Record& r : all)
        run.note(r.id, mailrules::Fingerprint().of(r.message, r.start, r.status, 0, r.alert, 0.0));
}

// The first run: everything is taken, the record held, then confirmed.
void firstRun(const mailrules::ImportKey& key, const std::vector<Record>& all, benchmark::State& state) {
    mailrules::ImportRun run(key, false);
    noteAll(run, all);
    for (const Record& r : all) benchmark::DoNotOptimize(run.takes(r.id));
    run.finish(true, {});
    if (mailrules::ImportRun::confirm(key) != 1) state.SkipWithError("not confirmed");
}

void BM_ImportRecord(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Record> all = records(count);
    BenchFolder folder;
    const mailrules::ImportKey key{folder.path() + "/", "Outlook", 6, 0};
    int taken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mailrules::ImportRun::forget(key);
        for (std::size_t i = 0; i < all.size(); i += 100) all[i].message += ".";
        state.ResumeTiming();
        firstRun(key, all, state);
        state.PauseTiming();
        for (std::size_t i = 0; i < all.size(); i += 100) all[i].message += "!";
        state.ResumeTiming();
        // The next run reads the record and finds what changed.
        mailrules::ImportRun next(key, false);
        noteAll(next, all);
        taken = 0;
        for (const Record& r : all) taken += next.takes(r.id) ? 1 : 0;
        next.finish(true, {});
        mailrules::ImportRun::confirm(key);
    }
    state.counters["taken"] = taken;
}
BENCHMARK(BM_ImportRecord)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ImportRecordPerOccurrence(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<Record> all = records(count);
    // Each occurrence its own identity: the series' id with the occurrence's moment.
    for (Record& r : all) r.id = mailrules::ImportRun::identityOf(r.id, {r.start, px::DateStatus::Valid});
    BenchFolder folder;
    const mailrules::ImportKey key{folder.path() + "/", "Outlook", 6, 0, 0, {}, folder.path() + "/data/"};
    int taken = 0;
    std::size_t gone = 0;
    for (auto _ : state) {
        state.PauseTiming();
        mailrules::ImportRun::forget(key);
        for (std::size_t i = 0; i < all.size(); i += 100) all[i].message += ".";
        std::vector<Record> next = all;
        for (std::size_t i = 0; i < next.size(); i += 100) next[i].message += "!";
        next.erase(next.begin() + static_cast<std::ptrdiff_t>(next.size() / 2));
        state.ResumeTiming();
        firstRun(key, all, state);
        mailrules::ImportRun run(key, false);
        noteAll(run, next);
        taken = 0;
        for (const Record& r : next) taken += run.takes(r.id) ? 1 : 0;
        gone = run.gone().size();
        run.finish(true, {});
        mailrules::ImportRun::confirm(key);
    }
    state.counters["taken"] = taken;
    state.counters["gone"] = static_cast<double>(gone);
}
BENCHMARK(BM_ImportRecordPerOccurrence)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

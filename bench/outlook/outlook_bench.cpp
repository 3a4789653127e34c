// The mail-client add-in's automatic import at start-up, from folders as calendar and
// contact synchronisers keep them (one .ics or .vcf file per item), with what users'
// calendars and cards hold (bench/common/eventfolder.h, cardfolder.h): 10,000
// appointments over decades, a third of them series, each file defining its zone, and
// 10,000 contacts. Every item counts as changed (the settings are removed before each
// run), the worst case of a start-up; the run reads the folder, builds the records and
// saves the settings.
#include "AppointmentImporter.h"
#include "ContactImporter.h"

#include <benchfolder.h>
#include <cardfolder.h>
#include <eventfolder.h>
#include <platform/mailsource.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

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
    void forgetLastImport() const { std::filesystem::remove(addIns + "Outlook.bin"); }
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

}}  // namespace

BENCHMARK_MAIN();

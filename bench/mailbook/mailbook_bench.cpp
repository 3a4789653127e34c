// The automatic import of the address-book add-in at start-up, over a folder of 10,000
// vCards as a synchroniser writes them (one card a file): the first import, which
// brings everyone, and a later start-up when nothing has changed, which still reads
// every card.
#include "ImportRun.h"

#include "benchfolder.h"
#include "cardfolder.h"

#include <platform/addressbook.h>
#include <platform/mailsource.h>
#include <platform/registry.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr int kCards = 10000;

struct Setup {
    BenchFolder folder;
    mailbook::RunEnvironment env;
    Setup() {
        writeCardFolder(folder.path() + "/contacts", kCards);
        px::registry::setString(px::mail::mailKey(), px::wab::kAddressBookValue, folder.path() + "/contacts");
        env.settingsFolder = folder.path() + "/AddIns";
        std::filesystem::create_directories(env.settingsFolder);
        env.brand = mailbook::Brand::make("", 0);
        env.openAddressBook = [] { return px::wab::openAddressBook(); };
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Everyone is new: the settings file is made anew before each run.
void BM_FirstContactImport(benchmark::State& state) {
    Setup& s = setup();
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(s.env.settingsFolder + "/Mailbook.bin");
        state.ResumeTiming();
        mailbook::ContactImporter importer(s.env, 0);
        if (!importer.Run(0)) state.SkipWithError("no address book");
        auto* items = importer.TakeItems(&count);
        px::addin::freeImportItems(items, count);
    }
    state.counters["records"] = count;
}
BENCHMARK(BM_FirstContactImport)->Unit(benchmark::kMillisecond);

// A later start-up: every card is read, none has changed.
void BM_UnchangedContactImport(benchmark::State& state) {
    Setup& s = setup();
    int count = 0;
    {
        mailbook::ContactImporter first(s.env, 1);  // the import everyone came with
        first.Run(0);
    }
    for (auto _ : state) {
        mailbook::ContactImporter importer(s.env, 1);
        if (!importer.Run(0)) state.SkipWithError("no address book");
        auto* items = importer.TakeItems(&count);
        px::addin::freeImportItems(items, count);
    }
    state.counters["records"] = count;
}
BENCHMARK(BM_UnchangedContactImport)->Unit(benchmark::kMillisecond);

void BM_FirstOccasionImport(benchmark::State& state) {
    Setup& s = setup();
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove(s.env.settingsFolder + "/Mailbook2.bin");
        state.ResumeTiming();
        mailbook::OccasionImporter importer(s.env, 2);
        if (!importer.Run(0)) state.SkipWithError("no address book");
        auto* items = importer.TakeItems(&count);
        px::addin::freeImportItems(items, count);
    }
    state.counters["records"] = count;
}
BENCHMARK(BM_FirstOccasionImport)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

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

namespace { namespace PX_UNIT_ID {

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

// The automatic import of one instance: fresh says whether
// its settings file is made anew before each run (everyone is new) or kept (a later
// start-up: every card is read, none has changed since the run before).
template <class Importer>
void automaticImport(benchmark::State& state, int instance, bool fresh) {
    Setup& s = setup();
    const std::string settings =
        s.env.settingsFolder + "/Mailbook" + (instance ? std::to_string(instance) : "") + ".bin";
    int count = 0;
    if (!fresh) Importer(s.env, instance).Run(0);  // the import everyone came with
    for (auto _ : state) {
        if (fresh) {
            state.PauseTiming();
            std::filesystem::remove(settings);
            state.ResumeTiming();
        }
        Importer importer(s.env, instance);
        if (!importer.Run(0)) state.SkipWithError("no address book");
        auto* items = importer.TakeItems(&count);
        px::addin::freeImportItems(items, count);
    }
    state.counters["records"] = count;
}

void BM_FirstContactImport(benchmark::State& state) { automaticImport<mailbook::ContactImporter>(state, 0, true); }
BENCHMARK(BM_FirstContactImport)->Unit(benchmark::kMillisecond);

void BM_UnchangedContactImport(benchmark::State& state) {
    automaticImport<mailbook::ContactImporter>(state, 1, false);
}
BENCHMARK(BM_UnchangedContactImport)->Unit(benchmark::kMillisecond);

void BM_FirstOccasionImport(benchmark::State& state) { automaticImport<mailbook::OccasionImporter>(state, 2, true); }
BENCHMARK(BM_FirstOccasionImport)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

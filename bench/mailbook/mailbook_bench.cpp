// The automatic import of the address-book add-in at start-up, over a folder of 10,000
// vCards as a synchroniser writes them (one card a file): the first import, which
// brings everyone, and a later start-up when nothing has changed, which still reads
// every card. The cards carry what real ones do: folded lines, UTF-8, several numbers,
// an address, a birthday, a change time.
#include "ImportRun.h"

#include "benchfolder.h"

#include <platform/addressbook.h>
#include <platform/mailsource.h>
#include <platform/registry.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kCards = 10000;

void writeCards(const std::string& folder) {
    std::filesystem::create_directories(folder);
    char card[1024];
    for (int i = 0; i < kCards; ++i) {
        std::snprintf(card, sizeof card,
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Example//Sync//EN\r\n"
                      "UID:7d3c%06d-2f1e-4c0b-9a55-%012d\r\n"
                      "FN:J\xC3\xBCrgen M\xC3\xBCller %d\r\nN:M\xC3\xBCller %d;J\xC3\xBCrgen;;;\r\n"
                      "TEL;TYPE=HOME,VOICE:+49 30 %07d\r\nTEL;TYPE=CELL:+49 170 %07d\r\n"
                      "TEL;TYPE=WORK,VOICE:+49 89 %07d\r\n"
                      "EMAIL;TYPE=INTERNET:juergen.mueller%d@example.org\r\n"
                      "ORG:Example Sports Club e.V.;Youth\r\nTITLE:Coach\r\n"
                      "ADR;TYPE=HOME:;;Hauptstra\xC3\x9F" "e %d;Berlin;;10115;Germany\r\n"
                      "BDAY:19%02d-%02d-%02d\r\nREV:2024-01-%02dT10:00:00Z\r\n"
                      "NOTE:Met at the autumn tournament\\, plays on Tuesdays\\; long note that is\r\n"
                      "  folded onto a second line as synchronisers do.\r\nEND:VCARD\r\n",
                      i, i, i, i, i, i, i, i, i % 200, 50 + i % 50, 1 + i % 12, 1 + i % 28, 1 + i % 28);
        std::ofstream(folder + "/" + std::to_string(i) + ".vcf", std::ios::binary) << card;
    }
}

struct Setup {
    BenchFolder folder;
    mailbook::RunEnvironment env;
    Setup() {
        writeCards(folder.path() + "/contacts");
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

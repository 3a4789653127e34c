// The automatic imports that run at every start-up, from a mail folder of 10,000
// contacts (.vcf) and 10,000 appointments (.ics, a tenth of them weekly series) in the
// vdir layout: reading the folder, the importer's walk and the records on the shared
// heap, as one call of the add-in does it.
#include "Importers.h"
#include "LegacyAddIn.h"

#include <benchfolder.h>
#include <platform/mailsource.h>
#include <platform/oledate.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace { namespace PX_UNIT_ID {

constexpr int kItems = 10000;

void write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One folder for both benchmarks, written once.
const BenchFolder& mailFolder() {
    static const BenchFolder f;
    static const bool written = [] {
        std::filesystem::create_directories(f.path() + "/mail/contacts");
        std::filesystem::create_directories(f.path() + "/mail/calendar");
        std::filesystem::create_directories(f.path() + "/AddIns");
        char text[512];
        for (int i = 0; i < kItems; ++i) {
            std::snprintf(text, sizeof text,
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:person-%d\r\nFN:Person %d\r\nN:Number %d;Person;;;\r\n"
                          "TEL;TYPE=CELL:+44 7700 9%05d\r\nTEL;TYPE=HOME:0161 496 %04d\r\nTEL;TYPE=WORK:0161 555 %04d\r\n"
                          "EMAIL;TYPE=INTERNET:person%d@example.org\r\nORG:Example Ltd\r\nTITLE:Engineer\r\n"
                          "ADR;TYPE=WORK:;;1 Main Road;Manchester;;M1 1AA;UK\r\nREV:20240101T000000Z\r\nEND:VCARD\r\n",
                          i, i, i, i, i % 10000, i % 10000, i);
            write(f.path() + "/mail/contacts/person-" + std::to_string(i) + ".vcf", text);
            // Spread over the next 120 days, from 08:00 to 17:00.
            const auto day = px::splitOleDate(px::oleNow() + i % 120).value();
            std::snprintf(text, sizeof text,
                          "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:event-%d\r\nSUMMARY:Meeting %d\r\n"
                          "DTSTART:%04d%02d%02dT%02d0000\r\nDTEND:%04d%02d%02dT%02d3000\r\nLOCATION:Room %d\r\n"
                          "%sLAST-MODIFIED:20240101T000000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
                          i, i, day.year, day.month, day.day, 8 + i % 9, day.year, day.month, day.day, 8 + i % 9,
                          i % 40, i % 10 == 0 ? "RRULE:FREQ=WEEKLY;COUNT=20\r\n" : "");
            write(f.path() + "/mail/calendar/event-" + std::to_string(i) + ".ics", text);
        }
        return true;
    }();
    (void)written;
    return f;
}

outlooklegacy::RunContext context(px::mail::MailSource& source) {
    outlooklegacy::RunContext c;
    c.dataFolder = mailFolder().path() + "/AddIns";
    c.source = &source;
    return c;
}

void BM_AutomaticContacts(benchmark::State& state) {
    const std::string folder = mailFolder().path() + "/mail";
    for (auto _ : state) {
        auto source = px::mail::openFolderSource(folder, 8);
        const auto c = context(*source);
        // Every start-up after the first takes what changed: here, nothing; the first
        // takes all. Both walk every contact.
        std::filesystem::remove(c.dataFolder + "/Outlooklegacy.bin");
        void* items = nullptr;
        int count = 0, dummy = 0;
        outlooklegacy::runAutomaticImport(px::addin::kContacts, &items, &items, &count, &dummy, c);
        if (count != kItems) state.SkipWithError("not every contact came");
        px::addin::freeImportItems(static_cast<_PHONE_IMPORT_ITEM*>(items), count);
    }
}
BENCHMARK(BM_AutomaticContacts)->Unit(benchmark::kMillisecond);

void BM_AutomaticAppointments(benchmark::State& state) {
    const std::string folder = mailFolder().path() + "/mail";
    for (auto _ : state) {
        auto source = px::mail::openFolderSource(folder, 8);
        const auto c = context(*source);
        std::filesystem::remove(c.dataFolder + "/Outlooklegacy.bin");
        void* newItems = nullptr;
        void* allItems = nullptr;
        int newCount = 0, allCount = 0;
        outlooklegacy::runAutomaticImport(px::addin::kAppointments, &newItems, &allItems, &newCount, &allCount, c);
        if (newCount == 0) state.SkipWithError("no appointment came");
        state.counters["in window"] = newCount;
        px::addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(newItems), newCount);
        px::addin::freeImportItems(static_cast<_DATEBOOK_IMPORT_ITEM*>(allItems), allCount);
    }
}
BENCHMARK(BM_AutomaticAppointments)->Unit(benchmark::kMillisecond);

// The part of both that is the folder's reading alone.
void BM_ReadFolder(benchmark::State& state) {
    const std::string folder = mailFolder().path() + "/mail";
    for (auto _ : state) {
        auto source = px::mail::openFolderSource(folder, 8);
        const auto contacts = source->contacts();
        benchmark::DoNotOptimize(contacts);
    }
}
BENCHMARK(BM_ReadFolder)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

// The mail-client add-in's automatic import at start-up, from folders as calendar and
// contact synchronisers keep them (one .ics or .vcf file per item): 10,000 appointments
// (a tenth of them weekly series, taken as one-day entries for the next 7 days) and
// 10,000 contacts with three numbers, two e-mail addresses and an address each. Every
// item counts as changed (the settings are removed before each run), the worst case of a
// start-up; the run reads the folder, builds the records and saves the settings.
#include "AppointmentImporter.h"
#include "ContactImporter.h"

#include <benchfolder.h>
#include <platform/mailsource.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace { namespace PX_UNIT_ID {

constexpr int kItems = 10000;

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

void makeCalendar(const std::string& folder) {
    std::filesystem::create_directories(folder);
    char buffer[1024];
    for (int i = 0; i < kItems; ++i) {
        const int month = 1 + i % 12, day = 1 + i % 28, hour = 8 + i % 10;
        const bool weekly = i % 10 == 0;
        std::snprintf(buffer, sizeof buffer,
                      "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Sync//EN\r\n"
                      "BEGIN:VEVENT\r\nUID:event-%d@example.org\r\nDTSTAMP:20260101T000000Z\r\n"
                      "LAST-MODIFIED:20260101T000000Z\r\n"
                      "DTSTART:2027%02d%02dT%02d0000\r\nDTEND:2027%02d%02dT%02d3000\r\n"
                      "SUMMARY:Meeting %d with the team\r\nLOCATION:Room %d\r\n"
                      "CATEGORIES:Work\r\n%s"
                      "BEGIN:VALARM\r\nACTION:DISPLAY\r\nTRIGGER:-PT15M\r\nEND:VALARM\r\n"
                      "END:VEVENT\r\nEND:VCALENDAR\r\n",
                      i, month, day, hour, month, day, hour, i, i % 50,
                      weekly ? "RRULE:FREQ=WEEKLY;BYDAY=MO,WE,FR\r\n" : "");
        std::string text = buffer;
        if (weekly) {
            // A series began last year: its occurrences fall in the window.
            text.replace(text.find("DTSTART:2027"), 12, "DTSTART:2025");
            text.replace(text.find("DTEND:2027"), 10, "DTEND:2025");
        }
        writeFile(folder + "/event-" + std::to_string(i) + ".ics", text);
    }
}

void makeContacts(const std::string& folder) {
    std::filesystem::create_directories(folder);
    char buffer[1024];
    for (int i = 0; i < kItems; ++i) {
        std::snprintf(buffer, sizeof buffer,
                      "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:contact-%d@example.org\r\n"
                      "FN:Person %d Example\r\nN:Example;Person %d;;;\r\n"
                      "TEL;TYPE=CELL:+49 170 %07d\r\nTEL;TYPE=HOME:+49 30 %07d\r\n"
                      "TEL;TYPE=WORK:+49 89 %07d\r\n"
                      "EMAIL;TYPE=INTERNET:person%d@example.org\r\nEMAIL:p%d@example.net\r\n"
                      "ORG:Example Ltd\r\nTITLE:Engineer\r\n"
                      "ADR;TYPE=WORK:;;Main Road %d;Berlin;;10115;Germany\r\n"
                      "BDAY:1980%02d%02d\r\nREV:20260101T000000Z\r\nEND:VCARD\r\n",
                      i, i, i, i, i, i, i, i, i % 200, 1 + i % 12, 1 + i % 28);
        writeFile(folder + "/contact-" + std::to_string(i) + ".vcf", buffer);
    }
}

struct Fixture {
    BenchFolder folder;
    std::string addIns, mail;
    Fixture() {
        addIns = folder.path() + "/AddIns/";
        mail = folder.path() + "/mail";
        std::filesystem::create_directories(addIns);
        makeCalendar(mail + "/calendar");
        makeContacts(mail + "/contacts");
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
        if (!importer.Run(0, false) || importer.m_nAllCount < kItems) state.SkipWithError("import failed");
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

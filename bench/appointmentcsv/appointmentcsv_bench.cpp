// Reading and mapping an appointment file of 10,000 rows into import items, with every
// date and time parsed under the United States conventions.
#include <datebook/appointmentcsv.h>

#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace { namespace PX_UNIT_ID {

// Built once, on the first call, which comes before the timed loop, so making the text is not
// measured.
const std::string& appointmentFile() {
    static const std::string file = [] {
        std::string f = "\"Message\",\"Date\",\"Time\",\"Recurrence\",\"Alert\",\"Status\"";
        char line[160];
        for (int i = 0; i < 10000; ++i) {
            // Each message holds a comma and doubled quotes, so the reader must honour quoting.
            // Days stop at 28 to be valid in every month. Row 0 is dated 1/1/2000 at 1:00:00 AM
            // and is Disarmed.
            std::snprintf(line, sizeof line, "\r\n\"Appointment number %d, \"\"quoted\"\"\",\"%d/%d/%d\",\"%d:%02d:00 %s\",\"%d\",\"%d\",%s",
                          i, 1 + i % 12, 1 + i % 28, 2000 + i % 30, 1 + i % 12, i % 60, i % 2 ? "PM" : "AM",
                          i % 4, i % 16, i % 3 ? "Armed" : "Disarmed");
            f += line;
        }
        return f;
    }();
    return file;
}

void BM_ReadAndMapAppointments(benchmark::State& state) {
    const std::string& file = appointmentFile();
    const std::vector<std::string> destinations = {"<Ignore>", "Message", "Date", "Time", "Recurrence", "Alert", "Status"};
    px::LocaleInfo locale;
    locale.shortDate = "M/d/yy";
    for (auto _ : state) {
        CsvRecords records = px::csv::read(file);
        // The mapping comes from the header row, so it must be made before that row is erased;
        // left in, the header would be handed on as an appointment.
        const auto mapping = px::csvmap::autoMap(records.front(), destinations);
        records.erase(records.begin());
        _DATEBOOK_IMPORT_ITEM* items = nullptr;
        const int n = datebook::BuildImportItems(records, mapping, 31, datebook::Words{}, locale, &items);
        benchmark::DoNotOptimize(items);
        // Freed with the count the build returned, inside the loop, so the time includes the
        // release.
        datebook::FreeImportItems(items, n);
    }
}
BENCHMARK(BM_ReadAndMapAppointments)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

/*
 * Times reading a quoted CSV export held in memory, so no disk access is measured. One benchmark
 * takes the text through parsing, column mapping and item building; the other two only parse it,
 * once with the project's reader and once with a plain RFC 4180 one. All three share one text,
 * built on first use, before the timed loop.
 */
#include <festo/occasioncsv.h>

#include <editorcommon/csv.h>
#include <editorcommon/mapping.h>

#include <benchmark/benchmark.h>
#include <rfc4180.h>

#include <cstdio>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

// The file an export of 10,000 occasions gives: five columns, message, date and type
// quoted, every other occasion without a year.
const std::string& occasionFile() {
    static const std::string file = [] {
        std::string s = "\"Message\",\"Date\",\"Year\",\"Type\",\"Recurring\"";
        char date[16];
        for (int i = 0; i < 10000; ++i) {
            std::snprintf(date, sizeof date, "\"%02d/%02d\"", i % 12 + 1, i % 28 + 1);
            // The line break leads each row, so the text ends without one. Row 1 reads "Occasion
            // number 1, ""quoted""","02/02",,"1",Yes: its comma and doubled quotes exercise the
            // quoting, its year is empty.
            s += "\r\n\"Occasion number " + std::to_string(i) + ", \"\"quoted\"\"\"," + date + "," +
                 (i % 2 ? std::string() : std::to_string(1950 + i % 80)) + ",\"" + std::to_string(i % 5) + "\"," +
                 (i % 3 ? "Yes" : "No");
        }
        return s;
    }();
    return file;
}

void BM_ReadAndMapOccasions(benchmark::State& state) {
    const std::string& file = occasionFile();
    const std::vector<std::string> dest = {"<Ignore>", "Message", "Date", "Year", "Type", "Recurring"};
    festo::ImportRules rules;
    rules.noWords = {"Non", "Nein"};
    for (auto _ : state) {
        CsvRecords records = px::csv::read(file);
        const auto mapping = px::csvmap::autoMap(records.front(), dest);
        // The header must go only after the mapping has read it; the 10,000 data rows remain, as
        // the check below expects.
        records.erase(records.begin());
        OCCASION_ITEM* items = nullptr;
        const int n = festo::BuildOccasionItems(records, mapping, rules, &items);
        if (n != 10000) state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(items);
        // Freed within each iteration, so its cost is timed too.
        festo::FreeOccasionItems(items, n);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadAndMapOccasions)->Unit(benchmark::kMillisecond);

void BM_ReadOnly(benchmark::State& state) {
    const std::string& file = occasionFile();
    for (auto _ : state) benchmark::DoNotOptimize(px::csv::read(file));
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);

void BM_PlainRfc4180(benchmark::State& state) {
    const std::string& file = occasionFile();
    for (auto _ : state) benchmark::DoNotOptimize(benchcsv::plainRfc4180(file));
}
BENCHMARK(BM_PlainRfc4180)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

/*
 * Times reading a schedule CSV of 10,000 entries in three ways over the same text: the full road
 * from text to grouped schedules, the program's CSV read alone, and a plain RFC 4180 reader as a
 * yardstick. The text is built once, on first use, and each benchmark fetches it before its loop,
 * so building it is not timed.
 */
#include <schedule/scheduleimport.h>

#include <editorcommon/csv.h>
#include <platform/locale.h>

#include <benchmark/benchmark.h>
#include <rfc4180.h>

#include <cstdio>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

const std::vector<std::string> kDestinations = {"<Ignore>", "Schedule Set Name", "Member Description", "Schedule Name",
                                                "Message",  "Type",              "Date",               "Day",
                                                "Time"};

// The file an export of one Date and Time set of 10,000 entries gives: 40 schedules of
// 250 entries, the set's columns on the first line, each schedule's on its first.
const std::string& scheduleFile() {
    static const std::string file = [] {
        std::string s = "\"Schedule Set Name\",\"Member Description\",\"Schedule Name\",\"Message\",\"Type\",\"Date\","
                        "\"Day\",\"Time\"";
        char when[32];
        for (int i = 0; i < 10000; ++i) {
            // Days stop at 28, so the date exists in every month; the empty field between date and
            // time is Day. Entry 251 gives "12/28/2025,,11:11".
            std::snprintf(when, sizeof when, "%d/%d/2025,,%02d:%02d", i % 12 + 1, i % 28 + 1, i % 24, i % 60);
            s += "\r\n";
            // Only the first row names the set and its member; later rows leave both fields empty
            // but keep their commas, so every row has eight fields.
            s += i == 0 ? "\"Term, autumn\",\"CLASS\"," : ",,";
            s += i % 250 == 0 ? "\"Schedule " + std::to_string(i / 250) + "\"," : std::string(",");
            s += "\"Entry number " + std::to_string(i) + ", \"\"quoted\"\"\",";
            s += i % 250 == 0 ? "3," : ",";
            s += when;
        }
        return s;
    }();
    return file;
}

void BM_ReadMapAndGroupSchedules(benchmark::State& state) {
    const std::string& file = scheduleFile();
    px::LocaleInfo locale;
    locale.shortDate = "M/d/yyyy";
    // The dates are written month first, so the short date is fixed here rather than taken from
    // the machine, and reset after the loop.
    px::setFixedLocale(locale);
    const px::OleDateTime now = px::OleDateTime::fromParts(2026, 12, 12, 10, 20, 30);
    for (auto _ : state) {
        CsvRecords records = px::csv::read(file);
        const auto mapping = schedule::mapScheduleHeader(records.front(), kDestinations);
        // The header must be mapped before this erase, or it would be counted as an entry.
        records.erase(records.begin());
        auto items = schedule::buildScheduleItems(records, mapping, now);
        const auto grouping = schedule::groupScheduleItems(items.data(), static_cast<int>(items.size()));
        // The last entry, 4/4/2025 15:39, must have a date other than zero, which shows that dates
        // were read down to the end.
        if (items.size() != 10000 || grouping.rows.size() != 40 || items.back().dateTime == 0.0)
            state.SkipWithError("rows lost");
        benchmark::DoNotOptimize(grouping);
        // Freed within the timed loop, so the figure includes the release of the items.
        schedule::freeScheduleItems(items);
    }
    px::resetLocale();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}
BENCHMARK(BM_ReadMapAndGroupSchedules)->Unit(benchmark::kMillisecond);

void BM_ReadOnly(benchmark::State& state) {
    const std::string& file = scheduleFile();
    for (auto _ : state) benchmark::DoNotOptimize(px::csv::read(file));
}
BENCHMARK(BM_ReadOnly)->Unit(benchmark::kMillisecond);

void BM_PlainRfc4180(benchmark::State& state) {
    const std::string& file = scheduleFile();
    for (auto _ : state) benchmark::DoNotOptimize(benchcsv::plainRfc4180(file));
}
BENCHMARK(BM_PlainRfc4180)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

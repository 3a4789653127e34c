// Reading a calendar feed of 10,000 events into the ordered event list: the wizard's
// wait after a large feed has come in. The events carry what real feeds carry (folded
// lines, escapes, UTF-8, zones of the table, UTC and date values, other properties) and
// arrive out of order, as published feeds often do.
#include "ICalParser.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace { namespace PX_UNIT_ID {

constexpr int kEvents = 10000;

std::string makeFeed() {
    std::string feed = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Example//Bench//EN\r\n"
                       "X-WR-CALNAME:League fixtures\r\n";
    unsigned seed = 12345;
    char line[160];
    for (int i = 0; i < kEvents; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int day = 1 + static_cast<int>((seed >> 8) % 28);
        const int month = 1 + static_cast<int>((seed >> 16) % 12);
        const int hour = static_cast<int>((seed >> 4) % 24);
        feed += "BEGIN:VEVENT\r\n";
        std::snprintf(line, sizeof line, "UID:event-%d@example.org\r\nDTSTAMP:20240101T000000Z\r\n", i);
        feed += line;
        switch (i % 4) {
        case 0:
            std::snprintf(line, sizeof line, "DTSTART;TZID=America/New_York:2024%02d%02dT%02d3000\r\n", month, day, hour);
            break;
        case 1:
            std::snprintf(line, sizeof line, "DTSTART:2024%02d%02dT%02d0000Z\r\n", month, day, hour);
            break;
        case 2:
            std::snprintf(line, sizeof line, "DTSTART;VALUE=DATE:2024%02d%02d\r\n", month, day);
            break;
        default:
            std::snprintf(line, sizeof line, "DTSTART:2024%02d%02dT%02d1500\r\n", month, day, hour);
            break;
        }
        feed += line;
        std::snprintf(line, sizeof line,
                      "SUMMARY;LANGUAGE=en:Round %d: M\xC3\xBCnchen vs. K\xC3\xB6ln\\, home game\\; tickets at the\r\n"
                      "  gate\r\n", i);
        feed += line;
        feed += "LOCATION:Stadium\\, Main Road 1\r\nDESCRIPTION:Kick-off as announced.\\nBring your card.\r\n"
                "END:VEVENT\r\n";
    }
    feed += "END:VCALENDAR\r\n";
    return feed;
}

void BM_ParseFeed(benchmark::State& state) {
    const std::string feed = makeFeed();
    for (auto _ : state) {
        feedplan::FeedEvents list(60);
        feedplan::ZoneResolver zones("/nonexistent-folder/SchConv.ini", {});
        const auto result = feedplan::parseCalendar(feed, "https://example.org/league.ics", list, zones);
        benchmark::DoNotOptimize(result.events);
        if (result.events != kEvents) state.SkipWithError("events lost");
    }
    state.SetItemsProcessed(state.iterations() * kEvents);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(feed.size()));
}
BENCHMARK(BM_ParseFeed)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

// A datebook of 10,000 appointments with mixed recurrences: loading it, rolling the
// recurring ones forward and choosing what to send, and saving it. Each runs at every
// send and every editor start, so each must stay far below what a user notices.
#include "benchfolder.h"
#include "userdata.h"

#include <datebookstore/Datebookstore.h>
#include <platform/messages.h>
#include <platform/olespan.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kAppointments = 10000;

// Appointments spread over ten years before and after now, every recurrence code.
void fill(CDatebookstore& store) {
    const int codes[] = {0, 0, 0, 1, 2, 3, 11, 12, 12, 13};
    const px::OleDateTime now = px::OleDateTime::now();
    for (int i = 0; i < kAppointments; ++i) {
        auto* a = new CDatebook;
        a->m_nOrdinal = i + 1;
        a->m_strMessage = "Appointment number " + std::to_string(i);
        a->m_dtDateTime = px::addDays(now, (i * 7919) % 7300 - 3650);
        a->m_nRecurrence = codes[i % 10];
        a->m_nAlert = i % 16;
        a->m_strSourceId = i % 3 ? "" : "source-" + std::to_string(i);
        store.m_appointments.push_back(a);
    }
    store.m_nDaysAhead = 30;
}

void BM_LoadDatebook(benchmark::State& state) {
    BenchFolder folder;
    px::ScriptedMessages quiet;
    {
        CDatebookstore store;
        store.SetDataPath(folder.path());
        fill(store);
        store.SaveData();
        store.FreeMemory();
    }
    for (auto _ : state) {
        CDatebookstore store;
        store.SetDataPath(folder.path());
        if (store.LoadData(1, 0, 0, 0, 0) != 1 || store.m_appointments.size() != kAppointments)
            state.SkipWithError("load failed");
        store.FreeMemory();
    }
}
BENCHMARK(BM_LoadDatebook)->Unit(benchmark::kMillisecond);

void BM_RollForwardAndSelect(benchmark::State& state) {
    BenchFolder folder;
    CDatebookstore store;
    fill(store);
    int sent = 0;
    for (auto _ : state) {
        store.UpdateAppointments();
        sent = store.GetDownloadCount();
        benchmark::DoNotOptimize(sent);
    }
    state.counters["sent"] = sent;
    store.FreeMemory();
}
BENCHMARK(BM_RollForwardAndSelect)->Unit(benchmark::kMillisecond);

void BM_SaveDatebook(benchmark::State& state) {
    BenchFolder folder;
    px::ScriptedMessages quiet;
    CDatebookstore store;
    store.SetDataPath(folder.path());
    fill(store);
    for (auto _ : state)
        if (!store.SaveData()) state.SkipWithError("save failed");
    state.counters["bytes"] = static_cast<double>(store.GetDBSize(0));
    store.FreeMemory();
}
BENCHMARK(BM_SaveDatebook)->Unit(benchmark::kMillisecond);

// The automatic import's pruning of a full store against a source that lists as many
// events, in its own order: nine in ten still listed (one in three of those under a
// longer text than the stored, cut one), the rest gone from the source.
void BM_RemoveUnlistedImports(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    userdata::Maker make(static_cast<unsigned>(count));
    std::vector<std::string> messages, ids;
    std::vector<double> dates;
    for (int i = 0; i < count; ++i) {
        messages.push_back(make.text().substr(0, 100));
        dates.push_back(make.date().value);
        ids.push_back("event-" + std::to_string(i));
    }
    std::vector<std::string> texts;
    std::vector<_DATEBOOK_IMPORT_ITEM> listed;
    texts.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (i % 10 == 9) continue;
        texts.push_back(i % 3 ? messages[static_cast<std::size_t>(i)] : messages[static_cast<std::size_t>(i)] + " more");
        _DATEBOOK_IMPORT_ITEM item{};
        item.message = texts.back().data();
        item.messageLength = static_cast<std::int32_t>(texts.back().size());
        item.dateTime = dates[static_cast<std::size_t>(i)];
        item.sourceId = ids[static_cast<std::size_t>(i)].data();
        item.sourceIdLength = static_cast<std::int32_t>(ids[static_cast<std::size_t>(i)].size());
        listed.push_back(item);
    }
    make.shuffle(listed);
    std::size_t left = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CDatebookstore store;
        for (int i = 0; i < count; ++i) {
            auto* a = new CDatebook;
            a->m_nOrdinal = i + 1;
            a->m_strMessage = messages[static_cast<std::size_t>(i)];
            a->m_dtDateTime = px::OleDateTime{dates[static_cast<std::size_t>(i)], px::DateStatus::Valid};
            a->m_strSourceId = ids[static_cast<std::size_t>(i)];
            store.m_appointments.push_back(a);
        }
        state.ResumeTiming();
        store.RemoveUnlistedImports(listed.data(), static_cast<int>(listed.size()), listed.data(),
                                     static_cast<int>(listed.size()));
        left = store.m_appointments.size();
        state.PauseTiming();
        store.FreeMemory();
        state.ResumeTiming();
    }
    state.counters["left"] = static_cast<double>(left);
}
BENCHMARK(BM_RemoveUnlistedImports)->Arg(8192)->Arg(32768)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

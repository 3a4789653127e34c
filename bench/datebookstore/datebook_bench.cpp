// A datebook of 10,000 appointments with mixed recurrences: loading it, rolling the
// recurring ones forward and choosing what to send, and saving it. Each runs at every
// send and every editor start, so each must stay far below what a user notices.
#include "benchfolder.h"

#include <datebookstore/Datebookstore.h>
#include <platform/messages.h>
#include <platform/olespan.h>

#include <benchmark/benchmark.h>

#include <string>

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

}}  // namespace

BENCHMARK_MAIN();

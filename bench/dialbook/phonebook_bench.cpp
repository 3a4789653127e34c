// Loading and saving a phone book of 10,000 contacts with three numbers each: the
// store must stay well ahead of a text parser of a calendar or vCard file that size.
#include "benchfolder.h"

#include <dialbook/Dialbook.h>
#include <platform/messages.h>
#include <platform/paths.h>

#include <benchmark/benchmark.h>

#include <string>

namespace { namespace PX_UNIT_ID {

constexpr int kContacts = 10000;

void fill(CPhoneData& store) {
    for (int i = 0; i < kContacts; ++i) {
        auto* c = new CContact;
        c->m_strFirstName = "First" + std::to_string(i);
        c->m_strLastName = "Last" + std::to_string(i);
        c->m_strDisplayName = c->m_strLastName + ", " + c->m_strFirstName;
        c->m_strEmail = "person" + std::to_string(i) + "@example.org";
        c->m_nSend = 1;
        for (int n = 0; n < 3; ++n) c->m_phones[n].m_strNumber = "404-555-" + std::to_string(1000 + n);
        c->m_phones[3].m_nSend = 0;
        store.m_contactList.push_back(c);
    }
}

void BM_SavePhoneBook(benchmark::State& state) {
    BenchFolder folder;
    px::ScriptedMessages quiet;
    CPhoneData store;
    store.SetDataPath(folder.path());
    fill(store);
    for (auto _ : state)
        if (!store.SaveData()) state.SkipWithError("save failed");
    state.counters["bytes"] = static_cast<double>(store.GetDBSize(0));
    store.FreeMemory();
}

void BM_LoadPhoneBook(benchmark::State& state) {
    BenchFolder folder;
    px::ScriptedMessages quiet;
    CPhoneData store;
    store.SetDataPath(folder.path());
    fill(store);
    store.SaveData();
    store.FreeMemory();
    for (auto _ : state) {
        if (store.LoadData(0, 0, 0, 0) != 1) state.SkipWithError("load failed");
        state.PauseTiming();
        store.FreeMemory();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_SavePhoneBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPhoneBook)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

// Loading and saving a phone book of 10,000 contacts with three numbers each: the
// store must stay well ahead of a text parser of a calendar or vCard file that size.
#include "benchfolder.h"

#include <dialbook/Dialbook.h>
#include <platform/messages.h>
#include <platform/paths.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kContacts = 10000;

void fill(CPhoneData& store) {
    for (int i = 0; i < kContacts; ++i) {
        auto* c = new CContact;
        c->m_strFirstName = "First" + std::to_string(i);
        c->m_strLastName = "Last" + std::to_string(i);
        c->m_strDisplayName = c->m_strLastName.str() + ", " + c->m_strFirstName.str();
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

// Sorting 32,768 contacts by display name, as the send road does on every build of the
// contacts: names of words with accented letters, in the order an import leaves them
// (arg 0), sorted by their bytes only (1: nearly in order), and in order already (2).
void BM_SortPhoneBook(benchmark::State& state) {
    static const char* const words[] = {"Zahnarzt", "caf\xE9", "M\xFCller", "reuni\xF3n", "Geburtstag", "se\xF1ora",
                                        "B\xE4ckerei", "d\xE9j\xE0", "garage", "Gr\xF6\xDF" "e", "pi\xE8" "ce", "meeting"};
    std::mt19937 random(1);
    std::vector<CContact> contacts(32768);
    for (CContact& c : contacts) {
        const int count = 1 + static_cast<int>(random() % 5);
        for (int w = 0; w < count; ++w) {
            if (w == 1) c.m_strDisplayName += ",";
            if (w > 0) c.m_strDisplayName += ' ';
            c.m_strDisplayName += words[random() % std::size(words)];
        }
    }
    std::vector<CContact*> list;
    for (CContact& c : contacts) list.push_back(&c);
    if (state.range(0) == 1)
        std::sort(list.begin(), list.end(),
                  [](const CContact* a, const CContact* b) { return a->m_strDisplayName < b->m_strDisplayName; });
    if (state.range(0) == 2) CPhoneData::SortByDisplayName(list, true);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<CContact*> work = list;
        state.ResumeTiming();
        CPhoneData::SortByDisplayName(work, true);
        benchmark::DoNotOptimize(work.data());
    }
}

BENCHMARK(BM_SavePhoneBook)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPhoneBook)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPhoneBook)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

// The memory meter of the main window queues every mode again and asks for the memory
// use in percent each time it updates, so this must stay far below one frame (16 ms).
#include "Lorx.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

struct Contact {
    std::string name;
    std::string numbers[3];
};

const std::vector<Contact>& phoneBook()
{
    static const std::vector<Contact> book = [] {
        std::vector<Contact> v;
        char buf[64];
        for (int i = 0; i < 2000; ++i) {
            Contact c;
            std::snprintf(buf, sizeof buf, "Lastname%04d, Firstname", i);
            c.name = buf;
            std::snprintf(buf, sizeof buf, "+49 (30) %04d-%04d", i, 1000 + i);
            c.numbers[0] = buf;
            std::snprintf(buf, sizeof buf, "0171 %07d", i * 7);
            c.numbers[1] = buf;
            std::snprintf(buf, sizeof buf, "030 555 %04d ext. %d", i, i % 90);
            c.numbers[2] = buf;
            v.push_back(c);
        }
        return v;
    }();
    return book;
}

const char* const kLabels[3] = {"H", "W", "C"};

void queueContacts()
{
    uint16_t ordinal = 0;
    for (const Contact& c : phoneBook()) {
        for (int k = 0; k < 3; ++k) {
            LORX_CONTACT_ITEM r{};
            r.ordinal = ordinal;
            r.name = const_cast<char*>(c.name.c_str());
            r.label = const_cast<char*>(kLabels[k]);
            r.number = const_cast<char*>(c.numbers[k].c_str());
            LorxAddItem(LORX_ITEM_CONTACT, 0, &r);
        }
        ++ordinal;
    }
    LorxAddApp(LORX_ITEM_CONTACT, 0, 0, "Phone\nBook");
}

void BM_QueueContactsAndAskPercent(benchmark::State& state)
{
    int32_t percent = 0;
    for (auto _ : state) {
        LorxRemoveAllApps();
        queueContacts();
        LorxGetOption(LORX_OPT_MEMORY_PERCENT, &percent, 0);
        benchmark::DoNotOptimize(percent);
    }
    state.counters["percent"] = percent;
}
BENCHMARK(BM_QueueContactsAndAskPercent)->Unit(benchmark::kMillisecond);

void BM_AskPercentOfQueuedContacts(benchmark::State& state)
{
    LorxRemoveAllApps();
    queueContacts();
    int32_t percent = 0;
    for (auto _ : state) {
        LorxGetOption(LORX_OPT_MEMORY_PERCENT, &percent, 0);
        benchmark::DoNotOptimize(percent);
    }
}
BENCHMARK(BM_AskPercentOfQueuedContacts)->Unit(benchmark::kMicrosecond);

}}  // namespace

BENCHMARK_MAIN();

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

// Built on the first call and kept for the rest of the run, so the character pointers that
// queueContacts() takes from these strings stay valid between rounds.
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
            // The extension starts over after 89: contact 1999 gets "030 555 1999 ext. 19".
            std::snprintf(buf, sizeof buf, "030 555 %04d ext. %d", i, i % 90);
            c.numbers[2] = buf;
            v.push_back(c);
        }
        return v;
    }();
    return book;
}

const char* const kLabels[3] = {"H", "W", "C"};

// Queues one item per number, 6,000 in all. The three numbers of a contact share its ordinal and
// name and differ in label and number, so the ordinal rises once per contact, from 0 to 1999.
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

// Removal, queueing and the percent query are all timed together, as one update of the meter.
// Removing first keeps the contacts of earlier rounds from piling up.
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

// Queues once before the timed loop, so the figure is that of the query alone over an unchanged
// queue.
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

// The four long lists the measuring pass of every start after a change queues, 32,768
// items each, then the memory figure, then emptied again: in the order the stores save
// them, and shuffled as an import leaves them.
struct LongItem {
    std::string text;
    double date = 0.0;
    // Becomes code1, kind or orderFlag when queued; the occasion item takes no notice of it.
    bool used = true;
};

// The first call builds both orders, whichever is asked for, and later calls only pick one.
const std::vector<LongItem>& longItems(bool shuffled)
{
    static const auto make = [](bool shuffle) {
        std::vector<LongItem> v;
        char buf[160];
        for (int i = 0; i < 32768; ++i) {
            LongItem it;
            // Texts of every length up to past the watch's limit, most of them longer than
            // a short string keeps in place.
            const int words = i % 9;
            int n = std::snprintf(buf, sizeof buf, "Item %05d", i);
            // Each round adds 16 characters to the 10 of "Item 00000", so eight words end at 138.
            // A round begun below 140 ends at 155 at most, which still fits the buffer with its
            // terminator.
            for (int w = 0; w < words && n < 140; ++w)
                n += std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), " word%02d and more", w);
            it.text = buf;
            // The integer division gives four items to a day, a quarter day apart: item 5 gets
            // 40001.25.
            it.date = 40000.0 + i / 4 + (i % 4) * 0.25;  // saved order: by date
            it.used = i < 32000;                          // the unused ones last
            v.push_back(it);
        }
        if (shuffle) {
            // A fixed, nonzero seed gives the same shuffle in every run, so figures can be
            // compared; from zero the shifts below would yield only zeros.
            uint32_t x = 2463534242u;
            for (std::size_t i = v.size(); i > 1; --i) {
                x ^= x << 13, x ^= x >> 17, x ^= x << 5;
                std::swap(v[i - 1], v[x % i]);
            }
        }
        return v;
    };
    static const std::vector<LongItem> saved = make(false), imported = make(true);
    return shuffled ? imported : saved;
}

// Each text goes into four lists under the same ordinal. The ordinal is the place in the list
// given, not the number in the text, so it runs from 0 to 32767 in shuffled order too and fits 16
// bits.
void queueLongLists(bool shuffled)
{
    uint16_t ordinal = 0;
    for (const LongItem& it : longItems(shuffled)) {
        char* text = const_cast<char*>(it.text.c_str());
        ALARM_ITEM a{};
        a.ordinal = ordinal;
        a.message = text;
        a.code1 = it.used ? 3 : 0;
        a.hour = static_cast<BYTE>(ordinal % 24);
        a.minute = static_cast<BYTE>(ordinal % 60);
        LorxAddItem(LORX_ITEM_ALARM, 0, &a);
        LORX_DATEBOOK_ITEM d{};
        d.ordinal = ordinal;
        d.message = text;
        d.date = it.date;
        d.kind = it.used ? 1 : 0;
        LorxAddItem(LORX_ITEM_DATEBOOK, 0, &d);
        LORX_NOTE_ITEM n{};
        n.ordinal = ordinal;
        n.text = text;
        n.orderFlag = it.used ? 1 : 0;
        LorxAddItem(LORX_ITEM_NOTE, 0, &n);
        OCCASION_ITEM o{};
        o.ordinal = ordinal;
        o.text = text;
        o.date = it.date;
        o.recurring = ordinal % 3 == 0;
        o.type = ordinal % 5;
        LorxAddItem(LORX_ITEM_OCCASION, 0, &o);
        ++ordinal;
    }
}

void BM_QueueLongListsAskPercentAndEmpty(benchmark::State& state)
{
    const bool shuffled = state.range(0) != 0;
    // Builds the lists ahead of the loop, so that making and shuffling the texts isn't timed.
    longItems(shuffled);
    int32_t percent = 0;
    for (auto _ : state) {
        queueLongLists(shuffled);
        LorxGetOption(LORX_OPT_MEMORY_PERCENT, &percent, 0);
        benchmark::DoNotOptimize(percent);
        // Emptying is part of the timed work and lets the next round queue the same ordinals
        // afresh.
        for (int type : {LORX_ITEM_ALARM, LORX_ITEM_DATEBOOK, LORX_ITEM_NOTE, LORX_ITEM_OCCASION})
            LorxRemoveAllItems(type, 0);
    }
    state.counters["percent"] = percent;
}
BENCHMARK(BM_QueueLongListsAskPercentAndEmpty)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);


}}  // namespace

BENCHMARK_MAIN();

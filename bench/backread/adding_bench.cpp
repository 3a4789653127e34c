// Adding what an automatic import brought: 5,000 contacts and 2,000 appointments,
// each set handed to the store in one add as the read-back dialog's Add To Mode (or
// the road that adds unseen) does. Each add loads the store, merges every record and
// saves once; with one save per record it would grow with the square of the count.
// Both adds together should stay under a second.
#include "benchfolder.h"

#include <backread/Adding.h>

#include <notestore/Note.h>
#include <notestore/Notestore.h>
#include <platform/messages.h>
#include <userdata.h>

#include <benchmark/benchmark.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kContacts = 5000;
constexpr int kAppointments = 2000;

// The texts the records point at, kept for the whole run (a deque never moves them).
struct Texts {
    std::deque<std::string> strings;
    char* keep(std::string s, int* length) {
        strings.push_back(std::move(s));
        *length = static_cast<int>(strings.back().size());
        return strings.back().data();
    }
};

// Every contact one record (one to four numbers), with an external id like an address
// book's.
std::vector<std::vector<_PHONE_IMPORT_ITEM>> contacts(Texts& t) {
    std::vector<std::vector<_PHONE_IMPORT_ITEM>> all;
    for (int i = 0; i < kContacts; ++i) {
        _PHONE_IMPORT_ITEM r{};
        r.name = t.keep("Contact " + std::to_string(i), &r.nameLength);
        r.number1 = t.keep("555 " + std::to_string(100000 + i), &r.number1Length);
        r.type1 = t.keep("H", &r.type1Length);
        if (i % 2) r.number2 = t.keep("555 " + std::to_string(200000 + i), &r.number2Length);
        r.email = t.keep("contact" + std::to_string(i) + "@example.com", &r.emailLength);
        r.externalId = t.keep("ext-" + std::to_string(i), &r.externalIdLength);
        r.partCount = 1;
        r.sourceId = 1;
        all.push_back({r});
    }
    return all;
}

std::vector<_DATEBOOK_IMPORT_ITEM> appointments(Texts& t) {
    std::vector<_DATEBOOK_IMPORT_ITEM> all;
    for (int i = 0; i < kAppointments; ++i) {
        _DATEBOOK_IMPORT_ITEM r{};
        r.message = t.keep("Appointment number " + std::to_string(i), &r.messageLength);
        r.dateTime = 46000.0 + i * 0.37;
        r.status = i % 2 ? 3 : 1;
        r.recurrence = i % 14;
        r.alert = i % 16;
        r.sourceId = t.keep("src-" + std::to_string(i), &r.sourceIdLength);
        all.push_back(r);
    }
    return all;
}

void removeStores(const std::string& folder) {
    for (const char* name : {"phone.bin", "datebook.bin"}) std::filesystem::remove(folder + "/" + name);
}

enum Sets { kContactSet = 1, kAppointmentSet = 2, kBothSets = 3 };

// Adds the chosen sets into empty stores, or with again into stores that already hold
// the same items (as when an import brings them again: every record is matched against
// the store's).
void addSets(benchmark::State& state, int sets, bool again) {
    BenchFolder folder;
    px::ScriptedMessages quiet;
    Texts texts;
    const auto people = contacts(texts);
    const auto dates = appointments(texts);
    const backread::StoreTarget target{folder.path(), 0, 0};
    auto add = [&] {
        return (!(sets & kContactSet) || backread::addContacts(target, people)) &&
               (!(sets & kAppointmentSet) || backread::addAppointments(target, dates));
    };
    for (auto _ : state) {
        state.PauseTiming();
        removeStores(folder.path());
        if (again && !add()) state.SkipWithError("first add failed");
        state.ResumeTiming();
        if (!add()) state.SkipWithError("add failed");
    }
}

void BM_AddImportedContactsAndAppointments(benchmark::State& state) { addSets(state, kBothSets, false); }
BENCHMARK(BM_AddImportedContactsAndAppointments)->Unit(benchmark::kMillisecond);

void BM_AddAgainIntoFullStores(benchmark::State& state) { addSets(state, kBothSets, true); }
BENCHMARK(BM_AddAgainIntoFullStores)->Unit(benchmark::kMillisecond);

// The two halves alone, to see which one costs.
void BM_AddImportedContacts(benchmark::State& state) { addSets(state, kContactSet, false); }
BENCHMARK(BM_AddImportedContacts)->Unit(benchmark::kMillisecond);

void BM_AddImportedAppointments(benchmark::State& state) { addSets(state, kAppointmentSet, false); }
BENCHMARK(BM_AddImportedAppointments)->Unit(benchmark::kMillisecond);

// Add To Mode of the notes read back from a watch that holds twice the store's notes:
// the store's half come back changed (found by their ordinal, in no order), the other
// half are new on the watch. The texts are a user's (1 to 250 characters, accents).
void BM_AddReadBackNotes(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    BenchFolder folder;
    px::ScriptedMessages quiet;
    Texts texts;
    userdata::Maker make(static_cast<unsigned>(count));
    {
        CNotestore store;
        store.SetDataPath(folder.path());
        for (int i = 0; i < count / 2; ++i) {
            auto* n = new CNote;
            n->m_nOrdinal = i + 1;
            n->m_strText = make.text();
            store.m_noteList.push_back(n);
        }
        if (!store.SaveData()) std::abort();
        store.FreeMemory();
    }
    const std::string file = folder.path() + "/Note.bin";
    const std::string kept = folder.path() + "/kept.bin";
    std::filesystem::copy_file(file, kept);
    std::vector<_NOTE_IMPORT_ITEM> notes;
    for (int i = 0; i < count; ++i) {
        _NOTE_IMPORT_ITEM r{};
        r.ordinal = static_cast<std::uint16_t>(i < count / 2 ? i + 1 : 0);
        r.text = texts.keep(make.text(), &r.textLength);
        notes.push_back(r);
    }
    make.shuffle(notes);
    const backread::StoreTarget target{folder.path(), 0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(kept, file, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        if (!backread::addNotes(target, notes)) state.SkipWithError("add failed");
    }
}
BENCHMARK(BM_AddReadBackNotes)->Arg(8192)->Arg(32768)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

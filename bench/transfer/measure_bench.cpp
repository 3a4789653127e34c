// The measuring pass behind the memory meter: it runs after every change of the mode
// list, so a list with a large phone book, calendar and note store must measure well
// under 50 ms. Each mode's store is loaded from its file and built into the device
// link library, as the meter does it.
#include "benchfolder.h"

#include <transfer/Transfer.h>

#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/Dialbook.h>
#include <notestore/Notestore.h>
#include <platform/messages.h>
#include <platform/oledate.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace { namespace PX_UNIT_ID {

constexpr int kContacts = 10000;
constexpr int kAppointments = 2000;
constexpr int kNotes = 500;

// The program folder with the data folder in it.
struct Folder : BenchFolder {
    Folder() { std::filesystem::create_directories(data()); }
    std::string program() const { return path() + "/"; }
    std::string data() const { return path() + "/Data"; }
};

// The three large stores, saved in the data folder, and a mode list holding them with
// the modes every list has.
struct Fixture {
    Folder folder;
    px::ScriptedMessages quiet;
    CBrandKeyHost host{"SOFTWARE\\Olvari\\Norvane USB"};
    CCorestore modes;

    Fixture() {
        CPhoneData phone;
        phone.SetDataPath(folder.data());
        for (int i = 0; i < kContacts; ++i) {
            auto* c = new CContact;
            c->m_strDisplayName = "Last" + std::to_string(i) + ", First" + std::to_string(i);
            c->m_strEmail = "person" + std::to_string(i) + "@example.org";
            c->m_nSend = 1;
            c->m_nSendEmail = i % 4 == 0;
            for (int n = 0; n < 3; ++n) {
                c->m_phones[n].m_nType = 7 + n;
                c->m_phones[n].m_strNumber = "404-555-" + std::to_string(1000 + n);
            }
            c->m_phones[3].m_nSend = 0;
            phone.m_contactList.push_back(c);
        }
        phone.SaveData();
        phone.FreeMemory();

        CDatebookstore datebook;
        datebook.SetDataPath(folder.data());
        const double start = px::oleNow();
        for (int i = 0; i < kAppointments; ++i) {
            auto* a = new CDatebook;
            a->m_nOrdinal = i + 1;
            a->m_strMessage = "Meeting number " + std::to_string(i) + " in the small room";
            a->m_dtDateTime.value = start + i * 0.25;
            a->m_nSend = 1;
            datebook.m_appointments.push_back(a);
        }
        datebook.SaveData();
        datebook.FreeMemory();

        CNotestore notes;
        notes.SetDataPath(folder.data());
        for (int i = 0; i < kNotes; ++i) {
            auto* n = new CNote;
            n->m_nOrdinal = i + 1;
            n->m_strText = "Note " + std::to_string(i) + ": remember to bring the blue folder to the office";
            notes.m_noteList.push_back(n);
        }
        notes.SaveData();
        notes.FreeMemory();

        modes.SetDataPath(folder.data());
        for (int type : {kModeTimeOfDay, kModeContact, kModeAppointment, kModeNote, kModeOptions}) {
            auto* m = new CMain;
            m->SetupMode(type);
            m->m_nInWatch = 1;
            modes.m_modeList.push_back(m);
        }
    }
    ~Fixture() { modes.FreeMemory(); }
};

void BM_MeasureAll(benchmark::State& state) {
    Fixture f;
    CTransfer transfer(0, &f.host, f.folder.program(), f.folder.data(), f.folder.program() + "ORBISK.INI");
    int percent = 0;
    int bytes = 0;
    for (auto _ : state) bytes = transfer.MeasureAll(&f.modes, &percent);
    state.counters["bytes"] = bytes;
    state.counters["percent"] = percent;
}
BENCHMARK(BM_MeasureAll)->Unit(benchmark::kMillisecond);

// The same pass mode by mode, to see where the time goes.
void BM_MeasureMode(benchmark::State& state) {
    Fixture f;
    CTransfer transfer(0, &f.host, f.folder.program(), f.folder.data(), f.folder.program() + "ORBISK.INI");
    CMain* mode = f.modes.m_modeList[static_cast<std::size_t>(state.range(0))];
    int bytes = 0;
    for (auto _ : state) bytes = transfer.MeasureMode(&f.modes, mode, nullptr);
    state.SetLabel(mode->m_nType == kModeContact       ? "10,000 contacts"
                   : mode->m_nType == kModeAppointment ? "2,000 appointments"
                                                       : "500 notes");
    state.counters["bytes"] = bytes;
}
BENCHMARK(BM_MeasureMode)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

}}  // namespace

BENCHMARK_MAIN();

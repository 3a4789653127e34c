// The appointments dialog offscreen over 32,768 appointments, the most one mode instance
// sends to the watch: opening it to the first paint, a header click, Select All, deleting
// every row and a change of the look-ahead range.
#include <benchfolder.h>
#include <listdialog.h>

#include "DatebookDlg.h"

#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <platform/messages.h>
#include <platform/olespan.h>

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kAppointments = 32768;

// Messages in no order, many equal, dates and times spread over years, both armed states.
void writeStore(const std::string& folder) {
    CDatebookstore store;
    store.SetDataPath(folder);
    const px::OleDateTime now = px::OleDateTime::now();
    unsigned seed = 12345;
    for (int i = 0; i < kAppointments; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto* a = new CDatebook;
        a->m_nOrdinal = i + 1;
        a->m_strMessage = (seed % 3 ? "Meeting " : "call ") + std::to_string(seed % 4099);
        a->m_dtDateTime = px::addDays(now, static_cast<int>((seed >> 8) % 3650) - 365);
        a->m_dtDateTime.value += static_cast<double>((seed >> 4) % 96) / 96.0;
        a->m_nRecurrence = i % 7 ? 0 : 1;
        a->m_nAlert = static_cast<int>(seed % 16);
        a->m_nArmed = static_cast<int>(seed >> 20) & 1;
        store.m_appointments.push_back(a);
    }
    store.m_nDaysAhead = -1;
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

struct Fixture {
    Fixture() {
        host.m_strCurrentModeName = "Appointments";
        writeStore(folder.path());
    }
    BenchFolder folder;
    CCorestore host;
    px::ScriptedMessages answers{px::MsgResult::Yes};
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::unique_ptr<datebook::CDatebookDlg> open() {
    auto dlg = std::make_unique<datebook::CDatebookDlg>(fixture().folder.path(), 0, &fixture().host);
    dlg->show();
    return dlg;
}

void BM_Open32768Appointments(benchmark::State& state) {
    fixture();
    listbench::timeOpen(state, open);
}
BENCHMARK(BM_Open32768Appointments)->Unit(benchmark::kMillisecond);

// The argument is the column clicked; each click sorts again (the direction flips).
void BM_Sort32768Appointments(benchmark::State& state) {
    fixture();
    const int column = static_cast<int>(state.range(0));
    listbench::timeOnOpen(state, open, [column](datebook::CDatebookDlg& dlg) { dlg.OnHeaderClick(column); });
}
BENCHMARK(BM_Sort32768Appointments)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SelectAll32768Appointments(benchmark::State& state) {
    fixture();
    listbench::timeOnOpen(state, open, [](datebook::CDatebookDlg& dlg) {
        dlg.List()->clearSelection();
        dlg.List()->selectAll();
    });
}
BENCHMARK(BM_SelectAll32768Appointments)->Unit(benchmark::kMillisecond);

void BM_DeleteAll32768Appointments(benchmark::State& state) {
    fixture();
    listbench::timeOnFresh(state, [] {
        auto dlg = open();
        dlg->List()->selectAll();
        return dlg;
    }, [](datebook::CDatebookDlg& dlg) { dlg.OnDelete(); });
}
BENCHMARK(BM_DeleteAll32768Appointments)->Unit(benchmark::kMillisecond);

// Between the shortest range and every appointment, by turns.
void BM_Range32768Appointments(benchmark::State& state) {
    fixture();
    int index = 0;
    listbench::timeOnOpen(state, open, [&index](datebook::CDatebookDlg& dlg) {
        index = index ? 0 : 4;
        dlg.OnRangeChange(index);
    });
}
BENCHMARK(BM_Range32768Appointments)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        DatebookstoreInitDLL();
    });
}

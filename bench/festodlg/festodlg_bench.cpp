// The occasions dialog offscreen over 32,768 occasions, the most one mode instance sends
// to the watch: opening it to the first paint, a header click, Select All, deleting every
// row and a change of the look-ahead range.
#include <benchfolder.h>
#include <listdialog.h>

#include <festo/festodlg.h>

#include <corestore/Corestore.h>
#include <festostore/Festostore.h>
#include <platform/messages.h>

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kOccasions = 32768;

// Messages in no order, many equal; dates over many years, every type, some recurring.
void writeStore(const std::string& folder) {
    CFestostore store;
    store.SetDataPath(folder);
    unsigned seed = 12345;
    for (int i = 0; i < kOccasions; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto* f = new CFesto;
        f->m_strMessage = (seed % 3 ? "Birthday of " : "anniversary ") + std::to_string(seed % 4099);
        const int year = 1950 + static_cast<int>((seed >> 8) % 90);
        const int month = 1 + static_cast<int>((seed >> 4) % 12);
        const int day = 1 + static_cast<int>((seed >> 12) % 28);
        f->m_dtDate = px::OleDateTime::fromParts(year, month, day);
        f->m_nDay = day;
        f->m_nMonth = month;
        f->m_nType = static_cast<int>(seed % 5);
        f->m_nRecurring = static_cast<int>(seed >> 20) & 1;
        f->m_nSend = 1;
        store.m_occasions.push_back(f);
    }
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

struct Fixture {
    Fixture() {
        host.m_strCurrentModeName = "Occasions";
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

std::unique_ptr<CFestoDlg> open() {
    auto dlg = std::make_unique<CFestoDlg>(fixture().folder.path(), 0);
    dlg->m_pHost = &fixture().host;
    dlg->show();
    return dlg;
}

void BM_Open32768Occasions(benchmark::State& state) {
    fixture();
    listbench::timeOpen(state, open);
}
BENCHMARK(BM_Open32768Occasions)->Unit(benchmark::kMillisecond);

// The argument is the column clicked; each click sorts again (the direction flips).
void BM_Sort32768Occasions(benchmark::State& state) {
    fixture();
    const int column = static_cast<int>(state.range(0));
    listbench::timeOnOpen(state, open, [column](CFestoDlg& dlg) { dlg.OnColumnClick(column); });
}
BENCHMARK(BM_Sort32768Occasions)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SelectAll32768Occasions(benchmark::State& state) {
    fixture();
    listbench::timeOnOpen(state, open, [](CFestoDlg& dlg) {
        dlg.List()->clearSelection();
        dlg.SelectAllRows();
    });
}
BENCHMARK(BM_SelectAll32768Occasions)->Unit(benchmark::kMillisecond);

void BM_DeleteAll32768Occasions(benchmark::State& state) {
    fixture();
    listbench::timeOnFresh(state, [] {
        auto dlg = open();
        dlg->SelectAllRows();
        return dlg;
    }, [](CFestoDlg& dlg) { dlg.OnDelete(); });
}
BENCHMARK(BM_DeleteAll32768Occasions)->Unit(benchmark::kMillisecond);

// Between the shortest range and every occasion, by turns.
void BM_Range32768Occasions(benchmark::State& state) {
    fixture();
    int index = 0;
    listbench::timeOnOpen(state, open, [&index](CFestoDlg& dlg) {
        index = index ? 0 : 4;
        dlg.RangeBox()->setCurrentIndex(index);
        dlg.OnRangeChanged();
    });
}
BENCHMARK(BM_Range32768Occasions)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        FestostoreInitDLL();
    });
}

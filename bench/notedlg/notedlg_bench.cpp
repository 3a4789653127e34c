// The notes dialog offscreen over 32,768 notes, the most one mode instance sends to the
// watch: opening it to the first paint, a header click, Select All and deleting every row.
#include <benchfolder.h>
#include <listdialog.h>

#include <note/notedlg.h>

#include <corestore/Corestore.h>
#include <notestore/Note.h>
#include <notestore/Notestore.h>
#include <platform/messages.h>

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kNotes = 32768;

// Texts in no order, of mixed case and length, many equal; both send states.
void writeStore(const std::string& folder) {
    CNotestore store;
    store.SetDataPath(folder);
    store.m_nInstance = 0;
    unsigned seed = 12345;
    for (int i = 0; i < kNotes; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto* n = new CNote;
        n->m_strText = (seed % 3 ? "Buy milk and bread, then " : "call the garage about ") + std::to_string(seed % 4099);
        n->m_nSend = static_cast<int>(seed >> 20) & 1;
        n->m_nOrdinal = i + 1;
        store.m_noteList.push_back(n);
    }
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

struct Fixture {
    Fixture() {
        host.m_strCurrentModeName = "Notes";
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

std::unique_ptr<CNoteDlg> open() {
    auto dlg = std::make_unique<CNoteDlg>(fixture().folder.path(), 0);
    dlg->SetHost(&fixture().host);
    dlg->show();
    return dlg;
}

void BM_Open32768Notes(benchmark::State& state) {
    fixture();
    listbench::timeOpen(state, open);
}
BENCHMARK(BM_Open32768Notes)->Unit(benchmark::kMillisecond);

// The argument is the column clicked; each click sorts again (the direction flips).
void BM_Sort32768Notes(benchmark::State& state) {
    fixture();
    const int column = static_cast<int>(state.range(0));
    listbench::timeOnOpen(state, open, [column](CNoteDlg& dlg) { dlg.OnColumnClick(column); });
}
BENCHMARK(BM_Sort32768Notes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SelectAll32768Notes(benchmark::State& state) {
    fixture();
    listbench::timeOnOpen(state, open, [](CNoteDlg& dlg) {
        dlg.List()->clearSelection();
        dlg.List()->selectAll();
    });
}
BENCHMARK(BM_SelectAll32768Notes)->Unit(benchmark::kMillisecond);

void BM_DeleteAll32768Notes(benchmark::State& state) {
    fixture();
    listbench::timeOnFresh(state, [] {
        auto dlg = open();
        dlg->List()->selectAll();
        return dlg;
    }, [](CNoteDlg& dlg) { dlg.OnDelete(); });
}
BENCHMARK(BM_DeleteAll32768Notes)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        NotestoreInitDLL();
    });
}

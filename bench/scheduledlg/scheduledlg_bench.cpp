// The schedules dialog offscreen over one set of 250 schedules, and the window of one
// schedule over 250 entries: 250 is the most of each the watch takes (its schedule and
// entry options). Each is opened to the first paint, sorted again by a header click,
// selected whole and emptied with Delete.
#include <benchfolder.h>
#include <listdialog.h>

#include <schedule/schedulemaindlg.h>
#include <schedule/schedulesetwnd.h>

#include <corestore/Corestore.h>
#include <planstore/Planstore.h>
#include <planstore/SchGroup.h>
#include <planstore/SchItem.h>
#include <planstore/SchList.h>
#include <platform/messages.h>

#include <QApplication>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kSchedules = 250;
constexpr int kEntries = 250;

std::string name(unsigned seed) { return (seed % 3 ? "Shift " : "class ") + std::to_string(seed % 97); }

// A schedule of entries with messages in no order, dates and times over a year.
CSchGroup* makeSchedule(unsigned& seed, std::uint16_t id, int entries) {
    auto* g = new CSchGroup;
    g->m_strName = name(seed);
    g->m_nID = id;
    g->m_nSend = 1;
    for (int i = 0; i < entries; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto* e = new CSchItem;
        e->m_strMessage = name(seed);
        e->m_dtDateTime = px::OleDateTime::fromParts(2030, 1 + static_cast<int>((seed >> 8) % 12),
                                                     1 + static_cast<int>((seed >> 4) % 28),
                                                     static_cast<int>((seed >> 12) % 24), 0);
        e->m_nIndex = static_cast<std::uint16_t>(i);
        g->m_entries.push_back(e);
    }
    return g;
}

void writeStore(const std::string& folder) {
    CPlanstore store;
    store.SetDataPath(folder);
    auto* set = new CSchList;
    set->m_strName = "Work";
    set->m_nType = 3;
    set->m_nSend = 1;
    set->m_strMemberDescription = "WORK";
    unsigned seed = 12345;
    for (int i = 0; i < kSchedules; ++i) {
        seed = seed * 1103515245u + 12345u;
        set->m_schedules.push_back(makeSchedule(seed, static_cast<std::uint16_t>(i + 1), 1));
    }
    store.m_scheduleSets.push_back(set);
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

struct Fixture {
    Fixture() {
        host.m_strCurrentModeName = "Schedules";
        writeStore(folder.path());
        unsigned seed = 777;
        schedule.reset(makeSchedule(seed, 1, kEntries));
    }
    BenchFolder folder;
    CCorestore host;
    CPlanstore store;
    std::unique_ptr<CSchGroup> schedule;
    px::ScriptedMessages answers{px::MsgResult::Yes};
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

std::unique_ptr<CScheduleMainDlg> openSchedules() {
    auto dlg = std::make_unique<CScheduleMainDlg>(fixture().folder.path(), 0);
    dlg->m_pHost = &fixture().host;
    dlg->show();
    return dlg;
}

// The window works on a copy of the schedule, as the schedules dialog gives it one.
struct Window {
    Window() : copy(*fixture().schedule), wnd(std::make_unique<CScheduleSetWnd>(&fixture().store, &copy)) {
        wnd->m_nSetType = 3;
        wnd->m_pHost = &fixture().host;
        wnd->show();
    }
    ~Window() {
        wnd.reset();
        for (CSchItem* e : copy.m_entries) delete e;
        copy.m_entries.clear();
    }
    CSchGroup copy;
    std::unique_ptr<CScheduleSetWnd> wnd;
};

std::unique_ptr<Window> openEntries() { return std::make_unique<Window>(); }

void BM_Open250Schedules(benchmark::State& state) {
    fixture();
    listbench::timeOpen(state, openSchedules);
}
BENCHMARK(BM_Open250Schedules)->Unit(benchmark::kMillisecond);

void BM_Sort250Schedules(benchmark::State& state) {
    fixture();
    listbench::timeOnOpen(state, openSchedules, [](CScheduleMainDlg& dlg) { dlg.OnColumnClick(1); });
}
BENCHMARK(BM_Sort250Schedules)->Unit(benchmark::kMillisecond);

void BM_SelectAll250Schedules(benchmark::State& state) {
    fixture();
    listbench::timeOnOpen(state, openSchedules, [](CScheduleMainDlg& dlg) {
        dlg.List()->clearSelection();
        dlg.SelectAllRows();
    });
}
BENCHMARK(BM_SelectAll250Schedules)->Unit(benchmark::kMillisecond);

void BM_DeleteAll250Schedules(benchmark::State& state) {
    fixture();
    listbench::timeOnFresh(state, [] {
        auto dlg = openSchedules();
        dlg->SelectAllRows();
        return dlg;
    }, [](CScheduleMainDlg& dlg) { dlg.OnDelete(); });
}
BENCHMARK(BM_DeleteAll250Schedules)->Unit(benchmark::kMillisecond);

void BM_Open250ScheduleEntries(benchmark::State& state) {
    fixture();
    listbench::timeOpen(state, openEntries);
}
BENCHMARK(BM_Open250ScheduleEntries)->Unit(benchmark::kMillisecond);

// The argument is the column clicked: the message, the date.
void BM_Sort250ScheduleEntries(benchmark::State& state) {
    fixture();
    const int column = static_cast<int>(state.range(0));
    listbench::timeOnOpen(state, openEntries, [column](Window& w) { w.wnd->OnColumnClick(column); });
}
BENCHMARK(BM_Sort250ScheduleEntries)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SelectAll250ScheduleEntries(benchmark::State& state) {
    fixture();
    listbench::timeOnOpen(state, openEntries, [](Window& w) {
        w.wnd->List()->clearSelection();
        w.wnd->List()->selectAll();
    });
}
BENCHMARK(BM_SelectAll250ScheduleEntries)->Unit(benchmark::kMillisecond);

void BM_DeleteAll250ScheduleEntries(benchmark::State& state) {
    fixture();
    listbench::timeOnFresh(state, [] {
        auto w = openEntries();
        w->wnd->List()->selectAll();
        return w;
    }, [](Window& w) { w.wnd->OnDelete(); });
}
BENCHMARK(BM_DeleteAll250ScheduleEntries)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        PlanstoreInitDLL();
    });
}

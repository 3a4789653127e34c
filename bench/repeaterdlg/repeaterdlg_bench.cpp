// The interval timers' editor offscreen over a set of 100 timers, the most the watch
// takes in one slot: opening it to the first paint, Select All and deleting every row. A
// header click sorts nothing here (the rows are the order the timers run in), so there is
// no sort to time.
#include <listdialog.h>

#include "RepeaterDlg.h"

#include <repeaterstore/Repeater.h>
#include <repeaterstore/RepeaterData.h>
#include <repeaterstore/RepeaterSet.h>
#include <repeaterstore/Repeaterstore.h>

#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

constexpr int kTimers = 100;

void writeStore(const std::string& folder) {
    CRepeaterData store;
    store.SetDataPath(folder);
    auto* set = new CRepeaterSet;
    set->m_strName = "Run";
    set->m_nSelected = 1;
    set->m_nActionAtEnd = 1;
    unsigned seed = 12345;
    for (int i = 0; i < kTimers; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto* t = new CRepeater;
        t->m_strMessage = (seed % 3 ? "LAP " : "rest ") + std::to_string(seed % 97);
        t->m_nMinutes = static_cast<int>((seed >> 8) % 60);
        t->m_nSeconds = static_cast<int>((seed >> 4) % 60);
        t->m_nHalfwayReminder = static_cast<int>(seed >> 20) & 1;
        t->m_nOrder = i;
        set->m_repeaterList.push_back(t);
    }
    store.m_setList.push_back(set);
    if (store.SaveData() != 1) std::abort();
}

struct Fixture : listbench::Store<> {
    Fixture() { writeStore(folder.path()); }
};

std::unique_ptr<repeater::CRepeaterDlg> open() {
    auto dlg = std::make_unique<repeater::CRepeaterDlg>(listbench::fixture<Fixture>().folder.path(), 0);
    dlg->m_strModeName = "Interval Timers";
    dlg->show();
    return dlg;
}

const bool registered = [] {
    listbench::addOpen<Fixture>("BM_Open100IntervalTimers", open);
    listbench::addSelectAndFinish<Fixture>(
        "BM_SelectAll100IntervalTimers", "BM_DeleteAll100IntervalTimers", open,
        [](repeater::CRepeaterDlg& dlg) { return dlg.List(); },
        [](repeater::CRepeaterDlg& dlg) { dlg.List()->selectAll(); },
        [](repeater::CRepeaterDlg& dlg) { dlg.OnDelete(); });
    return true;
}();

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        RepeaterstoreInitDLL();
    });
}

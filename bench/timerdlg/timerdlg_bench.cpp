// The countdown timers' editor offscreen over a set of 100 timers, the most the watch
// takes (its timer-count option): opening it to the first paint, a header click, Select
// All and deleting every row. The interval timers' editor shares the grid and its code.
#include <listdialog.h>

#include "TimerDlg.h"

#include <editorcommon/timerdialogs.h>
#include <timerstore/Timer.h>
#include <timerstore/TimerData.h>
#include <timerstore/TimerSet.h>
#include <timerstore/Timerstore.h>

#include <QTreeView>

#include <cstdlib>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

constexpr int kTimers = 100;

void writeStore(const std::string& folder) {
    CTimerData store;
    store.SetDataPath(folder);
    auto* set = new CTimerSet;
    set->m_strName = "Run";
    set->m_nSelected = 1;
    // Timers as a user's are: messages of 1 to 250 characters with accents, some equal,
    // lengths up to a day, every action at the end, with and without the halfway reminder,
    // in no order.
    listbench::UserRows rows;
    for (int i = 0; i < kTimers; ++i) {
        auto* t = new CTimer;
        t->m_strMessage = rows.text();
        t->m_nHours = rows.below(24);
        t->m_nMinutes = rows.below(60);
        t->m_nSeconds = rows.below(60);
        t->m_nActionAtEnd = rows.below(3);
        t->m_nHalfwayReminder = rows.below(2);
        t->m_nOrder = i;
        set->m_timerList.push_back(t);
    }
    store.m_setList.push_back(set);
    if (store.SaveData() != 1) std::abort();
}

struct Fixture : listbench::Store<> {
    Fixture() {
        writeStore(folder.path());
        editorcommon::setTimerOptionReader([](int code, int fallback) { return code == 29 ? kTimers : fallback; });
    }
};

std::unique_ptr<timer::CTimerDlg> open() {
    auto dlg = std::make_unique<timer::CTimerDlg>(listbench::fixture<Fixture>().folder.path(), 0);
    dlg->m_strModeName = "Timers";
    dlg->show();
    return dlg;
}

const bool registered = (listbench::addListDialog<Fixture>(
                             "100Timers", open, [](timer::CTimerDlg& dlg, int column) { dlg.OnColumnClick(column); },
                             listbench::Columns::only(0), [](timer::CTimerDlg& dlg) { return dlg.List(); },
                             [](timer::CTimerDlg& dlg) { dlg.List()->selectAll(); }),
                         true);

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        TimerstoreInitDLL();
    });
}

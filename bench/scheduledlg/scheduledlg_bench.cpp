// The schedules dialog offscreen over one set of 250 schedules, and the window of one
// schedule over 250 entries: 250 is the most of each the watch takes (its schedule and
// entry options). Each is opened to the first paint, sorted again by a header click,
// selected whole and emptied with Delete.
#include <listdialog.h>

#include <schedule/schedulemaindlg.h>
#include <schedule/schedulesetwnd.h>

#include <corestore/Corestore.h>
#include <planstore/Planstore.h>
#include <planstore/SchGroup.h>
#include <planstore/SchItem.h>
#include <planstore/SchList.h>

#include <QTreeView>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

constexpr int kSchedules = 250;
constexpr int kEntries = 250;

// Schedules and entries as a user's are: names and messages of 1 to 250 characters with
// accents, some equal, dates and times from 1930 to 2037 and every day of the week, in no
// order.
CSchGroup* makeSchedule(listbench::UserRows& rows, std::uint16_t id, int entries) {
    auto* g = new CSchGroup;
    g->m_strName = rows.text();
    g->m_nID = id;
    g->m_nSend = rows.below(2);
    for (int i = 0; i < entries; ++i) {
        auto* e = new CSchItem;
        e->m_strMessage = rows.text();
        e->m_dtDateTime = rows.moment();
        e->m_nDayOfWeek = rows.below(7);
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
    listbench::UserRows rows;
    for (int i = 0; i < kSchedules; ++i)
        set->m_schedules.push_back(makeSchedule(rows, static_cast<std::uint16_t>(i + 1), 1 + rows.below(4)));
    store.m_scheduleSets.push_back(set);
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.m_strCurrentModeName = "Schedules";
        writeStore(folder.path());
        listbench::UserRows rows(777);
        schedule.reset(makeSchedule(rows, 1, kEntries));
    }
    CPlanstore store;
    std::unique_ptr<CSchGroup> schedule;
};

Fixture& fixture() { return listbench::fixture<Fixture>(); }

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
    void OnDelete() { wnd->OnDelete(); }
    CSchGroup copy;
    std::unique_ptr<CScheduleSetWnd> wnd;
};

std::unique_ptr<Window> openEntries() { return std::make_unique<Window>(); }

const bool registered = [] {
    listbench::addListDialog<Fixture>(
        "250Schedules", openSchedules, [](CScheduleMainDlg& dlg, int column) { dlg.OnColumnClick(column); },
        listbench::Columns::only(1), [](CScheduleMainDlg& dlg) { return dlg.List(); },
        [](CScheduleMainDlg& dlg) { dlg.SelectAllRows(); });
    // The column clicked: the message, the date.
    listbench::addListDialog<Fixture>(
        "250ScheduleEntries", openEntries, [](Window& w, int column) { w.wnd->OnColumnClick(column); }, {0, 2},
        [](Window& w) { return w.wnd->List(); }, [](Window& w) { w.wnd->List()->selectAll(); });
    return true;
}();

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        PlanstoreInitDLL();
    });
}

// The appointments dialog offscreen over 32,768 appointments, the most one mode instance
// sends to the watch: opening it to the first paint, a header click, Select All, deleting
// every row and a change of the look-ahead range.
#include <listdialog.h>

#include "DatebookDlg.h"

#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <platform/olespan.h>

#include <QTreeView>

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

struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.m_strCurrentModeName = "Appointments";
        writeStore(folder.path());
    }
};

std::unique_ptr<datebook::CDatebookDlg> open() {
    auto& f = listbench::fixture<Fixture>();
    auto dlg = std::make_unique<datebook::CDatebookDlg>(f.folder.path(), 0, &f.host);
    dlg->show();
    return dlg;
}

const bool registered = [] {
    listbench::addListDialog<Fixture>(
        "32768Appointments", open, [](datebook::CDatebookDlg& dlg, int column) { dlg.OnHeaderClick(column); },
        {1, 2}, [](datebook::CDatebookDlg& dlg) { return dlg.List(); },
        [](datebook::CDatebookDlg& dlg) { dlg.List()->selectAll(); });
    // Between the shortest range and every appointment, by turns.
    listbench::addOnOpen<Fixture>("BM_Range32768Appointments", open,
                                  [index = 0](datebook::CDatebookDlg& dlg) mutable {
                                      index = index ? 0 : 4;
                                      dlg.OnRangeChange(index);
                                  });
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        DatebookstoreInitDLL();
    });
}

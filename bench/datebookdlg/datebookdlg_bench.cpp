// The appointments dialog offscreen over 8,192 appointments and over 32,768, the most one
// mode instance sends to the watch: opening it to the first paint, a header click, Select
// All, deleting every row and a change of the look-ahead range.
#include <listdialog.h>

#include "DatebookDlg.h"

#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>

#include <QTreeView>

#include <cstdlib>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

// Appointments as a user's are: messages of 1 to 250 characters with accents, some
// equal, moments from 1930 to 2037, every recurrence and alert, both armed states, in no
// order.
void writeStore(const std::string& folder, int count) {
    CDatebookstore store;
    store.SetDataPath(folder);
    listbench::UserRows rows;
    for (int i = 0; i < count; ++i) {
        auto* a = new CDatebook;
        a->m_nOrdinal = i + 1;
        a->m_strMessage = rows.text();
        a->m_dtDateTime = rows.moment();
        a->m_nRecurrence = rows.oneOf({CDatebook::OneTime, CDatebook::Daily, CDatebook::Weekdays, CDatebook::Weekends,
                                       CDatebook::Weekly, CDatebook::Monthly, CDatebook::Yearly});
        a->m_nAlert = rows.below(16);
        a->m_nArmed = rows.below(2);
        a->m_nSend = 1;
        store.m_appointments.push_back(a);
    }
    store.m_nDaysAhead = -1;
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

template <int count>
struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.m_strCurrentModeName = "Appointments";
        writeStore(folder.path(), count);
    }
};

template <int count>
std::unique_ptr<datebook::CDatebookDlg> open() {
    auto& f = listbench::fixture<Fixture<count>>();
    auto dlg = std::make_unique<datebook::CDatebookDlg>(f.folder.path(), 0, &f.host);
    dlg->show();
    return dlg;
}

template <int count>
void addDialog() {
    const std::string what = std::to_string(count) + "Appointments";
    listbench::addListDialog<Fixture<count>>(
        what, open<count>, [](datebook::CDatebookDlg& dlg, int column) { dlg.OnHeaderClick(column); }, {1, 2},
        [](datebook::CDatebookDlg& dlg) { return dlg.List(); },
        [](datebook::CDatebookDlg& dlg) { dlg.List()->selectAll(); });
    // Between the shortest range and every appointment, by turns.
    listbench::addOnOpen<Fixture<count>>("BM_Range" + what, open<count>,
                                         [index = 0](datebook::CDatebookDlg& dlg) mutable {
                                             index = index ? 0 : 4;
                                             dlg.OnRangeChange(index);
                                         });
}

// 8,192 beside 32,768, the most one mode instance sends, so that growth shows.
const bool registered = (addDialog<8192>(), addDialog<32768>(), true);

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        DatebookstoreInitDLL();
    });
}

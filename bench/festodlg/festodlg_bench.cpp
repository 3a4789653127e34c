// The occasions dialog offscreen over 8,192 occasions and over 32,768, the most one mode
// instance sends to the watch: opening it to the first paint, a header click, Select All,
// deleting every row and a change of the look-ahead range.
#include <listdialog.h>

#include <festo/festodlg.h>

#include <corestore/Corestore.h>
#include <festostore/Festostore.h>

#include <QComboBox>
#include <QTreeView>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

// Occasions as a user's are: messages of 1 to 250 characters with accents, some equal,
// dates from 1930 to 2037, every type, recurring or not, some without a year, in no order.
void writeStore(const std::string& folder, int count) {
    CFestostore store;
    store.SetDataPath(folder);
    listbench::UserRows rows;
    for (int i = 0; i < count; ++i) {
        auto* f = new CFesto;
        f->m_strMessage = rows.text();
        const px::OleDateTime moment = rows.moment();
        f->m_dtDate = px::OleDateTime::fromParts(moment.year(), moment.month(), moment.day());
        f->m_nDay = f->m_dtDate.day();
        f->m_nMonth = f->m_dtDate.month();
        f->m_nType = rows.below(5);
        f->m_nRecurring = rows.below(3) ? 1 : 0;
        f->m_nIgnoreYear = f->m_nRecurring && rows.below(4) == 0;
        f->m_nSend = 1;
        f->m_nOrdinal = static_cast<std::uint16_t>(i);
        store.m_occasions.push_back(f);
    }
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

template <int count>
struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.m_strCurrentModeName = "Occasions";
        writeStore(folder.path(), count);
    }
};

template <int count>
std::unique_ptr<CFestoDlg> open() {
    auto& f = listbench::fixture<Fixture<count>>();
    auto dlg = std::make_unique<CFestoDlg>(f.folder.path(), 0);
    dlg->m_pHost = &f.host;
    dlg->show();
    return dlg;
}

template <int count>
void addDialog() {
    const std::string what = std::to_string(count) + "Occasions";
    listbench::addListDialog<Fixture<count>>(
        what, open<count>, [](CFestoDlg& dlg, int column) { dlg.OnColumnClick(column); }, {0, 1},
        [](CFestoDlg& dlg) { return dlg.List(); }, [](CFestoDlg& dlg) { dlg.SelectAllRows(); });
    // Between the shortest range and every occasion, by turns.
    listbench::addOnOpen<Fixture<count>>("BM_Range" + what, open<count>, [index = 0](CFestoDlg& dlg) mutable {
        index = index ? 0 : 4;
        dlg.RangeBox()->setCurrentIndex(index);
        dlg.OnRangeChanged();
    });
}

// 8,192 beside 32,768, the most one mode instance sends, so that growth shows.
const bool registered = (addDialog<8192>(), addDialog<32768>(), true);

}}  // namespace
int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        FestostoreInitDLL();
    });
}

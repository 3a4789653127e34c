// The occasions dialog offscreen over 32,768 occasions, the most one mode instance sends
// to the watch: opening it to the first paint, a header click, Select All, deleting every
// row and a change of the look-ahead range.
#include <listdialog.h>

#include <festo/festodlg.h>

#include <corestore/Corestore.h>
#include <festostore/Festostore.h>

#include <QComboBox>
#include <QTreeWidget>

#include <cstdlib>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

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

struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.m_strCurrentModeName = "Occasions";
        writeStore(folder.path());
    }
};

std::unique_ptr<CFestoDlg> open() {
    auto& f = listbench::fixture<Fixture>();
    auto dlg = std::make_unique<CFestoDlg>(f.folder.path(), 0);
    dlg->m_pHost = &f.host;
    dlg->show();
    return dlg;
}

const bool registered = [] {
    listbench::addListDialog<Fixture>(
        "32768Occasions", open, [](CFestoDlg& dlg, int column) { dlg.OnColumnClick(column); }, {0, 1},
        [](CFestoDlg& dlg) { return dlg.List(); }, [](CFestoDlg& dlg) { dlg.SelectAllRows(); });
    // Between the shortest range and every occasion, by turns.
    listbench::addOnOpen<Fixture>("BM_Range32768Occasions", open, [index = 0](CFestoDlg& dlg) mutable {
        index = index ? 0 : 4;
        dlg.RangeBox()->setCurrentIndex(index);
        dlg.OnRangeChanged();
    });
    return true;
}();

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        FestostoreInitDLL();
    });
}

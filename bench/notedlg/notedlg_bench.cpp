// The notes dialog offscreen over 8,192 notes and over 32,768, the most one mode instance
// sends to the watch: opening it to the first paint, a header click, Select All and
// deleting every row.
#include <listdialog.h>

#include <note/notedlg.h>

#include <corestore/Corestore.h>
#include <notestore/Note.h>
#include <notestore/Notestore.h>

#include <QTreeView>

#include <cstdlib>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

// Notes as a user's are: texts of 1 to 250 characters with accents and mixed case, some
// equal, in no order; both send states.
void writeStore(const std::string& folder, int count) {
    CNotestore store;
    store.SetDataPath(folder);
    store.m_nInstance = 0;
    listbench::UserRows rows;
    for (int i = 0; i < count; ++i) {
        auto* n = new CNote;
        n->m_strText = rows.text();
        n->m_nSend = rows.below(2);
        n->m_nOrdinal = i + 1;
        store.m_noteList.push_back(n);
    }
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

template <int count>
struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.m_strCurrentModeName = "Notes";
        writeStore(folder.path(), count);
    }
};

template <int count>
std::unique_ptr<CNoteDlg> open() {
    auto& f = listbench::fixture<Fixture<count>>();
    auto dlg = std::make_unique<CNoteDlg>(f.folder.path(), 0);
    dlg->SetHost(&f.host);
    dlg->show();
    return dlg;
}

template <int count>
void addDialog() {
    listbench::addListDialog<Fixture<count>>(
        std::to_string(count) + "Notes", open<count>, [](CNoteDlg& dlg, int column) { dlg.OnColumnClick(column); },
        {0, 1}, [](CNoteDlg& dlg) { return dlg.List(); }, [](CNoteDlg& dlg) { dlg.List()->selectAll(); });
}

// 8,192 beside 32,768, the most one mode instance sends, so that growth shows.
const bool registered = (addDialog<8192>(), addDialog<32768>(), true);

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        NotestoreInitDLL();
    });
}

// The notes dialog offscreen over 32,768 notes, the most one mode instance sends to the
// watch: opening it to the first paint, a header click, Select All and deleting every row.
#include <listdialog.h>

#include <note/notedlg.h>

#include <corestore/Corestore.h>
#include <notestore/Note.h>
#include <notestore/Notestore.h>

#include <QTreeView>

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

struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.m_strCurrentModeName = "Notes";
        writeStore(folder.path());
    }
};

std::unique_ptr<CNoteDlg> open() {
    auto& f = listbench::fixture<Fixture>();
    auto dlg = std::make_unique<CNoteDlg>(f.folder.path(), 0);
    dlg->SetHost(&f.host);
    dlg->show();
    return dlg;
}

const bool registered = (listbench::addListDialog<Fixture>(
                             "32768Notes", open, [](CNoteDlg& dlg, int column) { dlg.OnColumnClick(column); },
                             {0, 1}, [](CNoteDlg& dlg) { return dlg.List(); },
                             [](CNoteDlg& dlg) { dlg.List()->selectAll(); }),
                         true);

}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        NotestoreInitDLL();
    });
}

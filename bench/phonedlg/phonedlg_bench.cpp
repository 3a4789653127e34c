// The contacts dialog offscreen over a phone book of 8,192 contacts and over one of
// 32,768, the most the watch takes: opening it (the store read, the list filled and
// sorted, the first contact shown and painted), a header click that sorts the list
// again, Select All and deleting every contact.
#include <listdialog.h>

#include <phone/phonedlg.h>

#include <corestore/Corestore.h>
#include <dialbook/Dialbook.h>

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

// Names as a user's are (accents, lengths, capitals, some equal), in no order, with
// numbers of every type; both send marks.
void writeBook(const std::string& folder, int contacts) {
    CPhoneData store;
    store.SetDataPath(folder);
    listbench::UserRows rows;
    for (int i = 0; i < contacts; ++i) {
        auto* c = new CContact;
        c->m_strDisplayName = rows.text(60);
        c->m_nSend = rows.below(2);
        c->m_strEmail = "someone" + std::to_string(i) + "@example.org";
        c->m_strNote1 = rows.text(80);
        c->m_phones[0].m_strNumber = "+49 30 " + std::to_string(rows.below(9000000) + 1000000);
        c->m_phones[0].m_nType = rows.below(19);
        store.m_contactList.push_back(c);
    }
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

// A phone book of contacts written once, on first use; the host names the mode, as the
// program's does.
template <int contacts>
struct Book : listbench::Store<CCorestore> {
    Book() {
        host.m_strCurrentModeName = "Contacts";
        writeBook(folder.path(), contacts);
    }
};

template <int contacts>
std::unique_ptr<CPhoneDlg> openDialog() {
    auto& book = listbench::fixture<Book<contacts>>();
    auto dlg = std::make_unique<CPhoneDlg>(0);
    dlg->m_strDataFolder = book.folder.path();
    dlg->m_pHost = &book.host;
    dlg->show();
    return dlg;
}

template <int contacts>
void addDialog() {
    listbench::addListDialog<Book<contacts>>(
        std::to_string(contacts) + "Contacts", openDialog<contacts>,
        [](CPhoneDlg& dlg, int column) { dlg.OnColumnClick(column); }, {0, 1},
        [](CPhoneDlg& dlg) { return dlg.List(); }, [](CPhoneDlg& dlg) { dlg.SelectAllRows(); });
}

// 8,192 beside 32,768, the most the watch takes, so that growth shows.
const bool registered = (addDialog<8192>(), addDialog<32768>(), true);

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        DialbookInitDLL();
    });
}

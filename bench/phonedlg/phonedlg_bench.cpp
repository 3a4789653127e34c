// The contacts dialog offscreen over a phone book of 10,000 contacts and over one of
// 32,768, the most the watch takes: opening it (the store read, the list filled and
// sorted, the first contact shown and painted), a header click that sorts the list
// again, Select All and deleting every contact.
#include <listdialog.h>

#include <phone/phonedlg.h>

#include <dialbook/Dialbook.h>

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace { namespace PX_UNIT_ID {

constexpr int kContacts = 10000;
constexpr int kMostContacts = 32768;

// Names in no order, some equal, with numbers of several types.
void writeBook(const std::string& folder, int contacts) {
    CPhoneData store;
    store.SetDataPath(folder);
    unsigned seed = 12345;
    for (int i = 0; i < contacts; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto* c = new CContact;
        c->m_strDisplayName = "Name " + std::to_string(seed % 7919) + ", First";
        c->m_nSend = static_cast<int>(seed >> 16) & 1;
        c->m_strEmail = "someone" + std::to_string(i) + "@example.org";
        c->m_strNote1 = "1 Road";
        c->m_phones[0].m_strNumber = "555-" + std::to_string(i);
        c->m_phones[0].m_nType = static_cast<int>(seed >> 8) % 19;
        store.m_contactList.push_back(c);
    }
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

// A phone book of contacts written once, on first use.
template <int contacts>
struct Book : listbench::Store<> {
    Book() { writeBook(folder.path(), contacts); }
};

template <int contacts>
std::unique_ptr<CPhoneDlg> openDialog() {
    auto dlg = std::make_unique<CPhoneDlg>(0);
    dlg->m_strDataFolder = listbench::fixture<Book<contacts>>().folder.path();
    dlg->show();
    return dlg;
}

void BM_OpenOn10000Contacts(benchmark::State& state) {
    listbench::fixture<Book<kContacts>>();
    for (auto _ : state) {
        std::unique_ptr<CPhoneDlg> dlg = openDialog<kContacts>();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dlg->Model().rowCount());
        state.PauseTiming();
        dlg.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenOn10000Contacts)->Unit(benchmark::kMillisecond);

void BM_SortByColumn(benchmark::State& state) {
    std::unique_ptr<CPhoneDlg> dlg = openDialog<kContacts>();
    QApplication::processEvents();
    int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        dlg->OnColumnClick(column);
        QApplication::processEvents();
        benchmark::DoNotOptimize(dlg->Current());
    }
}
BENCHMARK(BM_SortByColumn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

const bool registered = (listbench::addListDialog<Book<kMostContacts>>(
                             "32768Contacts", openDialog<kMostContacts>,
                             [](CPhoneDlg& dlg, int column) { dlg.OnColumnClick(column); }, {0, 1},
                             [](CPhoneDlg& dlg) { return dlg.List(); }, [](CPhoneDlg& dlg) { dlg.SelectAllRows(); }),
                         true);

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        DialbookInitDLL();
    });
}

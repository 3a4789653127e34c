// The contacts dialog offscreen over a phone book of 10,000 contacts and over one of
// 32,768, the most the watch takes: opening it (the store read, the list filled and
// sorted, the first contact shown and painted), a header click that sorts the list
// again, Select All and deleting every contact.
#include <benchfolder.h>
#include <listdialog.h>

#include <phone/phonedlg.h>

#include <dialbook/Dialbook.h>
#include <platform/messages.h>

#include <QApplication>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kContacts = 10000;
constexpr int kMostContacts = 32768;

// Names in no order, some equal, with numbers of several types.
void writeBook(const std::string& folder, int contacts = kContacts) {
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

struct Book {
    Book() {
        writeBook(folder.path());
    }
    BenchFolder folder;
};

Book& book() {
    static Book b;
    return b;
}

std::unique_ptr<CPhoneDlg> openDialog() {
    auto dlg = std::make_unique<CPhoneDlg>(0);
    dlg->m_strDataFolder = book().folder.path();
    dlg->show();
    return dlg;
}

void BM_OpenOn10000Contacts(benchmark::State& state) {
    book();
    for (auto _ : state) {
        std::unique_ptr<CPhoneDlg> dlg = openDialog();
        QApplication::processEvents();
        benchmark::DoNotOptimize(dlg->Model().rowCount());
        state.PauseTiming();
        dlg.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenOn10000Contacts)->Unit(benchmark::kMillisecond);

void BM_SortByColumn(benchmark::State& state) {
    std::unique_ptr<CPhoneDlg> dlg = openDialog();
    QApplication::processEvents();
    int column = static_cast<int>(state.range(0));
    for (auto _ : state) {
        dlg->OnColumnClick(column);
        QApplication::processEvents();
        benchmark::DoNotOptimize(dlg->Current());
    }
}
BENCHMARK(BM_SortByColumn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

struct FullBook {
    FullBook() { writeBook(folder.path(), kMostContacts); }
    BenchFolder folder;
    px::ScriptedMessages answers{px::MsgResult::Yes};
};

FullBook& fullBook() {
    static FullBook b;
    return b;
}

std::unique_ptr<CPhoneDlg> openFull() {
    auto dlg = std::make_unique<CPhoneDlg>(0);
    dlg->m_strDataFolder = fullBook().folder.path();
    dlg->show();
    return dlg;
}

void BM_Open32768Contacts(benchmark::State& state) {
    fullBook();
    listbench::timeOpen(state, openFull);
}
BENCHMARK(BM_Open32768Contacts)->Unit(benchmark::kMillisecond);

void BM_Sort32768Contacts(benchmark::State& state) {
    fullBook();
    const int column = static_cast<int>(state.range(0));
    listbench::timeOnOpen(state, openFull, [column](CPhoneDlg& dlg) { dlg.OnColumnClick(column); });
}
BENCHMARK(BM_Sort32768Contacts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SelectAll32768Contacts(benchmark::State& state) {
    fullBook();
    listbench::timeOnOpen(state, openFull, [](CPhoneDlg& dlg) {
        dlg.List()->clearSelection();
        dlg.SelectAllRows();
    });
}
BENCHMARK(BM_SelectAll32768Contacts)->Unit(benchmark::kMillisecond);

void BM_DeleteAll32768Contacts(benchmark::State& state) {
    fullBook();
    listbench::timeOnFresh(state, [] {
        auto dlg = openFull();
        dlg->SelectAllRows();
        return dlg;
    }, [](CPhoneDlg& dlg) { dlg.OnDelete(); });
}
BENCHMARK(BM_DeleteAll32768Contacts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    DialbookInitDLL();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

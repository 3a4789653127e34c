// The alarms dialog offscreen over 32,768 alarms, the most one mode instance sends to the
// watch: opening it to the first paint, a header click, Select All and deleting every row.
#include <listdialog.h>

#include <alarm/alarmdlg.h>

#include <alarmstore/Alarm.h>
#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <Lingua.h>

#include <QTreeView>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kAlarms = 32768;

// Messages in no order, many equal; times over the day, both states and send flags.
void writeStore(const std::string& folder) {
    CAlarmstore store;
    store.SetDataPath(folder);
    store.LoadData(0, 0, 0, 0);
    store.FreeMemory();
    unsigned seed = 12345;
    for (int i = 0; i < kAlarms; ++i) {
        seed = seed * 1103515245u + 12345u;
        auto* a = new CAlarm;
        a->m_strMessage = (seed % 3 ? "Wake up " : "take the pills ") + std::to_string(seed % 4099);
        a->m_time = px::OleDateTime::fromParts(1899, 12, 30, static_cast<int>((seed >> 8) % 24),
                                               static_cast<int>((seed >> 4) % 60), 0);
        a->m_nStatus = (seed >> 20) & 1 ? CAlarm::kArmed : 1;
        a->m_nSend = static_cast<int>(seed >> 21) & 1;
        a->m_nRecurrence = 1 + static_cast<int>((seed >> 12) % 5);
        a->m_wOrdinal = static_cast<std::uint16_t>(i + 1);
        store.m_alarmList.push_back(a);
    }
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.SetDataPath(folder.path());
        host.m_strCurrentModeName = "Alarms";
        writeStore(folder.path());
    }
};

std::unique_ptr<px::alarm::CAlarmDlg> open() {
    auto& f = listbench::fixture<Fixture>();
    auto dlg = std::make_unique<px::alarm::CAlarmDlg>(f.folder.path(), 0);
    dlg->m_pHost = &f.host;
    dlg->show();
    return dlg;
}

const bool registered = (listbench::addListDialog<Fixture>(
                             "32768Alarms", open,
                             [](px::alarm::CAlarmDlg& dlg, int column) { dlg.SortByColumn(column); }, {2, 3},
                             [](px::alarm::CAlarmDlg& dlg) { return dlg.List(); },
                             [](px::alarm::CAlarmDlg& dlg) { dlg.List()->selectAll(); }),
                         true);

}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        LinguaInitDLL();
        CorestoreInitDLL();
        AlarmstoreInitDLL();
    });
}

// The alarms dialog offscreen over 8,192 alarms and over 32,768, the most one mode instance
// sends to the watch: opening it to the first paint, a header click, Select All and
// deleting every row.
#include <listdialog.h>

#include <alarm/alarmdetailsdlg.h>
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

namespace { namespace PX_UNIT_ID {

// Alarms as a user's are: messages of 1 to 250 characters with accents, some equal, times
// over the day, every recurrence the details offer, both states and send flags, in no
// order.
void writeStore(const std::string& folder, int count) {
    CAlarmstore store;
    store.SetDataPath(folder);
    store.LoadData(0, 0, 0, 0);
    store.FreeMemory();
    listbench::UserRows rows;
    for (int i = 0; i < count; ++i) {
        auto* a = new CAlarm;
        a->m_strMessage = rows.text();
        a->m_time = px::OleDateTime::fromParts(1899, 12, 30, rows.below(24), rows.below(60), 0);
        a->m_nStatus = rows.below(2) ? CAlarm::kArmed : CAlarm::kDisarmed;
        a->m_nSend = rows.below(2);
        a->m_nRecurrence = 1 + rows.below(px::alarm::kRecurrenceChoices);
        a->m_wOrdinal = static_cast<std::uint16_t>(i + 1);
        store.m_alarmList.push_back(a);
    }
    if (store.SaveData() != 1) std::abort();
    store.FreeMemory();
}

template <int count>
struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.SetDataPath(folder.path());
        host.m_strCurrentModeName = "Alarms";
        writeStore(folder.path(), count);
    }
};

template <int count>
std::unique_ptr<px::alarm::CAlarmDlg> open() {
    auto& f = listbench::fixture<Fixture<count>>();
    auto dlg = std::make_unique<px::alarm::CAlarmDlg>(f.folder.path(), 0);
    dlg->m_pHost = &f.host;
    dlg->show();
    return dlg;
}

template <int count>
void addDialog() {
    listbench::addListDialog<Fixture<count>>(
        std::to_string(count) + "Alarms", open<count>,
        [](px::alarm::CAlarmDlg& dlg, int column) { dlg.SortByColumn(column); }, {2, 3},
        [](px::alarm::CAlarmDlg& dlg) { return dlg.List(); },
        [](px::alarm::CAlarmDlg& dlg) { dlg.List()->selectAll(); });
}

// 8,192 beside 32,768, the most one mode instance sends, so that growth shows.
const bool registered = (addDialog<8192>(), addDialog<32768>(), true);

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        LinguaInitDLL();
        CorestoreInitDLL();
        AlarmstoreInitDLL();
    });
}

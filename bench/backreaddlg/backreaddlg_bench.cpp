// The read-back dialog offscreen over 8,192 and over 32,768 appointments changed on the
// watch (32,768 is the most the watch keeps for one mode), handed out by a device link of
// the benchmark's own: reading them and opening the dialog to the first paint (the page's
// rows sorted by date), Select All, and Add to Mode with every row chosen (the store's
// merge and save included), which takes every row out of the page. And the notes page
// opened over as many notes, its rows sorted by text. The records are as a user's are:
// texts of 1 to 250 characters with accents and mixed case, some equal, moments over
// decades, every recurrence and alert, both states, in no order.
#include <listdialog.h>

#include <backread/ReadBackDlg.h>

#include <Lorx.h>
#include <corestore/Corestore.h>
#include <corestore/Mode.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

// A host with one mode of the page's type and a device link that hands out count records
// of one item type; make(record, text, rows) fills one from its text and further choices.
template <class Record>
struct Watch : listbench::Store<CCorestore> {
    template <class Make>
    Watch(int count, int modeType, const char* modeName, int itemType, Make make) : itemType(itemType) {
        host.SetDataPath(folder.path());
        auto* mode = new CMain;
        mode->m_nType = modeType;
        mode->m_nInstance = 0;
        mode->m_nAppSlot = 0;
        mode->m_strName = modeName;
        host.m_modeList.push_back(mode);
        listbench::UserRows rows;
        for (int i = 0; i < count; ++i) {
            texts.push_back(rows.text());
            Record r{};
            r.ordinal = static_cast<std::uint16_t>(i + 1);
            r.modified = 1;
            make(r, texts.back(), rows);
            records.push_back(r);
        }
    }
    ~Watch() { host.FreeMemory(); }
    backread::ItemReader reader() {
        return [this](int type, BYTE, void* record, int cursor) {
            if (type != itemType) return 18;
            if (cursor == LORX_CURSOR_FIRST_MODIFIED || cursor == 0) at = 0;
            if (at >= records.size()) return 18;
            std::memcpy(record, &records[at++], sizeof(Record));
            return int(LORX_OK);
        };
    }
    int itemType;
    std::deque<std::string> texts;  // never moved: the records point at them
    std::vector<Record> records;
    std::size_t at = 0;
};

// Appointments from 1930 to 2037, both states, every recurrence and alert.
template <int count>
struct Appointments : Watch<LORX_DATEBOOK_ITEM> {
    Appointments()
        : Watch(count, kModeAppointment, "Appointments", LORX_ITEM_DATEBOOK,
                [](LORX_DATEBOOK_ITEM& r, std::string& text, listbench::UserRows& rows) {
                    r.message = text.data();
                    r.messageLength = static_cast<std::int32_t>(text.size());
                    r.date = rows.moment().value;
                    r.kind = rows.below(2) ? 3 : 1;
                    r.code2 = rows.below(14);
                    r.code3 = rows.below(16);
                }) {}
};

// Notes in no order and of mixed case, some equal, which the page sorts ignoring case.
template <int count>
struct Notes : Watch<LORX_NOTE_ITEM> {
    Notes()
        : Watch(count, kModeNote, "Notes", LORX_ITEM_NOTE,
                [](LORX_NOTE_ITEM& r, std::string& text, listbench::UserRows&) {
                    r.text = text.data();
                    r.textLength = static_cast<std::int32_t>(text.size());
                    r.orderFlag = 1;
                }) {}
};

// The dialog over a fixture's host and device link, read and shown.
template <class F>
std::unique_ptr<CReadBackDlg> openOn() {
    auto& f = listbench::fixture<F>();
    auto dlg = std::make_unique<CReadBackDlg>(1);
    dlg->m_nSource = 1;
    dlg->m_strDataFolder = f.folder.path();
    dlg->m_pHost = &f.host;
    dlg->reader = f.reader();
    if (!dlg->Start()) std::abort();
    dlg->show();
    return dlg;
}

template <int count>
void addDialog() {
    using F = Appointments<count>;
    const std::string what = std::to_string(count);
    listbench::addOpen<F>("BM_Open" + what + "ReadBackAppointments", openOn<F>);
    listbench::addOnOpen<F>("BM_SelectAll" + what + "ReadBackAppointments", openOn<F>, [](CReadBackDlg& dlg) {
        dlg.ShownPage()->list->clearSelection();
        dlg.OnSelectAll();
    });
    // Each run adds to an empty store.
    listbench::addOnFresh<F>("BM_AddAll" + what + "ReadBackAppointments", [] {
        std::filesystem::remove(listbench::fixture<F>().folder.path() + "/datebook.bin");
        auto dlg = openOn<F>();
        dlg->OnSelectAll();
        return dlg;
    }, [](CReadBackDlg& dlg) { dlg.OnAddToMode(); });
    listbench::addOpen<Notes<count>>("BM_Open" + what + "ReadBackNotes", openOn<Notes<count>>);
}

// 8,192 beside 32,768, so that growth shows.
const bool registered = (addDialog<8192>(), addDialog<32768>(), true);

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {});
}

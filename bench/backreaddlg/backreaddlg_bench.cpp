// The read-back dialog offscreen over 32,768 appointments changed on the watch (the most
// the watch keeps for one mode), handed out by a device link of the benchmark's own:
// reading them and opening the dialog to the first paint (the page's rows sorted by date),
// Select All, and Add to Mode with every row chosen (the store's merge and save
// included), which takes every row out of the page. And the notes page opened over as
// many notes, its rows sorted by text.
#include <listdialog.h>

#include <backread/ReadBackDlg.h>

#include <Lorx.h>
#include <corestore/Corestore.h>
#include <corestore/Mode.h>
#include <editorcommon/colorlistctrl.h>

#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kAppointments = 32768;

// A host with one mode of the page's type and a device link that hands out the records of
// one item type; make(record, text, seed, i) fills the i-th from its text and a number.
template <class Record>
struct Watch : listbench::Store<CCorestore> {
    template <class Make>
    Watch(int modeType, const char* modeName, int itemType, const char* often, const char* seldom, Make make)
        : itemType(itemType) {
        host.SetDataPath(folder.path());
        auto* mode = new CMain;
        mode->m_nType = modeType;
        mode->m_nInstance = 0;
        mode->m_nAppSlot = 0;
        mode->m_strName = modeName;
        host.m_modeList.push_back(mode);
        unsigned seed = 12345;
        for (int i = 0; i < kAppointments; ++i) {
            seed = seed * 1103515245u + 12345u;
            texts.push_back((seed % 3 ? often : seldom) + std::to_string(seed % 4099));
            Record r{};
            r.ordinal = static_cast<std::uint16_t>(i + 1);
            r.modified = 1;
            make(r, texts.back(), seed, i);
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

// Appointments over ten years, at quarter hours, both states, a few recurring.
struct Fixture : Watch<LORX_DATEBOOK_ITEM> {
    Fixture()
        : Watch(kModeAppointment, "Appointments", LORX_ITEM_DATEBOOK, "Meeting ", "call ",
                [](LORX_DATEBOOK_ITEM& r, std::string& text, unsigned seed, int i) {
                    r.message = text.data();
                    r.messageLength = static_cast<std::int32_t>(text.size());
                    r.date = 46000.0 + static_cast<double>((seed >> 8) % 3650) + static_cast<double>(seed % 96) / 96.0;
                    r.kind = (seed >> 20) & 1 ? 3 : 1;
                    r.code2 = i % 7 ? 0 : 1;
                    r.code3 = static_cast<std::int32_t>(seed % 16);
                }) {}
};

// Notes in no order and of mixed case, many equal, which the page sorts ignoring case.
struct Notes : Watch<LORX_NOTE_ITEM> {
    Notes()
        : Watch(kModeNote, "Notes", LORX_ITEM_NOTE, "Buy milk and bread, then ", "call the garage about ",
                [](LORX_NOTE_ITEM& r, std::string& text, unsigned, int) {
                    r.text = text.data();
                    r.textLength = static_cast<std::int32_t>(text.size());
                }) {}
};

Fixture& fixture() { return listbench::fixture<Fixture>(); }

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

std::unique_ptr<CReadBackDlg> open() { return openOn<Fixture>(); }

const bool registered = [] {
    listbench::addOpen<Fixture>("BM_Open32768ReadBackAppointments", open);
    listbench::addOnOpen<Fixture>("BM_SelectAll32768ReadBackAppointments", open, [](CReadBackDlg& dlg) {
        dlg.ShownPage()->list->clearSelection();
        dlg.OnSelectAll();
    });
    // Each run adds to an empty store.
    listbench::addOnFresh<Fixture>("BM_AddAll32768ReadBackAppointments", [] {
        std::filesystem::remove(fixture().folder.path() + "/datebook.bin");
        auto dlg = open();
        dlg->OnSelectAll();
        return dlg;
    }, [](CReadBackDlg& dlg) { dlg.OnAddToMode(); });
    listbench::addOpen<Notes>("BM_Open32768ReadBackNotes", openOn<Notes>);
    return true;
}();

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {});
}

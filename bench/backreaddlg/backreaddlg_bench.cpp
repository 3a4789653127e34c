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

namespace {

constexpr int kAppointments = 32768;

struct Fixture : listbench::Store<CCorestore> {
    Fixture() {
        host.SetDataPath(folder.path());
        auto* mode = new CMain;
        mode->m_nType = kModeAppointment;
        mode->m_nInstance = 0;
        mode->m_nAppSlot = 0;
        mode->m_strName = "Appointments";
        host.m_modeList.push_back(mode);
        unsigned seed = 12345;
        for (int i = 0; i < kAppointments; ++i) {
            seed = seed * 1103515245u + 12345u;
            texts.push_back((seed % 3 ? "Meeting " : "call ") + std::to_string(seed % 4099));
            LORX_DATEBOOK_ITEM r{};
            r.ordinal = static_cast<std::uint16_t>(i + 1);
            r.message = texts.back().data();
            r.messageLength = static_cast<std::int32_t>(texts.back().size());
            r.date = 46000.0 + static_cast<double>((seed >> 8) % 3650) + static_cast<double>(seed % 96) / 96.0;
            r.kind = (seed >> 20) & 1 ? 3 : 1;
            r.code2 = i % 7 ? 0 : 1;
            r.code3 = static_cast<std::int32_t>(seed % 16);
            r.modified = 1;
            records.push_back(r);
        }
    }
    ~Fixture() { host.FreeMemory(); }
    backread::ItemReader reader() {
        return [this](int type, BYTE, void* record, int cursor) {
            if (type != LORX_ITEM_DATEBOOK) return 18;
            if (cursor == LORX_CURSOR_FIRST_MODIFIED || cursor == 0) at = 0;
            if (at >= records.size()) return 18;
            std::memcpy(record, &records[at++], sizeof(LORX_DATEBOOK_ITEM));
            return int(LORX_OK);
        };
    }
    std::deque<std::string> texts;  // never moved: the records point at them
    std::vector<LORX_DATEBOOK_ITEM> records;
    std::size_t at = 0;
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

// The notes page over as many notes: texts in no order and of mixed case, many equal,
// which the page sorts ignoring case.
struct Notes : listbench::Store<CCorestore> {
    Notes() {
        host.SetDataPath(folder.path());
        auto* mode = new CMain;
        mode->m_nType = kModeNote;
        mode->m_nInstance = 0;
        mode->m_nAppSlot = 0;
        mode->m_strName = "Notes";
        host.m_modeList.push_back(mode);
        unsigned seed = 12345;
        for (int i = 0; i < kAppointments; ++i) {
            seed = seed * 1103515245u + 12345u;
            texts.push_back((seed % 3 ? "Buy milk and bread, then " : "call the garage about ") +
                            std::to_string(seed % 4099));
            LORX_NOTE_ITEM r{};
            r.ordinal = static_cast<std::uint16_t>(i + 1);
            r.text = texts.back().data();
            r.textLength = static_cast<std::int32_t>(texts.back().size());
            r.modified = 1;
            records.push_back(r);
        }
    }
    ~Notes() { host.FreeMemory(); }
    backread::ItemReader reader() {
        return [this](int type, BYTE, void* record, int cursor) {
            if (type != LORX_ITEM_NOTE) return 18;
            if (cursor == LORX_CURSOR_FIRST_MODIFIED || cursor == 0) at = 0;
            if (at >= records.size()) return 18;
            std::memcpy(record, &records[at++], sizeof(LORX_NOTE_ITEM));
            return int(LORX_OK);
        };
    }
    std::deque<std::string> texts;
    std::vector<LORX_NOTE_ITEM> records;
    std::size_t at = 0;
};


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

}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {});
}

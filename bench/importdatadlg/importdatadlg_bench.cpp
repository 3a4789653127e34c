// The imported-data dialog offscreen over 32,768 imported alarms (the alarm form's rows,
// columns and pictures), the most one store sends to the watch: opening it to the first
// paint (the rows sorted by message), Select All, and Add to Mode with every row chosen,
// which takes them all out of the list. The store's own adding is left out: the form's
// Add does nothing here, so the figure is the list's.
#include <listdialog.h>

#include <alarm/alarmfamily.h>
#include <editorcommon/importdatadlg.h>

#include <Lingua.h>
#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <storecommon/addin.h>

#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

constexpr int kItems = 32768;

// The alarm form's rows, with an Add that leaves the store alone.
class ImportedAlarms : public px::family::ImportedItems {
public:
    ImportedAlarms(CAlarmstore& store, ALARM_ITEM* items, int count) : form_(store, items, count, 0, 31) {}
    std::vector<Row> Rows() const override { return form_.Rows(); }
    void Add(int) override {}
    int Limit() const override { return form_.Limit(); }
    std::vector<Column> Columns() const override { return form_.Columns(); }
    int LimitColumn() const override { return form_.LimitColumn(); }
    QPixmap Picture(int n) const override { return form_.Picture(n); }

private:
    px::alarm::AlarmImportedItems form_;
};

struct Fixture : listbench::Store<> {
    Fixture() {
        unsigned seed = 12345;
        for (int i = 0; i < kItems; ++i) {
            seed = seed * 1103515245u + 12345u;
            ALARM_ITEM a{};
            int length = 0;
            a.message = px::addin::newText((seed % 3 ? "Wake up " : "take the pills ") + std::to_string(seed % 4099),
                                           &length);
            a.messageLength = length;
            a.code1 = (seed >> 20) & 1 ? 3 : 1;
            a.code2 = 1 + static_cast<int>((seed >> 12) % 5);
            a.hour = static_cast<BYTE>((seed >> 8) % 24);
            a.minute = static_cast<BYTE>((seed >> 4) % 60);
            items.push_back(a);
        }
        variant = px::alarm::alarmVariant(store, 0, folder.path() + "/ORBISK.INI");
    }
    ~Fixture() {
        for (ALARM_ITEM& a : items) px::addin::freeText(a.message, a.messageLength);
    }
    CAlarmstore store;
    std::vector<ALARM_ITEM> items;
    px::family::Variant variant;
};

Fixture& fixture() { return listbench::fixture<Fixture>(); }

// The dialog with the rows it lists; the rows go after it.
struct Dialog {
    Dialog()
        : rows(fixture().store, fixture().items.data(), static_cast<int>(fixture().items.size())),
          dlg(std::make_unique<CImportDataDlg>(fixture().variant, &rows)) {
        dlg->show();
    }
    ImportedAlarms rows;
    std::unique_ptr<CImportDataDlg> dlg;
};

std::unique_ptr<Dialog> open() { return std::make_unique<Dialog>(); }

const bool registered = [] {
    listbench::addOpen<Fixture>("BM_Open32768ImportedItems", open);
    listbench::addSelectAndFinish<Fixture>(
        "BM_SelectAll32768ImportedItems", "BM_AddAll32768ImportedItems", open, [](Dialog& d) { return d.dlg->List(); },
        [](Dialog& d) { d.dlg->OnSelectAll(); }, [](Dialog& d) { d.dlg->OnOK(); });
    return true;
}();

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        LinguaInitDLL();
        CorestoreInitDLL();
        AlarmstoreInitDLL();
    });
}

// The imported-data dialog offscreen over 8,192 and over 32,768 imported alarms (the alarm
// form's rows, columns and pictures; 32,768 is the most one store sends to the watch):
// opening it to the first paint (the rows sorted by message), Select All, and Add to Mode
// with every row chosen, which takes them all out of the list. The store's own adding is
// left out: the form's Add does nothing here, so the figure is the list's. The alarms are
// as a user's are: messages of 1 to 250 characters with accents and mixed case, some
// equal, times over the day, every recurrence, both states, in no order.
#include <listdialog.h>

#include <alarm/alarmfamily.h>
#include <editorcommon/importdatadlg.h>

#include <Lingua.h>
#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <Lorx.h>
#include <storecommon/addin.h>

#include <memory>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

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

template <int count>
struct Fixture : listbench::Store<> {
    Fixture() {
        listbench::UserRows rows;
        for (int i = 0; i < count; ++i) {
            ALARM_ITEM a{};
            int length = 0;
            a.message = px::addin::newText(rows.text(), &length);
            a.messageLength = length;
            a.code1 = rows.below(2) ? 3 : 1;
            a.code2 = 1 + rows.below(13);
            a.hour = static_cast<BYTE>(rows.below(24));
            a.minute = static_cast<BYTE>(rows.below(60));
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

// The dialog with the rows it lists; the rows go after it.
template <int count>
struct Dialog {
    Dialog()
        : rows(f().store, f().items.data(), static_cast<int>(f().items.size())),
          dlg(std::make_unique<CImportDataDlg>(f().variant, &rows)) {
        dlg->show();
    }
    static Fixture<count>& f() { return listbench::fixture<Fixture<count>>(); }
    ImportedAlarms rows;
    std::unique_ptr<CImportDataDlg> dlg;
};

template <int count>
std::unique_ptr<Dialog<count>> open() {
    return std::make_unique<Dialog<count>>();
}

template <int count>
void addDialog() {
    const std::string what = std::to_string(count) + "ImportedItems";
    listbench::addOpen<Fixture<count>>("BM_Open" + what, open<count>);
    listbench::addSelectAndFinish<Fixture<count>>(
        "BM_SelectAll" + what, "BM_AddAll" + what, open<count>, [](Dialog<count>& d) { return d.dlg->List(); },
        [](Dialog<count>& d) { d.dlg->OnSelectAll(); }, [](Dialog<count>& d) { d.dlg->OnOK(); });
}

// 8,192 beside 32,768, so that growth shows.
const bool registered = (addDialog<8192>(), addDialog<32768>(), true);

}}  // namespace

int main(int argc, char** argv) {
    return listbench::run(argc, argv, [] {
        LinguaInitDLL();
        CorestoreInitDLL();
        AlarmstoreInitDLL();
    });
}

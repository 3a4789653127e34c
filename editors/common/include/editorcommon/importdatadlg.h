// The imported-data dialog: the items an import brought, one row each, sorted by name;
// the user adds the chosen ones to the store with Add to Mode. Added rows leave the
// list; the dialog stays open until Close and then answers 1.
#pragma once

#include <editorcommon/colorlistview.h>
#include <editorcommon/family.h>
#include <editorcommon/recordlist.h>

#include <uikit/dynamicdialog.h>

#include <QIcon>
#include <QPixmap>
#include <QString>
#include <QVector>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QPushButton;
class QLabel;
class QTabBar;

namespace px::family {

// A module's imported items as the dialog lists and adds them.
class ImportedItems {
public:
    virtual ~ImportedItems() = default;
    struct Row {
        std::string text;     // shown; empty shows the "<None>" text
        std::string sortKey;  // the item's own name, compared without regard to case
        int item;             // index in the item array
        std::vector<std::string> cells{};  // the texts of the further columns, if any
        int picture = -1;                // Picture() shown before the text; -1 none
    };
    // The list's columns (heading string id and width); empty: one name column.
    struct Column {
        int stringId;
        int width;
    };
    virtual std::vector<Column> Columns() const { return {}; }
    // The width of the one name column of a list without Columns().
    virtual int NameWidth() const { return 430; }
    // The items that get a row, in array order.
    virtual std::vector<Row> Rows() const = 0;
    // Adds the item, with the parts that go with it, to the store (not saved).
    virtual void Add(int item) = 0;
    // Adds the items in this order; a form whose store adds a batch in one pass
    // answers tens of thousands of rows at once rather than one by one.
    virtual void AddAll(const std::vector<int>& items) {
        for (int item : items) Add(item);
    }
    // Longest text the watch keeps; longer row texts are red.
    virtual int Limit() const = 0;
    // The column whose texts are checked against Limit(); -1: a list without a limit.
    virtual int LimitColumn() const { return 0; }
    // Picture n of the rows.
    virtual QPixmap Picture(int) const { return {}; }

    // What a form may add (none by default): lines above the list, each a label and its
    // value; a second button, enabled with exactly one row selected, that shows that
    // row's item (double-clicking a row does the same); and whether the note under the
    // list shows.
    struct Fact {
        int labelId;
        std::string value;
    };
    virtual std::vector<Fact> Facts() const { return {}; }
    virtual int DetailsButton() const { return 0; }  // its text id; 0: no button
    virtual void ShowDetails(int, QWidget*) {}
    virtual bool NoteShown() const { return true; }
};

// The items at the indexes (those inside the array), in order, copied into one array for
// a store that adds a batch in one call. The copies share the items' texts, which a
// store only reads.
template <typename Item>
std::vector<Item> batchOf(const Item* items, int count, const std::vector<int>& indexes) {
    std::vector<Item> batch;
    batch.reserve(indexes.size());
    for (int index : indexes)
        if (items && index >= 0 && index < count) batch.push_back(items[index]);
    return batch;
}

}  // namespace px::family

class CImportDataDlg : public cdxCDynamicDialog {
    Q_OBJECT
public:
    CImportDataDlg(const px::family::Variant& variant, px::family::ImportedItems* items,
                   QWidget* parent = nullptr);
    ~CImportDataDlg() override;

    bool OnInitDialog() override;
    int m_nAdded = 0;  // 1 once an item has been added

    CColorListView* List() const { return list_; }
    QPushButton* AddButton() const { return add_; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* HelpButton() const { return help_; }
    QPushButton* DetailsButton() const { return details_; }  // null when the form has none
    QLabel* Note() const { return note_; }
    // The value shown beside fact n.
    QString FactValue(int n) const;

    void OnOK();
    void OnSelectAll();
    void OnDetails();

protected:
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateAdd();
    QIcon icon(int picture);

    using Row = px::family::ImportedItems::Row;

    px::family::Variant v_;
    px::family::ImportedItems* items_;
    // The form's rows, in its order; the list's rows point at them, sorted by name.
    std::vector<Row> rows_;
    std::map<int, QIcon> icons_;  // one a picture, shared by its rows
    QString none_;                // what a row without a text shows
    px::module::RecordListModel<Row>* model_;
    QTabBar* tab_;
    CColorListView* list_;
    QPushButton* add_;
    QPushButton* help_;
    QPushButton* close_;
    QPushButton* details_ = nullptr;
    std::vector<std::pair<QLabel*, QLabel*>> facts_;
    QLabel* instruction_;
    QLabel* note_;
};

// The occasions dialog of the Festo module: the occasions of the mode instance in a
// four-column list, the send range, the two store options and the commands over the
// occasion store.
#pragma once

#include <editorcommon/dialogtoolbar.h>

#include <festo/occasioncsv.h>

#include <festostore/Festostore.h>
#include <editorcommon/family.h>
#include <editorcommon/recordlist.h>
#include <uikit/dynamicdialog.h>

#include <memory>
#include <string>
#include <vector>

class CCorestore;
class CFestoDetailsDlg;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QTreeView;

namespace px::module {
class ColorRowDelegate;
}

namespace festo {

// The list's comparison: 1 when a goes after b under the key (column in the low 16 bits,
// direction in the high 16 bits), else 0. Never negative. Messages go in the order of the
// language of the offset, case ignored (px::module::UpperKey).
int CompareOccasions(const CFesto* a, const CFesto* b, long key, int languageOffset = 0);
// Sorts stably, moving a record only where the comparison answers 1.
void SortOccasions(std::vector<CFesto*>& records, int column, int direction, int languageOffset = 0);
// The order SortOccasions puts records in, as their positions: the i-th record of the
// sorted list is records[order[i]].
std::vector<std::size_t> OccasionOrder(const std::vector<CFesto*>& records, int column, int direction,
                                       int languageOffset = 0);

}  // namespace festo

class CFestoDlg : public cdxCDynamicDialog, public px::family::MainDialogBars {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 110;
    static constexpr int kHelpContext = 17;
    enum : int {
        IDC_LIST = 1000, IDC_RANGE_LABEL = 1010, IDC_TIMELINE = 1011, IDC_REMOVE_PAST = 1013,
        IDC_IMPORT = 1020, IDC_RANGE = 1021,
    };
    // Commands by their menu string.
    enum Command : int {
        kOpen = 50114, kNew = 50115, kDelete = 50116, kSave = 50117, kAutoImport = 50118,
        kImport = 50119, kExport = 50120, kClose = 50121, kCopy = 50123, kPaste = 50124, kHelp = 50126,
    };

    CFestoDlg(const std::string& dataFolder, int instance, QWidget* parent = nullptr);
    ~CFestoDlg() override;

    CCorestore* m_pHost = nullptr;

    bool OnInitDialog() override;
    bool DestroyWindow() override;

    void OnOpen();
    void OnNew();
    void OnDelete();
    // True when the store was written.
    bool OnSave();
    void OnAutoImport();
    void OnImport();
    void OnExport();
    void OnCopy();
    void OnPaste();
    void OnHelp();
    // Close: asks about unsaved changes; false when the dialog stays open.
    bool OnCancel();
    void OnColumnClick(int column);
    void OnRangeChanged();
    void OnTimeline();
    void OnRemovePast();
    void SelectAllRows();
    // Enter is the dialog's OK: it opens the selected occasion.
    void accept() override { OnOpen(); }
    // The close box and Cancel are Close.
    void reject() override { OnCancel(); }

    // State, for the module's tests.
    bool Modified() const { return modified_; }
    int SortColumn() const { return sortColumn_; }
    int SortDirection() const { return sortDirection_; }
    int MessageLimit() const { return limit_; }
    bool HasCopy() const { return copied_ != nullptr; }
    CFestostore& Store() { return store_; }
    const festo::ShortDate& ShortDateFormat() const { return shortDate_; }
    int RowCount() const;
    CFesto* RecordAt(int row) const;
    std::vector<int> SelectedRows() const;
    // Selects only that row and focuses it.
    void SelectRow(int row);
    QString CellText(int row, int column) const;
    QMenu* MakePopupMenu();

    QTreeView* List() const { return list_; }
    QComboBox* RangeBox() const { return range_; }
    QCheckBox* TimelineBox() const { return timeline_; }
    QCheckBox* RemovePastBox() const { return removePast_; }
    QPushButton* ImportButton() const { return import_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString qtext(int id) const;
    std::string text(int id) const;
    std::string modeName() const;
    px::family::Variant variant();
    void buildMenus();
    void applyTexts();
    void fillList();
    QVariant rowCell(const CFesto& record, int column, int role) const;
    void sortRows();
    // Puts rows in the order of the sort column and direction.
    void orderRows(std::vector<CFesto*>& rows) const;
    // The row the commands of one occasion work on: the focused row when it is selected,
    // else the only selected row; -1 for none.
    int chosenRow() const;
    // Selects only that row, focuses it and shows it.
    void chooseRow(int row);
    void updateControls();
    void rebuildStoreList();
    void rowsToStoreInRowOrder();
    void readControls();
    bool runDetails(CFesto* record);
    void showImported(OCCASION_ITEM* items, int count);
    void popupMenu(const QPoint& globalPos);
    void freeRecords();
    void setModified() { modified_ = true; }

    std::string dataFolder_;
    int instance_;
    int languageOffset_ = 0;
    int limit_ = 100;
    std::string iniPath_;
    CFestostore store_;
    bool modified_ = false;
    std::unique_ptr<CFesto> copied_;
    int sortColumn_ = 1;
    int sortDirection_ = 0;
    festo::ShortDate shortDate_;
    bool recordsFreed_ = false;
    bool filling_ = false;
    // The rows' one tool tip, answered when the view asks rather than kept in every row.
    QString rowTip_;

    QTreeView* list_;
    px::module::ColorRowDelegate* look_;  // the list's
    px::module::RecordListModel<CFesto>* model_;
    QLabel* rangeLabel_;
    QComboBox* range_;
    QCheckBox* timeline_;
    QCheckBox* removePast_;
    QPushButton* import_;
};

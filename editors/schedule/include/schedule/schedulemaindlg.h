// The schedule-sets dialog of the Schedule module: the sets of the mode instance in a
// drop-down list (the chosen one goes to the watch), the schedules of the chosen set in
// a three-column list, and the commands over the schedule store.
#pragma once

#include <editorcommon/dialogtoolbar.h>
#include <editorcommon/recordlist.h>

#include <planstore/Planstore.h>
#include <uikit/dynamicdialog.h>

#include <QIcon>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCorestore;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QTreeView;

namespace schedule {

// The list's comparison of two schedules: 1 when a goes after b under the key (column
// in the low 16 bits, a descending direction in the high 16 bits), else 0; -1 for a
// column the list does not have.
int CompareSchedules(const CSchGroup* a, const CSchGroup* b, long key);
// Sorts stably, moving a schedule only where the comparison answers 1.
void SortSchedules(std::vector<CSchGroup*>& schedules, int column, int direction);
// Deletes a set with its schedules and their entries.
void DeleteSet(CSchList* set);

}  // namespace schedule

class CScheduleMainDlg : public cdxCDynamicDialog, public px::family::MainDialogBars {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 2000;
    static constexpr int kHelpContext = 11;
    enum : int { IDC_SET_LABEL = 1000, IDC_SETS = 1001, IDC_LIST = 1002, IDC_IMPORT = 1003 };
    // Commands by their menu string.
    enum Command : int {
        kOpen = 50152, kNew = 50153, kDelete = 50154, kNewSet = 50155, kEditSet = 50156, kDeleteSet = 50157,
        kSave = 50158, kSendAll = 50159, kSendNone = 50160, kAutoImport = 50161, kImport = 50162, kClose = 50163, kCopy = 50165,
        kPaste = 50166, kHelp = 50168, kExport = 50176,
    };

    CScheduleMainDlg(const std::string& dataFolder, int instance, QWidget* parent = nullptr);
    ~CScheduleMainDlg() override;

    CCorestore* m_pHost = nullptr;

    bool OnInitDialog() override;
    bool DestroyWindow() override;

    void OnOpen();
    void OnNew();
    void OnDelete();
    void OnNewSet();
    void OnEditSet();
    void OnDeleteSet();
    void OnRename();
    // True when the store was written.
    bool OnSave();
    void OnSendAll() { sendAll(1); }
    void OnSendNone() { sendAll(0); }
    void OnExport();
    // The chooser, then the wizard or an add-in, then the imported-data dialog.
    void OnImport();
    void OnAutoImport();
    void OnCopy();
    void OnPaste();
    void OnHelp();
    // Close: asks about unsaved changes; false when the dialog stays open.
    bool OnCancel();
    void OnColumnClick(int column);
    void OnSetChosen(int index);
    void ToggleSend(int row);
    void SelectAllRows();
    // Enter opens the selected schedule.
    void accept() override { OnOpen(); }
    void reject() override { OnCancel(); }

    // State, for the module's tests.
    bool Modified() const { return modified_; }
    int SortColumn() const { return sortColumn_; }
    int SortDirection() const { return sortDirection_; }
    bool HasCopy() const { return copied_ != nullptr; }
    // Runs on the schedule window once it is shown (tests); none: the user works it.
    static void SetWindowScript(std::function<void(class CScheduleSetWnd&)> script);
    CPlanstore& Store() { return store_; }
    CSchList* CurrentSet() const;
    int RowCount() const;
    CSchGroup* ScheduleAt(int row) const;
    std::vector<int> SelectedRows() const;
    void SelectRow(int row);
    QString CellText(int row, int column) const;
    QMenu* MakePopupMenu();

    QTreeView* List() const { return list_; }
    QComboBox* SetBox() const { return sets_; }
    QPushButton* ImportButton() const { return import_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString qtext(int id) const;
    std::string text(int id) const;
    std::string modeName() const;
    void buildMenus();
    void applyTexts();
    void fillSets();
    void showSet(CSchList* set);
    QVariant rowCell(const CSchGroup& group, int column, int role) const;
    // The schedule changed: every row that shows it is drawn again.
    void redraw(const CSchGroup* group);
    void sortRows();
    void updateControls();
    void removeDuplicateRows();
    // The store's list of sets from the drop-down list; with the rows, the current
    // set's schedules in row order too.
    void rebuildStoreList(bool withRows = true);
    // The imported-data dialog over the items; then the sets shown afresh.
    void showImported(_SCHEDULE_IMPORT_ITEM* items, int count);
    void sendAll(int flag);
    int addSet(CSchList* set);
    void chooseSet(int index);
    void popupMenu(const QPoint& globalPos);
    void freeRecords();
    void setModified() { modified_ = true; }

    std::string dataFolder_;
    int instance_;
    int languageOffset_ = 0;
    std::string iniPath_;
    CPlanstore store_;
    bool modified_ = false;
    std::unique_ptr<CSchGroup> copied_;
    int copiedType_ = 0;
    // The schedule window's clipboard, kept across its openings.
    std::unique_ptr<CSchItem> windowCopied_;
    int windowCopiedType_ = 0;
    int sortColumn_ = 1;
    int sortDirection_ = 0;
    bool recordsFreed_ = false;
    bool filling_ = false;

    QLabel* setLabel_;
    QComboBox* sets_;
    QTreeView* list_;
    px::module::RecordListModel<CSchGroup>* model_;
    QPushButton* import_;
    // What every row shows alike, made once rather than for each row.
    QString rowTip_;
    QIcon sendIcons_[2];
};

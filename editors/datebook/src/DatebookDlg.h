// The appointments dialog: the appointments of one mode instance in a six-column list,
// opened, created, deleted, armed, copied and pasted here; the look-ahead range, the
// unused entries, the remove-past setting, import, export and save.
#pragma once

#include "AppointmentDetailsDlg.h"

#include <datebookstore/Datebookstore.h>
#include <editorcommon/recordlist.h>
#include <platform/locale.h>
#include <uikit/dynamicdialog.h>

#include <QIcon>
#include <QPixmap>
#include <QVector>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCorestore;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QToolBar;
class QTreeView;

namespace datebook {

class CDatebookDlg : public cdxCDynamicDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 15;
    enum ControlId {
        IDC_LIST = 1000, IDC_UNUSED = 1001, IDC_SPIN = 1002, IDC_RANGE = 1003,
        IDC_REMOVE_PAST = 1004, IDC_IMPORT = 1005,
    };

    CDatebookDlg(const std::string& dataFolder, int instance, CCorestore* host);
    ~CDatebookDlg() override;

    bool OnInitDialog() override;
    bool DestroyWindow() override;

    // Runs the details dialog; tests replace it to work the dialog's widgets.
    using DetailsRunner = std::function<int(CAppointmentDetailsDlg&)>;
    static void SetDetailsRunner(DetailsRunner runner);

    void OnOpen();
    void OnNew();
    void OnDelete();
    bool OnSave();  // true when the store was written
    void OnCopy();
    void OnPaste();
    void OnImport();
    void OnExport();
    void OnAutoImport();
    void OnClose();
    void OnHeaderClick(int column);
    void OnRangeChange(int index);
    void OnRemovePast();
    void OnUnusedEdited();
    void OnSpin(int step);  // -1 raises the value, +1 lowers it
    void ToggleArmed(int row);
    void SetSelectedArmed(bool armed);
    void FillList();
    void UpdateControls();

    // Order of two records by a sort parameter (direction * 65536 + column): 0 when the
    // first comes first, 1 otherwise.
    static int Compare(const CDatebook* a, const CDatebook* b, int parameter);
    // The store's list rebuilt from the rows, ascending by date-time, rows order kept.
    void BringIntoStoreOrder();

    CDatebookstore& Store() { return store_; }
    QTreeView* List() const { return list_; }
    const px::module::RecordListModel<CDatebook>& Model() const { return *model_; }
    QLineEdit* UnusedEdit() const { return unused_; }
    QComboBox* RangeBox() const { return range_; }
    QCheckBox* RemovePastBox() const { return removePast_; }
    QPushButton* ImportButton() const { return import_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QAction* Action(const char* name) const;
    CDatebook* RecordOf(int row) const;
    bool Modified() const { return modified_; }
    int SortColumn() const { return sortColumn_; }
    int SortDirection() const { return sortDirection_; }
    const CDatebook* Copied() const { return copied_.get(); }
    int MessageLimit() const { return limit_; }
    std::string IniPath() const { return iniPath_; }

protected:
    void reject() override;  // Escape, the close box: Close
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildToolBar();
    // After an add-in import by hand (choice: the chooser's answer): asks whether the
    // stale imported appointments the add-in no longer holds go, naming how many and the
    // add-in. False without any, or on No.
    bool AskRemoveStale(int stale, int choice);
    // What the rows show, asked for by the view row by row as it paints them; the texts
    // every row shares are looked up once a fill.
    struct RowTexts {
        QString armed, disarmed, tip;
        px::LocaleInfo locale;
    };
    void updateRowTexts();
    QVariant rowCell(const CDatebook& record, int column, int role) const;
    // Puts rows in the order of the sort column and direction (a stable sort).
    void orderRows(std::vector<CDatebook*>& rows) const;
    void sortList();
    int selectedCount() const;
    // The focused row when it is selected, else -1.
    int focusedSelectedRow() const;
    bool runDetails(CAppointmentDetailsDlg& dlg, CDatebook* record, const QString& caption);
    void takeValues();
    // Narrows the columns, when together they are wider than the list, so that the last
    // (Alert) shows without scrolling: the message gives way.
    void fitColumnsIntoList();
    void popupMenu(const QPoint& at);
    void deleteRecords();
    QString text(int id) const;
    std::string modeName() const;

    std::string dataFolder_;
    int instance_;
    CCorestore* host_;
    int offset_ = 0;
    int limit_ = 31;
    std::string iniPath_;
    CDatebookstore store_;
    bool modified_ = false;
    bool closing_ = false;
    std::unique_ptr<CDatebook> copied_;
    int sortColumn_ = 2;
    int sortDirection_ = 0;
    QVector<QPixmap> images_;
    QIcon armedIcon_, disarmedIcon_;  // one each, shared by every row
    RowTexts rowTexts_;
    QMenuBar* menuBar_;
    QToolBar* toolBar_;
    QTreeView* list_;
    px::module::RecordListModel<CDatebook>* model_;
    QLabel* unusedLabel_;
    QLineEdit* unused_;
    QScrollBar* spin_;
    QLabel* rangeLabel_;
    QComboBox* range_;
    QCheckBox* removePast_;
    QPushButton* import_;
};

}  // namespace datebook

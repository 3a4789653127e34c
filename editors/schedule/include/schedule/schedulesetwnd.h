// The window in which the entries of one schedule are edited: the schedule's name and
// a list of its entries whose columns follow the set type. It works on a copy that the
// caller owns and takes back when Changed() says a Save happened.
#pragma once

#include <editorcommon/dialogtoolbar.h>
#include <editorcommon/recordlist.h>

#include <planstore/Planstore.h>
#include <uikit/dynamicdialog.h>

#include <QIcon>

#include <memory>
#include <string>
#include <vector>

class CCorestore;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QToolBar;
class QTreeView;

namespace schedule {

// The window's order of two entries for a set type: 1 when a goes after b, 0 when
// before (equal included), -1 for a type without an order.
int CompareEntries(const CSchItem* a, const CSchItem* b, int setType);
// The set type an entry is shown and ordered by: a set without a type (0) as Date and Time.
inline int ShownType(int setType) { return setType == 1 || setType == 2 ? setType : 3; }

}  // namespace schedule

class CScheduleSetWnd : public cdxCDynamicDialog, public px::family::MainDialogBars {
    Q_OBJECT
public:
    static constexpr unsigned kTemplate = 244;
    static constexpr int kHelpContext = 12;
    enum : int { IDC_NAME_LABEL = 1000, IDC_NAME = 1001, IDC_LIST = 1002 };
    enum Command : int {
        kOpen = 50152, kNew = 50153, kDelete = 50154, kSave = 50158, kClose = 50163,
        kCopy = 50165, kPaste = 50166, kHelp = 50168,
    };

    CScheduleSetWnd(CPlanstore* store, CSchGroup* schedule, QWidget* parent = nullptr);
    ~CScheduleSetWnd() override;

    int m_nSetType = 3;
    int m_nLanguageOffset = 0;
    CCorestore* m_pHost = nullptr;
    std::string m_strTitle;
    // The clipboard, kept by the caller between openings.
    std::unique_ptr<CSchItem> m_copied;
    int m_nCopiedType = 0;

    bool OnInitDialog() override;
    bool DestroyWindow() override;

    void OnOpen();
    void OnNew();
    void OnDelete();
    void OnSave();
    void OnCopy();
    void OnPaste();
    void OnHelp();
    bool OnCancel();
    void OnColumnClick(int column);
    void accept() override { OnOpen(); }
    void reject() override { OnCancel(); }

    // At least one Save happened: the caller takes the schedule back.
    bool Changed() const { return changed_; }
    bool Modified() const { return modified_; }
    int RowCount() const;
    CSchItem* EntryAt(int row) const;
    std::vector<int> SelectedRows() const;
    void SelectRow(int row);
    QString CellText(int row, int column) const;
    QTreeView* List() const { return list_; }
    QLineEdit* NameEdit() const { return name_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString qtext(int id) const;
    std::string text(int id) const;
    void buildMenus();
    void fillList();
    QVariant rowCell(const CSchItem& entry, int column, int role) const;
    // A dated entry's day is its date's weekday.
    void settleDay(CSchItem* entry) const;
    void sortRows();
    void renumber();
    void rowsToSchedule();
    void updateControls();
    bool runDetails(CSchItem* entry);
    int columnSlot(int column) const;

    CPlanstore* store_;
    CSchGroup* schedule_;
    bool modified_ = false;
    bool changed_ = false;
    bool filling_ = false;
    int sortColumn_ = 2;
    int sortDirection_ = 0;

    QLabel* nameLabel_;
    QLineEdit* name_;
    QTreeView* list_;
    px::module::RecordListModel<CSchItem>* model_;
    // What every row shows alike, made once rather than for each row.
    QString rowTip_;
    QIcon rowIcon_;
};

// The alarms dialog of one Alarm mode: the list of the instance's alarms with the send
// and armed switches, the details, new, delete, copy and paste, the unused entries,
// sorting, import, export and the automatic-import source, and Save.
#pragma once

#include <alarmstore/Alarmstore.h>
#include <editorcommon/columnfit.h>
#include <editorcommon/recordlist.h>
#include <uikit/dynamicdialog.h>
#include <uikit/listclicks.h>

#include <QColor>
#include <QPixmap>
#include <QTreeView>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCorestore;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace px::module {
class ColorRowDelegate;
}

namespace px::alarm {

enum MainControl {
    IDC_LIST = 1000,
    IDC_UNUSED = 1007,
    IDC_SPIN = 1008,
    IDC_IMPORT = 1020,
    IDC_UNUSED_LABEL = 1032,
};

enum Command {
    ID_OPEN = 32786,
    ID_NEW = 32789,
    ID_TB_NEW = 32791,
    ID_DELETE = 32790,
    ID_TB_DELETE = 32792,
    ID_SAVE = 57603,
    ID_TB_SAVE = 32777,
    ID_SEND_ALL = 32788,
    ID_SEND_NONE = 32787,
    ID_AUTO_IMPORT = 32793,
    ID_IMPORT = 32798,
    ID_EXPORT = 32799,
    ID_CLOSE = 57602,
    ID_COPY = 57634,
    ID_TB_COPY = 32780,
    ID_PASTE = 57637,
    ID_TB_PASTE = 32782,
    ID_HELP_ITEM = 32781,
    ID_TB_HELP = 32785,
};

// Items of the list's context menu.
enum ContextItem {
    kCtxOpen = 1,
    kCtxSend = 3,
    kCtxDoNotSend = 4,
    kCtxArmed = 5,
    kCtxCopy = 6,   // one row; with several rows: Arm
    kCtxPaste = 7,  // one row; with several rows: Disarm
    kCtxDelete = 9,
};

inline constexpr int kHelpContext = 13;
inline constexpr int kColumns = 5;
inline constexpr int kDefaultWidths[kColumns] = {55, 95, 170, 70, 95};
inline constexpr int kWidthThresholds[kColumns] = {10, 10, 10, 10, 30};
inline constexpr int kUnusedMin = 1;
inline constexpr int kUnusedMax = 99;

// The pictures of the module by number: 151 armed, 152 disarmed, 239 send, 240 do not
// send, 153, and the dialog's icon 162.
QPixmap alarmPicture(int id);

// The text of the Recurrence column for a code: the word, a blank and the day word
// (empty for codes 1 to 3 and unknown codes, which read as daily).
std::string recurrenceText(int code, int languageOffset);

// The alarm list: a report list whose Status column shows the status picture and word
// in the coloured lists' look (the background follows the selection and the focus).
class CAlarmListCtrl : public px::module::FittingView<QTreeView> {
    Q_OBJECT
public:
    explicit CAlarmListCtrl(QWidget* parent = nullptr);

    // The rows: the dialog's records, shown through this model.
    void SetRows(px::module::RecordListModel<CAlarm>* rows);
    // The alarm of the row; none outside the list.
    CAlarm* AlarmAt(int row) const;

private:
    px::module::RecordListModel<CAlarm>* rows_ = nullptr;
    px::module::ColorRowDelegate* status_;  // the Status column's look
};

class CAlarmDlg : public cdxCDynamicDialog {
    Q_OBJECT
public:
    CAlarmDlg(std::string dataFolder, int instance, QWidget* parent = nullptr);
    ~CAlarmDlg() override;

    bool OnInitDialog() override;

    // Commands.
    void OnOpen();
    void OnNew();
    void OnDelete();
    void OnSave();
    void OnCopy();
    void OnPaste();
    void OnSendAll() { setAllSend(true); }
    void OnSendNone() { setAllSend(false); }
    void OnImport();
    void OnExport();
    void OnAutoImport();
    void OnHelp();
    // Answers whether the dialog closed (a Cancel to the question or a failed save keep it).
    bool OnClose();

    // The list's mouse and keys, at a point of the list's rows area.
    void OnClickList(const QPoint& pos);
    void OnDblClickList(const QPoint& pos);
    void OnKeySpace();
    void SortByColumn(int column);
    // The spin's step: 0 or more goes one down, negative one up.
    void OnSpinDelta(int delta);
    void OnChangeUnused();

    // The context menu's items for the current selection (empty for none), and one item's
    // command.
    std::vector<int> ContextItems() const;
    void RunContextItem(int item);
    QMenu* BuildContextMenu();
    // Shows the menu at the cursor and runs the chosen item.
    void ShowContextMenu();

    void FillList();
    void SyncStoreOrder();
    void UpdateControls();

    CAlarmstore& Store() { return store_; }
    CAlarmListCtrl* List() const { return list_; }
    QLineEdit* UnusedEdit() const { return unused_; }
    QScrollBar* Spin() const { return spin_; }
    QLabel* UnusedLabel() const { return unusedLabel_; }
    QPushButton* ImportButton() const { return import_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QAction* Action(int command) const;
    bool Dirty() const { return m_nDirty != 0; }
    const CAlarm* CopyBuffer() const { return copyBuffer_.get(); }
    int SortColumn() const { return sortColumn_; }
    int SortDirection() const { return sortDirection_; }
    // The alarm of each row, in row order.
    std::vector<CAlarm*> Rows() const;
    int MaxMessage() const { return maxMessage_; }

    CCorestore* m_pHost = nullptr;
    std::string m_strUnused;

    // A hook for tests and for the details: runs the details dialog over these values and
    // answers 1 for OK. Null: the real dialog.
    struct DetailsValues {
        std::string caption;
        std::string message;
        px::OleDateTime time;
        int armed;
        int recurrenceIndex;
    };
    using DetailsRunner = int (*)(CAlarmDlg* owner, DetailsValues& values);
    static void SetDetailsRunner(DetailsRunner runner);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void buildMenus();
    void setTexts();
    void updateRowTexts();
    QVariant rowCell(const CAlarm& alarm, int column, int role) const;
    // Puts rows in the order of the sort column and direction (a stable sort).
    void orderRows(std::vector<CAlarm*>& rows) const;
    void sortRows();
    void selectOnly(int row);
    std::vector<int> selectedRows() const;
    void flipSend(int row);
    void flipStatus(int row);
    void setAllSend(bool send);
    void deleteRow(int row);
    int runDetails(DetailsValues& values);
    std::string detailsCaption(bool forNew) const;
    std::string modeName() const;
    void setUnusedText(int value);
    void writeSortSettings() const;
    void storeColumnWidths();

    std::string dataFolder_;
    int instance_;
    std::string iniPath_;
    int sortColumn_;
    int sortDirection_;
    int languageOffset_ = 0;
    int maxMessage_ = static_cast<int>(CAlarmstore::kMessageMax);
    CAlarmstore store_;
    int m_nDirty = 0;
    std::unique_ptr<CAlarm> copyBuffer_;
    bool closing_ = false;
    bool filling_ = false;

    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::map<int, QAction*> actions_;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    QPushButton* import_;
    QScrollBar* spin_;
    QLabel* unusedLabel_;
    QLineEdit* unused_;
    CAlarmListCtrl* list_;
    px::module::RecordListModel<CAlarm>* model_;
    uikit::ListClicks clicks_;
    // What the rows show, asked for by the view row by row as it paints them; the words
    // every row shares are looked up once a fill.
    QString armedWord_, disarmedWord_, rowTip_;
};

}  // namespace px::alarm

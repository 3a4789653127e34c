// The Note editor's main dialog: the notes of one Note mode instance in a list, with
// their send flags, the unused-entry count, and the commands that edit, import, export
// and save them.
#pragma once

#include <editorcommon/recordlist.h>
#include <note/notefamily.h>

#include <uikit/dynamicdialog.h>
#include <uikit/listclicks.h>

#include <QToolButton>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CCorestore;
class CNote;
class CNoteDetailsDlg;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QToolBar;
class QTreeView;

// The up and down arrows beside the unused-entry count. step(-1) is the up arrow and
// step(1) the down arrow, as the system's up-down control reports them.
class CUpDown : public QWidget {
    Q_OBJECT
public:
    explicit CUpDown(QWidget* parent = nullptr);
    QToolButton* Up() const { return up_; }
    QToolButton* Down() const { return down_; }
signals:
    void step(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

class CNoteDlg : public cdxCDynamicDialog {
    Q_OBJECT
public:
    // Command ids of the menu, the tool bar and the accelerators.
    enum Command {
        ID_OPEN = 32786, ID_NEW = 32787, ID_TB_NEW = 32796, ID_DELETE = 32788, ID_TB_DELETE = 32791,
        ID_SAVE = 57603, ID_TB_SAVE = 32777, ID_SEND_ALL = 32807, ID_SEND_NONE = 32808,
        ID_AUTO_IMPORT = 32812, ID_IMPORT = 32798, ID_IMPORT_BUTTON = 1020, ID_EXPORT = 32799,
        ID_CLOSE = 57602, ID_COPY = 57634, ID_TB_COPY = 32780, ID_PASTE = 57637, ID_TB_PASTE = 32806,
        ID_HELP_NOTE = 32781, ID_TB_HELP = 32785,
        // The context menu's own choices.
        ID_CTX_SEND = 50047, ID_CTX_DONT_SEND = 50090,
    };

    CNoteDlg(const std::string& dataFolder, int instance, QWidget* parent = nullptr);
    ~CNoteDlg() override;

    void SetHost(CCorestore* host) { host_ = host; }
    int DoModal();

    bool OnInitDialog() override;
    bool DestroyWindow() override;

    // The commands.
    void OnCommand(int id);
    void OnOpen();
    void OnNew();
    void OnDelete();
    bool OnSave();  // false when the store could not be written
    void OnClose();
    void OnCopy();
    void OnPaste();
    void OnSendAll(bool send);
    void OnImport();
    void OnExport();
    void OnAutoImport();
    void OnHelp();
    void OnColumnClick(int column);
    void OnDeltaPos(int delta);
    void OnChangeUnused();
    void OnKillFocusUnused();
    void UpdateControls();

    // The context menu for the current selection (the caller runs or inspects it).
    std::unique_ptr<QMenu> ContextMenu();

    // State.
    int m_nLanguageOffset = 0;
    int m_nDirty = 0;
    int m_nSortColumn = 1;
    int m_nSortDir = 0;
    int m_nTextLimit = 100;
    std::unique_ptr<CNote> m_pCopied;

    CNotestore& Store() { return store_; }
    QTreeView* List() const { return list_; }
    QLineEdit* UnusedEdit() const { return unused_; }
    CUpDown* UpDownControl() const { return updown_; }
    QPushButton* ImportButton() const { return importButton_; }
    QLabel* UnusedLabel() const { return unusedLabel_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    QAction* Action(int id) const;
    // The note of a row of the list, in list order.
    CNote* NoteAt(int row) const;
    int RowCount() const;
    std::string IniPath() const;

    // What the dialogs it runs are given; tests replace them.
    std::function<int(CNoteDetailsDlg&)> runDetails;

protected:
    void reject() override;  // Esc and the close box: Close
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fillList();
    QVariant rowCell(const CNote& note, int column, int role) const;
    void addRow(CNote* note, bool atEnd = true);
    void showRow(int row);
    void syncStoreList();
    void releaseStoreList();
    void freeRows();
    // Puts rows in the order of the sort column and direction (a stable sort).
    void orderRows(std::vector<CNote*>& rows) const;
    void sortList();
    void setSendFlag(int row, int send);
    void toggleSend(int row);
    std::vector<int> selectedRows() const;
    // The focused row when it is selected, else -1.
    int selectedFocusedRow() const;
    void deleteRows(const std::vector<int>& rows);
    void runImportedData(_NOTE_IMPORT_ITEM* items, int count);
    void importFromAddIn(int n);
    px::family::Variant variant();
    void makeMenu();
    void makeToolBar();
    void selectOnly(int row);
    void fitNoteColumn();

    std::string folder_;
    int instance_;
    CCorestore* host_ = nullptr;
    std::string modeName_;
    CNotestore store_;
    bool closing_ = false;

    QMenuBar* menuBar_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QTreeView* list_ = nullptr;
    px::module::RecordListModel<CNote>* model_ = nullptr;
    QLabel* unusedLabel_ = nullptr;
    QLineEdit* unused_ = nullptr;
    CUpDown* updown_ = nullptr;
    QPushButton* importButton_ = nullptr;
    uikit::ListClicks clicks_;
    std::map<int, QAction*> actions_;
    std::map<int, QAction*> toolActions_;
    QMenu* fileMenu_ = nullptr;
    QMenu* editMenu_ = nullptr;
    QMenu* helpMenu_ = nullptr;
    // The rows' one tooltip, answered when the view asks rather than stored in every row.
    QString rowTip_;
};

// The program's main window: a fixed-size skinned dialog with the mode list, six picture
// buttons, the memory meter and a menu. It owns, for the program's lifetime, the mode
// list store (also the host object of every module call), the language offset, the
// data folder, the program folder, the path of ORBISK.INI and the brand key.
#pragma once

#include "pendix/ModeListCtrl.h"

#include <Lingua.h>
#include <corestore/Corestore.h>
#include <uikit/hoverbutton.h>
#include <uikit/percentbar.h>
#include <uikit/resources.h>
#include <uikit/skindialog.h>

#include <QImage>
#include <QTimer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
namespace px { class LockFile; }

class CMainDlg : public CSkinDialog {
    Q_OBJECT
public:
    // Control and command numbers of the window.
    enum : int {
        IDC_MODE_LIST = 1002,
        IDC_MEMORY_METER = 1033,
        IDC_MEMORY_LABEL = 1090,
        IDC_MOVE_UP = 1028,
        IDC_MOVE_DOWN = 1029,
        IDC_ADD = 1030,
        IDC_EDIT = 1031,
        IDC_SEND = 1032,
        IDC_REFRESH = 1095,
        ID_FILE_CLOSE = 2004,
        ID_TOOLS_OPTIONS = 2006,
        ID_HELP_ABOUT = 2009,
        ID_HELP_SOFTWARE = 2014,
        ID_FILE_EDIT = 2015,
        ID_FILE_SEND = 2016,
        ID_TOOLS_ADD = 2018,
        ID_HELP_WATCH = 2019,
        ID_HELP_SUPPORT = 2022,
        ID_HELP_WEB_HOME = 2023,
        ID_HELP_WEB_UPDATES = 2024,
        ID_FILE_PROPERTIES = 2027,
        ID_FILE_REFRESH = 2028,
    };
    // Context menu commands.
    enum : int { CMD_SEND_DATA = 4, CMD_EDIT = 5, CMD_RENAME = 6, CMD_DELETE = 7, CMD_PROPERTIES = 9 };

    // The fixed geometry of the window, in pixels.
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 450;

    explicit CMainDlg(QWidget* parent = nullptr);
    ~CMainDlg() override;

    // Runs the initialisation, then the window's own message loop. Returns the end code.
    int DoModal();
    // The initialisation (language, title, folders, stores, mode list, skin, controls,
    // then the device check and the refreshes). Returns true; when the data folder
    // cannot be made, the window is already closed when this returns.
    bool OnInitDialog();
    // The shut-down; runs once, whichever way the window ends.
    bool DestroyWindow();
    bool IsDestroyed() const { return destroyed_; }
    // True when the initialisation ended the window (data folder failure, or the data
    // folder in use by the program in another session).
    bool EndedAtStart() const { return endedAtStart_; }

    // The user's language offset (0, 1000 .. 4000) for the brand of Default.ini.
    static int GetLanguageOffset();
    // The folder of the running program with "Data/" appended.
    static std::string GetDefaultDataPath();
    // Makes the folder and its missing parents. False when it cannot be had as a folder.
    static bool CreateDirectoryPath(const std::string& path);

    // The lock in the data folder: one running program per data folder, whatever
    // session or runtime folder it runs in.
    static constexpr const char* kDataLockName = "NorvaneUSB.lock";

    // What the other parts of the program read.
    int LanguageOffset() const { return m_nLanguageOffset; }
    int LanguageId() const { return m_nLanguageId; }
    const std::string& DataFolder() const { return m_strDataPath; }      // no trailing '/'
    const std::string& ProgramFolder() const { return m_strProgramPath; }  // trailing '/'
    const std::string& IniPath() const { return m_strIniPath; }
    const std::string& BrandKey() const { return m_strBrandKey; }          // under HKLM
    const std::string& Title() const { return m_strTitle; }
    const std::string& RegisteredMessage() const { return m_strRegisteredMessage; }
    CCorestore& Store() { return m_Corestore; }
    CLingua& Lingua() { return m_Lingua; }
    CModeListCtrl& ModeList() { return *m_ModeList; }
    CPercentBar& MemoryMeter() { return *m_MemoryMeter; }
    QLabel& MemoryLabel() { return *m_MemoryLabel; }
    // The mode name on the watch in the background picture.
    QLabel& WatchFaceLine() { return *m_WatchFaceLine; }
    CHoverButton& Button(int id);
    // The menu command by number (null for an unknown one).
    QAction* MenuItem(int id) const;
    QMenuBar& MenuBar() { return *m_MenuBar; }
    const std::vector<QImage>& ModeImages() const { return m_ModeImages; }
    bool IsModeListLoaded() const { return m_bLoaded; }

    // Commands and services of the window.
    // List order into the store, then CCorestore::SaveData; its result (0 when the list
    // was never loaded and nothing was written).
    int SaveModeOrder();
    void UpdateMemoryMeter();
    // The meter and every row's count, each store loaded once for both.
    void UpdateMemoryMeterAndCounts();
    // After a mode's editor or In Watch changed it: its row's count and the meter.
    void RewriteRowAndMeasure(int row);
    void UpdateButtons(int row);
    // The rows of the store's list, not yet counted.
    void FillModeList();
    void UpdateModeCount(CMain* mode);
    void OpenModeEditor(CMain* mode);
    void OpenBackread(int fromWatch, int quiet);
    // ProcessData of every Bandlet in the watch, in row order.
    void RunBandletProcessData();
    bool CheckWatchAndReadBack();
    void RefreshImportedData(int quiet);
    void SetCommStat(int on);
    void OnSendData();
    void EditMode();
    void AddMode();
    void RenameMode();
    void DeleteMode();
    void MoveModeUp();
    void MoveModeDown();
    void ShowProperties();
    void ShowContextMenu(const QPoint& listPos);
    // Runs a context menu command for the selected row (as if chosen from the menu).
    void RunContextCommand(int command);
    void OnCommand(int id);
    // The registered "connected" message: the watch may have been plugged in.
    void OnWatchConnected();
    // A message that arrived through the instance socket ("connected" ...).
    void OnInstanceMessage(const std::string& message);
    // Brings the window, or its open modal dialog, to the front, restored.
    void BringToFront();
    // No modal dialog and no module call is open over the window.
    bool IsMainWindowEnabled() const;
    bool IsRebroadcastPending() const { return m_nRebroadcastPending != 0; }
    // Shows one of the program's messages with the title as caption.
    void ShowProgramMessage(int id);

    // The context menu is built by this and then shown; tests read it.
    std::unique_ptr<QMenu> BuildContextMenu();
    // Detects Outlook once per user setting.
    void DetectOutlook();

    // Runs f as a call during which the main window counts as disabled. A close asked
    // for meanwhile is carried out once the outermost such call has ended.
    template <class F>
    void RunModal(F f) {
        ++m_nModalDepth;
        f();
        if (--m_nModalDepth == 0) CarryOutPendingClose();
    }
    // A close that waits for a running call to end.
    bool IsClosePending() const { return m_bClosePending; }

    // Ends the window (the shut-down runs first).
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetMenuTexts();
    void ChooseSkin();
    void OnListClicked(const QPoint& pos);
    void OnListDoubleClicked(const QPoint& pos);
    void OnListRightClicked(const QPoint& pos);
    void OnListKeyDown(int key);
    void ToggleInWatch(int row);
    void ToggleSendData(int row);
    void ShowMemoryUse(int percent);
    void MoveRow(int from, int to);
    void EnableSend(bool enable);
    bool HandleKey(QKeyEvent* event);
    void Help(int command, int data);
    void OpenWebPage(int linguaId);
    std::string Text(int id) const;
    void OnRebroadcastTimer();
    void CarryOutPendingClose();
    // Takes the lock in the data folder; false when a running program holds it.
    bool LockDataFolder();

    // Controls.
    QLabel* m_MemoryLabel = nullptr;
    QLabel* m_WatchFaceLine = nullptr;
    CPercentBar* m_MemoryMeter = nullptr;
    CModeListCtrl* m_ModeList = nullptr;
    CHoverButton* m_MoveUp = nullptr;
    CHoverButton* m_MoveDown = nullptr;
    CHoverButton* m_Add = nullptr;
    CHoverButton* m_Edit = nullptr;
    CHoverButton* m_Refresh = nullptr;
    CHoverButton* m_Send = nullptr;
    QImage m_hIcon;
    QMenuBar* m_MenuBar = nullptr;
    std::map<int, QAction*> m_MenuItems;
    QMenu* m_FileMenu = nullptr;
    QMenu* m_WebMenu = nullptr;

    CLingua m_Lingua;
    int m_nLanguageOffset = 0;
    unsigned short m_nLanguageId = 0;
    std::vector<QImage> m_ModeImages;
    std::vector<QImage> m_CheckImages;
    int m_nModeImageCount = 0;
    CCorestore m_Corestore;
    std::string m_strDataPath;
    std::string m_strDataPathSetting;  // as ORBISK.INI keeps it
    std::string m_strProgramPath;
    std::string m_strIniPath;
    std::string m_strBrandKey;
    std::string m_strTitle;
    std::string m_strRegisteredMessage;
    int m_nRebroadcastPending = 0;

    // The pictures of this program are found while its window lives.
    uikit::ResourceFolder m_Resources;
    std::unique_ptr<px::LockFile> m_DataLock;
    QTimer m_RebroadcastTimer;
    int m_nModalDepth = 0;
    bool m_bClosePending = false;
    int m_nPendingResult = 0;
    bool m_bLoaded = false;
    bool initialised_ = false;
    bool destroyed_ = false;
    bool endedAtStart_ = false;
    bool dataInUse_ = false;
};

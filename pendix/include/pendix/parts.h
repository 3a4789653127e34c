// The main window calls into three parts of the program that are built beside it: the
// send road (counts, the memory figure, Send Data, CommStat), the small dialogs (Options,
// About, Mode Properties, Add Mode, Rename, Delete Mode) and the device check with the
// imported-data refresh. Each part is one object behind an interface here. Until a part
// is installed, the main window uses the defaults below, which show nothing and change
// nothing (except where a comment says otherwise).
//
// A part installs itself by defining its installer function (installSendRoad,
// installDialogs, installDevice) in its own static library; the program calls every
// installer of a part that is built in before the main window starts. An installer
// calls setSendRoad(...) (or the part's setter) and may add its texts to
// pendix::strings(). Tests install what they need directly with the setters.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CMain;
class CMainDlg;

namespace pendix {

// The send road.
class SendRoad {
public:
    virtual ~SendRoad();
    // Writes mode.m_strCount, the number of records the mode will send as "%i" text.
    // Default: "-1" for Time of Day, Synchro Timer, Options, Bandlets and periodic
    // tasks, "0" for a mode that is not in the watch, and "" (nothing shown) for the
    // others, whose stores only the send road counts.
    virtual void UpdateModeCount(CMainDlg& dlg, CMain& mode);
    // The memory use of the whole mode list in percent (the measuring pass).
    // Default: 0. The mode list is saved before this is called.
    virtual int MeasureAll(CMainDlg& dlg);
    // Both of the above for one mode, as after its editor closes. Default: the count,
    // then the pass.
    virtual int MeasureAllCounting(CMainDlg& dlg, CMain& mode);
    // The same for every mode of the window's store (its list, saved), as at start-up:
    // each store loaded once for both. Default: the counts, then the pass.
    virtual int MeasureAllCountingEach(CMainDlg& dlg);
    // The Send Data command (button 1032, menu 2016). Default: nothing.
    virtual void SendData(CMainDlg& dlg);
    // Writes CommStat under the brand key: one data byte, 0x01 when on, else 0x00.
    // Default: exactly that, through the registry stand-in; failures are ignored.
    virtual void SetCommStat(CMainDlg& dlg, int on);
};

// What the Rename command hands to the Rename dialog and takes back on OK.
struct RenameRequest {
    std::string name;          // the mode's name in the list
    int custom = 0;            // 1 for a custom watch label (inverse of the default-name flag)
    std::string line1, line2;  // the watch label
    std::string defaultLine1, defaultLine2;  // CMain::GetDefaultModeName
};

// The small dialogs of the main window.
class Dialogs {
public:
    virtual ~Dialogs();
    // Menu 2006. Default: nothing.
    virtual void Options(CMainDlg& dlg);
    // Menu 2009. Default: nothing.
    virtual void About(CMainDlg& dlg);
    // Menu 2027 and context item 9, for the selected mode. Default: nothing.
    virtual void ModeProperties(CMainDlg& dlg, CMain& mode);
    // The Add Mode dialog. On OK returns true with the chosen modes in order (the main
    // window adds copies with fresh instance numbers). hasOptions: the list already
    // holds an Options mode. Default: false (nothing added).
    virtual bool AddMode(CMainDlg& dlg, bool hasOptions, std::vector<CMain>* modes);
    // The Rename dialog. On OK returns true with the request's fields as the user left
    // them. Default: false (nothing renamed).
    virtual bool Rename(CMainDlg& dlg, RenameRequest* request);
    // The Delete Mode dialog: 0 for Yes, 1 for No (also Escape and the close box).
    // *askAgain receives the new value of the confirm-deletion option.
    // Default: a plain Yes/No question through the message service (No answers 1);
    // *askAgain is left as it was.
    virtual int ConfirmDelete(CMainDlg& dlg, int* askAgain);
};

// The device check and the imported-data refresh.
class Device {
public:
    virtual ~Device();
    // Looks for the watch and reads it back; true when it was found and read without
    // error. Default: false (no watch).
    virtual bool CheckWatchAndReadBack(CMainDlg& dlg);
    // Refresh Imported Data (menu 2028, button 1095, F5 with quiet 0; start-up with
    // quiet 1). Default: nothing.
    virtual void RefreshImportedData(CMainDlg& dlg, int quiet);
};

// The installed parts; null restores the default.
void setSendRoad(std::unique_ptr<SendRoad> part);
void setDialogs(std::unique_ptr<Dialogs> part);
void setDevice(std::unique_ptr<Device> part);
SendRoad& sendRoad();
Dialogs& dialogs();
Device& device();

// Defined by each part's own library (not by the main window's core).
void installSendRoad();
void installDialogs();
void installDevice();

}  // namespace pendix

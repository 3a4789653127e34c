// The send road installed in the main window (pendix::installSendRoad).
#pragma once

#include <transfer/LorxApi.h>
#include <transfer/MeasureCache.h>
#include <transfer/Transfer.h>

#include <pendix/parts.h>

#include <string>

class CTransferSendRoad : public pendix::SendRoad {
public:
    // The count text of the mode from its store.
    void UpdateModeCount(CMainDlg& dlg, CMain& mode) override;
    // The measuring pass over the window's mode list: its memory use in percent. A
    // store whose file and settings did not change since the last pass gives the
    // figure that pass found.
    int MeasureAll(CMainDlg& dlg) override;
    // The pass counts the mode on the store it loads, rather than loading it twice.
    int MeasureAllCounting(CMainDlg& dlg, CMain& mode) override;
    int MeasureAllCountingEach(CMainDlg& dlg) override;
    // The Send Data command.
    void SendData(CMainDlg& dlg) override;
    // CommStat under the window's brand key.
    void SetCommStat(CMainDlg& dlg, int on) override;

    // Tests: the device link calls every pass of the window uses (null: the library's).
    static void setLorxApiForTests(const LorxApi* api);
    static const LorxApi* lorxApiForTests();

private:
    // The kept figures of the window's data folder, as the last run left them, before
    // the first pass over it; what a pass changed, saved after it.
    void readKept(CMainDlg& dlg);
    void saveKept();

    // What the passes keep of the stores that did not change since the last one.
    transfer::MeasureCache kept_;
    std::string keptFile_;  // the data folder's file, once read
};

// The main window as a transfer object's host: its window parents the device link
// library's dialogs, and CommStat goes where the window writes it.
class CMainDlgTransferHost : public CTransferHost {
public:
    explicit CMainDlgTransferHost(CMainDlg& dlg) : dlg_(dlg) {}
    void* TransferWindow() const override;
    void SetCommStat(int on) override;

private:
    CMainDlg& dlg_;
};

// The small dialogs as the main window opens them (pendix::Dialogs): each command fills
// its dialog from what the window owns and takes the answer back. Installed by
// pendix::installDialogs().
#pragma once

#include <pendix/parts.h>

class CDialogsPart : public pendix::Dialogs {
public:
    // The Options command: on OK the options go into the store, Time of Day in row 0 is
    // marked for sending when it must always be sent, the store is saved and the memory
    // meter refreshed.
    void Options(CMainDlg& dlg) override;
    void About(CMainDlg& dlg) override;
    void ModeProperties(CMainDlg& dlg, CMain& mode) override;
    bool AddMode(CMainDlg& dlg, bool hasOptions, std::vector<CMain>* modes) override;
    bool Rename(CMainDlg& dlg, pendix::RenameRequest* request) override;
    int ConfirmDelete(CMainDlg& dlg, int* askAgain) override;
};

/*
 * Runs the small modal dialogs for the main window and carries values between it and them.
 * Language, paths and the store come from the CMainDlg passed in, and each dialog lives for one
 * modal run. Adding and renaming write to the caller's data only after IDOK, while the delete
 * question reports its ask-again box along with whatever answer came back.
 */
#include "dialogs/DialogsPart.h"

#include "dialogs/AboutDlg.h"
#include "dialogs/AddModeDlg.h"
#include "dialogs/DeleteModeDlg.h"
#include "dialogs/ModePropertiesDlg.h"
#include "dialogs/OptionsDlg.h"
#include "dialogs/RenameDlg.h"

#include <pendix/MainDlg.h>

void CDialogsPart::Options(CMainDlg& dlg) {
    CCorestore& store = dlg.Store();
    // Edit has already written the new options into the store when it returns true; on cancel
    // nothing is saved or redrawn.
    if (!COptionsDlg::Edit(store, dlg.LanguageOffset(), &dlg)) return;
    if (store.m_nAlwaysSendTime) {
        // With the always-send option on, the Time of Day mode is flagged for sending, but only
        // when it stands first in the list. A null first entry or one of another type is left
        // alone.
        CMain* first = dlg.ModeList().GetMode(0);
        if (first && first->m_nType == kModeTimeOfDay) {
            first->m_nSendData = 1;
            dlg.UpdateModeCount(first);
            dlg.ModeList().SetModeItem(0, first);
        }
    }
    store.SaveData();
    dlg.UpdateMemoryMeter();
}

void CDialogsPart::About(CMainDlg& dlg) {
    CAboutDlg about(&dlg);
    about.m_nLanguageOffset = dlg.LanguageOffset();
    about.m_strSkin = dlg.Lingua().GetSkinName();
    about.DoModal();
}

void CDialogsPart::ModeProperties(CMainDlg& dlg, CMain& mode) {
    CModePropertiesDlg properties(&mode, &dlg);
    properties.m_pStore = &dlg.Store();
    properties.m_nLanguageOffset = dlg.LanguageOffset();
    properties.m_strDataPath = dlg.DataFolder();
    properties.m_strProgramPath = dlg.ProgramFolder();
    properties.m_strIniFile = dlg.IniPath();
    properties.DoModal();
}

bool CDialogsPart::AddMode(CMainDlg& dlg, bool hasOptions, std::vector<CMain>* modes) {
    CAddModeDlg add(dlg.ProgramFolder(), dlg.DataFolder(), &dlg.Store(), &dlg);
    add.m_nLanguageOffset = dlg.LanguageOffset();
    add.m_strIniFile = dlg.IniPath();
    add.m_bHideOptions = hasOptions ? 1 : 0;
    // The caller's vector stays untouched unless the user confirms.
    if (add.DoModal() != dialogs::IDOK) return false;
    *modes = add.m_result;
    return true;
}

bool CDialogsPart::Rename(CMainDlg& dlg, pendix::RenameRequest* request) {
    CRenameDlg rename(&dlg);
    rename.m_nLanguageOffset = dlg.LanguageOffset();
    rename.m_strName = request->name;
    rename.m_nChoice = request->custom ? 1 : 0;
    rename.m_strLine1 = request->line1;
    rename.m_strLine2 = request->line2;
    rename.m_strDefaultLine1 = request->defaultLine1;
    rename.m_strDefaultLine2 = request->defaultLine2;
    // On cancel the request keeps the values it came with.
    if (rename.DoModal() != dialogs::IDOK) return false;
    request->name = rename.m_strName;
    request->custom = rename.m_nChoice != 0 ? 1 : 0;
    request->line1 = rename.m_strLine1;
    request->line2 = rename.m_strLine2;
    return true;
}

int CDialogsPart::ConfirmDelete(CMainDlg& dlg, int* askAgain) {
    CDeleteModeDlg question(&dlg);
    question.m_nLanguageOffset = dlg.LanguageOffset();
    const int answer = question.DoModal();
    *askAgain = question.m_bAskAgain;
    return answer;
}

namespace pendix {

void installDialogs() { setDialogs(std::make_unique<CDialogsPart>()); }

}  // namespace pendix

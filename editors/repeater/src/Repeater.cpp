// The module's entry, as the program binds it by name.
#include "RepeaterDlg.h"

#include <corestore/Corestore.h>
#include <pendix/modules.h>

#include <exception>

extern "C" __attribute__((visibility("default"))) int RepeaterShow(const char* dataFolder, CCorestore* host) {
    static_assert(std::is_same_v<decltype(&RepeaterShow), PendixEditorEntry>);
    try {
        RepeaterstoreInitDLL();
        repeater::CRepeaterDlg dlg(dataFolder ? dataFolder : "", host ? host->m_nCurrentInstance : 0);
        if (host) {
            dlg.m_pHost = host;
            dlg.m_nLanguageOffset = host->m_nLanguageOffset;
            dlg.m_strModeName = host->m_strCurrentModeName;
            dlg.m_pSavedFlag = &host->m_nSaved;
        }
        dlg.m_strIniFile = editorcommon::moduleFolderOf(reinterpret_cast<const void*>(&RepeaterShow)) + "ORBISK.INI";
        dlg.exec();
    } catch (const std::exception&) {
    }
    return 1;
}

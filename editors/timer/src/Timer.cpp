// The module's entry, as the program binds it by name.
#include "TimerDlg.h"

#include <corestore/Corestore.h>
#include <pendix/modules.h>

#include <exception>

extern "C" __attribute__((visibility("default"))) int TimerShow(const char* dataFolder, CCorestore* host) {
    static_assert(std::is_same_v<decltype(&TimerShow), PendixEditorEntry>);
    try {
        TimerstoreInitDLL();
        timer::CTimerDlg dlg(dataFolder ? dataFolder : "", host ? host->m_nCurrentInstance : 0);
        if (host) {
            dlg.m_pHost = host;
            dlg.m_nLanguageOffset = host->m_nLanguageOffset;
            dlg.m_strModeName = host->m_strCurrentModeName;
            dlg.m_pSavedFlag = &host->m_nSaved;
        }
        dlg.m_strIniFile = editorcommon::moduleFolderOf(reinterpret_cast<const void*>(&TimerShow)) + "ORBISK.INI";
        dlg.exec();
    } catch (const std::exception&) {
    }
    return 1;
}

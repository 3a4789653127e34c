// The Note module's one entry.
#include "note/notedlg.h"

#include <corestore/Corestore.h>
#include <pendix/modules.h>

extern "C" __attribute__((visibility("default"))) int NoteShow(const char* dataFolder, CCorestore* host) {
    NotestoreInitDLL();
    CNoteDlg dlg(dataFolder ? dataFolder : "", host ? host->m_nCurrentInstance : 0);
    dlg.SetHost(host);
    dlg.DoModal();
    return 1;
}

// The entry has the program's type.
static_assert(std::is_same_v<decltype(&NoteShow), PendixEditorEntry>);

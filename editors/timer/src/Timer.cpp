// The module's entry, as the program binds it by name.
#include "TimerDlg.h"

#include <corestore/Corestore.h>
#include <pendix/modules.h>

extern "C" __attribute__((visibility("default"))) int TimerShow(const char* dataFolder, CCorestore* host) {
    static_assert(std::is_same_v<decltype(&TimerShow), PendixEditorEntry>);
    TimerstoreInitDLL();
    return editorcommon::ShowTimerEditor<timer::CTimerDlg>(dataFolder, host, reinterpret_cast<const void*>(&TimerShow));
}

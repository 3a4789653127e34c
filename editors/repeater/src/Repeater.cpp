// The module's entry, as the program binds it by name.
#include "RepeaterDlg.h"

#include <corestore/Corestore.h>
#include <pendix/modules.h>

extern "C" __attribute__((visibility("default"))) int RepeaterShow(const char* dataFolder, CCorestore* host) {
    static_assert(std::is_same_v<decltype(&RepeaterShow), PendixEditorEntry>);
    RepeaterstoreInitDLL();
    return editorcommon::ShowTimerEditor<repeater::CRepeaterDlg>(dataFolder, host,
                                                                 reinterpret_cast<const void*>(&RepeaterShow));
}

// The Sounds module's entry, called by the Option module with its own options store.
#include "SoundsDlg.h"

#include <Lingua.h>
#include <optionstore/Optionstore.h>
#include <platform/language.h>
#include <platform/paths.h>

extern "C" __attribute__((visibility("default"))) int SoundsShow(const char* dataFolder, COptionstore* store) {
    LinguaInitDLL();
    if (!store) return 1;
    const int offset = px::languageOffset(px::skinOf(px::paths::programFolder()));
    sounds::CSoundsDlg dlg(dataFolder ? dataFolder : "", store, offset);
    dlg.exec();
    return 1;
}

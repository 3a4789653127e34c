// The Festo module's entry: the occasions dialog over the occasion store of the mode
// instance.
#include "festo/festodlg.h"

#include <corestore/Corestore.h>
#include <festostore/Festostore.h>

#include <exception>

extern "C" __attribute__((visibility("default"))) int FestoShow(const char* dataFolder, CCorestore* host) {
    try {
        FestostoreInitDLL();
        CFestoDlg dlg(dataFolder ? dataFolder : "", host ? host->m_nCurrentInstance : 0, nullptr);
        dlg.m_pHost = host;
        dlg.exec();
    } catch (const std::exception&) {
        // Nothing may cross the entry; the program carries on without this call.
    }
    return 1;
}

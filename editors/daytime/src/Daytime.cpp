// The Daytime module's entry, called by the program for the Time of Day mode.
#include "DaytimeDlg.h"

#include <corestore/Corestore.h>
#include <daytimestore/Daytimestore.h>

extern "C" __attribute__((visibility("default"))) int DaytimeShow(const char* dataFolder, CCorestore* host) {
    DaytimestoreInitDLL();
    daytime::CDaytimeDlg dlg(dataFolder ? dataFolder : "", host ? host->m_nLanguageOffset : 0);
    dlg.exec();
    if (dlg.Saved() == 1 && host) host->m_nSaved = 1;
    return 1;
}

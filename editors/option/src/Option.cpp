// The Option module's entry, called by the program for one Options mode.
#include "OptionDlg.h"

#include <corestore/Corestore.h>
#include <optionstore/Optionstore.h>

extern "C" __attribute__((visibility("default"))) int OptionShow(const char* dataFolder, CCorestore* host) {
    OptionstoreInitDLL();
    option::CWatchOptionDlg dlg(dataFolder ? dataFolder : "", host);
    dlg.exec();
    return 1;
}

// The Datebook module's entry, called by the program for an appointments mode.
#include "DatebookDlg.h"

#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>

extern "C" __attribute__((visibility("default"))) int DatebookShow(const char* dataFolder, CCorestore* host) {
    DatebookstoreInitDLL();
    {
        datebook::CDatebookDlg dlg(dataFolder ? dataFolder : "", host ? host->m_nCurrentInstance : 0, host);
        dlg.exec();
    }
    return 1;
}

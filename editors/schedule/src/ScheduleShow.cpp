// The Schedule module's entry: the schedule-sets dialog over the schedule store of the
// mode instance.
#include "schedule/schedulemaindlg.h"

#include <corestore/Corestore.h>
#include <planstore/Planstore.h>

#include <exception>

extern "C" __attribute__((visibility("default"))) int ScheduleShow(const char* dataFolder, CCorestore* host) {
    try {
        PlanstoreInitDLL();
        CScheduleMainDlg dlg(dataFolder ? dataFolder : "", host ? host->m_nCurrentInstance : 0, nullptr);
        dlg.m_pHost = host;
        dlg.exec();
    } catch (const std::exception&) {
        // Nothing may cross the entry; the program carries on without this call.
    }
    return 1;
}

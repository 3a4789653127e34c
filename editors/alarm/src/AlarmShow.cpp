// The Alarm module's entry: the alarms dialog over the alarm store of the mode instance.
#include "alarm/alarmdlg.h"

#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>

#include <exception>

extern "C" __attribute__((visibility("default"))) int AlarmShow(const char* dataFolder, CCorestore* host) {
    try {
        AlarmstoreInitDLL();
        px::alarm::CAlarmDlg dlg(dataFolder ? dataFolder : "", host ? host->m_nCurrentInstance : 0, nullptr);
        dlg.m_pHost = host;
        dlg.exec();
    } catch (const std::exception&) {
        // Nothing may cross the entry; the program carries on without this call.
    }
    return 1;
}

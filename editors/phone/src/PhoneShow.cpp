// The Phone module's entry: the contacts dialog over the phone book of the mode instance.
#include "phone/phonedlg.h"

#include <corestore/Corestore.h>
#include <dialbook/Dialbook.h>

#include <exception>

extern "C" __attribute__((visibility("default"))) int PhoneShow(const char* dataFolder, CCorestore* host) {
    try {
        DialbookInitDLL();
        CPhoneDlg dlg(host ? host->m_nCurrentInstance : 0, nullptr);
        dlg.m_strDataFolder = dataFolder ? dataFolder : "";
        dlg.m_pHost = host;
        dlg.exec();
    } catch (const std::exception&) {
        // Nothing may cross the entry; the program carries on without this call.
    }
    return 1;
}

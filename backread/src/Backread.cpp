// The read-back module's one entry.
#include <backread/ReadBackDlg.h>

#include <pendix/modules.h>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int BackreadShow(const char* dataFolder, CCorestore* host,
                                                                    int* fromWatch, int* quiet) {
    // Both values are read once and never written.
    const int source = fromWatch ? *fromWatch : 0;
    CReadBackDlg dlg(quiet ? *quiet : 0);
    dlg.m_strDataFolder = dataFolder ? dataFolder : "";
    dlg.m_pHost = host;
    dlg.m_nSource = source;
    dlg.DoModal();
    return 1;
}

// The entry has the program's type.
static_assert(std::is_same_v<decltype(&BackreadShow), PendixBackreadEntry>);

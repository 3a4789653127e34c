#include "device/ReadBack.h"

#include <transfer/Transfer.h>

#include <Lorx.h>

namespace pendix::devicepart {

bool CheckWatchAndReadBack(CTransferHost& host, const ProgramPlace& place, const HidApi& hid) {
    if (!IsWatchConnected(WatchIds(place.programFolder), hid)) return false;
    int result = LORX_OK;
    {
        CTransfer transfer(place.languageOffset, &host, place.programFolder, place.dataFolder, place.iniPath);
        // What the last measuring pass or send left queued must not be taken for the
        // watch's content.
        transfer.ResetLorxLists();
        host.SetCommStat(1);
        result = LorxGetData(host.TransferWindow());
        host.SetCommStat(0);
    }
    return result == LORX_OK;
}

}  // namespace pendix::devicepart

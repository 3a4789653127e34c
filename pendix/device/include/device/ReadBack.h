// The device check with the read-back: when the watch is plugged in, everything the
// device link library holds is emptied and the watch is read back, with CommStat set
// for exactly the time of the read. Whoever called it opens the read-back module when
// this succeeds.
#pragma once

#include <device/WatchDetection.h>

#include <string>

class CTransferHost;

namespace pendix::devicepart {

// What the main dialog keeps and the transfer object needs.
struct ProgramPlace {
    int languageOffset = 0;
    std::string programFolder;  // with its trailing separator
    std::string dataFolder;     // without one
    std::string iniPath;        // ORBISK.INI
};

// True when the watch was found and read back without error. Without the watch
// nothing else happens. A failed read, or a watch that is not the one of the last
// download, gives false; the device link library has told the user already.
bool CheckWatchAndReadBack(CTransferHost& host, const ProgramPlace& place,
                           const HidApi& hid = HidApi::System());

}  // namespace pendix::devicepart

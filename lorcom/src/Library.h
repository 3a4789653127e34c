// The library object: one per process, built when the library is loaded. It owns the
// current device, the switches the exports set and where the library's files live.
#pragma once

#include "Device.h"
#include "Transfer.h"

#include <platform/messages.h>
#include <platform/strings.h>

#include <memory>
#include <string>

namespace lorx {

class LorxDeviceType1;

class LorxLibrary {
public:
    static constexpr std::size_t kTitleMax = 519;

    // Reads Default.ini, the brand key and lorcom.ini of the program folder, creates
    // the DB folder and opens a type-1 device.
    LorxLibrary();
    // Records the device type in lorcom.ini and closes the device.
    ~LorxLibrary();
    LorxLibrary(const LorxLibrary&) = delete;
    LorxLibrary& operator=(const LorxLibrary&) = delete;

    LorxDevice* device() { return device_.get(); }
    // The device when it is of type 1, else null.
    LorxDeviceType1* deviceType1();
    // Closes and replaces the device with a new type-1 device.
    void replaceDevice();
    Transfer* transfer() { return transfer_.get(); }
    void setTransfer(std::unique_ptr<Transfer> t) { transfer_ = std::move(t); }

    // Sessions: the transfer runs them on the type-1 device's queues. Without a watch
    // (no transfer, or it cannot be opened) a message and LORX_NO_WATCH.
    int send(void* parent);
    int read(void* parent);

    // A text of the library's string table in the current language.
    std::string text(int id) const;
    // The application title when one is set, else the library's own caption.
    std::string caption() const;
    px::MsgResult message(int id, px::MsgButtons buttons, px::MsgIcon icon, void* owner) const;

    int lastResult = 0;
    std::string programFolder;  // with a trailing '/'
    std::string iniPath;        // programFolder + "lorcom.ini"
    std::string dataFolder;     // programFolder + "DB", no trailing '/'
    std::string appTitle;
    std::string packetLogFolder;
    int showDialog = 1;
    int forceFullDownload = 0;
    int languageOffset = 0;
    int packetPause = 0;
    int interpacketDelay = 0;

private:
    int runSession(void* parent, bool reading);

    std::unique_ptr<LorxDevice> device_;
    std::unique_ptr<Transfer> transfer_;
};

// The process's library object.
LorxLibrary& library();
// Unloads and builds the library object again from the current program folder, as a
// fresh load of the library would (tests point the program folder elsewhere first).
void reloadLibrary();

// The library's string table (five languages at +1000 each).
const px::StringTable& strings();

}  // namespace lorx

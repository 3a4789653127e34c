#include "device/WatchDetection.h"

#include <hidapi.h>

#include <platform/paths.h>

namespace pendix::devicepart {

const HidApi& HidApi::System() {
    // hid_exit is never called: hidapi is process-wide and the device link library
    // uses it too.
    static const HidApi api = {&hid_init, &hid_enumerate, &hid_free_enumeration, &hid_open_path, &hid_close};
    return api;
}

lorcom::link::DeviceIds WatchIds(const std::string& programFolder) {
    return lorcom::link::readDeviceIds(px::paths::join(programFolder, "lorcom.ini"));
}

bool IsWatchConnected(const lorcom::link::DeviceIds& ids, const HidApi& hid) {
    if (hid.init() != 0) return false;
    // Every HID device is listed and both ids are compared here, rather than asking
    // hidapi to filter: an id of 0 would mean "any" to it.
    hid_device_info* devices = hid.enumerate(0, 0);
    bool found = false;
    for (const hid_device_info* d = devices; d && !found; d = d->next) {
        if (d->vendor_id != ids.vendorId || d->product_id != ids.productId || !d->path) continue;
        if (hid_device_* handle = hid.openPath(d->path)) {
            found = true;
            hid.close(handle);
        }
    }
    if (devices) hid.freeEnumeration(devices);
    return found;
}

}  // namespace pendix::devicepart

// Looking for the watch without talking to it: a start without the watch, or a
// "connected" message for some other device, must cost no transfer session and show
// no error. The HID devices present are listed and the watch is the one that carries
// both configured ids and can be opened.
#pragma once

#include <lorcom_link/device_ids.h>

#include <string>

struct hid_device_info;
struct hid_device_;

namespace pendix::devicepart {

// The hidapi calls the detection makes. The program uses hidapi's own (the simulated
// watch's when it stands in for hidapi); tests give a list of devices of their own.
struct HidApi {
    int (*init)();
    hid_device_info* (*enumerate)(unsigned short vendorId, unsigned short productId);
    void (*freeEnumeration)(hid_device_info* devices);
    hid_device_* (*openPath)(const char* path);
    void (*close)(hid_device_* device);

    static const HidApi& System();
};

// The ids of the watch, from lorcom.ini in the program folder: the same values the
// device link library opens the watch with, so there is one place to set them.
lorcom::link::DeviceIds WatchIds(const std::string& programFolder);

// True when a present HID device has both ids and can be opened. A device that
// cannot be opened (no permission, held by another program, gone meanwhile) is
// passed over without a word; nothing stays open when this returns.
bool IsWatchConnected(const lorcom::link::DeviceIds& ids, const HidApi& hid = HidApi::System());

}  // namespace pendix::devicepart

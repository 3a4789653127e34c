#include "pendix/HotplugMonitor.h"

#include <QSocketNotifier>

#include <libudev.h>

#include <cstring>

CHotplugMonitor::CHotplugMonitor(QObject* parent) : QObject(parent) {}

CHotplugMonitor::~CHotplugMonitor() {
    delete notifier_;
    if (monitor_) udev_monitor_unref(monitor_);
    if (udev_) udev_unref(udev_);
}

bool CHotplugMonitor::IsArrival(const char* action, const char* subsystem) {
    return action && subsystem && std::strcmp(action, "add") == 0 &&
           std::strcmp(subsystem, "hidraw") == 0;
}

bool CHotplugMonitor::Start() {
    if (notifier_) return true;
    udev_ = udev_new();
    if (!udev_) return false;
    // "udev" events come after the rules ran, so the device node is already usable
    // (the uaccess tag has given the desktop user access) when we look at it.
    monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
    if (!monitor_ || udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor_) < 0) {
        if (monitor_) udev_monitor_unref(monitor_);
        monitor_ = nullptr;
        udev_unref(udev_);
        udev_ = nullptr;
        return false;
    }
    notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CHotplugMonitor::OnReadable);
    return true;
}

void CHotplugMonitor::OnReadable() {
    // One readable signal may carry several events; take them all.
    while (udev_device* dev = udev_monitor_receive_device(monitor_)) {
        const bool arrival = IsArrival(udev_device_get_action(dev), udev_device_get_subsystem(dev));
        udev_device_unref(dev);
        if (arrival) emit deviceArrived();
    }
}

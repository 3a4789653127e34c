// Watches for HID devices being plugged in (a udev monitor of the hidraw subsystem), so
// the program can raise its "connected" message itself: on Linux nothing else tells a
// desktop program that a USB watch arrived.
#pragma once

#include <QObject>

struct udev;
struct udev_monitor;
class QSocketNotifier;

class CHotplugMonitor : public QObject {
    Q_OBJECT
public:
    explicit CHotplugMonitor(QObject* parent = nullptr);
    ~CHotplugMonitor() override;

    // False when udev cannot be reached (no udev in a container, for example): the
    // program then simply does not notice plugged-in devices.
    bool Start();
    bool IsRunning() const { return notifier_ != nullptr; }

    // Whether a udev event is a device that the program should look at: a hidraw
    // device being added.
    static bool IsArrival(const char* action, const char* subsystem);

signals:
    void deviceArrived();

private:
    void OnReadable();

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
};

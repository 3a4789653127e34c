// The hidraw transport through hidapi.
#include <hidapi.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "lorcom_link/codes.h"
#include "lorcom_link/transport.h"

namespace lorcom::link {

namespace { namespace PX_UNIT_ID {

// A write that fails because the device went away must read as "reconnect the
// watch"; any other failure keeps its errno, moved clear of the protocol's codes.
int writeError(int err) {
    switch (err) {
    case 0:
    case ENODEV:
    case ENXIO:
    case EIO:
    case EPIPE:
    case ESHUTDOWN:
    case ENOENT:
    case EBADF:
        return kDeviceGone;
    default:
        return kSystemErrorBase + err;
    }
}

class HidapiTransport final : public Transport {
public:
    // hid_exit is left alone: hidapi is process-wide and other transports may use it.
    ~HidapiTransport() override { close(); }

    bool open(std::uint16_t vendorId, std::uint16_t productId) override {
        close();
        if (!initialised_) {
            if (hid_init() != 0)
                return false;
            initialised_ = true;
        }
        hid_device_info* list = hid_enumerate(vendorId, productId);
        // The first interface that carries both ids and opens is the watch; one
        // that is listed but cannot be opened (permissions, gone) is skipped.
        for (hid_device_info* d = list; d && !device_; d = d->next) {
            if (d->vendor_id != vendorId || d->product_id != productId || !d->path)
                continue;
            device_ = hid_open_path(d->path);
            if (device_)
                version_ = formatVersionText(d->release_number);
        }
        hid_free_enumeration(list);
        return device_ != nullptr;
    }

    void close() override {
        if (device_)
            hid_close(device_);
        device_ = nullptr;
        version_.clear();
    }

    bool isOpen() const override { return device_ != nullptr; }

    int write(const Report& report) override {
        if (!device_)
            return kDeviceGone;
        errno = 0;
        const int n = hid_write(device_, report.data(), report.size());
        const int err = errno;
        if (n == static_cast<int>(report.size()))
            return kOk;
        // A short write without an errno still lost part of the packet.
        return n < 0 ? writeError(err) : kDeviceGone;
    }

    int read(Report& report, int timeoutMs) override {
        if (!device_)
            return kDeviceGone;
        // One byte more than a report, so that a 9-byte report is not mistaken for
        // an 8-byte one cut short.
        unsigned char buffer[kReportSize + 1] = {};
        errno = 0;
        const int n = hid_read_timeout(device_, buffer, sizeof buffer, timeoutMs);
        const int err = errno;
        if (n == 0)
            return kReadTimeout;
        if (n < 0)
            return writeError(err);
        report.fill(0);
        // hidraw hands over the 8 report bytes of a device without numbered reports;
        // other stacks put the report id 0 in front. Either way the packet bytes
        // go to 1..8 behind a 0 report id.
        if (n >= static_cast<int>(kReportSize))
            std::memcpy(report.data() + 1, buffer + 1, kReportSize - 1);
        else
            std::memcpy(report.data() + 1, buffer, static_cast<std::size_t>(n));
        return kOk;
    }

    std::string versionText() const override { return version_; }

private:
    hid_device* device_ = nullptr;
    bool initialised_ = false;
    std::string version_;
};

}}  // namespace

std::string formatVersionText(std::uint16_t releaseNumber) {
    char text[16];
    std::snprintf(text, sizeof text, "%X.%02X", releaseNumber >> 8, releaseNumber & 0xFF);
    return text;
}

std::unique_ptr<Transport> makeHidapiTransport() { return std::make_unique<PX_UNIT_ID::HidapiTransport>(); }

}  // namespace lorcom::link

// The hidapi functions, answered by the simulated watch. They behave like the hidraw
// backend: writes carry the report id 0 in front of the 8 report bytes, reads give
// the 8 report bytes without it. A read that finds nothing returns at once as a
// time-out, so tests never sit out the protocol's waits.
#include <hidapi.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "state.h"


// The whole of a handle. The watch itself lives in the shared state, so two open handles talk to
// the same watch and read from the same queue of reports.
struct hid_device_ {
    bool nonblocking = false;
};

namespace { namespace PX_UNIT_ID {

constexpr const char* kPath = "watchsim:0";

// One message for the whole process, whatever the device. It points at a string literal, so
// nothing is copied or freed.
const wchar_t* g_error = L"";

void setError(const wchar_t* e) { g_error = e; }

// Allocated with malloc, since hid_free_enumeration releases the strings with free. Gives null
// when memory runs out.
wchar_t* wideCopy(const wchar_t* s) {
    const std::size_t n = std::wcslen(s) + 1;
    auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
    if (copy) std::wmemcpy(copy, s, n);
    return copy;
}

// Common end of hid_open and hid_open_path. The order matters: load rereads the folder only while
// no handle is open, so it has to run before openHandles goes up. Reports left from an earlier
// session are dropped, so the new one cannot read an old answer.
hid_device* openDevice() {
    std::lock_guard<std::recursive_mutex> guard(watchsim::detail::lock());
    watchsim::detail::load();  // another process may have changed the watch since
    watchsim::detail::State& s = watchsim::detail::state();
    if (!s.connected) {
        setError(L"watchsim: the watch is unplugged");
        return nullptr;
    }
    s.partial.clear();
    s.input.clear();
    s.openHandles++;
    setError(L"");
    return new hid_device_;
}

int copyString(wchar_t* out, std::size_t max, const wchar_t* text) {
    if (!out || max == 0) return -1;
    // wcsncpy leaves no terminator when the text fills the space, so the last place is set by
    // hand. With max 4, SIM0001 becomes SIM.
    std::wcsncpy(out, text, max - 1);
    out[max - 1] = L'\0';
    return 0;
}

}}  // namespace

extern "C" {

int HID_API_EXPORT HID_API_CALL hid_init(void) { return 0; }

int HID_API_EXPORT HID_API_CALL hid_exit(void) { return 0; }

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_enumerate(unsigned short vendor_id,
                                                                  unsigned short product_id) {
    std::lock_guard<std::recursive_mutex> guard(watchsim::detail::lock());
    watchsim::detail::load();
    const watchsim::detail::State& s = watchsim::detail::state();
    // An id of 0 matches any watch, as in hidapi.
    if (!s.connected || (vendor_id && vendor_id != s.vendorId) || (product_id && product_id != s.productId))
        return nullptr;
    // calloc leaves next null, so the list has just this one element. The caller owns it and gives
    // it back through hid_free_enumeration.
    auto* info = static_cast<hid_device_info*>(std::calloc(1, sizeof(hid_device_info)));
    if (!info) return nullptr;
    info->path = strdup(PX_UNIT_ID::kPath);
    info->vendor_id = s.vendorId;
    info->product_id = s.productId;
    info->serial_number = PX_UNIT_ID::wideCopy(L"SIM0001");
    info->release_number = s.release;
    info->manufacturer_string = PX_UNIT_ID::wideCopy(L"watchsim");
    info->product_string = PX_UNIT_ID::wideCopy(L"Simulated watch");
    info->usage_page = 0xFF00;
    info->usage = 1;
    info->interface_number = 0;
    info->bus_type = HID_API_BUS_USB;
    return info;
}

void HID_API_EXPORT HID_API_CALL hid_free_enumeration(struct hid_device_info* devs) {
    while (devs) {
        // Read before the element is freed. A string that could not be allocated is null, which
        // free accepts.
        hid_device_info* next = devs->next;
        std::free(devs->path);
        std::free(devs->serial_number);
        std::free(devs->manufacturer_string);
        std::free(devs->product_string);
        std::free(devs);
        devs = next;
    }
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open(unsigned short vendor_id, unsigned short product_id,
                                                 const wchar_t* /*serial_number*/) {
    {
        // The ids are compared with a freshly loaded state and must match exactly; 0 is no
        // wildcard here. The block gives the lock back before openDevice takes it for itself.
        std::lock_guard<std::recursive_mutex> guard(watchsim::detail::lock());
        watchsim::detail::load();
        const watchsim::detail::State& s = watchsim::detail::state();
        if (vendor_id != s.vendorId || product_id != s.productId) {
            PX_UNIT_ID::setError(L"watchsim: no device with these ids");
            return nullptr;
        }
    }
    return PX_UNIT_ID::openDevice();
}

HID_API_EXPORT hid_device* HID_API_CALL hid_open_path(const char* path) {
    if (!path || std::strcmp(path, PX_UNIT_ID::kPath) != 0) {
        PX_UNIT_ID::setError(L"watchsim: unknown path");
        return nullptr;
    }
    return PX_UNIT_ID::openDevice();
}

int HID_API_EXPORT HID_API_CALL hid_write(hid_device* dev, const unsigned char* data, size_t length) {
    if (!dev || !data) {
        errno = EINVAL;
        return -1;
    }
    std::lock_guard<std::recursive_mutex> guard(watchsim::detail::lock());
    watchsim::detail::State& s = watchsim::detail::state();
    if (!s.connected) {
        PX_UNIT_ID::setError(L"watchsim: the watch is unplugged");
        errno = ENODEV;
        return -1;
    }
    // The watch's output report is 8 bytes without a report id, so hidraw takes
    // exactly the id 0 and 8 bytes; anything else is a framing fault of the caller.
    if (length != 9 || data[0] != 0) {
        PX_UNIT_ID::setError(L"watchsim: output reports are 9 bytes with report id 0");
        errno = EINVAL;
        return -1;
    }
    // The watch acts inside this call: when the report completes a packet, any answer is in the
    // input queue before the write returns. That is what lets a read with an empty queue report a
    // time-out at once.
    watchsim::detail::receiveReport(data + 1);
    return static_cast<int>(length);
}

int HID_API_EXPORT HID_API_CALL hid_read_timeout(hid_device* dev, unsigned char* data, size_t length,
                                                 int /*milliseconds*/) {
    if (!dev || !data) {
        errno = EINVAL;
        return -1;
    }
    std::lock_guard<std::recursive_mutex> guard(watchsim::detail::lock());
    watchsim::detail::State& s = watchsim::detail::state();
    // The queue is tested before the connection, so answers given before the plug was pulled can
    // still be read; only then does the read fail with ENODEV.
    if (s.input.empty()) {
        if (!s.connected) {
            PX_UNIT_ID::setError(L"watchsim: the watch is unplugged");
            errno = ENODEV;
            return -1;
        }
        return 0;
    }
    const std::vector<std::uint8_t> report = std::move(s.input.front());
    s.input.pop_front();
    // A report is taken whole from the queue, so what does not fit a short buffer is lost. With
    // numberedReports set a report has 9 bytes, the first being 0.
    const std::size_t n = std::min(length, report.size());
    std::memcpy(data, report.data(), n);
    return static_cast<int>(n);
}

int HID_API_EXPORT HID_API_CALL hid_read(hid_device* dev, unsigned char* data, size_t length) {
    // The mode is passed on in hidapi's terms, -1 for blocking, but hid_read_timeout ignores it,
    // so an empty queue gives 0 in both modes.
    return hid_read_timeout(dev, data, length, dev && dev->nonblocking ? 0 : -1);
}

int HID_API_EXPORT HID_API_CALL hid_set_nonblocking(hid_device* dev, int nonblock) {
    if (!dev) return -1;
    dev->nonblocking = nonblock != 0;
    return 0;
}

int HID_API_EXPORT HID_API_CALL hid_send_feature_report(hid_device*, const unsigned char*, size_t) {
    PX_UNIT_ID::setError(L"watchsim: the watch has no feature reports");
    return -1;
}

int HID_API_EXPORT HID_API_CALL hid_get_feature_report(hid_device*, unsigned char*, size_t) {
    PX_UNIT_ID::setError(L"watchsim: the watch has no feature reports");
    return -1;
}

int HID_API_EXPORT HID_API_CALL hid_get_input_report(hid_device*, unsigned char*, size_t) {
    PX_UNIT_ID::setError(L"watchsim: not supported");
    return -1;
}

void HID_API_EXPORT HID_API_CALL hid_close(hid_device* dev) {
    if (!dev) return;
    {
        std::lock_guard<std::recursive_mutex> guard(watchsim::detail::lock());
        watchsim::detail::State& s = watchsim::detail::state();
        // Once the last handle is gone, the next load replaces this state with the folder's, so
        // the save below has to happen under the same lock.
        if (s.openHandles > 0) s.openHandles--;
        s.partial.clear();
        watchsim::detail::save();
    }
    delete dev;
}

int HID_API_EXPORT_CALL hid_get_manufacturer_string(hid_device*, wchar_t* string, size_t maxlen) {
    return PX_UNIT_ID::copyString(string, maxlen, L"watchsim");
}

int HID_API_EXPORT_CALL hid_get_product_string(hid_device*, wchar_t* string, size_t maxlen) {
    return PX_UNIT_ID::copyString(string, maxlen, L"Simulated watch");
}

int HID_API_EXPORT_CALL hid_get_serial_number_string(hid_device*, wchar_t* string, size_t maxlen) {
    return PX_UNIT_ID::copyString(string, maxlen, L"SIM0001");
}

struct hid_device_info HID_API_EXPORT* HID_API_CALL hid_get_device_info(hid_device* dev) {
    // hidapi keeps this with the device; one per process is enough for the simulator.
    static hid_device_info* info = nullptr;
    if (!dev) return nullptr;
    std::lock_guard<std::recursive_mutex> guard(watchsim::detail::lock());
    // The previous result is freed here, so a pointer from an earlier call is valid only until the
    // next call, for whichever device. The caller must not free it. An unplugged watch gives null.
    if (info) hid_free_enumeration(info);
    const watchsim::detail::State& s = watchsim::detail::state();
    info = hid_enumerate(s.vendorId, s.productId);
    return info;
}

int HID_API_EXPORT_CALL hid_get_indexed_string(hid_device*, int, wchar_t*, size_t) {
    PX_UNIT_ID::setError(L"watchsim: not supported");
    return -1;
}

// The last message set. A successful open clears it but successful reads and writes do not, so it
// tells something only right after a failure.
HID_API_EXPORT const wchar_t* HID_API_CALL hid_error(hid_device*) { return PX_UNIT_ID::g_error; }

HID_API_EXPORT const struct hid_api_version* HID_API_CALL hid_version(void) {
    static const hid_api_version version = {HID_API_VERSION_MAJOR, HID_API_VERSION_MINOR,
                                             HID_API_VERSION_PATCH};
    return &version;
}

HID_API_EXPORT const char* HID_API_CALL hid_version_str(void) { return HID_API_VERSION_STR; }

}  // extern "C"

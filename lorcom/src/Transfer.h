// The seam between the queues of this library and the transfer half that talks to
// the watch over USB. Without a transfer, no watch can be reached.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace lorx {

class LorxDeviceType1;
class LorxLibrary;

class Transfer {
public:
    virtual ~Transfer() = default;
    // True when the watch is found and opened.
    virtual bool openWatch() = 0;
    // Run a whole session on the caller's thread; the session result.
    virtual int send(LorxDeviceType1& device, void* parent) = 0;
    virtual int read(LorxDeviceType1& device, void* parent) = 0;
    // One step of the running session.
    virtual int step(LorxDeviceType1& device, void* window, uint8_t* percent, uint16_t* count,
                     std::string* status) = 0;
};

// The transfer the library object owns; null when this build has none.
std::unique_ptr<Transfer> makeTransfer(LorxLibrary& library);

}  // namespace lorx

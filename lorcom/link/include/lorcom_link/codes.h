// Result codes of the link layer. They are the library's own result codes
// (Lorx results), so the session can hand them to its caller unchanged.
#pragma once

namespace lorcom::link {

enum : int {
    kOk = 0,
    kOutOfMemory = 4,
    kEmptyPacket = 8,
    kBadArgument = 9,
    // The watch answered with something that is neither a fitting acknowledgement
    // nor a known error, or its answer could not be read.
    kInvalidAnswer = 11,
    // Watch error 0 three times: the watch saw a checksum error.
    kWatchChecksumError = 12,
    // Watch error 1 three times: the watch saw a packet length error.
    kWatchLengthError = 13,
    // Watch error 2: the device information request had not been received.
    kNoDeviceInfoRequest = 14,
    // Watch error 3: the watch cannot accept the packet.
    kPacketRefused = 15,
    // Watch error 4 three times: the packet was not received in time (also a
    // read time-out of the transport).
    kPacketTimeout = 16,
    // A read time-out inside the transport; the exchange turns it into 16.
    kReadTimeout = 19,
    // A report could not be written because the device is gone (unplugged, closed,
    // or the kernel refused the write). The session shows it as the plain
    // "Cannot communicate with the device. Please reconnect." message.
    kDeviceGone = 183,
    // Other failed writes report 1000 + errno, well away from every code above.
    kSystemErrorBase = 1000,
};

}  // namespace lorcom::link

// The link's answer reading: the bytes are the input reports a watch sends, 8 packet
// bytes each, and the link runs the requests of a session against them (device
// information, queued reads, a direct read, a write, the closing packet). Whatever the
// watch answers, every length it claims is checked before bytes are moved.
#include "lorcom_link/codes.h"
#include "lorcom_link/hid_transport.h"
#include "lorcom_link/packet_builders.h"
#include "lorcom_link/protocol.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace { namespace PX_UNIT_ID {

using namespace lorcom::link;

// Takes every report written; gives the fuzz bytes back as reports, then times out.
class ScriptedWatch : public Transport {
public:
    ScriptedWatch(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool open(std::uint16_t, std::uint16_t) override { return open_ = true; }
    void close() override { open_ = false; }
    bool isOpen() const override { return open_; }
    int write(const Report&) override { return open_ ? 0 : kDeviceGone; }
    int read(Report& report, int) override {
        if (at_ >= size_) return kReadTimeout;
        report.fill(0);
        const std::size_t n = std::min<std::size_t>(8, size_ - at_);
        std::memcpy(report.data() + 1, data_ + at_, n);
        at_ += n;
        return 0;
    }
    std::string versionText() const override { return "1.00"; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
    bool open_ = false;
};

}}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lorcom::link;
    auto owned = std::make_unique<PX_UNIT_ID::ScriptedWatch>(data, size);
    HidTransport hid(std::move(owned));
    hid.setReadTimeout(0);
    if (!hid.OpenWatch()) return 0;
    Protocol protocol(hid);

    protocol.Exchange(packets::deviceInfoRequest());
    for (const Packet& p : packets::readBlocks(kAreaData, 0x100, 3 * kBlockSize))
        if (protocol.Exchange(p) != kOk) break;
    std::vector<std::uint8_t> block(3 * kBlockSize);
    protocol.assemble(kAreaData, 0x100, block);
    hid.OpenWatch();
    std::uint8_t buffer[kBlockSize] = {};
    protocol.ReadMemory(kAreaSystem, 0x7FC0, kBlockSize, buffer);
    hid.OpenWatch();
    const std::uint8_t bytes[4] = {1, 2, 3, 4};
    protocol.WriteMemory(kAreaData, 0x200, sizeof bytes, bytes);
    hid.OpenWatch();
    protocol.EndSession();
    return 0;
}

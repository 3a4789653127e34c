// Is the watch plugged in? Both ids must match and the device must open; nothing is
// left open or allocated.
#include "fixture.h"

#include <device/WatchDetection.h>

#include <hidapi.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

using pendix::devicepart::HidApi;
using pendix::devicepart::IsWatchConnected;
using pendix::devicepart::WatchIds;
using lorcom::link::DeviceIds;

namespace { namespace PX_UNIT_ID {

// A machine's HID devices as a test describes them.
struct FakeDevice {
    unsigned short vendor;
    unsigned short product;
    const char* path;  // null: a device hidapi lists without a path
    // False stands for a device that is held or not permitted: fakeOpen records the attempt and
    // returns null.
    bool opens;
};

struct FakeMachine {
    std::vector<FakeDevice> devices;
    int initResult = 0;
    // Storage of the list handed out by fakeEnumerate; it must stay unchanged while the detection
    // walks it.
    std::vector<hid_device_info> infos;
    std::vector<std::string> opened;  // paths, in order
    int openHandles = 0;
    int enumerations = 0;
    int frees = 0;
};
// HidApi holds plain function pointers, which carry no context, so the fakes find the running
// test's machine here. It must be set before a call through kFake, and is cleared at the end
// because the machine is a local of the test.
FakeMachine* machine = nullptr;

// Handles are addresses inside this array; their contents do not matter.
char handles[16];

int fakeInit() { return machine->initResult; }

hid_device_info* fakeEnumerate(unsigned short vendor, unsigned short product) {
    EXPECT_EQ(vendor, 0) << "every device is listed";
    EXPECT_EQ(product, 0);
    ++machine->enumerations;
    // Brought to full size before the entries are linked: next points into this vector, and
    // growing it afterwards could move the entries.
    machine->infos.assign(machine->devices.size(), hid_device_info{});
    for (std::size_t i = 0; i < machine->devices.size(); ++i) {
        hid_device_info& info = machine->infos[i];
        info.vendor_id = machine->devices[i].vendor;
        info.product_id = machine->devices[i].product;
        info.path = const_cast<char*>(machine->devices[i].path);
        info.next = i + 1 < machine->devices.size() ? &machine->infos[i + 1] : nullptr;
    }
    // An empty machine gives null, as hidapi does when it finds no device, so the detection has no
    // list to free.
    return machine->infos.empty() ? nullptr : machine->infos.data();
}

// Counts only; the entries belong to the infos vector.
void fakeFree(hid_device_info*) { ++machine->frees; }

hid_device* fakeOpen(const char* path) {
    // Recorded before it is known whether the device opens, so refused attempts are in the list
    // too.
    machine->opened.push_back(path);
    for (const FakeDevice& d : machine->devices)
        if (d.path && std::strcmp(d.path, path) == 0 && d.opens) {
            ++machine->openHandles;
            // The count has just gone up, so the first handle is &handles[1]. The detection closes
            // a handle before it could open another, so one element is in use at a time.
            return reinterpret_cast<hid_device*>(&handles[machine->openHandles]);
        }
    return nullptr;
}

void fakeClose(hid_device* handle) {
    EXPECT_NE(handle, nullptr);
    --machine->openHandles;
}

// The functions must stand in the order of HidApi's members, as they are assigned by position.
const HidApi kFake = {&fakeInit, &fakeEnumerate, &fakeFree, &fakeOpen, &fakeClose};

constexpr unsigned short kVendor = 0x1A2B, kProduct = 0x3C4D;

}}  // namespace

TEST(WatchDetection, ComparesBothIdsAndSkipsWhatCannotBeOpened) {
    struct Case {
        const char* name;
        std::vector<PX_UNIT_ID::FakeDevice> devices;
        bool found;
        std::vector<std::string> opened;
    };
    // The near misses differ by one in a single id, 3C4E against 3C4D and 1A2C against 1A2B, so
    // comparing only one of the two would be noticed. The opened lists also show that devices with
    // other ids are never opened and that the search ends at the first success.
    const Case cases[] = {
        {"no HID device at all", {}, false, {}},
        {"the watch among others",
         {{0x046D, 0xC52B, "/dev/hidraw0", true}, {PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct, "/dev/hidraw1", true}},
         true,
         {"/dev/hidraw1"}},
        {"the watch's vendor with another product", {{PX_UNIT_ID::kVendor, 0x3C4E, "/dev/hidraw0", true}}, false, {}},
        {"the watch's product with another vendor", {{0x1A2C, PX_UNIT_ID::kProduct, "/dev/hidraw0", true}}, false, {}},
        {"the watch held or not permitted", {{PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct, "/dev/hidraw3", false}}, false, {"/dev/hidraw3"}},
        {"an interface that cannot be opened, then one that can",
         {{PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct, "/dev/hidraw3", false}, {PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct, "/dev/hidraw4", true}},
         true,
         {"/dev/hidraw3", "/dev/hidraw4"}},
        {"a matching entry without a path", {{PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct, nullptr, true}}, false, {}},
        {"the search stops at the first watch",
         {{PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct, "/dev/hidraw5", true}, {PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct, "/dev/hidraw6", true}},
         true,
         {"/dev/hidraw5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PX_UNIT_ID::FakeMachine m;
        m.devices = c.devices;
        PX_UNIT_ID::machine = &m;
        EXPECT_EQ(IsWatchConnected(DeviceIds{PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct}, PX_UNIT_ID::kFake), c.found);
        EXPECT_EQ(m.opened, c.opened);
        EXPECT_EQ(m.openHandles, 0) << "every handle closed";
        // One list handed out needs exactly one free, also when no watch was found in it; the null
        // of an empty machine needs none.
        EXPECT_EQ(m.frees, m.devices.empty() ? 0 : 1) << "the list freed";
        PX_UNIT_ID::machine = nullptr;
    }
}

TEST(WatchDetection, HidapiThatCannotStartFindsNothing) {
    PX_UNIT_ID::FakeMachine m;
    // A watch that would match and open is present, so only the failed start can be the reason for
    // the false result.
    m.devices = {{PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct, "/dev/hidraw0", true}};
    m.initResult = -1;
    PX_UNIT_ID::machine = &m;
    EXPECT_FALSE(IsWatchConnected(DeviceIds{PX_UNIT_ID::kVendor, PX_UNIT_ID::kProduct}, PX_UNIT_ID::kFake));
    // The detection must give up before asking for a list.
    EXPECT_EQ(m.enumerations, 0);
    PX_UNIT_ID::machine = nullptr;
}

// Against the simulated watch, with the ids where the device link library reads them.
class WatchDetectionSim : public devicetest::DeviceTest {
protected:
    static void WriteIds(const std::string& vendor, const std::string& product) {
        // The ids are written as hex digits without a prefix. The temporary stream closes at the
        // end of the statement, so the file is complete before WatchIds reads it.
        std::ofstream(Prog() + "lorcom.ini", std::ios::binary | std::ios::trunc)
            << "[System]\r\nVendorID=" << vendor << "\r\nProductID=" << product << "\r\n";
    }
};

TEST_F(WatchDetectionSim, PresentAbsentAndAnotherProduct) {
    // No lorcom.ini: the placeholder ids, which the simulated watch carries by default.
    EXPECT_TRUE(IsWatchConnected(WatchIds(Prog())));

    watch().disconnectAfter(0);
    EXPECT_FALSE(IsWatchConnected(WatchIds(Prog()))) << "unplugged";
    // Plugged in again so that the next false result comes from the product id and not from a
    // missing watch.
    watch().plugIn();

    watch().setIds(watchsim::kDefaultVendorId, 0x0002);
    EXPECT_FALSE(IsWatchConnected(WatchIds(Prog()))) << "the right vendor, another product";

    // Once configured, the ids of lorcom.ini are the ones compared.
    watch().setIds(0x1A2B, 0x3C4D);
    WriteIds("1A2B", "3C4D");
    EXPECT_TRUE(IsWatchConnected(WatchIds(Prog())));
    // Only the file changes while the watch keeps 3C4D, so the result turns false only if WatchIds
    // reads the file again on each call.
    WriteIds("1A2B", "3C4E");
    EXPECT_FALSE(IsWatchConnected(WatchIds(Prog())));
    // Covers the whole test, including the checks that found the watch and opened it.
    EXPECT_TRUE(watch().packets().empty()) << "detection sends nothing to the watch";
}

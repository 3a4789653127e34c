/*
 * Holds the process's one LorxLibrary, builds its parts and starts its sessions. A static
 * initializer creates the object, and callers reach it through library(). The constructor settles
 * the program folder and the lorcom.ini path first, because the settings, the DB folder and the
 * transfer build on them. send() and read() meet in runSession(), which hands the type-1 device to
 * the transfer.
 */
#include "Library.h"

#include "DeviceType1.h"

#include <platform/ini.h>
#include <platform/language.h>
#include <platform/paths.h>

namespace lorx {

namespace { namespace PX_UNIT_ID {

// Built while the library loads and gone when it unloads; reloadLibrary() swaps it.
std::unique_ptr<LorxLibrary>& holder()
{
    static std::unique_ptr<LorxLibrary> instance;
    return instance;
}

struct LoadTime {
    // Calling holder() here completes its static before loadTime itself is complete, so the
    // pointer is destroyed after loadTime and the destructor below can still use it.
    LoadTime() { holder() = std::make_unique<LorxLibrary>(); }
    ~LoadTime() { holder().reset(); }
};
const LoadTime loadTime;

}}  // namespace

LorxLibrary& library()
{
    // The holder stays empty until the constructor has returned, so code run from the constructor
    // must use *this and not library().
    auto& h = PX_UNIT_ID::holder();
    if (!h)
        h = std::make_unique<LorxLibrary>();
    return *h;
}

void reloadLibrary()
{
    auto& h = PX_UNIT_ID::holder();
    // Emptied before the new object is built, so that the old destructor records its device type
    // and closes its device first. References taken from library() earlier are invalid from here
    // on.
    h.reset();
    h = std::make_unique<LorxLibrary>();
}

LorxLibrary::LorxLibrary()
{
    programFolder = px::paths::programFolder();
    // One language rule for the whole system: a stored value outside 0..4 is English,
    // so the messages never come out empty.
    languageOffset = px::languageOffset(px::skinOf(programFolder));
    iniPath = px::paths::join(programFolder, "lorcom.ini");

    replaceDevice();

    packetPause = px::ini::getInt(iniPath, "Debug", "PacketPause", 0);
    packetLogFolder = px::ini::getString(iniPath, "Debug", "PacketOutPath", "", 260);
    interpacketDelay = px::ini::getInt(iniPath, "Debug", "InterpacketDelay", 0);

    dataFolder = px::paths::join(programFolder, "DB");
    if (!px::paths::exists(dataFolder))
        px::paths::makeDirs(dataFolder);  // a failure shows later, when images are written

    transfer_ = makeTransfer(*this);
}

LorxLibrary::~LorxLibrary()
{
    if (device_) {
        px::ini::writeString(iniPath, "System", "Device", std::to_string(device_->deviceType()));
        device_->Close();
        device_.reset();
    }
    transfer_.reset();
}

LorxDeviceType1* LorxLibrary::deviceType1()
{
    if (!device_ || device_->deviceType() != 1)
        return nullptr;
    return static_cast<LorxDeviceType1*>(device_.get());
}

void LorxLibrary::replaceDevice()
{
    auto fresh = std::make_unique<LorxDeviceType1>();
    fresh->Open(&lastResult);
    // The constructor's call finds no device to close; later calls close the old one only after
    // the new one was opened.
    if (device_)
        device_->Close();
    device_ = std::move(fresh);
}

int LorxLibrary::send(void* parent) { return runSession(parent, false); }

int LorxLibrary::read(void* parent) { return runSession(parent, true); }

int LorxLibrary::runSession(void* parent, bool reading)
{
    LorxDeviceType1* device = deviceType1();
    if (!device)
        return LORX_OK;
    // setTransfer() can leave a null transfer, so the pointer is tested before openWatch() is
    // called on it.
    if (!transfer_ || !transfer_->openWatch()) {
        message(reading ? 115 : 105, px::MsgButtons::Ok, px::MsgIcon::Warning, parent);
        return LORX_NO_WATCH;
    }
    return reading ? transfer_->read(*device, parent) : transfer_->send(*device, parent);
}

std::string LorxLibrary::text(int id) const
{
    return strings().get(id, languageOffset);
}

std::string LorxLibrary::caption() const
{
    return appTitle.empty() ? text(104) : appTitle;
}

px::MsgResult LorxLibrary::message(int id, px::MsgButtons buttons, px::MsgIcon icon,
                                   void* owner) const
{
    px::Message m;
    m.text = text(id);
    m.caption = caption();
    m.buttons = buttons;
    m.icon = icon;
    m.owner = owner;
    return px::showMessage(m);
}

}  // namespace lorx

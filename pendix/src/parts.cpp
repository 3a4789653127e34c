/*
 * Keeps the three replaceable parts of the main window: sending, dialogs and device. The setters
 * put a part into the slot of its type, and the getters return what is there or build the base
 * class on first need, so callers get a part even when none was installed. The base methods
 * defined here are therefore the behaviour of a program without that part.
 */
#include "pendix/parts.h"

#include "pendix/MainDlg.h"
#include "pendix/strings.h"

#include <platform/messages.h>
#include <platform/registry.h>

namespace pendix {

namespace { namespace PX_UNIT_ID {

template <class Part>
std::unique_ptr<Part>& slot() {
    static std::unique_ptr<Part> installed;
    return installed;
}

// The reference lasts until the slot is set again, which destroys the part; after setting null the
// next call builds the default anew.
template <class Part>
Part& current() {
    std::unique_ptr<Part>& p = slot<Part>();
    if (!p) p = std::make_unique<Part>();
    return *p;
}

}}  // namespace

SendRoad::~SendRoad() = default;

// The five listed types get "-1" whether or not they are in the watch. Any other type gets "0"
// when it is not in the watch and an empty count when it is, as nothing here counts its entries.
void SendRoad::UpdateModeCount(CMainDlg&, CMain& mode) {
    switch (mode.m_nType) {
    case kModePeriodicTask:
    case kModeBandlet:
    case kModeSynchroTimer:
    case kModeOptions:
    case kModeTimeOfDay:
        mode.m_strCount = "-1";
        return;
    default:
        mode.m_strCount = mode.m_nInWatch ? std::string() : std::string("0");
    }
}

int SendRoad::MeasureAll(CMainDlg&) { return 0; }

int SendRoad::MeasureAllCounting(CMainDlg& dlg, CMain& mode) {
    UpdateModeCount(dlg, mode);
    return MeasureAll(dlg);
}

int SendRoad::MeasureAllCountingEach(CMainDlg& dlg) {
    for (CMain* mode : dlg.Store().m_modeList)
        if (mode) UpdateModeCount(dlg, *mode);
    return MeasureAll(dlg);
}

void SendRoad::SendData(CMainDlg&) {}

// Writes a string of exactly one byte, 1 or 0. The constructor with a length is needed: a plain
// "\x00" literal would become an empty string.
void SendRoad::SetCommStat(CMainDlg& dlg, int on) {
    const std::string key = px::registry::keyPath(px::registry::kMachine, dlg.BrandKey());
    px::registry::setString(key, "CommStat", std::string(1, on ? '\x01' : '\x00'));
}

Dialogs::~Dialogs() = default;
void Dialogs::Options(CMainDlg&) {}
void Dialogs::About(CMainDlg&) {}
void Dialogs::ModeProperties(CMainDlg&, CMain&) {}
bool Dialogs::AddMode(CMainDlg&, bool, std::vector<CMain>*) { return false; }
bool Dialogs::Rename(CMainDlg&, RenameRequest*) { return false; }

// Returns 0 to delete and 1 to keep; an answer other than Yes keeps the mode. The int is left
// untouched, so this question cannot switch itself off.
int Dialogs::ConfirmDelete(CMainDlg& dlg, int*) {
    const int offset = dlg.LanguageOffset();
    const px::MsgResult r = px::showMessage(LoadString(IDS_DELETE_QUESTION, offset),
                                            LoadString(IDS_DELETE_CAPTION, offset), px::MsgButtons::YesNo,
                                            px::MsgIcon::Question, static_cast<QWidget*>(&dlg));
    return r == px::MsgResult::Yes ? 0 : 1;
}

Device::~Device() = default;
bool Device::CheckWatchAndReadBack(CMainDlg&) { return false; }
void Device::RefreshImportedData(CMainDlg&, int) {}

void setSendRoad(std::unique_ptr<SendRoad> part) { PX_UNIT_ID::slot<SendRoad>() = std::move(part); }
void setDialogs(std::unique_ptr<Dialogs> part) { PX_UNIT_ID::slot<Dialogs>() = std::move(part); }
void setDevice(std::unique_ptr<Device> part) { PX_UNIT_ID::slot<Device>() = std::move(part); }
SendRoad& sendRoad() { return PX_UNIT_ID::current<SendRoad>(); }
Dialogs& dialogs() { return PX_UNIT_ID::current<Dialogs>(); }
Device& device() { return PX_UNIT_ID::current<Device>(); }

}  // namespace pendix

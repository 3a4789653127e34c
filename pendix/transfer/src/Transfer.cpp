// The transfer object and the send sequence.
#include <transfer/Transfer.h>

#include "TransferInternal.h"
#include "TransferStrings.h"

#include <alarmstore/Alarmstore.h>
#include <chronostore/Chronostore.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <daytimestore/Daytimestore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <optionstore/Optionstore.h>
#include <planstore/Planstore.h>
#include <repeaterstore/RepeaterData.h>
#include <timerstore/TimerData.h>

#include <platform/strings.h>
#include <platform/messages.h>
#include <platform/oledate.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <memory>

namespace transfer {

std::string formatName(const std::string& format, const std::string& name) {
    return px::formatText(format, name);
}

void blankControls(std::string& text) {
    for (char& c : text)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
}

CMain* findModeRecord(CCorestore* modes, int type, int instance) {
    for (CMain* m : modes->m_modeList)
        if (m->m_nType == type && m->m_nInstance == instance) return m;
    return nullptr;
}

}  // namespace transfer

using namespace transfer;

const LorxApi& LorxApi::Library() {
    static const LorxApi api{
        &LorxRemoveAllBinaryIntData, &LorxRemoveAllApps, &LorxRemoveAllItems,
        &LorxSetTimeLine,            &LorxRemovePeriodicTask, &LorxGetOption,
        &LorxSetOption,              &LorxAddItem,      &LorxAddApp,
        &LorxAddAppExt,              &LorxAddPeriodicTask, &LorxSendData,
    };
    return api;
}

void WriteCommStat(const std::string& brandSubKey, int on) {
    const std::string key = px::registry::keyPath(px::registry::kMachine, brandSubKey);
    if (!px::registry::createKey(key)) return;
    // The value is one data byte, not a digit: 0x01 during the transfer, 0x00 after.
    px::registry::setString(key, "CommStat", std::string(1, on ? '\x01' : '\x00'));
}

CTransfer::CTransfer(int languageOffset, CTransferHost* host, std::string programFolder,
                     std::string dataFolder, std::string iniPath)
    : languageOffset_(languageOffset),
      host_(host),
      programFolder_(std::move(programFolder)),
      dataFolder_(std::move(dataFolder)),
      iniPath_(std::move(iniPath)),
      lorx_(&LorxApi::Library()) {}

CTransfer::~CTransfer() = default;

std::string CTransfer::text(int id) const { return strings().get(id, languageOffset_); }

std::string CTransfer::title() const { return lingua_.GetResString(10001, languageOffset_); }

int CTransfer::option(int16_t code, int32_t slot) const {
    int32_t value = 0;
    if (lorx_->GetOption(code, &value, slot) != LORX_OK) return 0;
    return value;
}

double CTransfer::now() const { return now_ ? now_() : px::oleNow(); }

std::string CTransfer::AppName(const CMain* mode) {
    if (mode->m_nDefaultName) return std::string();
    return mode->m_strLine1 + "\n" + mode->m_strLine2;
}

void CTransfer::ResetLorxLists() {
    lorx_->RemoveAllBinaryIntData();
    lorx_->RemoveAllApps();
    for (int type = 0; type <= 17; ++type)
        for (int slot = 0; slot < LORX_APP_SLOTS; ++slot)
            lorx_->RemoveAllItems(type, static_cast<BYTE>(slot));
    lorx_->SetTimeLine(0, 0);
    lorx_->RemovePeriodicTask();
}


void CTransfer::copyModeProtection(CCorestore* modes, COptionstore* store) {
    for (const CMain* copy : store->m_protectedModes) {
        if (!copy) continue;
        if (CMain* live = findModeRecord(modes, copy->m_nType, copy->m_nInstance))
            live->m_nProtected = copy->m_nProtected;
    }
    modes->m_nOptionsProtection = store->m_nAnyProtected;
}

int CTransfer::updateTimeLine(int counter, int previous) {
    if (counter == 0) {
        lorx_->SetTimeLine(1, 0);
        return 1;
    }
    lorx_->SetTimeLine(previous, 1);
    return 0;
}

CTransfer::SendResult CTransfer::SendModes(CCorestore* modes) {
    ResetLorxLists();

    // Time of Day is loaded once, whether or not it is sent.
    Loaded<CDaytimestore> daytime(dataFolder_);
    daytime->LoadData(languageOffset_);

    // The Options editor keeps the protection of the modes; an Options mode marked to
    // send carries it into the mode list.
    for (CMain* mode : modes->m_modeList) {
        if (mode->m_nType != kModeOptions) continue;
        Loaded<COptionstore> options(dataFolder_);
        options->LoadData(mode->m_nInstance, languageOffset_);
        if (mode->m_nSendData) copyModeProtection(modes, options.get());
    }

    // The watch has 14 application slots. Numbering more would drop modes without a
    // word (or write past the slot tables), so such a list is refused before anything
    // is sent.
    int counter = 0;
    bool tooManySlots = false;
    auto takeSlot = [&](CMain* mode) {
        if (counter >= LORX_APP_SLOTS) {
            tooManySlots = true;
            return false;
        }
        mode->m_nAppSlot = static_cast<std::uint8_t>(counter++);
        return true;
    };

    int occasionCounter = 0;
    int previousTimeLine = 0;
    for (CMain* mode : modes->m_modeList) {
        if (tooManySlots) break;
        mode->m_nAppSlot = 0;
        const bool inWatch = mode->m_nInWatch != 0;
        const int instance = mode->m_nInstance;
        switch (mode->m_nType) {
        case kModeSynchroTimer:
            if (inWatch && takeSlot(mode)) BuildSynchro(mode->m_nAppSlot, mode);
            break;
        case kModeAlarm: {
            Loaded<CAlarmstore> store(dataFolder_);
            store->LoadData(instance, 0, 0, languageOffset_);
            if (inWatch && takeSlot(mode)) BuildAlarms(mode->m_nAppSlot, mode, modes, store.get());
            break;
        }
        case kModeAppointment: {
            Loaded<CDatebookstore> store(dataFolder_);
            store->LoadData(1, instance, 0, 0, languageOffset_);
            if (inWatch && takeSlot(mode))
                BuildAppointments(mode->m_nAppSlot, mode, modes, store.get());
            break;
        }
        case kModeChrono: {
            Loaded<CChronostore> store(dataFolder_);
            store->m_nLanguageOffset = languageOffset_;
            store->LoadData(instance);
            // The chronograph always sits in slot 0 and does not move the count on.
            if (inWatch) BuildChrono(0, mode, store.get());
            break;
        }
        case kModeIntervalTimer: {
            Loaded<CRepeaterData> store(dataFolder_);
            store->LoadData(10, instance, languageOffset_);
            if (inWatch && takeSlot(mode))
                BuildIntervalTimers(mode->m_nAppSlot, mode, store.get());
            break;
        }
        case kModeNote: {
            Loaded<CNotestore> store(dataFolder_);
            store->LoadData(10, instance, 0, 0, languageOffset_);
            if (inWatch && takeSlot(mode)) BuildNotes(mode->m_nAppSlot, mode, modes, store.get());
            break;
        }
        case kModeOccasion: {
            Loaded<CFestostore> store(dataFolder_);
            store->LoadData(1, instance, 0, 0, languageOffset_);
            if (inWatch && takeSlot(mode)) {
                BuildOccasions(mode->m_nAppSlot, mode, store.get());
                if (store->m_nTimeLine && occasionCounter < 2)
                    previousTimeLine = updateTimeLine(occasionCounter, previousTimeLine);
                ++occasionCounter;
            }
            break;
        }
        case kModeOptions: {
            Loaded<COptionstore> store(dataFolder_);
            store->LoadData(instance, languageOffset_);
            // The Options mode is numbered even when it is not in the watch: its
            // options and melodies go whenever they are marked to send.
            if (takeSlot(mode)) BuildOptions(mode->m_nAppSlot, mode, store.get());
            break;
        }
        case kModeContact: {
            Loaded<CPhoneData> store(dataFolder_);
            store->LoadData(instance, 0, 0, languageOffset_);
            if (inWatch && takeSlot(mode)) BuildContacts(mode->m_nAppSlot, mode, store.get());
            break;
        }
        case kModeSchedule: {
            Loaded<CPlanstore> store(dataFolder_);
            store->LoadData(instance, 0, 0, languageOffset_);
            if (inWatch && !store->m_scheduleSets.empty() && takeSlot(mode))
                BuildSchedules(mode->m_nAppSlot, mode, store.get());
            break;
        }
        case kModeCountdownTimer: {
            Loaded<CTimerData> store(dataFolder_);
            store->LoadData(10, instance, languageOffset_);
            if (inWatch && takeSlot(mode))
                BuildCountdownTimers(mode->m_nAppSlot, mode, store.get());
            break;
        }
        case kModeTimeOfDay:
            if (mode->m_nSendData || modes->m_nAlwaysSendTime) BuildDaytime(daytime.get());
            break;
        case kModeBandlet:
            // Numbered even when the builder then drops it.
            if (inWatch && takeSlot(mode)) BuildBandlet(modes, mode);
            break;
        case kModePeriodicTask:
            BuildPeriodicTask(mode);
            break;
        default:
            break;
        }
    }

    if (tooManySlots) {
        px::showMessage(text(kStrTooManySlots), title(), px::MsgButtons::Ok,
                        px::MsgIcon::Information, window());
        return SendResult::TooManySlots;
    }

    int32_t percent = 0;
    lorx_->GetOption(LORX_OPT_MEMORY_PERCENT, &percent, 0);
    if (static_cast<std::uint32_t>(percent) > 100) {
        px::showMessage(text(kStrTooMuchData), text(kStrDownloadCaption), px::MsgButtons::Ok,
                        px::MsgIcon::Warning, nullptr);
        return SendResult::TooMuchData;
    }

    if (host_) host_->SetCommStat(1);
    const int result = lorx_->SendData(window());
    if (host_) host_->SetCommStat(0);
    if (result != LORX_OK) return SendResult::Failed;

    for (CMain* mode : modes->m_modeList) {
        if (mode->m_nType == kModeTimeOfDay) {
            if (mode->m_nSendData && !modes->m_nAlwaysSendTime) mode->m_nSendData = 0;
        } else if (mode->m_nType == kModeOptions) {
            mode->m_nSendData = 0;
        }
    }
    return SendResult::Sent;
}

// The measuring pass, the mode counts and the automatic-import pass.
#include <transfer/Transfer.h>

#include "TransferInternal.h"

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

#include <cstdio>

using namespace transfer;

namespace {

// Types that the send numbers when they are in the watch (Schedule only with a set).
bool numberedInWatch(int type) {
    switch (type) {
    case kModeSynchroTimer:
    case kModeAlarm:
    case kModeAppointment:
    case kModeIntervalTimer:
    case kModeNote:
    case kModeOccasion:
    case kModeContact:
    case kModeSchedule:
    case kModeCountdownTimer:
    case kModeBandlet:
        return true;
    default:
        return false;
    }
}

}  // namespace

int CTransfer::GetWatchCapacity() { return option(LORX_OPT_MEMORY_SIZE); }

int CTransfer::SendSlotOf(CCorestore* modes, const CMain* mode) {
    int counter = 0;
    for (const CMain* m : modes->m_modeList) {
        bool takes = false;
        if (m->m_nType == kModeChrono) {
            if (m == mode) return 0;
            continue;
        }
        if (m->m_nType == kModeOptions) {
            takes = true;
        } else if (m->m_nInWatch && numberedInWatch(m->m_nType)) {
            takes = true;
            if (m->m_nType == kModeSchedule) {
                Loaded<CPlanstore> store(dataFolder_);
                store->LoadData(m->m_nInstance, 0, 0, languageOffset_);
                takes = !store->m_scheduleSets.empty();
            }
        }
        if (m == mode) {
            if (!takes) return -1;
            return counter < LORX_APP_SLOTS ? counter : kNoSlot;
        }
        if (takes) ++counter;
    }
    return -1;
}

bool CTransfer::measureInto(CCorestore* modes, CMain* mode, int slot) {
    ResetLorxLists();
    // A mode past the watch's slots is refused by the send; measured in the last slot,
    // its figure still shows how much it would need.
    const BYTE s = static_cast<BYTE>(slot >= 0 && slot < LORX_APP_SLOTS ? slot : LORX_APP_SLOTS - 1);
    const bool inWatch = mode->m_nInWatch != 0;
    const int instance = mode->m_nInstance;
    bool numbered = mode->m_nType == kModeOptions || (inWatch && numberedInWatch(mode->m_nType));
    switch (mode->m_nType) {
    case kModeSynchroTimer:
        if (inWatch) BuildSynchro(s, mode);
        break;
    case kModeAlarm:
        if (inWatch) {
            Loaded<CAlarmstore> store(dataFolder_);
            store->LoadData(instance, 0, 0, languageOffset_);
            BuildAlarms(s, mode, modes, store.get());
        }
        break;
    case kModeAppointment:
        if (inWatch) {
            Loaded<CDatebookstore> store(dataFolder_);
            store->LoadData(1, instance, 0, 0, languageOffset_);
            BuildAppointments(s, mode, modes, store.get());
        }
        break;
    case kModeNote:
        if (inWatch) {
            Loaded<CNotestore> store(dataFolder_);
            store->LoadData(10, instance, 0, 0, languageOffset_);
            BuildNotes(s, mode, modes, store.get());
        }
        break;
    case kModeOccasion:
        if (inWatch) {
            Loaded<CFestostore> store(dataFolder_);
            store->LoadData(1, instance, 0, 0, languageOffset_);
            BuildOccasions(s, mode, store.get());
        }
        break;
    case kModeContact:
        if (inWatch) {
            Loaded<CPhoneData> store(dataFolder_);
            store->LoadData(instance, 0, 0, languageOffset_);
            BuildContacts(s, mode, store.get());
        }
        break;
    case kModeSchedule:
        if (inWatch) {
            Loaded<CPlanstore> store(dataFolder_);
            store->LoadData(instance, 0, 0, languageOffset_);
            if (!store->m_scheduleSets.empty())
                BuildSchedules(s, mode, store.get());
            else
                numbered = false;
        }
        break;
    case kModeChrono:
        if (inWatch) {
            Loaded<CChronostore> store(dataFolder_);
            store->m_nLanguageOffset = languageOffset_;
            store->LoadData(instance);
            BuildChrono(0, mode, store.get());
        }
        break;
    case kModeIntervalTimer:
        if (inWatch) {
            Loaded<CRepeaterData> store(dataFolder_);
            store->LoadData(10, instance, languageOffset_);
            BuildIntervalTimers(s, mode, store.get());
        }
        break;
    case kModeCountdownTimer:
        if (inWatch) {
            Loaded<CTimerData> store(dataFolder_);
            store->LoadData(10, instance, languageOffset_);
            BuildCountdownTimers(s, mode, store.get());
        }
        break;
    case kModeOptions: {
        Loaded<COptionstore> store(dataFolder_);
        store->LoadData(instance, languageOffset_);
        BuildOptions(s, mode, store.get());
        break;
    }
    case kModeTimeOfDay:
        if (mode->m_nSendData || modes->m_nAlwaysSendTime) {
            Loaded<CDaytimestore> store(dataFolder_);
            store->LoadData(languageOffset_);
            BuildDaytime(store.get());
        }
        break;
    case kModeBandlet:
        if (inWatch) buildBandletInSlot(modes, mode, s);
        break;
    case kModePeriodicTask:
        if (inWatch) BuildPeriodicTask(mode);
        break;
    default:
        break;
    }
    return numbered;
}

int CTransfer::MeasureMode(CCorestore* modes, CMain* mode, int* percent) {
    measureInto(modes, mode, SendSlotOf(modes, mode));
    if (percent) *percent = option(LORX_OPT_MEMORY_PERCENT);
    return option(LORX_OPT_MEMORY_USED);
}

int CTransfer::MeasureAll(CCorestore* modes, int* percent) {
    // The slots are numbered as the send numbers them, in one walk.
    long long total = 0;
    int counter = 0;
    for (CMain* mode : modes->m_modeList) {
        int slot = -1;
        if (mode->m_nType == kModeChrono) {
            slot = 0;
        } else if (mode->m_nType == kModeOptions ||
                   (mode->m_nInWatch && numberedInWatch(mode->m_nType))) {
            slot = counter < LORX_APP_SLOTS ? counter : kNoSlot;
        }
        // A Schedule mode without sets takes no slot.
        if (measureInto(modes, mode, slot)) ++counter;
        total += option(LORX_OPT_MEMORY_USED);
    }
    if (percent) {
        const int capacity = GetWatchCapacity();
        double p = capacity > 0 ? static_cast<double>(total) * 100.0 / capacity : 0.0;
        p = p > 100.0 ? p + 1.0 : p + 0.5;
        *percent = static_cast<int>(p);
    }
    return static_cast<int>(total);
}

int ModeDownloadCount(const CMain& mode, const std::string& dataFolder, int languageOffset) {
    switch (mode.m_nType) {
    case kModePeriodicTask:
    case kModeBandlet:
    case kModeSynchroTimer:
    case kModeOptions:
    case kModeTimeOfDay:
        return -1;
    default:
        break;
    }
    if (!mode.m_nInWatch) return 0;
    const int instance = mode.m_nInstance;
    switch (mode.m_nType) {
    case kModeAlarm: {
        Loaded<CAlarmstore> store(dataFolder);
        store->LoadData(instance, 0, 0, languageOffset);
        return store->GetDownloadCount();
    }
    case kModeAppointment: {
        Loaded<CDatebookstore> store(dataFolder);
        store->LoadData(1, instance, 0, 0, languageOffset);
        return store->GetDownloadCount();
    }
    case kModeNote: {
        Loaded<CNotestore> store(dataFolder);
        store->LoadData(10, instance, 0, 0, languageOffset);
        return store->GetDownloadCount();
    }
    case kModeOccasion: {
        Loaded<CFestostore> store(dataFolder);
        store->LoadData(1, instance, 0, 0, languageOffset);
        return store->GetDownloadCount();
    }
    case kModeContact: {
        Loaded<CPhoneData> store(dataFolder);
        store->LoadData(instance, 0, 0, languageOffset);
        return store->GetDownloadCount();
    }
    case kModeSchedule: {
        Loaded<CPlanstore> store(dataFolder);
        store->LoadData(instance, 0, 0, languageOffset);
        return store->GetDownloadCount();
    }
    case kModeCountdownTimer: {
        Loaded<CTimerData> store(dataFolder);
        store->LoadData(10, instance, languageOffset);
        return store->GetDownloadCount();
    }
    case kModeIntervalTimer: {
        Loaded<CRepeaterData> store(dataFolder);
        store->LoadData(10, instance, languageOffset);
        return store->GetDownloadCount();
    }
    case kModeChrono: {
        Loaded<CChronostore> store(dataFolder);
        store->m_nLanguageOffset = languageOffset;
        store->LoadData(instance);
        return store->m_nRecordCount;
    }
    default:
        return 0;
    }
}

void UpdateModeCount(CMain* mode, const std::string& dataFolder, int languageOffset) {
    char text[16];
    std::snprintf(text, sizeof text, "%i", ModeDownloadCount(*mode, dataFolder, languageOffset));
    mode->m_strCount = text;
}

namespace {

bool organiserType(int type) {
    return type == kModeAlarm || type == kModeAppointment || type == kModeNote ||
           type == kModeOccasion || type == kModeContact || type == kModeSchedule;
}

}  // namespace

void CTransfer::RunAutomaticImport(CCorestore* modes) {
    Loaded<CAlarmstore> alarms(dataFolder_);
    Loaded<CDatebookstore> appointments(dataFolder_);
    Loaded<CFestostore> occasions(dataFolder_);
    Loaded<CPhoneData> contacts(dataFolder_);
    Loaded<CPlanstore> schedules(dataFolder_);
    Loaded<CNotestore> notes(dataFolder_);

    // Loads the mode's store (freeing what an earlier mode left in the object) and
    // answers it; with runImport the store runs its add-in and merges the items.
    auto load = [&](const CMain* mode, int runImport) -> CStoreBase* {
        const int i = mode->m_nInstance;
        const int o = languageOffset_;
        switch (mode->m_nType) {
        case kModeAlarm:
            alarms->FreeMemory();
            alarms->LoadData(i, 0, runImport, o);
            return alarms.get();
        case kModeAppointment:
            appointments->FreeMemory();
            appointments->LoadData(1, i, 0, runImport, o);
            return appointments.get();
        case kModeNote:
            notes->FreeMemory();
            notes->LoadData(10, i, 0, runImport, o);
            return notes.get();
        case kModeOccasion:
            occasions->FreeMemory();
            occasions->LoadData(1, i, 0, runImport, o);
            return occasions.get();
        case kModeContact:
            contacts->FreeMemory();
            contacts->LoadData(i, 0, runImport, o);
            return contacts.get();
        case kModeSchedule:
            schedules->FreeMemory();
            schedules->LoadData(i, 0, runImport, o);
            return schedules.get();
        default:
            return nullptr;
        }
    };

    bool any = false;
    for (const CMain* mode : modes->m_modeList) {
        if (!organiserType(mode->m_nType)) continue;
        CStoreBase* store = load(mode, 0);
        if (store && !store->m_autoImportList.empty()) {
            any = true;
            break;
        }
    }
    if (!any) return;

    if (progress_) {
        progress_->Open();
        progress_->SetPercent(0);
    }
    const std::size_t n = modes->m_modeList.size();
    std::size_t i = 1;
    for (const CMain* mode : modes->m_modeList) {
        if (progress_) progress_->SetPercent(static_cast<int>(i * 100.0 / n));
        ++i;
        if (organiserType(mode->m_nType)) load(mode, 1);
    }
    if (progress_) progress_->Finish();
}

// Builders of the synchro timer, countdown and interval timers, the chronograph and
// the time of day.
#include <transfer/ChronoWorkout.h>
#include <transfer/Transfer.h>

#include "TransferInternal.h"

#include <chronostore/Chronostore.h>
#include <corestore/Corestore.h>
#include <daytimestore/Daytimestore.h>
#include <repeaterstore/RepeaterData.h>
#include <timerstore/TimerData.h>

#include <platform/ini.h>
#include <platform/timezone.h>

#include <algorithm>
#include <cstdlib>

using namespace transfer;

void CTransfer::BuildSynchro(BYTE slot, CMain* mode) {
    // The string AppName returns is a temporary that lives until the end of this statement, so its
    // pointer is good for the call and no longer. No items are added, since this timer has no
    // store to read.
    lorx_->AddApp(LORX_APP_SYNCHRO, slot, mode->m_nProtected, AppName(mode).c_str());
}

namespace {

// The watch counts at most 99 hours and 59 minutes and seconds. The clamped values
// stay in the store's records (in memory), as the editors will show them.
void clampTime(int& hours, int& minutes, int& seconds) {
    // The references write back into the caller's record: 120:75:-5 becomes 99:59:00. This has to
    // come before the fields are narrowed to BYTE, where -5 would turn into 251 and 300 into 44.
    hours = std::clamp(hours, 0, 99);
    minutes = std::clamp(minutes, 0, 59);
    seconds = std::clamp(seconds, 0, 59);
}

}  // namespace

// Numbers the timers of the set chosen for sending, adds them as items, and then registers the
// application. The registration also happens when there is no set, so the mode can reach the watch
// without timers.
void CTransfer::BuildCountdownTimers(BYTE slot, CMain* mode, CTimerData* store) {
    if (CTimerSet* set = store->SetToSend()) {
        const int labelLimit = option(LORX_OPT_TIMER_LABEL);
        const int countLimit = option(LORX_OPT_MAX_TIMERS);
        uint16_t ordinal = 0;
        for (CTimer* timer : set->m_timerList) {
            // The limit counts timers sent, not list entries, because a null entry does not move
            // ordinal. A list of A, null, B gives ordinals 0 and 1. A limit that cannot be read
            // arrives as 0 and sends none.
            if (ordinal >= countLimit) break;
            if (!timer) continue;
            clampTime(timer->m_nHours, timer->m_nMinutes, timer->m_nSeconds);
            if (timer->m_nActionAtEnd < 0 || timer->m_nActionAtEnd > 2) timer->m_nActionAtEnd = 0;
            // The item stores a pointer into this string, so label must stay alive and unchanged
            // until AddItem has returned.
            std::string label = leftOf(timer->m_strMessage, labelLimit);
            LORX_TIMER_ITEM item{};
            item.ordinal = static_cast<int16_t>(ordinal++);
            item.label = textOf(label);
            item.labelLength = static_cast<int32_t>(label.size());
            item.hours = static_cast<BYTE>(timer->m_nHours);
            item.minutes = static_cast<BYTE>(timer->m_nMinutes);
            item.seconds = static_cast<BYTE>(timer->m_nSeconds);
            item.setting1 = static_cast<uint32_t>(timer->m_nActionAtEnd);
            item.setting2 = 0;
            item.setting3 = static_cast<BYTE>(timer->m_nHalfwayReminder);
            lorx_->AddItem(LORX_ITEM_TIMER, slot, &item);
        }
    }
    lorx_->AddApp(LORX_ITEM_TIMER, slot, mode->m_nProtected, AppName(mode).c_str());
}

void CTransfer::BuildIntervalTimers(BYTE slot, CMain* mode, CRepeaterData* store) {
    if (CRepeaterSet* set = store->SetToSend()) {
        const int labelLimit = option(LORX_OPT_TIMER_LABEL);
        const int countLimit = option(LORX_OPT_MAX_INTTIMERS);
        // The action at the end belongs to the set here, not to the single timer, so it is worked
        // out once and repeated in setting1 of all items. Values 1 and 2 pass through; 5 or -1
        // becomes 0.
        const uint32_t action = set->m_nActionAtEnd == 1 ? 1u : set->m_nActionAtEnd == 2 ? 2u : 0u;
        uint16_t ordinal = 0;
        for (CRepeater* timer : set->m_repeaterList) {
            if (ordinal >= countLimit) break;
            if (!timer) continue;
            clampTime(timer->m_nHours, timer->m_nMinutes, timer->m_nSeconds);
            std::string label = leftOf(timer->m_strMessage, labelLimit);
            LORX_TIMER_ITEM item{};
            item.ordinal = static_cast<int16_t>(ordinal++);
            item.label = textOf(label);
            item.labelLength = static_cast<int32_t>(label.size());
            item.hours = static_cast<BYTE>(timer->m_nHours);
            item.minutes = static_cast<BYTE>(timer->m_nMinutes);
            item.seconds = static_cast<BYTE>(timer->m_nSeconds);
            item.setting1 = action;
            item.setting2 = 0;
            item.setting3 = static_cast<BYTE>(timer->m_nHalfwayReminder);
            lorx_->AddItem(LORX_ITEM_INTTIMER, slot, &item);
        }
    }
    lorx_->AddApp(LORX_ITEM_INTTIMER, slot, mode->m_nProtected, AppName(mode).c_str());
}

void CTransfer::BuildChrono(BYTE slot, CMain* mode, CChronostore* store) {
    lorx_->SetOption(LORX_OPT_CHRONO_VALUE, store->m_nSecondValue, slot);
    lorx_->SetOption(LORX_OPT_CHRONO_RECORDS, store->m_nRecordCount, slot);

    CChronoWorkout keeper;
    keeper.SetDataPath(dataFolder_);
    keeper.LoadData(languageOffset_);
    // Workouts that no longer fit the room the watch reserves are kept on the PC only.
    if (static_cast<long long>(keeper.m_workouts.size()) <=
        static_cast<long long>(store->m_nRecordCount) + 1) {
        for (CChronoWorkoutItem* record : keeper.m_workouts)
            if (record) lorx_->AddItem(LORX_ITEM_CHRONO, slot, &record->m_item);
    }
    // The loop above passes pointers into these records, so the list may be emptied only after the
    // last AddItem.
    keeper.RemoveAllItems();
    lorx_->AddApp(LORX_ITEM_CHRONO, slot, mode->m_nProtected, AppName(mode).c_str());
}

void CTransfer::BuildDaytime(CDaytimestore* store) {
    const int adjustment = px::ini::getInt(iniPath_, "Main", "DaytimeAdjustment", 0);
    for (int z = 0; z < CDaytimestore::kPages; ++z) {
        CTimeZone& zone = store->m_timeZone[z];
        const int index = zone.m_nZone;
        // The list position is checked first: a negative index or one past the end of the zone
        // list counts as offset 0 instead of reading outside the list. Offsets are in minutes.
        const int offset = index >= 0 && static_cast<std::size_t>(index) < store->m_zoneList.size()
                               ? store->m_zoneList[static_cast<std::size_t>(index)].m_nOffset
                               : 0;
        // A zone that follows the system takes its daylight flag from the PC at this moment. It
        // must be set before the total, the offset byte and setting5 below, which all read it.
        if (zone.m_nFollowSystem)
            zone.m_nDaylightSaving = px::tz::systemZone().state == px::tz::ZoneState::Daylight ? 1 : 0;
        const int total = offset + (zone.m_nDaylightSaving ? 60 : 0);

        const int absolute = std::abs(offset);
        // The byte packs whole hours in bits 2 to 5 and quarter hours in bits 0 and 1. An offset
        // of 345 minutes is 5 hours and quarter 3, so (5 << 2) | 3 gives 0x17; daylight saving
        // adds 0x40, making 0x57.
        const int quarter = absolute % 60 == 15 ? 1 : absolute % 60 == 30 ? 2 : absolute % 60 == 45 ? 3 : 0;
        int offsetByte = (((absolute / 60) & 0x0F) << 2) | quarter;
        if (zone.m_nDaylightSaving) offsetByte |= 0x40;
        if (total < 0) offsetByte |= 0x80;

        std::string label = zone.m_strLabel;
        LORX_DAYTIME_ITEM item{};
        item.timeIndex = static_cast<BYTE>(z);
        item.label = textOf(label);
        item.labelLength = static_cast<int32_t>(label.size());
        // Minutes become seconds before the adjustment from the ini file is added, so that setting
        // is in seconds. Offset 345 with daylight saving gives 405 * 60 = 24300 plus the
        // adjustment.
        item.timeValue = total * 60 + adjustment;
        item.offset = static_cast<BYTE>(offsetByte);
        item.setting1 = index;
        item.setting2 = zone.m_nDateFormat == 1 ? 0 : zone.m_nDateFormat == 2 ? 1 : 2;
        item.setting3 = zone.m_nTimeFormat != 0 ? 1 : 0;
        item.setting4 = zone.m_nFollowSystem;
        item.setting5 = zone.m_nDaylightSaving;
        item.setting6 = zone.m_nWeekDisplay != 0 ? 1 : 0;
        item.setting7 = zone.m_nFirstDayOfWeek != 0 ? 1 : 0;
        lorx_->AddItem(LORX_ITEM_DAYTIME, 0, &item);
    }
}

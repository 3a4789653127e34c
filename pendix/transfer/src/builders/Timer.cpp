// The countdown and the interval timers: the set the store sends, each timer clamped
// to what the watch counts. The two stores differ only in where a set keeps its timers,
// in the option that limits them and in whether the action at the end is the timer's
// or the set's.
#include "Builders.h"

#include "../TransferInternal.h"

#include <repeaterstore/RepeaterData.h>
#include <timerstore/TimerData.h>

#include <algorithm>

namespace transfer {

namespace { namespace PX_UNIT_ID {

// The watch counts at most 99 hours and 59 minutes and seconds. The clamped values
// stay in the store's records (in memory), as the editors will show them.
void clampTime(int& hours, int& minutes, int& seconds) {
    hours = std::clamp(hours, 0, 99);
    minutes = std::clamp(minutes, 0, 59);
    seconds = std::clamp(seconds, 0, 59);
}

template <class Store>
struct TimerTraits;

template <>
struct TimerTraits<CTimerData> {
    static constexpr int kItem = LORX_ITEM_TIMER;
    static constexpr int16_t kCountOption = LORX_OPT_MAX_TIMERS;
    static auto& timers(CTimerSet* set) { return set->m_timerList; }
    // A countdown timer keeps its own action; one the watch does not know becomes 0.
    static uint32_t action(CTimerSet*, CTimer* timer) {
        if (timer->m_nActionAtEnd < 0 || timer->m_nActionAtEnd > 2) timer->m_nActionAtEnd = 0;
        return static_cast<uint32_t>(timer->m_nActionAtEnd);
    }
};

template <>
struct TimerTraits<CRepeaterData> {
    static constexpr int kItem = LORX_ITEM_INTTIMER;
    static constexpr int16_t kCountOption = LORX_OPT_MAX_INTTIMERS;
    static auto& timers(CRepeaterSet* set) { return set->m_repeaterList; }
    // Interval timers share their set's action.
    static uint32_t action(CRepeaterSet* set, CRepeater*) {
        return set->m_nActionAtEnd == 1 ? 1u : set->m_nActionAtEnd == 2 ? 2u : 0u;
    }
};

}}  // namespace

template <class Store>
void TimerBuilder<Store>::Build(const BuildContext& c, const BuildTarget& t, Store* store) {
    using Traits = PX_UNIT_ID::TimerTraits<Store>;
    if (auto* set = store->SetToSend()) {
        const int labelLimit = c.option(LORX_OPT_TIMER_LABEL);
        const int countLimit = c.option(Traits::kCountOption);
        uint16_t ordinal = 0;
        for (auto* timer : Traits::timers(set)) {
            if (ordinal >= countLimit) break;
            if (!timer) continue;
            PX_UNIT_ID::clampTime(timer->m_nHours, timer->m_nMinutes, timer->m_nSeconds);
            const uint32_t action = Traits::action(set, timer);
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
            c.lorx->AddItem(Traits::kItem, t.slot, &item);
        }
    }
    c.lorx->AddApp(static_cast<BYTE>(Traits::kItem), t.slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

template class transfer::TimerBuilder<CTimerData>;
template class transfer::TimerBuilder<CRepeaterData>;

}  // namespace transfer

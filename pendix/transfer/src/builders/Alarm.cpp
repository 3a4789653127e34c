// The alarms, then the unused entries the store keeps room for.
#include "Builders.h"

#include "Organiser.h"
#include "../TransferInternal.h"

#include <alarmstore/Alarmstore.h>

namespace transfer {

void AlarmBuilder::Build(const BuildContext& c, const BuildTarget& t, CAlarmstore* store) {
    const BYTE slot = t.slot;
    CCorestore* modes = t.modes;
    for (CAlarm* alarm : store->m_alarmList) {
        if (!alarm || !alarm->m_nSend) continue;
        // The device link copies the message and never writes to it.
        ALARM_ITEM item{};
        item.ordinal = alarm->m_wOrdinal;
        item.message = textOf(alarm->m_strMessage);
        item.messageLength = static_cast<int32_t>(alarm->m_strMessage.size());
        item.code1 = alarm->m_nStatus;
        item.code2 = alarm->m_nRecurrence;
        // The date is split once for both fields.
        const auto when = alarm->m_time.parts();
        item.hour = timeField(when ? when->hour : -1);
        item.minute = timeField(when ? when->minute : -1);
        c.lorx->AddItem(LORX_ITEM_ALARM, slot, &item);
    }
    std::string blank = blankEntry(modes);
    for (int i = 0; i < unusedEntries(store->m_nUnusedEntries); ++i) {
        // Every field of a blank alarm is set: the watch shows an unused entry at 00:00.
        ALARM_ITEM item{};
        item.ordinal = 0;
        item.message = textOf(blank);
        item.messageLength = static_cast<int32_t>(blank.size());
        item.code1 = 0;
        item.code2 = 1;
        item.hour = 0;
        item.minute = 0;
        c.lorx->AddItem(LORX_ITEM_ALARM, slot, &item);
    }
    c.lorx->AddApp(LORX_ITEM_ALARM, slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer

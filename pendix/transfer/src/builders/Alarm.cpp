// The alarms, then the unused entries the store keeps room for.
#include "Builders.h"

#include "Organiser.h"
#include "../TransferInternal.h"

#include <alarmstore/Alarmstore.h>

namespace transfer {

bool AlarmBuilder::queue(const BuildContext& c, BYTE slot, const CAlarm& alarm) {
    if (!alarm.m_nSend) return false;
    // The device link copies the message and never writes to it.
    ALARM_ITEM item{};
    item.ordinal = alarm.m_wOrdinal;
    item.message = textOf(alarm.m_strMessage);
    item.messageLength = static_cast<int32_t>(alarm.m_strMessage.size());
    item.code1 = alarm.m_nStatus;
    item.code2 = alarm.m_nRecurrence;
    // The date is split once for both fields.
    const auto when = alarm.m_time.parts();
    item.hour = timeField(when ? when->hour : -1);
    item.minute = timeField(when ? when->minute : -1);
    c.lorx->AddItem(LORX_ITEM_ALARM, slot, &item);
    return true;
}

void AlarmBuilder::finish(const BuildContext& c, const BuildTarget& t, const CAlarmstore& store) {
    std::string blank = blankEntry(t.modes);
    for (int i = 0; i < unusedEntries(store.m_nUnusedEntries); ++i) {
        // Every field of a blank alarm is set: the watch shows an unused entry at 00:00.
        ALARM_ITEM item{};
        item.ordinal = 0;
        item.message = textOf(blank);
        item.messageLength = static_cast<int32_t>(blank.size());
        item.code1 = 0;
        item.code2 = 1;
        item.hour = 0;
        item.minute = 0;
        c.lorx->AddItem(LORX_ITEM_ALARM, t.slot, &item);
    }
    c.lorx->AddApp(LORX_ITEM_ALARM, t.slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

void AlarmBuilder::Build(const BuildContext& c, const BuildTarget& t, CAlarmstore* store) {
    for (const CAlarm* alarm : store->m_alarmList)
        if (alarm) queue(c, t.slot, *alarm);
    finish(c, t, *store);
}

void AlarmBuilder::AsRead::Take(const CAlarm& alarm) {
    ++taken_;
    count_ += queue(c_, t_.slot, alarm);
}

}  // namespace transfer

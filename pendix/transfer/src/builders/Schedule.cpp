// The schedules of the sets marked to send, each sorted as its set orders it.
#include "Builders.h"

#include "../TransferInternal.h"

#include <planstore/Planstore.h>

namespace transfer {

// Sorts, renumbers and queues the marked schedules inside the marked sets, then adds the
// application. Sorting and numbering change the store's own entries, and must come before the
// items are built because these carry the new numbers. Group numbers run on across sets, while
// entry numbers restart at 0 in each schedule.
void ScheduleBuilder::Build(const BuildContext& c, const BuildTarget& t, CPlanstore* store) {
    const BYTE slot = t.slot;
    const int limit = c.option(LORX_OPT_MAX_SCHEDULE_ENTRIES);
    uint16_t counter = 0;
    for (CSchList* set : store->m_scheduleSets) {
        if (!set || !set->m_nSend) continue;
        for (CSchGroup* schedule : set->m_schedules) {
            if (!schedule || !schedule->m_nSend) continue;
            if (set->m_nType == CSchList::DateOnly)
                schedule->SortByDate();
            else if (set->m_nType == CSchList::DayAndTime)
                schedule->SortByDOWTime();
            else
                schedule->SortByDateTime();
            // Null entries use up no number, and entries beyond the limit are still numbered.
            uint16_t index = 0;
            for (CSchItem* entry : schedule->m_entries)
                if (entry) entry->m_nIndex = index++;

            std::string name = schedule->m_strName;
            std::string shortName = set->m_strMemberDescription;
            int added = 0;
            for (CSchItem* entry : schedule->m_entries) {
                // The limit holds per schedule, not for the whole transfer; at 0 or below no entry
                // is sent.
                if (added >= limit) break;
                if (!entry) continue;
                std::string text = entry->m_strMessage;
                LORX_SCHEDULE_ITEM item{};
                item.group = counter;
                item.name = textOf(name);
                item.nameLength = static_cast<int32_t>(name.size());
                item.shortName = textOf(shortName);
                item.shortNameLength = static_cast<int32_t>(shortName.size());
                item.setType = static_cast<uint32_t>(set->m_nType);
                item.entryNumber = entry->m_nIndex;
                item.text = textOf(text);
                item.textLength = static_cast<int32_t>(text.size());
                item.date = entry->m_dtDateTime.value;
                item.dayOfWeek = entry->m_nDayOfWeek;
                c.lorx->AddItem(LORX_ITEM_SCHEDULE, slot, &item);
                ++added;
            }
            // A sent schedule takes a group number even when it had no entries. Two marked
            // schedules in one set and one in the next become groups 0, 1 and 2.
            ++counter;
        }
    }
    c.lorx->AddApp(LORX_ITEM_SCHEDULE, slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer

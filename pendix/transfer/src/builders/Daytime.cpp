// Time of Day: one record per time zone page, with the zone's offset and formats.
#include "Builders.h"

#include "../TransferInternal.h"

#include <daytimestore/Daytimestore.h>

#include <platform/ini.h>
#include <platform/timezone.h>

#include <cstdlib>

namespace transfer {

// Walks the store's time zone pages and queues one record for each, built from the page's settings
// and the offset its zone index selects in the zone list. An index outside that list counts as
// offset 0. Pages that follow the system have their daylight saving flag refreshed in the store
// first, since the later steps read it.
void DaytimeBuilder::Build(const BuildContext& c, const BuildTarget&, CDaytimestore* store) {
    const int adjustment = px::ini::getInt(c.iniPath, "Main", "DaytimeAdjustment", 0);
    for (int z = 0; z < CDaytimestore::kPages; ++z) {
        CTimeZone& zone = store->m_timeZone[z];
        const int index = zone.m_nZone;
        const int offset = index >= 0 && static_cast<std::size_t>(index) < store->m_zoneList.size()
                               ? store->m_zoneList[static_cast<std::size_t>(index)].m_nOffset
                               : 0;
        if (zone.m_nFollowSystem)
            zone.m_nDaylightSaving = px::tz::systemZone().state == px::tz::ZoneState::Daylight ? 1 : 0;
        const int total = offset + (zone.m_nDaylightSaving ? 60 : 0);

        const int absolute = std::abs(offset);
        const int quarter = absolute % 60 == 15 ? 1 : absolute % 60 == 30 ? 2 : absolute % 60 == 45 ? 3 : 0;
        // Bits 2 to 5 hold whole hours and bits 0 and 1 the quarters, both without daylight
        // saving. An offset of 330 minutes gives 5 << 2 | 2 = 0x16, or 0x56 with daylight saving.
        int offsetByte = (((absolute / 60) & 0x0F) << 2) | quarter;
        if (zone.m_nDaylightSaving) offsetByte |= 0x40;
        if (total < 0) offsetByte |= 0x80;

        std::string label = zone.m_strLabel;
        LORX_DAYTIME_ITEM item{};
        item.timeIndex = static_cast<BYTE>(z);
        item.label = textOf(label);
        item.labelLength = static_cast<int32_t>(label.size());
        // Minutes become seconds before the adjustment is added: 330 with daylight saving is 390 *
        // 60 = 23400.
        item.timeValue = total * 60 + adjustment;
        item.offset = static_cast<BYTE>(offsetByte);
        item.setting1 = index;
        item.setting2 = zone.m_nDateFormat == 1 ? 0 : zone.m_nDateFormat == 2 ? 1 : 2;
        item.setting3 = zone.m_nTimeFormat != 0 ? 1 : 0;
        item.setting4 = zone.m_nFollowSystem;
        item.setting5 = zone.m_nDaylightSaving;
        item.setting6 = zone.m_nWeekDisplay != 0 ? 1 : 0;
        item.setting7 = zone.m_nFirstDayOfWeek != 0 ? 1 : 0;
        c.lorx->AddItem(LORX_ITEM_DAYTIME, 0, &item);
    }
}

}  // namespace transfer

// The appointments marked to send, then the unused entries.
#include "Builders.h"

#include "Organiser.h"
#include "../TransferInternal.h"

#include <datebookstore/Datebookstore.h>

#include <platform/oledate.h>

namespace transfer {

void AppointmentBuilder::Build(const BuildContext& c, const BuildTarget& t, CDatebookstore* store) {
    const BYTE slot = t.slot;
    CCorestore* modes = t.modes;
    store->UpdateAppointments();
    for (CDatebook* appointment : store->m_appointments) {
        if (!appointment || !appointment->m_nSend) continue;
        // The device link copies the text before it returns: no copy of our own.
        std::string& message = appointment->m_strMessage;
        LORX_DATEBOOK_ITEM item{};
        item.ordinal = static_cast<uint16_t>(appointment->m_nOrdinal);
        item.message = textOf(message);
        item.messageLength = static_cast<int32_t>(message.size());
        item.date = appointment->m_dtDateTime.value;
        item.kind = appointment->m_nArmed ? 3 : 1;
        switch (appointment->m_nRecurrence) {
        case 1: case 2: case 3: case 11: case 12: case 13:
            item.code2 = appointment->m_nRecurrence;
            break;
        default:
            item.code2 = 0;
            break;
        }
        item.code3 = appointment->m_nAlert;
        c.lorx->AddItem(LORX_ITEM_DATEBOOK, slot, &item);
    }
    std::string blank = blankEntry(modes);
    const double blankDate = px::makeOleDate(2002, 1, 1, 12, 0, 0).value_or(0.0);
    for (int i = 0; i < unusedEntries(store->m_nUnusedEntries); ++i) {
        LORX_DATEBOOK_ITEM item{};
        item.ordinal = 0;
        item.message = textOf(blank);
        item.messageLength = static_cast<int32_t>(blank.size());
        item.date = blankDate;
        item.kind = 0;
        item.code2 = 0;
        item.code3 = 3;
        c.lorx->AddItem(LORX_ITEM_DATEBOOK, slot, &item);
    }
    c.lorx->AddApp(LORX_ITEM_DATEBOOK, slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

}  // namespace transfer

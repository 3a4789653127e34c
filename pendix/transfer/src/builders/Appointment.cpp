// The appointments marked to send, then the unused entries.
#include "Builders.h"

#include "Organiser.h"
#include "../TransferInternal.h"

#include <datebookstore/Datebookstore.h>

#include <platform/oledate.h>

namespace transfer {

// The line's message is a view of the record's own text, so a line is good only while that record
// lives unless the text is kept elsewhere, as Take does.
AppointmentBuilder::Line AppointmentBuilder::lineOf(const CDatebook& a) {
    Line line;
    line.ordinal = a.m_nOrdinal;
    line.message = a.m_strMessage;
    line.date = a.m_dtDateTime;
    line.armed = a.m_nArmed;
    line.recurrence = a.m_nRecurrence;
    line.alert = a.m_nAlert;
    line.send = a.m_nSend;
    return line;
}

void AppointmentBuilder::queue(const BuildContext& c, BYTE slot, const Line& line) {
    // The device link copies the text before it returns: no copy of our own.
    LORX_DATEBOOK_ITEM item{};
    // The ordinal is cut to 16 bits: 65537 would go out as 1.
    item.ordinal = static_cast<uint16_t>(line.ordinal);
    item.message = textOf(line.message);
    item.messageLength = static_cast<int32_t>(line.message.size());
    item.date = line.date.value;
    item.kind = line.armed ? 3 : 1;
    // Only the recurrence codes 1 to 3 and 11 to 13 pass through; another value, say 4, is queued
    // as 0, the code the unused entries carry too.
    switch (line.recurrence) {
    case 1: case 2: case 3: case 11: case 12: case 13:
        item.code2 = line.recurrence;
        break;
    default:
        item.code2 = 0;
        break;
    }
    item.code3 = line.alert;
    c.lorx->AddItem(LORX_ITEM_DATEBOOK, slot, &item);
}

void AppointmentBuilder::finish(const BuildContext& c, const BuildTarget& t, const CDatebookstore& store) {
    std::string blank = blankEntry(t.modes);
    // Should the date not convert, the unused entries fall back to OLE date 0.
    const double blankDate = px::makeOleDate(2002, 1, 1, 12, 0, 0).value_or(0.0);
    for (int i = 0; i < unusedEntries(store.m_nUnusedEntries); ++i) {
        LORX_DATEBOOK_ITEM item{};
        item.ordinal = 0;
        item.message = textOf(blank);
        item.messageLength = static_cast<int32_t>(blank.size());
        item.date = blankDate;
        item.kind = 0;
        item.code2 = 0;
        item.code3 = 3;
        c.lorx->AddItem(LORX_ITEM_DATEBOOK, t.slot, &item);
    }
    c.lorx->AddApp(LORX_ITEM_DATEBOOK, t.slot, t.mode->m_nProtected, AppName(t.mode).c_str());
}

void AppointmentBuilder::Build(const BuildContext& c, const BuildTarget& t, CDatebookstore* store) {
    // The update comes before the walk because it sets the send flags that the loop tests.
    store->UpdateAppointments();
    for (const CDatebook* appointment : store->m_appointments)
        if (appointment && appointment->m_nSend) queue(c, t.slot, lineOf(*appointment));
    finish(c, t, *store);
}

void AppointmentBuilder::AsRead::Take(const CDatebook& appointment) {
    ++taken_;
    Line line = lineOf(appointment);
    // The record may be gone by the time Finish runs, so the view is moved to a copy in texts_,
    // whose blocks stay put as more are added.
    line.message = texts_.keep(line.message);
    lines_.push_back(line);
}

void AppointmentBuilder::AsRead::Finish(const CDatebookstore& store) {
    // The flags the store's update would give them now.
    const CDatebookstore::Selection selection(store, px::OleDateTime::now());
    for (const Line& line : lines_) {
        // Skipped lines are not counted, so count() stays 0 until Finish has run, while taken()
        // already includes them.
        if (!selection.SendOf(line.date, line.recurrence, line.send)) continue;
        queue(c_, t_.slot, line);
        ++count_;
    }
    finish(c_, t_, store);
}

}  // namespace transfer

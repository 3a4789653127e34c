/*
 * Writes and reads a set as name, selected flag and timer list, an order both branches must keep.
 */
#include <timerstore/TimerSet.h>

PX_IMPLEMENT_SERIAL(CTimerSet, 1)

void CTimerSet::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strName << m_nSelected;
        ar.WriteList(m_timerList);
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CTimerSet schema");
    ar >> m_strName >> m_nSelected;
    ar.ReadList(m_timerList);
}

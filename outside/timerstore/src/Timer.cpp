/*
 * Writes and reads one timer's record; both branches must list the fields in the same order.
 */
#include <timerstore/Timer.h>

PX_IMPLEMENT_SERIAL(CTimer, 1)

void CTimer::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strMessage << m_nHours << m_nMinutes << m_nSeconds << m_nActionAtEnd
           << m_nHiddenFlag << m_nHalfwayReminder << m_nOrder;
        return;
    }
    // Checked first, so an unknown layout throws before any field is changed.
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CTimer schema");
    ar >> m_strMessage >> m_nHours >> m_nMinutes >> m_nSeconds >> m_nActionAtEnd >>
        m_nHiddenFlag >> m_nHalfwayReminder >> m_nOrder;
}

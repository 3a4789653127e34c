/*
 * Writes and reads one interval timer as a plain run of fields whose order both branches of
 * Serialize must share.
 */
#include <repeaterstore/Repeater.h>

// The schema number must agree with the check in Serialize.
PX_IMPLEMENT_SERIAL(CRepeater, 1)

void CRepeater::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strMessage << m_nHours << m_nMinutes << m_nSeconds << m_nHiddenFlag
           << m_nHalfwayReminder << m_nOrder;
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CRepeater schema");
    ar >> m_strMessage >> m_nHours >> m_nMinutes >> m_nSeconds >> m_nHiddenFlag >>
        m_nHalfwayReminder >> m_nOrder;
}

/*
 * Writes and reads the eight settings of a time zone page. Both directions use the same member
 * order, and reading refuses a schema other than 1 before touching any member.
 */
#include <daytimestore/TimeZone.h>

PX_IMPLEMENT_SERIAL(CTimeZone, 1)

void CTimeZone::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strLabel << m_nZone << m_nDateFormat << m_nFirstDayOfWeek << m_nTimeFormat
           << m_nDaylightSaving << m_nFollowSystem << m_nWeekDisplay;
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CTimeZone schema");
    ar >> m_strLabel >> m_nZone >> m_nDateFormat >> m_nFirstDayOfWeek >> m_nTimeFormat >>
        m_nDaylightSaving >> m_nFollowSystem >> m_nWeekDisplay;
}

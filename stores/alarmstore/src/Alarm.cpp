/*
 * Starts alarms at noon and moves them to and from an archive; reading must follow the order in
 * which storing wrote the fields.
 */
#include <alarmstore/Alarm.h>

PX_IMPLEMENT_SERIAL(CAlarm, 1)

namespace { namespace PX_UNIT_ID {

// Worked out once: every alarm a file holds starts from it before its own time is read.
const px::OleDateTime& defaultTime() {
    static const px::OleDateTime noon = px::OleDateTime::fromParts(2000, 1, 1, 12, 0, 0);
    return noon;
}

}}  // namespace

CAlarm::CAlarm() : m_time(PX_UNIT_ID::defaultTime()) {}

void CAlarm::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        // m_nLanguageOffset is not written, so reading leaves it as it was.
        ar << m_time << std::int32_t{m_nStatus} << std::int32_t{m_nSend} << m_wOrdinal
           << m_strMessage << std::int32_t{m_nRecurrence};
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema,
                               "CAlarm schema " + std::to_string(ar.GetObjectSchema()));
    m_time = ar.ReadDate();
    m_nStatus = ar.ReadInt();
    m_nSend = ar.ReadInt();
    m_wOrdinal = ar.ReadWord();
    ar >> m_strMessage;
    m_nRecurrence = ar.ReadInt();
    // A stored 7 becomes 1, while 2 and negative values pass unchanged.
    if (m_nStatus > kArmed) m_nStatus = kDisarmed;
}

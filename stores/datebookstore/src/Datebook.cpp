/*
 * Gives an appointment its starting moment, its copying and its archive layout. The copy
 * constructor and the assignment share copyFrom, while Serialize writes only the newest layout and
 * reads schemas 1 to 3. m_nLanguageOffset is copied but not archived, so it does not come back
 * from a file.
 */
#include <datebookstore/Datebook.h>

#include <platform/olespan.h>

PX_IMPLEMENT_SERIAL_UNREAD(CDatebook, 3)

CDatebook::CDatebook() {
    const px::OleDateTime now = px::OleDateTime::now();
    const auto p = now.parts();
    // The default is the present hour one day on, with the minutes dropped: 14:37 on 3 May gives
    // 14:00 on 4 May. A clock value without parts is used as it is.
    m_dtDateTime = p ? px::addDays(px::OleDateTime::fromParts(p->year, p->month, p->day, p->hour), 1) : now;
}

CDatebook::CDatebook(const CDatebook& other) : px::Persistent() { copyFrom(other); }

CDatebook& CDatebook::operator=(const CDatebook& other) {
    if (this != &other) copyFrom(other);
    return *this;
}

void CDatebook::copyFrom(const CDatebook& other) {
    m_nOrdinal = other.m_nOrdinal;
    m_strMessage = other.m_strMessage;
    m_dtDateTime = other.m_dtDateTime;
    m_nSpare = other.m_nSpare;
    m_nRecurrence = other.m_nRecurrence;
    m_nAlert = other.m_nAlert;
    m_nArmed = other.m_nArmed;
    m_nSend = other.m_nSend;
    m_strSourceId = other.m_strSourceId;
    m_nLanguageOffset = other.m_nLanguageOffset;
}

void CDatebook::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_nOrdinal) << m_strMessage << m_dtDateTime
           << static_cast<std::int32_t>(m_nRecurrence) << static_cast<std::int32_t>(m_nAlert)
           << static_cast<std::int32_t>(m_nArmed) << static_cast<std::int32_t>(m_nSpare)
           << static_cast<std::int32_t>(m_nSend) << m_strSourceId;
        return;
    }
    const std::uint16_t schema = ar.GetObjectSchema();
    if (schema < 1 || schema > 3)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CDatebook schema " + std::to_string(schema));
    m_nOrdinal = ar.ReadInt();
    ar >> m_strMessage;
    m_dtDateTime = ar.ReadDate();
    m_nRecurrence = ar.ReadInt();
    m_nAlert = ar.ReadInt();
    m_nArmed = ar.ReadInt();
    m_nSpare = ar.ReadInt();
    // Schema 1 ends before this field and schema 2 before the source id; reading on would take the
    // bytes of whatever follows the record.
    m_nSend = schema >= 2 ? ar.ReadInt() : 0;
    if (schema >= 3)
        ar >> m_strSourceId;
    else
        m_strSourceId.clear();
}

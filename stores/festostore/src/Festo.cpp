/*
 * Builds a default occasion, moves it to and from an archive, and orders two by next occurrence.
 * Storing and loading must walk the same fields in the same order.
 */
#include <festostore/Festo.h>

#include <platform/olespan.h>

#include <climits>

PX_IMPLEMENT_SERIAL_UNREAD(CFesto, 3)

CFesto::CFesto()
    : m_dtDate(px::dateOnly(px::addDays(px::OleDateTime::now(), 1))),
      m_dtNextOccurrence(m_dtDate) {
    // A date without calendar parts gives -1, which monthDayOf takes as no day of the year.
    const auto p = m_dtDate.parts();
    m_nDay = p ? p->day : -1;
    m_nMonth = p ? p->month : -1;
}

void CFesto::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_dtDate << m_dtNextOccurrence << static_cast<std::int32_t>(m_nSpare) << m_nOrdinal << m_strMessage
           << static_cast<std::int32_t>(m_nDay) << static_cast<std::int32_t>(m_nMonth)
           << static_cast<std::int32_t>(m_nType) << static_cast<std::int32_t>(m_nRecurring)
           << static_cast<std::int32_t>(m_nIgnoreYear) << static_cast<std::int32_t>(m_nSend) << std::string();
        return;
    }
    const std::uint16_t schema = ar.GetObjectSchema();
    if (schema < 1 || schema > 3)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CFesto schema " + std::to_string(schema));
    m_dtDate = ar.ReadDate();
    m_dtNextOccurrence = ar.ReadDate();
    m_nSpare = ar.ReadInt();
    m_nOrdinal = ar.ReadWord();
    ar >> m_strMessage;
    m_nDay = ar.ReadInt();
    m_nMonth = ar.ReadInt();
    m_nType = ar.ReadInt();
    m_nRecurring = ar.ReadInt();
    m_nIgnoreYear = ar.ReadInt();
    // A schema 1 record holds no send value, so reading one would eat into the data after it.
    m_nSend = schema >= 2 ? ar.ReadInt() : 0;
    // Still has to be consumed, or the next read would start inside this text.
    if (schema >= 3) ar.SkipString();  // always empty; nothing uses it
}

int CFesto::CompareFestoObListItems(const CFesto* a, const CFesto* b) {
    const long long ka = px::oleSeconds(a->m_dtNextOccurrence).value_or(LLONG_MAX);
    const long long kb = px::oleSeconds(b->m_dtNextOccurrence).value_or(LLONG_MAX);
    // Equal keys give -1 in either argument order, so this is no strict ordering for std::sort.
    return ka <= kb ? -1 : 1;
}

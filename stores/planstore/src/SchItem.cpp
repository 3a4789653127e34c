/*
 * Stores one entry and ranks entries for sorting. Each public comparison breaks the dates into
 * parts, lists the parts that matter as keys from most to least significant, and lets compareKeys
 * decide. Entries whose keys all agree are ranked by message.
 */
#include <planstore/SchItem.h>

#include <platform/codec.h>

PX_IMPLEMENT_SERIAL(CSchItem, 1)

namespace { namespace PX_UNIT_ID {

// The -1 defaults are below any real date part, so entries without a valid date sort ahead of the
// dated ones.
struct Moment {
    int year = -1, month = -1, day = -1, hour = -1, minute = -1;
};

// A date that is not valid answers -1 in every part, as the date getters do.
Moment momentOf(const CSchItem* item) {
    Moment m;
    if (auto p = item->m_dtDateTime.parts()) {
        m.year = p->year;
        m.month = p->month;
        m.day = p->day;
        m.hour = p->hour;
        m.minute = p->minute;
    }
    return m;
}

// Both texts are raised to capitals in code page 1252, so case does not affect the order.
int compareMessages(const CSchItem* a, const CSchItem* b) {
    return px::cp1252::upper(a->m_strMessage) <= px::cp1252::upper(b->m_strMessage) ? -1 : 1;
}

// -1 or 1 at the first key that differs, else the messages decide.
template <std::size_t N>
int compareKeys(const int (&ka)[N], const int (&kb)[N], const CSchItem* a, const CSchItem* b) {
    // The first difference settles it: weekday and time keys {1, 10, 0} against {1, 9, 0} differ
    // at the hour and give 1, and the minutes are never looked at.
    for (std::size_t i = 0; i < N; ++i)
        if (ka[i] != kb[i]) return ka[i] < kb[i] ? -1 : 1;
    return compareMessages(a, b);
}

}}  // namespace

CSchItem::CSchItem() : m_dtDateTime(px::OleDateTime::now()) {}

// The set type is not written, so an entry read back has the constructor's 3 even inside a
// day-and-time set.
void CSchItem::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strMessage << m_dtDateTime << static_cast<std::int32_t>(m_nDayOfWeek) << m_nIndex;
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema,
                               "CSchItem schema " + std::to_string(ar.GetObjectSchema()));
    m_strMessage = ar.ReadString();
    m_dtDateTime = ar.ReadDate();
    m_nDayOfWeek = ar.ReadInt();
    m_nIndex = ar.ReadWord();
}

// The time of day is left out, so two entries on one day are ranked by message, not by hour.
int CSchItem::CompareItemsByDate(const CSchItem* a, const CSchItem* b) {
    const PX_UNIT_ID::Moment ma = PX_UNIT_ID::momentOf(a), mb = PX_UNIT_ID::momentOf(b);
    const int ka[] = {ma.year, ma.month, ma.day};
    const int kb[] = {mb.year, mb.month, mb.day};
    return PX_UNIT_ID::compareKeys(ka, kb, a, b);
}

// Ignores the calendar date: a Monday entry precedes a Tuesday one whatever their dates.
int CSchItem::CompareItemsByDOWTime(const CSchItem* a, const CSchItem* b) {
    const PX_UNIT_ID::Moment ma = PX_UNIT_ID::momentOf(a), mb = PX_UNIT_ID::momentOf(b);
    const int ka[] = {a->m_nDayOfWeek, ma.hour, ma.minute};
    const int kb[] = {b->m_nDayOfWeek, mb.hour, mb.minute};
    return PX_UNIT_ID::compareKeys(ka, kb, a, b);
}

// Seconds are not compared; entries within the same minute go by message.
int CSchItem::CompareItemsByDateTime(const CSchItem* a, const CSchItem* b) {
    const PX_UNIT_ID::Moment ma = PX_UNIT_ID::momentOf(a), mb = PX_UNIT_ID::momentOf(b);
    const int ka[] = {ma.year, ma.month, ma.day, ma.hour, ma.minute};
    const int kb[] = {mb.year, mb.month, mb.day, mb.hour, mb.minute};
    return PX_UNIT_ID::compareKeys(ka, kb, a, b);
}

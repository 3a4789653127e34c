/*
 * Stores a set as three fields of its own followed by its timer list, in the same order for
 * writing and reading.
 */
#include <repeaterstore/RepeaterSet.h>

PX_IMPLEMENT_SERIAL(CRepeaterSet, 1)

void CRepeaterSet::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strName << m_nSelected << m_nActionAtEnd;
        ar.WriteList(m_repeaterList);
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CRepeaterSet schema");
    ar >> m_strName >> m_nSelected >> m_nActionAtEnd;
    ar.ReadList(m_repeaterList);
}

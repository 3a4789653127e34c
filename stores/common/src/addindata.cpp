/*
 * Stores an add-in descriptor as five fields in a fixed order under schema 1; the language offset
 * is not among them and stays unset by reading.
 */
#include <storecommon/addindata.h>

PX_IMPLEMENT_SERIAL(CAddInData, 1)

void CAddInData::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_nIndex << m_strLibrary << m_strName << m_strDescription << m_nFlag;
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema,
                               "CAddInData schema " + std::to_string(ar.GetObjectSchema()));
    ar >> m_nIndex >> m_strLibrary >> m_strName >> m_strDescription >> m_nFlag;
}

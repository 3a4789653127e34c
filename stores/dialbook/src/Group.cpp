/*
 * Stores a group as its name, two numbers, a zero and its members, and loads them in the same
 * order.
 */
#include <dialbook/Group.h>

PX_IMPLEMENT_SERIAL(CGroup, 1)

void CGroup::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strName << std::int32_t{m_nValue1} << std::int32_t{m_nValue2} << std::int32_t{0};
        ar.WriteList(m_memberList);
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema,
                               "CGroup schema " + std::to_string(ar.GetObjectSchema()));
    ar >> m_strName;
    m_nValue1 = ar.ReadInt();
    m_nValue2 = ar.ReadInt();
    // Skips the zero written when storing; otherwise the member list would be read four bytes
    // early.
    ar.ReadInt();  // reserved
    ar.ReadList(m_memberList);
}

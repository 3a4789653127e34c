/*
 * Copies, stores and fills one schedule set. The set owns its schedules and, through them, their
 * entries, so replacing its content has to free two levels before copying. Sample schedules get
 * their name here and their entries from CSchGroup.
 */
#include <planstore/SchList.h>

#include "PlanstoreStrings.h"

PX_IMPLEMENT_SERIAL(CSchList, 1)

CSchList::CSchList() : m_nLanguageOffset(GetLanguageOffset()) {}

CSchList::CSchList(const CSchList* other) { copyFrom(*other); }

CSchList& CSchList::operator=(const CSchList& other) {
    if (this == &other) return *this;
    // The schedules replaced belong to this set alone, with their entries.
    for (CSchGroup* g : m_schedules) px::DestroyObjects(g->m_entries);
    px::DestroyObjects(m_schedules);
    copyFrom(other);
    return *this;
}

// Expects the old schedules to be freed already, since clearing the list only drops the pointers.
void CSchList::copyFrom(const CSchList& other) {
    // A copy is a new set that the user has not chosen to send yet.
    m_nSend = 0;
    m_strName = other.m_strName;
    m_strMemberDescription = other.m_strMemberDescription;
    m_nType = other.m_nType;
    m_nSpare = other.m_nSpare;
    m_nSetNumber = other.m_nSetNumber;
    m_nLanguageOffset = other.m_nLanguageOffset;
    m_schedules.clear();
    m_schedules.reserve(other.m_schedules.size());
    // The pointer constructor copies the entries too. Schedules keep their own send flags, so
    // marking the copied set is enough to restore the original choice.
    for (const CSchGroup* g : other.m_schedules) m_schedules.push_back(new CSchGroup(g));
}

// Reading must follow the writing order field by field, with the schedules last.
void CSchList::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<std::int32_t>(m_nSend) << m_strName << m_strMemberDescription
           << static_cast<std::int32_t>(m_nType) << m_nSpare << static_cast<std::int32_t>(m_nSetNumber);
        ar.WriteList(m_schedules);
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema,
                               "CSchList schema " + std::to_string(ar.GetObjectSchema()));
    m_nSend = ar.ReadInt();
    m_strName = ar.ReadString();
    m_strMemberDescription = ar.ReadString();
    m_nType = ar.ReadInt();
    m_nSpare = ar.ReadWord();
    m_nSetNumber = ar.ReadInt();
    ar.ReadList(m_schedules);
}

// All n schedules share one name and id 0, so a caller that needs them distinct has to set that
// itself. The sample entry uses the schedule's own language offset.
void CSchList::CreateNew(unsigned long n) {
    const std::string name = planstore::strings().get(planstore::kSampleSchedule, m_nLanguageOffset);
    for (unsigned long i = 0; i < n; ++i) {
        auto* schedule = new CSchGroup;
        schedule->m_nID = 0;
        schedule->m_nSend = 0;
        schedule->m_strName = name;
        schedule->CreateNew(1);
        m_schedules.push_back(schedule);
    }
}

// Gaps are not filled: ids 0, 1 and 4 give 5. The empty case is separate so that numbering starts
// at 0 and not at 1.
std::uint16_t CSchList::GetNextGroupID() const {
    if (m_schedules.empty()) return 0;
    std::uint16_t highest = 0;
    for (const CSchGroup* g : m_schedules)
        if (g->m_nID > highest) highest = g->m_nID;
    return static_cast<std::uint16_t>(highest + 1);
}

int CSchList::GetLanguageOffset() { return CSchGroup::GetLanguageOffset(); }

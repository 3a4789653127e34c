/*
 * Copies, stores, fills and sorts one schedule. Its list owns entries by raw pointer, so copying
 * makes new entries and assignment destroys the old ones first. Sorting relies on the comparison
 * functions of CSchItem, and sample texts follow the language offset taken at construction.
 */
#include <planstore/SchGroup.h>

#include "PlanstoreStrings.h"

#include <platform/language.h>
#include <platform/paths.h>

#include <cstdio>

PX_IMPLEMENT_SERIAL(CSchGroup, 1)

CSchGroup::CSchGroup() : m_nLanguageOffset(GetLanguageOffset()) {}

CSchGroup::CSchGroup(const CSchGroup* other) { copyFrom(*other); }

CSchGroup& CSchGroup::operator=(const CSchGroup& other) {
    // Without this check, self-assignment would destroy the very entries it is about to copy.
    if (this == &other) return *this;
    // The entries replaced belong to this schedule alone; dropping them unfreed would
    // leak them, since nothing else holds them.
    px::DestroyObjects(m_entries);
    copyFrom(other);
    return *this;
}

// Clearing the list drops pointers without freeing, so the entries must already be gone. That
// holds for both callers: a constructor starts empty, and assignment destroys them first.
void CSchGroup::copyFrom(const CSchGroup& other) {
    m_strName = other.m_strName;
    m_nID = other.m_nID;
    m_nSend = other.m_nSend;
    m_nLanguageOffset = other.m_nLanguageOffset;
    m_entries.clear();
    m_entries.reserve(other.m_entries.size());
    for (const CSchItem* e : other.m_entries) m_entries.push_back(new CSchItem(*e));
}

// The language offset is not stored; a schedule read from a file keeps the one from its
// constructor.
void CSchGroup::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << m_strName << m_nID;
        ar.WriteList(m_entries);
        ar << static_cast<std::int32_t>(m_nSend);
        return;
    }
    if (ar.GetObjectSchema() != 1)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema,
                               "CSchGroup schema " + std::to_string(ar.GetObjectSchema()));
    m_strName = ar.ReadString();
    m_nID = ar.ReadWord();
    ar.ReadList(m_entries);
    m_nSend = ar.ReadInt();
}

// The number shown is the index plus 1: the third entry has index 2 and reads "SAMPLE #3" in
// English. Numbering restarts with each call, whatever the list already holds.
void CSchGroup::CreateNew(unsigned long n) {
    const std::string sample = planstore::strings().get(planstore::kSampleEntry, m_nLanguageOffset);
    for (unsigned long i = 0; i < n; ++i) {
        auto* entry = new CSchItem;
        entry->m_nIndex = static_cast<std::uint16_t>(i);
        entry->m_strMessage = sample + " #" + std::to_string(i + 1);
        entry->m_nDayOfWeek = 0;
        m_entries.push_back(entry);
    }
}

void CSchGroup::SortByDate() { m_entries.Sort(&CSchItem::CompareItemsByDate); }
void CSchGroup::SortByDOWTime() { m_entries.Sort(&CSchItem::CompareItemsByDOWTime); }
void CSchGroup::SortByDateTime() { m_entries.Sort(&CSchItem::CompareItemsByDateTime); }

int CSchGroup::GetLanguageOffset() {
    return px::languageOffset(px::skinOf(px::paths::programFolder()));
}

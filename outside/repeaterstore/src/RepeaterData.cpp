#include <repeaterstore/RepeaterData.h>

#include "RepeaterstoreStrings.h"

#include <algorithm>
#include <unordered_set>

namespace {

// A file written with back-references may list one object twice; the editors delete
// every listed object, so each may appear once only.
template <class T>
void dropRepeats(CObjectList<T>& list) {
    std::unordered_set<T*> seen;
    std::erase_if(list, [&seen](T* p) { return !seen.insert(p).second; });
}

}  // namespace

CRepeaterData::CRepeaterData() : CStoreBase({"repeater", ".bin"}, 0) {}

CRepeaterData::~CRepeaterData() { FreeMemory(); }

int CRepeaterData::LoadData(unsigned long newStoreTimers, int instance, int languageOffset) {
    // A store loaded again (the download walks every mode with one store object)
    // would otherwise lose track of the records of the earlier load.
    FreeMemory();
    m_newStoreTimers = newStoreTimers;
    return LoadStandard(instance, 0, 0, languageOffset);
}

int CRepeaterData::SaveData() { return CStoreBase::SaveData(); }

void CRepeaterData::FreeMemory() {
    for (CRepeaterSet* set : m_setList)
        if (set) px::DestroyObjects(set->m_repeaterList);
    px::DestroyObjects(m_setList);
}

CRepeaterSet* CRepeaterData::SetToSend() const {
    for (CRepeaterSet* set : m_setList)
        if (set->m_nSelected) return set;
    return m_setList.empty() ? nullptr : m_setList.back();
}

int CRepeaterData::GetDownloadCount() const {
    const CRepeaterSet* set = SetToSend();
    if (!set) return 0;
    return static_cast<int>(std::min<std::size_t>(set->m_repeaterList.size(), kMaxTimersSent));
}

void CRepeaterData::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_wVersion = kVersion;
        ar << m_wVersion;
        for (int w : m_nColumnWidth) ar << w;
        ar << m_nDefaultTimerCount;
        ar.WriteList(m_setList);
        return;
    }
    ar >> m_wVersion;
    if (m_wVersion != kVersion)
        throw px::ArchiveError(px::ArchiveError::UnknownVersion, "interval timer store version");
    for (int& w : m_nColumnWidth) ar >> w;
    ar >> m_nDefaultTimerCount;
    ar.ReadList(m_setList);
}

void CRepeaterData::OnResetHeader() {
    m_wVersion = kVersion;
    std::fill(std::begin(m_nColumnWidth), std::end(m_nColumnWidth), 0);
    m_nDefaultTimerCount = 0;
}

void CRepeaterData::OnGoodRead() {
    dropRepeats(m_setList);
    for (CRepeaterSet* set : m_setList) dropRepeats(set->m_repeaterList);
    m_nDefaultTimerCount = std::clamp(m_nDefaultTimerCount, 0, kMaxDefaultTimerCount);
}

void CRepeaterData::OnCreateNew() {
    OnResetHeader();
    const unsigned long timers = std::min<unsigned long>(m_newStoreTimers, kMaxTimersSent);
    m_nDefaultTimerCount =
        static_cast<int>(std::min<unsigned long>(timers, kMaxDefaultTimerCount));

    auto* set = new CRepeaterSet;
    set->m_strName = repeaterstore::strings().get(repeaterstore::kDefaultSetName, m_nLanguageOffset);
    set->m_nSelected = 1;
    for (unsigned long i = 0; i < timers; ++i) {
        auto* timer = new CRepeater;
        const int minutes = static_cast<int>(i) + 5;
        timer->m_nHours = minutes / 60;
        timer->m_nMinutes = minutes % 60;
        timer->m_nOrder = static_cast<int>(i);
        timer->m_nLanguageOffset = m_nLanguageOffset;
        set->m_repeaterList.push_back(timer);
    }
    m_setList.push_back(set);
    SaveData();
}

std::string CRepeaterData::ReadErrorText() const {
    return repeaterstore::strings().get(repeaterstore::kReadError, m_nLanguageOffset);
}
std::string CRepeaterData::ReadErrorCaption() const {
    return repeaterstore::strings().get(repeaterstore::kCaption, m_nLanguageOffset);
}
std::string CRepeaterData::WriteErrorText() const {
    return repeaterstore::strings().get(repeaterstore::kWriteError, m_nLanguageOffset);
}
std::string CRepeaterData::WriteErrorCaption() const {
    return repeaterstore::strings().get(repeaterstore::kCaption, m_nLanguageOffset);
}

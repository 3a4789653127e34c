// The store of a timer mode: named sets of timers, of which one goes to the watch,
// kept in "<base>.bin" for instance 0 and "<base>%i.bin" for the others. The countdown
// timer store (CTimerData) and the interval timer store (CRepeaterData) are this one
// store over their own set and timer records; their files differ only in the number of
// list columns and in what a set and a timer hold.
#pragma once

#include <storecommon/store.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <unordered_set>
#include <utility>

namespace px::store {

// Set: a record with m_strName, m_nSelected and its timers in the list Timers.
// Timer: a record with m_nHours, m_nMinutes, m_nOrder and m_nLanguageOffset.
// Columns: the number of list column widths the file keeps.
template <class Set, class Timer, CObjectList<Timer> Set::*Timers, std::size_t Columns>
class TimerSetStore : public CStoreBase {
public:
    // The most timers of one set the watch takes in one download; the send stops there.
    static constexpr int kMaxTimersSent = 100;
    // The default-timer count never exceeds this: a default set larger than one
    // download could not be sent whole. Default timer i (from 0) lasts i + 5 minutes,
    // whole hours carried (65 minutes is 1:05:00).
    static constexpr int kMaxDefaultTimerCount = kMaxTimersSent;
    // A fresh store object's default-timer count: "not set by the caller", so loading
    // takes the file's count.
    static constexpr int kCountFromFile = -1;

    ~TimerSetStore() override { FreeMemory(); }

    // Loads the instance's file. newStoreTimers is the caller's number for a store
    // created because no file exists: the new store's one set (named by the store's
    // default set name, selected) then holds that many timers (at most kMaxTimersSent),
    // timer i lasting i + 5 minutes. The new store is saved at once.
    //
    // Loading first deletes the sets and timers the store still holds (FreeMemory).
    // The default-timer count an editor wrote before the call is its own setting (the
    // watch's timer count) and survives loading, within 0 to kMaxDefaultTimerCount;
    // only when none was written (kCountFromFile) it comes from the file, or for a new
    // store from newStoreTimers, within the same bounds.
    //
    // 1 when the file was read; 0 when the store was made anew (no file, or a file
    // that could not be read: that one is kept aside under a ".unreadable" name and
    // the user warned).
    int LoadData(unsigned long newStoreTimers, int instance, int languageOffset) {
        // A store loaded again (the download walks every mode with one store object)
        // would otherwise lose track of the records of the earlier load.
        FreeMemory();
        m_newStoreTimers = newStoreTimers;
        // A count still as the last load left it was not the caller's.
        m_callersCount = m_nDefaultTimerCount == m_countLoaded ? kCountFromFile : m_nDefaultTimerCount;
        const int result = LoadStandard(instance, 0, 0, languageOffset);
        if (m_callersCount != kCountFromFile) m_nDefaultTimerCount = boundedCount(m_callersCount);
        m_countLoaded = m_nDefaultTimerCount;
        return result;
    }
    int SaveData() override { return CStoreBase::SaveData(); }  // 1 written, 0 not (warned; the old file stays)
    // Deletes every set and every timer of the set list and empties it.
    void FreeMemory() {
        for (Set* set : m_setList)
            if (set) px::DestroyObjects(set->*Timers);
        px::DestroyObjects(m_setList);
    }
    // The number of timers the next download sends: those of SetToSend(), at most
    // kMaxTimersSent; 0 without sets.
    int GetDownloadCount() const {
        const Set* set = SetToSend();
        if (!set) return 0;
        return static_cast<int>(std::min<std::size_t>((set->*Timers).size(), kMaxTimersSent));
    }
    // The set a download sends: the first selected set, else the last set; null when
    // the store holds none.
    Set* SetToSend() const {
        for (Set* set : m_setList)
            if (set->m_nSelected) return set;
        return m_setList.empty() ? nullptr : m_setList.back();
    }

    // Version 1: version word, the column widths, default-timer count, set list.
    void Serialize(px::Archive& ar) override {
        if (ar.IsStoring()) {
            m_wVersion = kVersion;
            ar << m_wVersion;
            for (int w : m_nColumnWidth) ar << w;
            ar << m_nDefaultTimerCount;
            ar.WriteList(m_setList);
            return;
        }
        ar >> m_wVersion;
        if (m_wVersion != kVersion) throw px::unknownFileVersion(m_wVersion, kVersion, unknownVersion_);
        for (int& w : m_nColumnWidth) ar >> w;
        ar >> m_nDefaultTimerCount;
        ar.ReadList(m_setList);
    }

    static constexpr std::uint16_t kVersion = 1;
    std::uint16_t m_wVersion = kVersion;
    // The editors empty it after loading and refill it only to save.
    CObjectList<Set> m_setList;
    int m_nColumnWidth[Columns] = {};  // per list column; below 10 the editor's default
    int m_nDefaultTimerCount = kCountFromFile;  // timers of a default set the editor makes

protected:
    // texts: the store's warnings; defaultSetName: the id of a new store's set name in
    // the same table; unknownVersion: what a file of another version is reported as.
    TimerSetStore(StoreFileName file, StoreTexts texts, int defaultSetName, const char* unknownVersion)
        : CStoreBase(std::move(file), {&Set::classInfo, &Timer::classInfo}, 0, texts), defaultSetName_(defaultSetName), unknownVersion_(unknownVersion) {}

    void OnEmptyLists() override { m_setList.clear(); }
    void OnResetHeader() override {
        m_wVersion = kVersion;
        std::fill(std::begin(m_nColumnWidth), std::end(m_nColumnWidth), 0);
        m_nDefaultTimerCount = 0;
    }
    void OnGoodRead() override {
        dropRepeats(m_setList);
        for (Set* set : m_setList) dropRepeats(set->*Timers);
        m_nDefaultTimerCount = boundedCount(m_nDefaultTimerCount);
        // A set still named as a new store of another language names it (a data folder
        // made by whoever started the program first) takes the user's name.
        const std::string own = Text(defaultSetName_);
        for (Set* set : m_setList)
            for (int from = 0; from <= 4000 && set->m_strName != own; from += 1000)
                if (set->m_strName == TextIn(defaultSetName_, from)) set->m_strName = own;
    }
    void OnCreateNew() override {
        OnResetHeader();
        const unsigned long timers = std::min<unsigned long>(m_newStoreTimers, kMaxTimersSent);
        // What goes into the new file: the caller's own count when it set one.
        m_nDefaultTimerCount = m_callersCount != kCountFromFile
                                   ? boundedCount(m_callersCount)
                                   : static_cast<int>(std::min<unsigned long>(timers, kMaxDefaultTimerCount));

        auto* set = new Set;
        set->m_strName = Text(defaultSetName_);
        set->m_nSelected = 1;
        for (unsigned long i = 0; i < timers; ++i) {
            auto* timer = new Timer;
            const int minutes = static_cast<int>(i) + 5;
            timer->m_nHours = minutes / 60;
            timer->m_nMinutes = minutes % 60;
            timer->m_nOrder = static_cast<int>(i);
            timer->m_nLanguageOffset = m_nLanguageOffset;
            (set->*Timers).push_back(timer);
        }
        m_setList.push_back(set);
        SaveData();
    }

private:
    // A file written with back-references may list one object twice; the editors delete
    // every listed object, so each may appear once only.
    template <class T>
    static void dropRepeats(CObjectList<T>& list) {
        std::unordered_set<T*> seen;
        std::erase_if(list, [&seen](T* p) { return !seen.insert(p).second; });
    }

    static int boundedCount(int count) { return std::clamp(count, 0, kMaxDefaultTimerCount); }

    unsigned long m_newStoreTimers = 0;
    int m_callersCount = kCountFromFile;
    int m_countLoaded = kCountFromFile;  // the count the last LoadData left
    int defaultSetName_;
    const char* unknownVersion_;
};

}  // namespace px::store

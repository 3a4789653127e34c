// The interval timer store of one Interval Timer mode instance: "repeater.bin" for
// instance 0, "repeater%i.bin" for the others, in the data folder.
#pragma once

#include <repeaterstore/Repeater.h>
#include <repeaterstore/RepeaterSet.h>

#include <storecommon/store.h>

class CRepeaterData : public CStoreBase {
public:
    // The most timers of one set the watch takes in one download; the send stops there.
    static constexpr int kMaxTimersSent = 100;
    // The default-timer count never exceeds this: the editors give default timer i
    // (from 0) i + 5 minutes, which must stay a valid minute.
    static constexpr int kMaxDefaultTimerCount = 55;

    CRepeaterData();
    ~CRepeaterData() override;  // FreeMemory

    // Loads the instance's file. newStoreTimers is the caller's number for a store
    // created because no file exists: the new store's one set ("Default Interval Timers",
    // selected) then holds that many timers (at most kMaxTimersSent), timer i lasting
    // i + 5 minutes, and the default-timer count becomes that number, at most
    // kMaxDefaultTimerCount. The new store is saved at once. The main program passes
    // 10, the Repeater editor 100.
    //
    // Loading first deletes the sets and timers the store still holds (FreeMemory).
    // Loading always sets the default-timer count (from the file, or as above), so a
    // value written into it before the call does not survive.
    //
    // 1 when the file was read; 0 when the store was made anew (no file, or a file
    // that could not be read: that one is kept aside under a ".unreadable" name and
    // the user warned).
    int LoadData(unsigned long newStoreTimers, int instance, int languageOffset);
    int SaveData() override;  // 1 written, 0 not (warned; the old file stays)
    // Deletes every set and every timer of the set list and empties it.
    void FreeMemory();
    // The number of timers the next download sends: those of SetToSend(), at most
    // kMaxTimersSent; 0 without sets.
    int GetDownloadCount() const;
    // The set a download sends: the first selected set, else the last set; null when
    // the store holds none.
    CRepeaterSet* SetToSend() const;

    // Version 1: version word, three column widths, default-timer count, set list.
    void Serialize(px::Archive& ar) override;

    static constexpr std::uint16_t kVersion = 1;
    std::uint16_t m_wVersion = kVersion;
    // The editors empty it after loading and refill it only to save.
    CObjectList<CRepeaterSet> m_setList;
    int m_nColumnWidth[3] = {0, 0, 0};  // per list column; below 10 the editor's default
    int m_nDefaultTimerCount = 0;          // timers of a default set the editor makes

protected:
    void OnEmptyLists() override { m_setList.clear(); }
    void OnResetHeader() override;
    void OnCreateNew() override;
    void OnGoodRead() override;
    std::string ReadErrorText() const override;
    std::string ReadErrorCaption() const override;
    std::string WriteErrorText() const override;
    std::string WriteErrorCaption() const override;

private:
    unsigned long m_newStoreTimers = 0;
};

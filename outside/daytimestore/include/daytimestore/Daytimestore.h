// The time-of-day store library (Daytimestore.so): the watch's three time-zone pages
// in "daytime.bin" in the data folder (one file, whatever the mode instance), and the
// built-in list of the world's standard time zones.
#pragma once

#include <daytimestore/TZEntry.h>
#include <daytimestore/TimeZone.h>

#include <storecommon/store.h>

#include <vector>

class CDaytimestore : public CStoreBase {
public:
    static constexpr int kPages = 3;

    CDaytimestore();
    ~CDaytimestore() override = default;

    // Fills the zone list and reads the three pages. A missing file gives a new store,
    // saved at once: page 1 is the computer's own zone, following its daylight saving
    // time; pages 2 and 3 are London and New York; the date and time formats and the
    // first day of the week follow the user's locale.
    // 1 when the file was read; 0 when the store was made anew (no file, or a file that
    // could not be read: that one is kept aside under a ".unreadable" name and the
    // user warned). A stored zone index outside the list becomes the UTC zone.
    int LoadData(int languageOffset);
    int SaveData() override;  // 1 written, 0 not (warned; the old file stays)
    // Empties the zone list; the pages stay as they are.
    void FreeMemory();

    // Version 1: version word, the three pages as an object list.
    void Serialize(px::Archive& ar) override;

    // The built-in zone list: ordered by offset, one zone per offset in use in the
    // world, from UTC-12:00 to UTC+14:00.
    static const std::vector<CTZEntry>& StandardZones();
    // Index of the zone with that standard offset in StandardZones(), or -1.
    static int FindZone(int offsetMinutes);
    static int UtcZone() { return FindZone(0); }

    static constexpr std::uint16_t kVersion = 1;
    std::uint16_t m_wVersion = kVersion;
    CTimeZone m_timeZone[kPages];
    std::vector<CTZEntry> m_zoneList;  // filled by LoadData, indexed from 0

protected:
    void OnEmptyLists() override {}
    void OnResetHeader() override;
    void OnCreateNew() override;
    void OnGoodRead() override;
};

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* DaytimestoreInitDLL();

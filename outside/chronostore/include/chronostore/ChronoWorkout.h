// The chronograph workouts kept on the PC: "chronoworkout.bin" in the data folder, a
// list of chronograph records (a header per workout, then its laps). The read-back
// module fills it; the chronograph builder hands every record back to the watch.
//
// File: the version word 1, then the record list as the archive writes an object list
// (count, then each record with its class record "CChronoWorkoutItem", schema 1), each
// record holding hours, hundredths, lap number, minutes, spare byte, lap count,
// seconds, kind (a byte each), the start date (8 bytes), the item number and the
// workout number (16 bits each).
#pragma once

#include <Lorx.h>
#include <storecommon/archive.h>

#include <string>
#include <vector>

class CChronoWorkoutItem : public px::Persistent {
    PX_DECLARE_SERIAL(CChronoWorkoutItem)
public:
    static constexpr std::uint16_t kSchema = 1;

    CChronoWorkoutItem() = default;
    CChronoWorkoutItem(const CChronoWorkoutItem&) = default;
    CChronoWorkoutItem& operator=(const CChronoWorkoutItem&) = default;
    ~CChronoWorkoutItem() override = default;

    void Serialize(px::Archive& ar) override;

    // The record as the device link takes it: &m_item goes to LorxAddItem as it stands.
    LORX_CHRONO_ITEM m_item{};
    int m_nLanguageOffset = 0;  // for its own message; not stored
};

class CChronoWorkout : public px::Persistent {
    PX_DECLARE_SERIAL(CChronoWorkout)
public:
    static constexpr std::uint16_t kFileVersion = 1;
    static constexpr const char* kFileName = "chronoworkout.bin";

    CChronoWorkout() = default;
    ~CChronoWorkout() override;
    CChronoWorkout(const CChronoWorkout&) = delete;
    CChronoWorkout& operator=(const CChronoWorkout&) = delete;

    // data folder = folder + "/".
    void SetDataPath(const std::string& folder);
    // 1 when the file was read, 0 otherwise. Without a file an empty one is made. A
    // file that cannot be opened or read to its end is set aside as
    // "chronoworkout.bin.unreadable" (the records read before the damage stay in the
    // list) with a warning that names it, once per run for the same file; one that
    // cannot be moved stays and is never written over by this object.
    int LoadData(int languageOffset);
    // 1 when written (atomically); 0 with a warning, the old file intact; 0 over a file
    // the load had to leave in place.
    int SaveData();
    // Deletes every record; the second form only empties the list.
    void RemoveAllItems();
    void RemoveAllItemsNoDelete() { m_workouts.clear(); }
    // The destructor deletes the records; made by a read that then failed, the archive
    // deletes them instead.
    void ForgetLoaded() override { m_workouts.clear(); }

    // The version word and the record list, as the file holds them.
    void Serialize(px::Archive& ar) override;

    std::string FilePath() const;

    int m_nLanguageOffset = 0;
    std::string m_strDataPath;  // ends with '/'
    std::uint16_t m_wVersion = kFileVersion;
    CObjectList<CChronoWorkoutItem> m_workouts;  // owned, in list order

private:
    void KeepUnreadable(const std::string& path, const std::string* bytes, int textId);
    std::string m_strProtectedPath;  // unreadable and not moved: never written over
};

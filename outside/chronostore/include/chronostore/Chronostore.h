// The chronograph store library (Chronostore.so): what the watch reserves for one
// Chronograph mode instance. "chrono.bin" for instance 0, "chrono%i.bin" for the
// others, in the data folder. The workouts themselves live in chronoworkout.bin,
// which the main program keeps.
#pragma once

#include <storecommon/store.h>

class CChronostore : public CStoreBase {
public:
    // The watch holds 0 to 200 chronograph records (workout headers and laps) per mode.
    static constexpr int kMaxRecords = 200;
    // A new store reserves room for this many.
    static constexpr int kDefaultRecords = 100;

    CChronostore();
    ~CChronostore() override = default;

    // Loads the instance's file, with the messages in the language of
    // m_nLanguageOffset (set it before the call). A missing file gives a new store
    // with the defaults, saved at once. 1 when the file was read; 0 when the store
    // was made anew (no file, or a file that could not be read: that one is kept
    // aside under a ".unreadable" name and the user warned).
    int LoadData(int instance);
    int SaveData() override;  // 1 written, 0 not (warned; the old file stays)
    // KillData(folder, instance) and m_strDataPath come from the template.

    // Version 1: version word, record count, second value.
    void Serialize(px::Archive& ar) override;

    static constexpr std::uint16_t kVersion = 1;
    std::uint16_t m_wVersion = kVersion;
    // Chronograph records the watch reserves (0 to kMaxRecords; a stored value outside
    // is brought within on reading). The download sets it as the mode's record count
    // and shows it as the mode's count.
    int m_nRecordCount = kDefaultRecords;
    // Passed to the watch as it stands with the chronograph (the value of option 72).
    int m_nSecondValue = 0;

protected:
    void OnEmptyLists() override {}
    void OnResetHeader() override;
    void OnCreateNew() override;
    void OnGoodRead() override;
};

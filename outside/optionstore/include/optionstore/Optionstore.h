// The watch options store library (Optionstore.so): the options of one Options mode
// instance in "options.bin" for instance 0 and "options%i.bin" for the others, in the
// data folder.
#pragma once

#include <corestore/Mode.h>

#include <platform/oledate.h>
#include <storecommon/store.h>

#include <string>

class COptionstore : public CStoreBase {
public:
    // Night-mode and hourly-chime status values.
    enum Status { kOff = 0, kOn = 1, kAuto = 2 };
    // The backlight hold value that turns holding off.
    static constexpr int kHoldDisabled = 255;
    // The defaults of a new store, also what an editor shows for a stored value that is
    // out of range: the hold in seconds and the hours of the four times.
    static constexpr int kDefaultHold = 5;
    static constexpr int kDefaultNightOnHour = 22;
    static constexpr int kDefaultNightOffHour = 6;
    static constexpr int kDefaultChimeOnHour = 8;
    static constexpr int kDefaultChimeOffHour = 22;

    COptionstore();
    ~COptionstore() override;  // FreeMemory

    // Loads the instance's file. A missing file gives a new store with the defaults
    // (everything off but the button beep, night mode 22:00 to 06:00, hourly chime
    // 08:00 to 22:00, backlight held 5 seconds, no password, no protected mode),
    // saved at once. Loading first deletes the mode records the store still holds
    // (FreeMemory). 1 when the file was read; 0 when the store was made anew (no
    // file, or a file that could not be read: that one is kept aside under a
    // ".unreadable" name and the user warned).
    int LoadData(int instance, int languageOffset);
    int SaveData() override;  // 1 written, 0 not (warned; the old file stays)
    // Deletes every mode record of the protected-mode list and empties it.
    void FreeMemory();

    // Version 1: version word, night-mode status, on and off times, backlight hold,
    // hourly-chime status, on and off times, the two password characters (a byte
    // each), any mode protected, international character set, button beep, sound-set
    // file name, protected-mode list (mode records as Main.bin holds them).
    void Serialize(px::Archive& ar) override;

    static constexpr std::uint16_t kVersion = 1;
    std::uint16_t m_wVersion = kVersion;

    int m_nNightModeStatus = kOff;    // Status
    px::OleDateTime m_dtNightModeOn;  // times of day (on 30 December 1899)
    px::OleDateTime m_dtNightModeOff;
    int m_nBacklightHold = kDefaultHold;  // seconds, 3 to 30, or kHoldDisabled
    int m_nChimeStatus = kOff;        // Status
    px::OleDateTime m_dtChimeOn;      // whole hours
    px::OleDateTime m_dtChimeOff;
    char m_chPassword[2] = {' ', ' '};  // the watch password, blank-padded
    // 1 when any mode is password-protected: the Options mode's own protection.
    int m_nAnyProtected = 0;
    int m_nInternational = 0;         // international character set
    int m_nButtonBeep = 1;
    std::string m_strSoundSet;        // file name (without folder) in the Sounds folder
    // Copies of the password-capable modes with their protected flag. The store owns
    // every record in the list and FreeMemory deletes them: put copies of your own in
    // it (new CMain(&mode)), never records that you delete yourself.
    CObjectList<CMain> m_protectedModes;

protected:
    void OnEmptyLists() override { m_protectedModes.clear(); }
    void OnResetHeader() override;
    void OnCreateNew() override;
    void OnGoodRead() override;
};

// Called once by every program or module before it uses the store classes. Returns
// null: there is no application object here.
extern "C" void* OptionstoreInitDLL();

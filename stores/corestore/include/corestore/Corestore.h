// The mode list store: the ordered list of modes (the watch's order) and the program
// options, kept in Main.bin in the data folder. The same object is the host that the
// program hands to every editor module, Backread and Bandlet plug-ins.
#pragma once

#include <corestore/Mode.h>

#include <storecommon/store.h>

#include <string>

// Called once by every program or module before it uses the Corestore classes;
// returns the running application object (a QCoreApplication*, or null).
extern "C" void* CorestoreInitDLL();

class CCorestore : public CStoreBase {
public:
    static constexpr int kVersion = 10;

    CCorestore();
    // Destroys only the lists and strings: call FreeMemory first.
    ~CCorestore() override;

    // SetDataPath(folder) (inherited): data folder = folder + "/".

    // 1 when Main.bin was read, 0 when the list was created anew (no file, or an
    // unreadable one, which is then kept aside as "Main.bin.unreadable" and named in
    // the warning). A list without a Time of Day mode gets one at its head. Modes that
    // still carry the built-in names of another language take the user's
    // (CMain::TakeLanguage).
    int LoadData(int languageOffset);
    // SaveData() (inherited): 1 when written; 0 with a warning, the old file intact.
    // Time of Day, then the modes of [Corestore] Mode1, Mode2, ... of Default.ini in
    // the program folder (or the built-in list of types 1 to 11), then saved.
    void CreateNew();
    // Destroys every mode of the list and empties it.
    void FreeMemory();
    // The first instance number 0..254 that no mode of the same type has; 255 when all
    // are taken.
    std::uint8_t GetFirstAvailableInstance(const CMain* mode) const;

    void Serialize(px::Archive& ar) override;

    // Fields, in the order modules know them.
    std::string m_strCurrentModeName;     // the mode being edited; not saved
    int m_nVersion = kVersion;            // after a read: the version read
    CObjectList<CMain> m_modeList;        // the watch's order; the store owns the records
    // m_strDataPath (inherited): ends with '/'
    int m_nUnusedChars = 30;              // blanks per unused entry sent (8 to 100)
    int m_nCurrentInstance = -1;          // the instance being edited; not saved
    int m_nLanguageId = 0;                // written by the program (1033) before a call
    // m_nLanguageOffset (inherited): set by LoadData and by the program
    int m_nConfirmDelete = 1;
    std::string m_strSoundSet = "Default Tones";
    int m_nReservedA = 0;
    int m_nAlwaysSendTime = 0;
    int m_nReservedB = 0;
    int m_nShowImported = 1;
    int m_nReadModified = 1;
    int m_nShowModified = 1;
    int m_nReadWorkouts = 0;
    int m_nWorkoutDest = 0;               // 0 ask, 1 Stridemate, 2 CSV files
    // CreateNew: program folder + "Chrono Workouts". A folder inside the program folder
    // is written relative to it and read back beside the program, so a copied or moved
    // install keeps it; in memory it is always the whole path.
    std::string m_strWorkoutFolder;
    int m_nSaved = 0;                     // set to 1 by a module that saved; not saved
    int m_nReservedC = 0;
    int m_nOptionsProtection = 0;

protected:
    void OnEmptyLists() override { m_modeList.clear(); }
    void OnResetHeader() override;
    std::string ReadErrorText() const override;
    std::string ReadErrorCaption() const override;
    std::string WriteErrorText() const override;
    std::string WriteErrorCaption() const override;
};

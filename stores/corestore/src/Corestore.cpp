/*
 * Loads, creates and saves the mode list and program options of Main.bin. LoadData branches on the
 * outcome of the inherited ReadDataFile: a file that was read is cleared of repeated records and
 * relabelled, a missing or unreadable one makes CreateNew build and save a list, and an unknown
 * version gets no default list. On all of these paths the list ends up with a Time of Day mode.
 * Serialize fixes the field order for both directions, so a new field needs a new version and a
 * change on both sides. The list holds raw pointers, which stay valid until FreeMemory destroys
 * the records.
 */
#include <corestore/Corestore.h>

#include "strings.h"

#include <Lingua.h>

#include <platform/ini.h>
#include <platform/paths.h>

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <unordered_set>
#include <vector>

extern "C" void* CorestoreInitDLL() {
    (void)corestore::strings();
    // Qt gives null here until the program has constructed its application object.
    return QCoreApplication::instance();
}

namespace { namespace PX_UNIT_ID {

std::string programTitle(int offset) { return CLingua().GetResString(10001, offset); }

// Shared by CreateNew and by the reading of versions before 8, so both arrive at the same folder.
// The name is appended directly, so programFolder() has to end with a separator.
std::string workoutsFolder() { return px::paths::programFolder() + "Chrono Workouts"; }

}}  // namespace

CCorestore::CCorestore() : CStoreBase({"Main", ".bin", true}, {&CMain::classInfo}, 0) {}

CCorestore::~CCorestore() = default;

// Copies the defaults from a newly built store, which keeps the member initialisers as their one
// source. A new saved option must be added here too; session values such as m_nSaved and
// m_nCurrentInstance are left alone.
void CCorestore::OnResetHeader() {
    CCorestore fresh;
    m_nVersion = kVersion;
    m_nUnusedChars = fresh.m_nUnusedChars;
    m_strSoundSet = fresh.m_strSoundSet;
    m_nReservedA = fresh.m_nReservedA;
    m_nConfirmDelete = fresh.m_nConfirmDelete;
    m_nAlwaysSendTime = fresh.m_nAlwaysSendTime;
    m_nReservedB = fresh.m_nReservedB;
    m_nShowImported = fresh.m_nShowImported;
    m_nReadModified = fresh.m_nReadModified;
    m_nReadWorkouts = fresh.m_nReadWorkouts;
    m_nShowModified = fresh.m_nShowModified;
    m_nWorkoutDest = fresh.m_nWorkoutDest;
    m_strWorkoutFolder = fresh.m_strWorkoutFolder;
    m_nReservedC = fresh.m_nReservedC;
    m_nOptionsProtection = fresh.m_nOptionsProtection;
}

std::string CCorestore::ReadErrorText() const {
    return corestore::strings().get(1002, m_nLanguageOffset);
}
std::string CCorestore::ReadErrorCaption() const { return PX_UNIT_ID::programTitle(m_nLanguageOffset); }
std::string CCorestore::WriteErrorText() const {
    return px::store::sharedText(px::store::kWriteErrorText, m_nLanguageOffset);
}
std::string CCorestore::WriteErrorCaption() const { return PX_UNIT_ID::programTitle(m_nLanguageOffset); }

void CCorestore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        // After an older file was read this still holds that file's number; a version 7 file is
        // saved again as version 10.
        m_nVersion = kVersion;
        // Cast to 16 bits because the reading side takes the version with ReadWord.
        ar << static_cast<std::uint16_t>(m_nVersion) << m_nUnusedChars << m_strSoundSet << m_nReservedA;
        ar.WriteList(m_modeList);
        ar << m_nConfirmDelete << m_nAlwaysSendTime << m_nReservedB << m_nShowImported
           << m_nReadModified << m_nReadWorkouts << m_nShowModified << m_nWorkoutDest
           << px::paths::besideProgramStored(m_strWorkoutFolder) << m_nReservedC << m_nOptionsProtection;
        return;
    }

    const int version = ar.ReadWord();
    // Accepts 4 to 10; 3 or 11 throws before any member has been changed.
    if (version < 4 || version > kVersion)
        throw px::unknownFileVersion(version, kVersion, "Main.bin version " + std::to_string(version));
    m_nVersion = version;
    ar >> m_nUnusedChars >> m_strSoundSet >> m_nReservedA;
    ar.ReadList(m_modeList);
    // What an older file lacks takes the defaults.
    m_nConfirmDelete = 1;
    // Assigned rather than left to the initialisers, because this object may hold the values of an
    // earlier load.
    m_nAlwaysSendTime = 0;
    m_nReservedB = 0;
    m_nShowImported = 1;
    m_nReadModified = 1;
    m_nReadWorkouts = 0;
    m_nShowModified = 1;
    m_nWorkoutDest = 0;
    m_nReservedC = 0;
    m_nOptionsProtection = 0;
    // The steps add up: a version 6 file supplies this group and m_nShowImported, then stops, and
    // the later options keep the defaults set above.
    if (version >= 5) ar >> m_nConfirmDelete >> m_nAlwaysSendTime >> m_nReservedB;
    if (version >= 6) ar >> m_nShowImported;
    if (version >= 7) ar >> m_nReadModified >> m_nReadWorkouts >> m_nShowModified >> m_nWorkoutDest;
    if (version >= 8) {
        ar >> m_strWorkoutFolder;
        m_strWorkoutFolder = px::paths::besideProgramLoaded(m_strWorkoutFolder);
    } else {
        m_strWorkoutFolder = PX_UNIT_ID::workoutsFolder();
    }
    if (version >= 9) ar >> m_nReservedC;
    if (version >= 10) ar >> m_nOptionsProtection;
}

int CCorestore::LoadData(int languageOffset) {
    // Set before reading, since the texts of a failed read are looked up with this offset.
    m_nLanguageOffset = languageOffset;
    int result = 0;
    switch (ReadDataFile()) {
    case ReadResult::Unreadable:
        CreateNew();
        EndUnreadableLoad();
        // Can skip the Time of Day check below because CreateNew always starts the list with one.
        return 0;
    case ReadResult::Missing:
        CreateNew();
        break;
    case ReadResult::UnknownVersion:
        // A newer program's list: nothing of it is read, only the Time of Day mode
        // below.
        result = 1;
        EndUnreadableLoad();
        break;
    case ReadResult::Read: {
        // A file may list one record twice (an object back-reference); the program
        // deletes modes by pointer, so each may be listed once only.
        std::unordered_set<const CMain*> seen;
        // insert reports false for a pointer already seen, so the first entry stays and the order
        // is kept: A, B, A becomes A, B. The dropped entry is not deleted, as it is the same
        // record as the kept one.
        std::erase_if(m_modeList, [&seen](const CMain* m) { return !seen.insert(m).second; });
        for (CMain* m : m_modeList) m->TakeLanguage(languageOffset);
        result = 1;
        break;
    }
    }
    const bool hasTimeOfDay = std::any_of(m_modeList.begin(), m_modeList.end(), [](const CMain* m) {
        return m->m_nType == kModeTimeOfDay;
    });
    if (!hasTimeOfDay) {
        auto* mode = new CMain;
        mode->SetupMode(kModeTimeOfDay);
        // Goes to the head of the list in memory only; nothing is saved at this point.
        m_modeList.insert(m_modeList.begin(), mode);
    }
    return result;
}

// Appends without clearing, so the list must be empty on entry or its old modes remain in front.
void CCorestore::CreateNew() {
    const std::string program = px::paths::programFolder();
    m_strWorkoutFolder = PX_UNIT_ID::workoutsFolder();

    auto* timeOfDay = new CMain;
    timeOfDay->SetupMode(kModeTimeOfDay);
    m_modeList.push_back(timeOfDay);

    const std::string ini = px::paths::join(program, "Default.ini");
    auto value = [&](int n) {
        return px::ini::getString(ini, "Corestore", "Mode" + std::to_string(n), "", 260);
    };
    // Mode1 alone decides: when it is empty the built-in list is used, even if Mode2 is set.
    if (value(1).empty()) {
        for (int type = kModeChrono; type <= kModeOptions; ++type) {
            auto* mode = new CMain;
            mode->SetupMode(type);
            m_modeList.push_back(mode);
        }
    } else {
        // Ends at the first gap in the numbers: with Mode1, Mode2 and Mode4 given, Mode4 is not
        // read.
        for (int n = 1;; ++n) {
            const std::string entry = value(n);
            if (entry.empty()) break;
            int type = 0, inWatch = 1;
            char file[260] = "";
            // Parts that are absent keep their initial values: "5" gives type 5, inWatch 1 and no
            // file name. The width 259 leaves room for the closing null, and the name ends at the
            // first blank.
            std::sscanf(entry.c_str(), "%d %d %259s", &type, &inWatch, file);
            // Also drops type 0, whether written so or left by text without a number, since Time
            // of Day is already in the list. Tested before the allocation, so nothing has to be
            // freed.
            if (type < kModeChrono || type > kModePeriodicTask) continue;
            auto* mode = new CMain;
            mode->SetupMode(type);
            // Needs the type from SetupMode, and must precede push_back or the mode would count
            // its own instance as taken. Two entries of type 9 get instances 0 and 1.
            mode->m_nInstance = GetFirstAvailableInstance(mode);
            mode->m_nInWatch = inWatch;
            if (type == kModeBandlet) mode->LoadBandlet(program + "App/" + file);
            if (type == kModePeriodicTask) mode->LoadPeriodicTask(program + "App/" + file);
            m_modeList.push_back(mode);
        }
    }
    SaveData();
}

void CCorestore::FreeMemory() {
    px::DestroyObjects(m_modeList);
    FreeAddInLists();
}

std::uint8_t CCorestore::GetFirstAvailableInstance(const CMain* mode) const {
    // Slots 0 to 254. The test for less than 255 keeps the index in range and passes over modes
    // that found no free number. With 0, 1 and 3 taken the result is 2.
    std::vector<bool> taken(255, false);
    for (const CMain* m : m_modeList)
        if (m->m_nType == mode->m_nType && m->m_nInstance < 255) taken[m->m_nInstance] = true;
    for (int n = 0; n < 255; ++n)
        if (!taken[n]) return static_cast<std::uint8_t>(n);
    return 255;
}

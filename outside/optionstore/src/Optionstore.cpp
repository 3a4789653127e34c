/*
 * Keeps device options (night mode, chime, backlight, sounds, two password characters) and a list
 * of protected mode records in one binary file per instance. CStoreBase drives loading and saving;
 * this class supplies the field order, the defaults and the clean-up after a read. The store owns
 * the records through raw pointers and frees them before each load and on destruction.
 */
#include <optionstore/Optionstore.h>

#include <platform/strings.h>

#include <unordered_set>

namespace { namespace PX_UNIT_ID {

enum StringId { kCaption = 101 };

// Built once, on the first call; the first argument of addUtf8 is the language number, 0 to 4.
const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{kCaption, "Options"}});
        t.addUtf8(1, {{kCaption, "Options"}});
        t.addUtf8(2, {{kCaption, "Opciones"}});
        t.addUtf8(3, {{kCaption, "Optionen"}});
        t.addUtf8(4, {{kCaption, "Opzioni"}});
        return t;
    }();
    return table;
}

// Day 0 of an OLE date is 30 December 1899, so the result is a pure fraction of a day: hour 6
// gives 0.25.
px::OleDateTime timeOfDay(int hour) { return px::OleDateTime::fromParts(1899, 12, 30, hour); }

}}  // namespace

COptionstore::COptionstore()
    : CStoreBase({"options", ".bin"}, {&CMain::classInfo}, 0,
                 {.table = PX_UNIT_ID::strings, .caption = PX_UNIT_ID::kCaption, .readError = px::store::kDamagedFileText, .writeError = px::store::kOpenErrorText}) {
    OnResetHeader();
}

COptionstore::~COptionstore() { FreeMemory(); }

int COptionstore::LoadData(int instance, int languageOffset) {
    // A store loaded again (the download walks every Options mode with one store
    // object) would otherwise lose track of the records of the earlier load.
    FreeMemory();
    return LoadStandard(instance, 0, 0, languageOffset);
}

int COptionstore::SaveData() { return CStoreBase::SaveData(); }

void COptionstore::FreeMemory() { px::DestroyObjects(m_protectedModes); }

// Both branches must handle the same fields in the same order, with the mode list last.
void COptionstore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_wVersion = kVersion;
        ar << m_wVersion << m_nNightModeStatus << m_dtNightModeOn << m_dtNightModeOff
           << m_nBacklightHold << m_nChimeStatus << m_dtChimeOn << m_dtChimeOff
           << static_cast<std::uint8_t>(m_chPassword[0])
           << static_cast<std::uint8_t>(m_chPassword[1]) << m_nAnyProtected
           << m_nInternational << m_nButtonBeep << m_strSoundSet;
        ar.WriteList(m_protectedModes);
        return;
    }
    ar >> m_wVersion;
    // Checked before any other field is read, since the fields carry no tags and another layout
    // would be misread without notice.
    if (m_wVersion != kVersion)
        throw px::unknownFileVersion(m_wVersion, kVersion, "options store version");
    std::uint8_t first = 0, second = 0;
    ar >> m_nNightModeStatus >> m_dtNightModeOn >> m_dtNightModeOff >> m_nBacklightHold >>
        m_nChimeStatus >> m_dtChimeOn >> m_dtChimeOff >> first >> second >> m_nAnyProtected >>
        m_nInternational >> m_nButtonBeep >> m_strSoundSet;
    m_chPassword[0] = static_cast<char>(first);
    m_chPassword[1] = static_cast<char>(second);
    ar.ReadList(m_protectedModes);
}

// Leaves m_protectedModes alone; emptying the list is FreeMemory's job.
void COptionstore::OnResetHeader() {
    m_wVersion = kVersion;
    m_nNightModeStatus = kOff;
    m_dtNightModeOn = PX_UNIT_ID::timeOfDay(kDefaultNightOnHour);
    m_dtNightModeOff = PX_UNIT_ID::timeOfDay(kDefaultNightOffHour);
    m_nBacklightHold = kDefaultHold;
    m_nChimeStatus = kOff;
    m_dtChimeOn = PX_UNIT_ID::timeOfDay(kDefaultChimeOnHour);
    m_dtChimeOff = PX_UNIT_ID::timeOfDay(kDefaultChimeOffHour);
    m_chPassword[0] = ' ';
    m_chPassword[1] = ' ';
    m_nAnyProtected = 0;
    m_nInternational = 0;
    m_nButtonBeep = 1;
    m_strSoundSet.clear();
}

void COptionstore::OnCreateNew() {
    OnResetHeader();
    SaveData();
}

void COptionstore::OnGoodRead() {
    // A file written with back-references may list one record twice; whoever empties
    // the list deletes each listed record, so each may appear once only.
    std::unordered_set<CMain*> seen;
    // insert reports false for a pointer already seen, so the first entry keeps its place and a
    // later one is dropped without deleting the record, which is still listed.
    std::erase_if(m_protectedModes, [&seen](CMain* m) { return !seen.insert(m).second; });
}

extern "C" void* OptionstoreInitDLL() {
    return nullptr;
}

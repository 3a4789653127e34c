/*
 * Fills, copies, stores and renames one entry of the mode list: its name, two watch labels,
 * module, entry name and file paths. SetupMode takes a built-in type from the tables here,
 * loadDescription takes an add-on from an ini-style file, and Serialize reads records of versions
 * 1 to 9 but writes version 9. Default labels come from readLabel, which depends on m_nType and,
 * outside types 1 to 11, on m_strIconFile, so both must be set before it runs. TakeLanguage moves
 * a built-in entry to another language and leaves texts of the user's own alone.
 */
#include <corestore/Mode.h>

#include "strings.h"

#include <platform/codec.h>
#include <platform/ini.h>
#include <platform/language.h>
#include <platform/paths.h>

#include <cstdlib>

// The archive stores this schema with the class name ahead of the first record. Serialize writes
// its own version word, also 9, at the head of each record.
PX_IMPLEMENT_SERIAL(CMain, 9)

namespace { namespace PX_UNIT_ID {

// Description files are read with 260-byte buffers, as the Windows profile calls were.
constexpr std::size_t kValueBuffer = 260;

// Rows are found by type, so their order is free. Time of Day has no row because SetupMode and
// TakeLanguage handle it on their own.
struct BuiltIn {
    int type;
    // The English string id; callers add the language offset, so 50013 becomes 53013 in German.
    int nameId;
    const char* module;  // null: left as it is
    const char* entry;
    bool passwordSupport;
};

const BuiltIn kBuiltIns[] = {
    {kModeChrono, 50006, "Chrono.dll", "ChronoShow", false},
    {kModeCountdownTimer, 50007, "Timer.dll", "TimerShow", false},
    {kModeIntervalTimer, 50013, "Repeater.dll", "RepeaterShow", false},
    {kModeSynchroTimer, 50014, nullptr, nullptr, false},
    {kModeSchedule, 50011, "Schedule.dll", "ScheduleShow", true},
    {kModeAlarm, 50003, "Alarm.dll", "AlarmShow", true},
    {kModeAppointment, 50001, "Datebook.dll", "DatebookShow", true},
    {kModeOccasion, 50002, "Festo.dll", "FestoShow", true},
    {kModeContact, 50004, "Phone.dll", "PhoneShow", true},
    {kModeNote, 50012, "Note.dll", "NoteShow", true},
    {kModeOptions, 50008, "Option.dll", "OptionShow", false},
};

// Watch label string ids by type (types 1 to 11).
const int kLabelIds[12][2] = {
    {0, 0},         {50558, 50559}, {50560, 50561}, {50568, 50569},
    {50570, 50571}, {50564, 50565}, {50554, 50555}, {50550, 50551},
    {50552, 50553}, {50556, 50557}, {50566, 50567}, {50562, 50563},
};

// The position is the mode type: "phoneshow" at index 9 makes type 9. UpdateAppType relies on this
// order and on there being twelve names.
const char* const kEntryNames[] = {"daytimeshow", "chronoshow",   "timershow",  "repeatershow",
                                   "synchroshow", "scheduleshow", "alarmshow",  "datebookshow",
                                   "festoshow",   "phoneshow",    "noteshow",   "optionshow"};

std::string text(int id) { return corestore::strings().get(id); }

// The path with its extension (after the last '.' of the file name) replaced.
std::string withExtension(const std::string& path, const std::string& ext) {
    // A dot only counts when it comes after the last slash. "App/World.app" with "ico" gives
    // "App/World.ico", while "v1.2/World" has its dot in the folder and becomes "v1.2/World.ico".
    auto dot = path.rfind('.');
    auto slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + "." + ext;
    return path.substr(0, dot + 1) + ext;
}

}}  // namespace

// A new entry starts in the language of the installed skin; a copy takes the offset of its source
// instead.
CMain::CMain() : m_nLanguageOffset(GetLanguageOffset()) {}

// The pointer is dereferenced at once, so it must not be null.
CMain::CMain(const CMain* other) : CMain(*other) {}

CMain::CMain(const CMain& other) : px::Persistent() { *this = other; }

// Copies the fields one by one, so a field added to the class must be added here too. Both copy
// constructors also end up here.
CMain& CMain::operator=(const CMain& other) {
    if (this == &other) return *this;
    // m_strCount belongs to the target and is not taken from the source: it is set aside here and
    // put back at the end.
    std::string count = std::move(m_strCount);
    // The copy is marked as current even when the source was read from an older record.
    m_wVersion = 9;
    m_nType = other.m_nType;
    m_nInstance = other.m_nInstance;
    m_nAppSlot = other.m_nAppSlot;
    m_strName = other.m_strName;
    m_strLine1 = other.m_strLine1;
    m_strLine2 = other.m_strLine2;
    m_strModuleFile = other.m_strModuleFile;
    m_strEntryName = other.m_strEntryName;
    m_nInWatch = other.m_nInWatch;
    m_nPasswordSupport = other.m_nPasswordSupport;
    m_nProtected = other.m_nProtected;
    m_strParFile = other.m_strParFile;
    m_strCodeFile = other.m_strCodeFile;
    m_strDBFile = other.m_strDBFile;
    m_strTextFile = other.m_strTextFile;
    m_nSendData = other.m_nSendData;
    m_nDefaultName = other.m_nDefaultName;
    m_nReserved = other.m_nReserved;
    m_strIconFile = other.m_strIconFile;
    m_nIconIndex = other.m_nIconIndex;
    m_hIcon = other.m_hIcon;
    m_nLanguageOffset = other.m_nLanguageOffset;
    m_strCount = std::move(count);
    return *this;
}

CMain::~CMain() = default;

// Offsets are multiples of 1000 that are added to the English string ids; the skin of the program
// folder decides which one applies.
int CMain::GetLanguageOffset() { return px::languageOffset(px::skinOf(px::paths::programFolder())); }

// Both directions must keep the same field order, because the record holds values without names or
// tags. A new field needs a new version number and a version test on the reading side.
void CMain::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_wVersion = 9;
        // A Bandlet's or task's files beside the program go into the file relative to it,
        // so a copied or moved install finds them.
        using px::paths::besideProgramStored;
        ar << m_wVersion << m_strModuleFile << m_strEntryName << m_nInWatch << m_strName
           << m_strLine1 << m_strLine2 << m_nProtected << m_nPasswordSupport << m_nInstance
           << m_nAppSlot << m_nType << besideProgramStored(m_strParFile) << besideProgramStored(m_strCodeFile)
           << besideProgramStored(m_strDBFile) << besideProgramStored(m_strTextFile) << m_nSendData
           << m_nDefaultName << m_nReserved << besideProgramStored(m_strIconFile);
        return;
    }
    // Undoes besideProgramStored for the same five paths that the storing branch passes through
    // it, so "App/w.db" becomes a path in the current program folder.
    auto filesBesideProgram = [this] {
        for (std::string* f : {&m_strParFile, &m_strCodeFile, &m_strDBFile, &m_strTextFile, &m_strIconFile})
            *f = px::paths::besideProgramLoaded(*f);
    };

    std::uint16_t version = ar.ReadWord();
    // The layout of an unknown version cannot be known, so reading stops before any field of this
    // entry is changed.
    if (version < 1 || version > 9)
        throw px::ArchiveError(px::ArchiveError::UnknownVersion,
                               "mode record version " + std::to_string(version));
    m_wVersion = version;
    ar >> m_strModuleFile >> m_strEntryName >> m_nInWatch;
    // Versions 1 to 7 share an older layout that grew step by step. Version 1 has no labels,
    // version 3 adds the files and marks, 5 the reserved value, 6 the icon file and 7 two more
    // words, which are read only to keep the position right.
    if (version <= 7) {
        (void)ar.ReadWord();
        ar >> m_strName;
        if (version >= 2) ar >> m_strLine1 >> m_strLine2;
        ar >> m_nProtected;
        if (version <= 2) {
            ar >> m_nType;
        } else {
            // The two marks serve only to work out the type below and are not kept.
            int bandletMark = 0, taskMark = 0;
            ar >> m_nPasswordSupport >> bandletMark >> taskMark >> m_nInstance >> m_nType;
            ar >> m_strParFile >> m_strCodeFile >> m_strDBFile >> m_strTextFile;
            ar >> m_nSendData >> m_nDefaultName;
            if (version >= 5) ar >> m_nReserved;
            if (version >= 6) ar >> m_strIconFile;
            if (version == 7) {
                (void)ar.ReadWord();
                (void)ar.ReadWord();
            }
            // Replaces the type just read from the record: for versions 3 to 7 the marks and the
            // entry name decide it. Versions 1 and 2 have no marks and keep the stored number.
            m_nType = UpdateAppType(bandletMark, taskMark, m_strEntryName);
        }
        // Old records may name the module with its folder; only the file name is kept.
        m_strModuleFile = StripPath(m_strModuleFile);
        return;
    }
    ar >> m_strName >> m_strLine1 >> m_strLine2 >> m_nProtected >> m_nPasswordSupport
       >> m_nInstance;
    // The app slot is the one field that version 8 lacks.
    if (version == 9) ar >> m_nAppSlot;
    ar >> m_nType >> m_strParFile >> m_strCodeFile >> m_strDBFile >> m_strTextFile >> m_nSendData
       >> m_nDefaultName >> m_nReserved >> m_strIconFile;
    // Only the version this program writes can hold its relative paths.
    if (version == 9) filesBesideProgram();
    // The icon index is not part of the record, so it is derived from the type.
    SetIconIndex();
}

// Sets only the fields that the type determines; instance, files and the like stay as they were.
// Type 3 at offset 3000 gets the name of id 53013 and the labels of ids 53568 and 53569.
void CMain::SetupMode(int type) {
    m_nType = type;
    if (type == kModeTimeOfDay) {
        m_strName = PX_UNIT_ID::text(50000 + m_nLanguageOffset);
        m_strModuleFile = "Daytime.dll";
        m_strEntryName = "DaytimeShow";
        m_nIconIndex = 0;
        return;
    }
    const PX_UNIT_ID::BuiltIn* b = nullptr;
    for (const PX_UNIT_ID::BuiltIn& e : PX_UNIT_ID::kBuiltIns)
        if (e.type == type) b = &e;
    // Types without a row, such as Bandlets and periodic tasks, get their type and nothing else;
    // their data comes from a description file.
    if (!b) return;
    m_strName = PX_UNIT_ID::text(b->nameId + m_nLanguageOffset);
    if (b->module) {
        m_strModuleFile = b->module;
        m_strEntryName = b->entry;
    }
    // Support is switched on here but not cleared, so a reused object keeps an earlier 1.
    if (b->passwordSupport) m_nPasswordSupport = 1;
    m_nIconIndex = type;
    if (m_nLanguageOffset <= 0) {
        // m_nDefaultName is 1 only with the English labels; TakeLanguage keeps the same rule.
        m_nDefaultName = 1;
        GetDefaultModeName(&m_strLine1, &m_strLine2);
    } else {
        m_nDefaultName = 0;
        GetLocalizedModeName(&m_strLine1, &m_strLine2);
    }
}

// Returns true when a field was changed. Name and labels are judged separately, so a renamed mode
// can still have its labels translated.
bool CMain::TakeLanguage(int languageOffset) {
    int nameId = 0;
    if (m_nType == kModeTimeOfDay) nameId = 50000;
    for (const PX_UNIT_ID::BuiltIn& e : PX_UNIT_ID::kBuiltIns)
        if (e.type == m_nType) nameId = e.nameId;
    // Only 0, 1000, 2000, 3000 and 4000 pass, and only types with a built-in name.
    if (!nameId || languageOffset < 0 || languageOffset > 4000 || languageOffset % 1000) return false;
    bool changed = false;
    const std::string name = PX_UNIT_ID::text(nameId + languageOffset);
    // The name is replaced only if it equals the standard name in one of the five languages.
    // "Contacts" is the same in English and French, so moving between those two skips the loop and
    // reports no change.
    for (int from = 0; from <= 4000 && m_strName != name; from += 1000) {
        if (m_strName != PX_UNIT_ID::text(nameId + from)) continue;
        m_strName = name;
        changed = true;
    }
    // Time of Day has a name but no labels in the string table.
    if (m_nType < kModeChrono || m_nType > kModeOptions) return changed;
    // Labels are kept without their trailing blanks once renamed.
    auto trimmed = [](std::string s) {
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    };
    std::string line1, line2;
    const int own = languageOffset <= 0 ? 0 : languageOffset;
    readLabel(own, &line1, &line2);
    // Both lines must match the same language. "MEETINGS" over a blank second line matches none,
    // so the user's label stays whole.
    for (int from = 0; from <= 4000; from += 1000) {
        std::string other1, other2;
        readLabel(from, &other1, &other2);
        if (trimmed(m_strLine1) != trimmed(other1) || trimmed(m_strLine2) != trimmed(other2)) continue;
        const int defaultName = own == 0 ? 1 : 0;
        // Going from English to German, the interval timer keeps "INTERVAL" and "  TIMER", but
        // m_nDefaultName goes from 1 to 0, which still counts as a change.
        changed = changed || m_strLine1 != line1 || m_strLine2 != line2 || m_nDefaultName != defaultName;
        m_strLine1 = line1;
        m_strLine2 = line2;
        m_nDefaultName = defaultName;
        break;
    }
    return changed;
}

// A Bandlet mark wins over a task mark, and either wins over the entry name. Without marks,
// "PhoneShow" matches index 9 regardless of case, and a name not in the list gives kModeUnknown.
int CMain::UpdateAppType(int bandletMark, int taskMark, const std::string& entryName) {
    if (bandletMark) return kModeBandlet;
    if (taskMark) return kModePeriodicTask;
    for (int t = 0; t < 12; ++t)
        if (px::cp1252::equalsNoCase(entryName, PX_UNIT_ID::kEntryNames[t])) return t;
    return kModeUnknown;
}

// Accepts both kinds of slash. A path that ends in one gives an empty string.
std::string CMain::StripPath(const std::string& path) {
    auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

void CMain::SetIconIndex() {
    // Built-in types use their own number as icon index; for others the index is left alone, since
    // LoadIconFile sets it.
    if (m_nType >= 0 && m_nType <= 11) m_nIconIndex = m_nType;
}

// The offset matters only for types 1 to 11. For other types the labels come from the description
// file, whatever the language.
void CMain::readLabel(int offset, std::string* line1, std::string* line2) const {
    if (m_nType >= 1 && m_nType <= 11) {
        *line1 = PX_UNIT_ID::text(PX_UNIT_ID::kLabelIds[m_nType][0] + offset);
        *line2 = PX_UNIT_ID::text(PX_UNIT_ID::kLabelIds[m_nType][1] + offset);
        return;
    }
    // "<icon file up to its last '.'>app": an icon file without a '.' gives ".app",
    // which names no file.
    auto dot = m_strIconFile.rfind('.');
    const std::string app = dot == std::string::npos ? std::string(".app")
                                                      : m_strIconFile.substr(0, dot + 1) + "app";
    const px::ini::Document doc = px::ini::Document::load(px::paths::onDisk(app));
    *line1 = doc.get("Bandlet", "Line1", "", PX_UNIT_ID::kValueBuffer);
    *line2 = doc.get("Bandlet", "Line2", "", PX_UNIT_ID::kValueBuffer);
}

void CMain::GetDefaultModeName(std::string* line1, std::string* line2) const {
    readLabel(0, line1, line2);
}

void CMain::GetLocalizedModeName(std::string* line1, std::string* line2) const {
    readLabel(m_nLanguageOffset, line1, line2);
}

// Fields whose key is absent or empty keep their former value, except the name, which falls back
// to the path, and the password support, which becomes 0 for a Bandlet.
void CMain::loadDescription(const std::string& file, const char* section, bool bandlet) {
    const std::string path = px::paths::onDisk(file);
    const px::ini::Document doc = px::ini::Document::load(path);
    auto value = [&](const char* key) { return doc.get(section, key, "", PX_UNIT_ID::kValueBuffer); };

    m_strName = value("Name");
    if (m_strName.empty()) m_strName = file;
    if (bandlet) m_nPasswordSupport = std::atoi(value("Password Support").c_str());
    // Files named in the description lie beside it.
    auto cut = file.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : file.substr(0, cut);
    auto beside = [&](const std::string& name) {
        // A description without a folder part has nothing to join, so the name is only normalized.
        return px::paths::onDisk(folder.empty() ? px::paths::normalize(name) : px::paths::join(folder, name));
    };
    if (auto v = value("PAR"); !v.empty()) m_strParFile = beside(v);
    if (auto v = value("CODE"); !v.empty()) m_strCodeFile = beside(v);
    if (auto v = value("DB"); !v.empty()) m_strDBFile = beside(v);
    if (auto v = value("App Interface"); !v.empty()) {
        m_strModuleFile = v;
        m_strEntryName = "Show";
    }
    m_nType = bandlet ? kModeBandlet : kModePeriodicTask;
    m_strIconFile = PX_UNIT_ID::withExtension(file, "ico");
    m_strTextFile = PX_UNIT_ID::withExtension(file, "txt");
    // Must come last: readLabel needs the new type and finds "World.app" again by way of the
    // "World.ico" set above.
    GetDefaultModeName(&m_strLine1, &m_strLine2);
}

void CMain::LoadBandlet(const std::string& appFile) { loadDescription(appFile, "Bandlet", true); }

void CMain::LoadPeriodicTask(const std::string& tskFile) {
    loadDescription(tskFile, "Periodic Task", false);
}

// Returns 1 when the icon was loaded and 0 otherwise. The given index is taken over only on
// success; a file that exists but yields no image leaves icon and index unchanged.
int CMain::LoadIconFile(int index) {
    const std::string path = px::paths::onDisk(m_strIconFile);
    if (path.empty() || !px::paths::exists(path)) {
        m_nIconIndex = kMissingIconIndex;
        return 0;
    }
    auto icon = ReadIconFromICOFile(path);
    if (!icon || icon->images.empty()) return 0;
    // Only the first image of the file is used, even if it holds several sizes.
    QImage image = MakeIconFromResource(icon->images.front());
    if (image.isNull()) return 0;
    m_hIcon = image;
    m_nIconIndex = index;
    return 1;
}

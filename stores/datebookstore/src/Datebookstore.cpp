/*
 * Keeps the list of appointments together with its settings, and moves both to and from the
 * store's file. LoadData hands the work to the base class; OnGoodRead tidies a list that was read,
 * and CreateNew fills a new store from a converter, the legacy files or samples. Import, selection
 * and these functions all work on m_appointments, which holds plain pointers, so an object listed
 * twice has to be reduced to one listing before anything deletes through the list.
 */
#include <datebookstore/Datebookstore.h>

#include "DatebookstoreStrings.h"


#include <platform/paths.h>


CDatebookstore::CDatebookstore()
    : CStoreBase({"datebook", ".bin"}, {&CDatebook::classInfo}, px::addin::kAppointments,
                 {.table = datebookstore::strings,
                  .caption = datebookstore::kCaption,
                  .readError = datebookstore::kUnknownVersion,
                  .writeError = px::store::kWriteErrorText}) {}

CDatebookstore::~CDatebookstore() = default;

int CDatebookstore::LoadData(unsigned long, int instance, int loadAddIns, int runAutomaticImport,
                             int languageOffset) {
    // The first argument would only go to CreateNew, which does not use it.
    return LoadStandard(instance, loadAddIns, runAutomaticImport, languageOffset);
}

void CDatebookstore::OnGoodRead() {
    // Saves only when a listing was dropped, so a file that was already in order is not written
    // again.
    if (RemoveDuplicateEntries()) SaveData();
}

void CDatebookstore::CreateNew(unsigned long) {
    // The order matters: the converter may produce the legacy files that the migration then reads,
    // and samples are added only if the list is still empty after both. The save comes last so
    // that the file holds the result.
    if (m_appointments.empty()) runConverter();
    MigrateLegacy({{px::legacy::Kind::Appointments, [this](const std::string& p) { return ImportDatFile(p); }},
                   {px::legacy::Kind::Alarms, [this](const std::string& p) { return ImportAlarmDatFile(p); }}});
    if (m_appointments.empty()) addSamples();
    m_nUnusedEntries = 5;
    SaveData();
}

void CDatebookstore::runConverter() {
    // No converter ships with the program; one that a user placed in the program folder
    // runs before the legacy files are read, since it may write some.
    const std::string program = px::paths::programFolder();
    for (const char* name : {"NorvaneConvert", "NorvaneConvert.exe"}) {
        auto found = px::paths::findNoCase(program, name);
        if (!found || px::paths::isDirectory(program + *found)) continue;
        // The quote before the data path is left open on purpose of the splitter's rule that an
        // open quote runs to the end, so a path with blanks stays one argument. The wait ends
        // after 5 seconds even if the program is still running. Its result is not looked at: the
        // first name found is the only one tried.
        RunProcessAndWait("\"" + program + *found + "\" \"" + m_strDataPath, 5000);
        return;
    }
}

void CDatebookstore::addSamples() {
    struct Sample {
        const char* message;
        int year, month, day, hour, recurrence, alert;
    };
    const Sample samples[] = {{"Doctor", 2003, 5, 2, 9, CDatebook::OneTime, 4},
                              {"Monthly Meeting", 2003, 6, 3, 14, CDatebook::Monthly, 2}};
    for (const Sample& s : samples) {
        auto* a = new CDatebook;
        a->m_nOrdinal = GetNextOrdinal();
        a->m_nLanguageOffset = m_nLanguageOffset;
        a->m_strMessage = s.message;
        a->m_dtDateTime = px::OleDateTime::fromParts(s.year, s.month, s.day, s.hour);
        a->m_nRecurrence = s.recurrence;
        a->m_nAlert = s.alert;
        a->m_nArmed = 0;
        a->m_nSend = 1;
        m_appointments.push_back(a);
    }
}

void CDatebookstore::FreeMemory() {
    px::DestroyObjects(m_appointments);
    FreeAddInLists();
}

int CDatebookstore::GetDownloadCount() const { return CountMarkedForSending(m_appointments, m_nUnusedEntries); }

std::uint16_t CDatebookstore::GetNextOrdinal() const {
    // One above the largest ordinal in use, so gaps are not filled: 1, 5 and 3 give 6, and an
    // empty list gives 1. After 65535 the cast turns 65536 into 0, which AddImportData takes as a
    // sign to ask again.
    int next = 1;
    for (const CDatebook* a : m_appointments)
        if (a->m_nOrdinal >= next) next = a->m_nOrdinal + 1;
    return static_cast<std::uint16_t>(next);
}

int CDatebookstore::RemoveDuplicateEntries() {
    // Duplicates here are repeated listings of the same object, not appointments with equal
    // contents. The result is 1 when the list changed.
    return px::KeepFirstListings(m_appointments) ? 1 : 0;
}

void CDatebookstore::OnResetHeader() {
    m_nVersion = kVersion;
    m_nHeaderValue = 1;
    // Selection reads -1 as no window at all, so with m_nAutoSelect at 1 it marks every
    // appointment for sending.
    m_nDaysAhead = -1;
    m_nUnusedEntries = 10;
    for (int& v : m_nSettingA) v = 0;
    m_strSettingB.clear();
    m_nSettingC = 0;
    m_strSettingD.clear();
    m_strSettingE.clear();
    m_nSettingF = 0;
    m_nAutoSelect = 1;
    m_nSettingG = 0;
    m_nRemovePast = 0;
}

void CDatebookstore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        // Saving always uses the current layout, so a store read from an older file is upgraded by
        // its next save.
        m_nVersion = kVersion;
        ar << kVersion << static_cast<std::int32_t>(m_nHeaderValue) << static_cast<std::int32_t>(m_nDaysAhead)
           << static_cast<std::int32_t>(m_nUnusedEntries);
        ar.WriteList(m_appointments);
        for (int v : m_nSettingA) ar << static_cast<std::int32_t>(v);
        ar << m_strSettingB << static_cast<std::int32_t>(m_nSettingC) << m_strSettingD << m_strSettingE
           << static_cast<std::int32_t>(m_nSettingF) << static_cast<std::int32_t>(m_nAutoSelect)
           << static_cast<std::int32_t>(m_nSettingG);
        ar.WriteList(m_autoImportList);
        ar << static_cast<std::int32_t>(m_nRemovePast);
        return;
    }
    const std::uint16_t version = ar.ReadWord();
    // Checked before any member is changed, so a refused version leaves the store as it was.
    if (version < 1 || version > 3)
        throw px::unknownFileVersion(version, kVersion, "appointment store version " + std::to_string(version));
    m_nVersion = version;
    m_nHeaderValue = ar.ReadInt();
    m_nDaysAhead = ar.ReadInt();
    m_nUnusedEntries = ar.ReadInt();
    ReadRecords(ar, m_appointments);
    for (int& v : m_nSettingA) v = ar.ReadInt();
    m_strSettingB = ar.ReadString();
    m_nSettingC = ar.ReadInt();
    m_strSettingD = ar.ReadString();
    m_strSettingE = ar.ReadString();
    m_nSettingF = ar.ReadInt();
    // Fields are read in the order they were written. Version 1 stops before these three, and
    // version 2 before m_nRemovePast; the missing settings get the same values as in
    // OnResetHeader.
    if (version >= 2) {
        m_nAutoSelect = ar.ReadInt();
        m_nSettingG = ar.ReadInt();
        ar.ReadList(m_autoImportList);
    } else {
        m_nAutoSelect = 1;
        m_nSettingG = 0;
    }
    m_nRemovePast = version >= 3 ? ar.ReadInt() : 0;
}

extern "C" void* DatebookstoreInitDLL() {
    return nullptr;
}

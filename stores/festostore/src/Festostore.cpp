/*
 * Keeps a list of heap-allocated CFesto records and moves it between memory and a versioned binary
 * file. LoadData records the wanted minimum and lets the base class do the loading; when no store
 * can be read, CreateNew builds one from a legacy ini file, from built-in samples, or from both.
 * Serialize holds the file layout for both directions, so its writing and reading halves must be
 * changed together. The list m_occasions is shared by import, samples, duplicate removal and
 * saving, and FreeMemory destroys its records.
 */
#include <festostore/Festostore.h>

#include "FestostoreStrings.h"

#include <platform/ini.h>

#include <cstdio>


CFestostore::CFestostore()
    : CStoreBase({"Festo", ".bin"}, {&CFesto::classInfo}, px::addin::kOccasions,
                 {.table = festostore::strings,
                  .caption = festostore::kCaption,
                  .readError = festostore::kUnknownVersion,
                  .writeError = px::store::kWriteErrorText}) {}

CFestostore::~CFestostore() = default;

int CFestostore::LoadData(unsigned long minimum, int instance, int loadAddIns, int runAutomaticImport,
                          int languageOffset) {
    // Must be set before LoadStandard, because a new store may be created inside that call and the
    // minimum decides whether it gets samples.
    m_newStoreMinimum = minimum;
    return LoadStandard(instance, loadAddIns, runAutomaticImport, languageOffset);
}

void CFestostore::OnGoodRead() {
    // The file is rewritten only if a duplicate was dropped; otherwise loading leaves it as it
    // was.
    if (RemoveDuplicateEntries()) SaveData();
}

// The minimum is a threshold, not a target: two migrated occasions with minimum 10 get the three
// samples and end at 5, while minimum 2 adds none.
void CFestostore::CreateNew(unsigned long minimum) {
    if (m_occasions.empty())
        MigrateLegacy({{px::legacy::Kind::Occasions, [this](const std::string& p) { return ImportDatFile(p); }}});
    // Compared signed, as the callers' counts are.
    if (static_cast<long long>(m_occasions.size()) < static_cast<long>(minimum)) addSamples();
    // Saved even if the list is still empty, so the next load finds a file instead of creating a
    // store again.
    SaveData();
}

void CFestostore::addSamples() {
    struct Sample {
        const char* message;
        int year, month, day, type, ignoreYear;
    };
    const Sample samples[] = {{"VALENTINE'S DAY", 2003, 2, 14, CFesto::Holiday, 1},
                              {"MOM & DAD", 1958, 6, 15, CFesto::Anniversary, 0},
                              {"ALEX", 1976, 7, 30, CFesto::Birthday, 0}};
    std::uint16_t ordinal = 0;
    for (const Sample& s : samples) {
        auto* f = new CFesto;
        f->m_nOrdinal = ordinal++;
        f->m_strMessage = s.message;
        // The next occurrence starts out equal to the date itself; a later update moves it on.
        f->m_dtDate = f->m_dtNextOccurrence = px::OleDateTime::fromParts(s.year, s.month, s.day);
        f->m_nDay = s.day;
        f->m_nMonth = s.month;
        f->m_nType = s.type;
        f->m_nRecurring = 1;
        f->m_nIgnoreYear = s.ignoreYear;
        f->m_nSend = 1;
        m_occasions.push_back(f);
    }
}

// Appends the entries Ann000, Ann001 and so on, stopping at the first key that is absent or empty,
// and returns how many were added. Entries after a gap are not read.
int CFestostore::ImportDatFile(const std::string& path) {
    const px::ini::Document doc = px::ini::Document::load(path);
    const std::size_t start = m_occasions.size();
    int read = 0;
    bool replaced = false;
    // Values are taken whole: a line cut at a buffer size would be a wrong record.
    for (int n = 0;; ++n) {
        char key[32];
        std::snprintf(key, sizeof key, "Ann%03d", n);
        auto value = doc.value("Anniversary", key);
        if (!value || value->empty()) break;
        const std::string_view v = *value;
        // Only the first separator splits the value, so later ones stay in the message. Without a
        // separator the whole value is the message and the date falls back to 1 January 2000.
        const auto at = v.find('\xA9');
        const std::string_view dateField = at == std::string_view::npos ? std::string_view() : v.substr(0, at);
        const std::string_view message = at == std::string_view::npos ? v : v.substr(at + 1);

        px::OleDateTime date = px::OleDateTime::fromParts(2000, 1, 1);
        if (!dateField.empty()) {
            // The fields are cut by position: "2001/07/04" gives "2001" from the first four
            // characters, "07" from offset 5 and "04" from the last two.
            const int year = px::legacy::fieldNumber(dateField.substr(0, 4));
            const int month = px::legacy::fieldNumber(dateField.size() > 5 ? dateField.substr(5, 2) : std::string_view());
            const int day = px::legacy::fieldNumber(dateField.size() > 2 ? dateField.substr(dateField.size() - 2) : dateField);
            if (auto d = px::makeOleDate(year, month, day))
                date = px::OleDateTime{*d, px::DateStatus::Valid};
            else
                replaced = true;  // kept on the fallback day, where the user can correct it
        }

        auto* f = new CFesto;
        // The loop ends at the first gap, so start + n equals the record's index in the list: with
        // one occasion already there, Ann000 gets ordinal 1.
        f->m_nOrdinal = static_cast<std::uint16_t>(start + static_cast<std::size_t>(n));
        f->m_strMessage = std::string(message);
        f->m_dtDate = f->m_dtNextOccurrence = date;
        // Day and month come from the final date, not from the text, so a replaced date such as 30
        // February gives 1 and 1.
        f->m_nDay = date.day();
        f->m_nMonth = date.month();
        f->m_nType = CFesto::None;
        f->m_nRecurring = 1;
        f->m_nIgnoreYear = 0;
        f->m_nSend = 1;
        m_occasions.push_back(f);
        ++read;
    }
    // One warning after the loop, however many dates were replaced.
    if (replaced) Warn(px::store::kReplacedDatesText);
    return read;
}

// The list owns its records, so a CFesto pointer taken from it must not be used after this call.
void CFestostore::FreeMemory() {
    px::DestroyObjects(m_occasions);
    FreeAddInLists();
}

int CFestostore::RemoveDuplicateEntries() {
    return px::KeepFirstListings(m_occasions) ? 1 : 0;
}

// The update runs first so that the count reflects the marks as they stand afterwards.
int CFestostore::GetDownloadCount() {
    UpdateOccasions();
    return CountMarkedForSending(m_occasions);
}

// Auto-select, setting H, time line and remove-past get the same values here as Serialize gives
// them for a version 1 file. Keep the two places in step.
void CFestostore::OnResetHeader() {
    m_nVersion = kVersion;
    m_nHeaderValue = 1;
    m_nLookAhead = -1;
    m_nSettingA = 0;
    for (int& v : m_nSettingB) v = 0;
    m_strSettingC.clear();
    m_nSettingD = 0;
    m_strSettingE.clear();
    m_strSettingF.clear();
    m_nSettingG = 0;
    m_nTimeLine = 0;
    m_nRemovePast = 0;
    m_nAutoSelect = 1;
    m_nSettingH = 0;
}

// The format has no field names, so the order and width of the values are the format. The casts
// fix each number at four bytes, while the version takes two.
void CFestostore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_nVersion = kVersion;
        ar << kVersion << static_cast<std::int32_t>(m_nHeaderValue) << static_cast<std::int32_t>(m_nLookAhead)
           << static_cast<std::int32_t>(m_nSettingA);
        ar.WriteList(m_occasions);
        for (int v : m_nSettingB) ar << static_cast<std::int32_t>(v);
        ar << m_strSettingC << static_cast<std::int32_t>(m_nSettingD) << m_strSettingE << m_strSettingF
           << static_cast<std::int32_t>(m_nSettingG) << static_cast<std::int32_t>(m_nAutoSelect)
           << static_cast<std::int32_t>(m_nSettingH);
        ar.WriteList(m_autoImportList);
        ar << static_cast<std::int32_t>(m_nTimeLine) << static_cast<std::int32_t>(m_nRemovePast);
        return;
    }
    const std::uint16_t version = ar.ReadWord();
    // Refused before a member is changed, so an unknown version leaves the store's fields
    // untouched.
    if (version < 1 || version > 3)
        throw px::unknownFileVersion(version, kVersion, "occasion store version " + std::to_string(version));
    m_nVersion = version;
    m_nHeaderValue = ar.ReadInt();
    m_nLookAhead = ar.ReadInt();
    m_nSettingA = ar.ReadInt();
    ReadRecords(ar, m_occasions);
    for (int& v : m_nSettingB) v = ar.ReadInt();
    m_strSettingC = ar.ReadString();
    m_nSettingD = ar.ReadInt();
    m_strSettingE = ar.ReadString();
    m_strSettingF = ar.ReadString();
    m_nSettingG = ar.ReadInt();
    // Version 2 added this block and version 3 the value after it. The numbers are assigned for
    // older files too, since the object may still hold those of an earlier load.
    if (version >= 2) {
        m_nAutoSelect = ar.ReadInt();
        m_nSettingH = ar.ReadInt();
        ar.ReadList(m_autoImportList);
        m_nTimeLine = ar.ReadInt();
    } else {
        m_nAutoSelect = 1;
        m_nSettingH = 0;
        m_nTimeLine = 0;
    }
    m_nRemovePast = version >= 3 ? ar.ReadInt() : 0;
}

extern "C" void* FestostoreInitDLL() {
    return nullptr;
}

// The Outlook add-in's settings for one mode instance: the import choices of the four
// importers and the time of each importer's last automatic import, kept in
// "Outlook.bin" ("Outlook<n>.bin" for instance n) in the add-in's own folder.
//
// File (archive elements, little-endian), version 4: version word; four flags (int32);
// include all-day, show end time, mark all-day, show location, mark tentative, include
// company, include e-mail, include job title, colour prefix, occasions from calendar,
// occasions from contacts, include address (int32 each); four last-import times (each a
// date-time: status, then the double); recurring as single entry (int32); series days
// (word); include tentative, location at end, end time at end (int32 each); an int32 0.
// Versions 1 to 3 hold shorter prefixes of that (see Serialize).
#pragma once

#include <platform/oledate.h>
#include <storecommon/archive.h>

#include <cstdint>
#include <string>

namespace outlook {

// The brand and language the add-in speaks in: the language offset and whether the
// program wears the second brand. Read from the program folder when not given.
struct Brand {
    int languageOffset = 0;
    bool pacefield = false;
    static Brand of(const std::string& programFolder);
};

// The importers, as the settings keep a (no longer used) time for each.
enum ImportKind { kAppointmentsImport = 0, kNotesImport = 1, kContactsImport = 2, kOccasionsImport = 3 };

class COutlookData : public px::Persistent {
    PX_DECLARE_SERIAL(COutlookData)
public:
    static constexpr std::uint16_t kVersion = 4;

    COutlookData();
    explicit COutlookData(const Brand& brand);

    void SetDataPath(const std::string& folder);   // data path = folder + "/"
    // "Outlook.bin" for instance 0, else "Outlook<n>.bin".
    std::string FileName() const;
    std::string FilePath() const { return m_strDataPath + FileName(); }

    // Reads the instance's file. A missing file gives the defaults and a new file (1).
    // A file that cannot be read (cut, damaged, an unknown version) is set aside under a
    // name that says so, the user is told, and the defaults are saved in its place (0).
    int Load();
    // Writes the file (atomically); 0 after the write-error message when it cannot be.
    int Save();
    // Every flag and choice back to its default, except recurring as single entry and
    // series days; the four last-import times to 1900-01-01; then saves.
    void Reset();

    void Serialize(px::Archive& ar) override;

    // The file's fields, in declaration order.
    std::int32_t m_nFlags[4] = {0, 0, 0, 0};   // the third holds the contact dialog's box
    std::string m_strDataPath;
    std::uint16_t m_wVersion = kVersion;
    std::int32_t m_nRecurringAsSingle = 0;
    std::uint16_t m_wSeriesDays = 7;
    std::int32_t m_nIncludeTentative = 1;
    std::int32_t m_nIncludeAllDay = 0;
    std::int32_t m_nMarkAllDay = 0;
    std::int32_t m_nShowEndTime = 0;
    std::int32_t m_nShowLocation = 0;
    std::int32_t m_nMarkTentative = 0;
    std::int32_t m_nLocationAtEnd = 1;
    std::int32_t m_nEndTimeAtEnd = 0;
    std::int32_t m_nIncludeCompany = 0;
    std::int32_t m_nIncludeEmail = 0;
    std::int32_t m_nIncludeJobTitle = 0;
    std::int32_t m_nIncludeAddress = 0;
    std::int32_t m_nColorPrefix = 0;
    std::int32_t m_nOccasionsFromCalendar = 1;
    std::int32_t m_nOccasionsFromContacts = 1;
    px::OleDateTime m_lastImport[4];
    // Not stored.
    int m_nLanguageID = 1033;
    int m_nLanguageOffset = 0;
    std::string m_strCaption;
    std::string m_strAutoImportText;
    int m_nInstance = 0;

    // 1900-01-01 00:00, the "never imported" time.
    static px::OleDateTime neverImported();

private:
    void resetChoices();
    void warn(const std::string& text) const;
    // A file that could not be set aside: never written over by this record.
    bool protected_ = false;
};

}  // namespace outlook

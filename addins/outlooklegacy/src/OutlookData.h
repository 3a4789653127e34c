// The add-in's settings, one file per mode instance in the AddIns folder:
// "Outlooklegacy.bin" for instance 0, "Outlooklegacy<n>.bin" for the others. The file
// is a class-library archive (little-endian):
//   version word (4); four flags (int32 each); twelve choices (int32 each, in the order
//   of kChoiceOrder); four last-import times (status int32, then the double); series
//   days (word); include tentative, location at end, end time at end (int32 each); one
//   int32 0.
// Versions 1 to 3 hold a prefix of that and are still read.
#pragma once

#include <platform/oledate.h>

#include <cstdint>
#include <string>

namespace outlooklegacy {

// Which importer a last-import time belongs to, in the file's order.
enum ImportKind { kAppointments = 0, kNotes = 1, kContacts = 2, kOccasions = 3 };

// The user's brand and language as the add-in shows them.
struct Brand {
    int languageOffset = 0;    // 0, 1000, ... 4000
    bool pacefield = false;    // Default.ini's Skin is "Pacefield"
    std::string caption;       // the product name: caption of every message box
    std::string autoImportText;          // the automatic-import check box
    std::string occasionAutoImportText;  // its shorter form on the occasion dialog

    // From Default.ini and the brand key of the program folder.
    static Brand forProgramFolder(const std::string& programFolder);
    static Brand forSkin(const std::string& skin, int languageOffset);
};

class COutlookData {
public:
    static constexpr std::uint16_t kVersion = 4;
    // 1900-01-01 00:00: "never imported".
    static constexpr double kNever = 2.0;

    COutlookData();

    // Kept in the file; nothing in this add-in sets or reads them.
    std::int32_t m_flags[4] = {0, 0, 0, 0};
    std::string m_dataPath;  // ends in '/'
    std::uint16_t m_version = kVersion;
    std::uint16_t m_seriesDays = 7;
    std::int32_t m_includeTentative = 1;
    std::int32_t m_includeAllDay = 0;
    std::int32_t m_markAllDay = 0;
    std::int32_t m_showEndTime = 0;
    std::int32_t m_showLocation = 0;
    std::int32_t m_markTentative = 0;
    std::int32_t m_locationAtEnd = 1;
    std::int32_t m_endTimeAtEnd = 0;
    std::int32_t m_includeCompany = 0;
    std::int32_t m_includeEmail = 0;
    std::int32_t m_includeJobTitle = 0;
    std::int32_t m_includeAddress = 0;
    std::int32_t m_colourPrefix = 0;
    std::int32_t m_occasionFlag1 = 1;  // kept in the file, not used here
    std::int32_t m_occasionFlag2 = 1;
    px::OleDateTime m_lastImport[4];
    int m_languageId = 1033;
    Brand m_brand;
    int m_instance = 0;

    // data path = folder + "/".
    void SetDataPath(const std::string& folder);
    // "Outlooklegacy.bin" / "Outlooklegacy2.bin" in the data path.
    std::string FileName() const;

    // 1 after a good read. A missing file: Reset (which saves), 0. A file that cannot
    // be read: it is set aside, the warning names where, Reset; 0. A file of a version
    // this add-in does not know: it is set aside as well (so no save overwrites it),
    // the warning, and the defaults for this run; 1.
    int Load();
    // 1 when written; 0 after the write-error warning (the old file stays as it was).
    int Save();
    // The defaults (series days keeps its value), then Save.
    void Reset();

    // The file's bytes for the current values.
    std::string Bytes() const;
    // A last-import time as the importers compare with it: a stored time that is not
    // a valid date counts as "never".
    double LastImportValue(ImportKind which) const;

private:
    void ResetFields();
    // A file that could not be set aside: nothing may be written over it this run.
    bool m_protected = false;
    void Warn(const std::string& text) const;
};

}  // namespace outlooklegacy

// The add-in's settings for one mode instance: which contact fields to import and the
// time of the last contact and occasion import, kept in "Mailbook.bin" (instance 0) or
// "Mailbook<n>.bin" beside the add-in. Also the brand's caption and check-box text in
// the user's language, which every message and dialog of the add-in shows.
//
// File (little-endian archive): version word 1; two int32 flags kept for the file's
// sake; include company, e-mail, job title, address (int32 each); the contacts' and the
// occasions' last-import time (each a date-time: int32 status, then the 8-byte value);
// an int32 0.
//
// A file that cannot be read, or of another version, is renamed aside (see
// px::store::setAside) before anything is written in its place, and the warning names
// where it went; one that cannot be moved is never written over in this run.
#pragma once

#include <platform/oledate.h>

#include <cstdint>
#include <string>

namespace px {
class Archive;
}

namespace mailbook {

// The brand the program folder's Default.ini names, in the user's language.
struct Brand {
    std::string skin;             // Skin of [Corestore]; "" without one
    int languageOffset = 0;       // 0, 1000, ... 4000
    std::string caption;          // the product name: caption of every message
    std::string autoImportText;   // the automatic-import check box

    static Brand of(const std::string& programFolder);
    // The texts of a skin in the language of an offset.
    static Brand make(const std::string& skin, int languageOffset);
};

class COutlookData {
public:
    static constexpr std::uint16_t kVersion = 1;
    // 1900-01-01 00:00: before any import.
    static px::OleDateTime neverImported() { return {2.0, px::DateStatus::Valid}; }

    explicit COutlookData(Brand brand = {}, int instance = 0);

    // data path = folder + "/" (the folder of the add-in library).
    void SetDataPath(const std::string& folder);
    // "Mailbook.bin" / "Mailbook<n>.bin".
    std::string FileName() const;
    std::string FilePath() const;

    // 1 when read; 0 when the file was missing or unreadable (then made anew, Reset).
    // A file of another version: warning, the defaults for this run, result 1.
    int Load();
    // 1 when written; 0 (after a warning) when not, the old file then left as it was.
    int Save();
    // Everything stored back to its default, then Save.
    void Reset();

    // The stored fields, in the file's order.
    void Serialize(px::Archive& ar);

    // Kept in the file; unused by this add-in.
    std::int32_t m_nFlag1 = 0;
    std::int32_t m_nFlag2 = 0;
    std::string m_strDataPath;  // ends with '/'; not stored
    std::uint16_t m_nVersion = kVersion;
    std::int32_t m_nIncludeCompany = 0;
    std::int32_t m_nIncludeEmail = 0;
    std::int32_t m_nIncludeJobTitle = 0;
    std::int32_t m_nIncludeAddress = 0;
    px::OleDateTime m_dtContactsLastImport = neverImported();
    px::OleDateTime m_dtOccasionsLastImport = neverImported();
    // Not stored.
    int m_nLanguageId = 1033;
    int m_nLanguageOffset = 0;
    std::string m_strCaption;
    std::string m_strAutoImportText;
    std::string m_strSkin;
    int m_nInstance = 0;

private:
    void ResetFields();
    void Warn(const std::string& text) const;
    // Sets the file aside and warns; false when it could not be moved (it is then
    // protected from every later save of this object).
    bool KeepAside(const std::string& path);

    // A file that could not be set aside: never written over.
    std::string protectedPath_;
};

}  // namespace mailbook

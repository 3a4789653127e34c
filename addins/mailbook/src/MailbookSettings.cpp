/*
 * Keeps the add-in's settings in a small versioned binary file and picks the brand's texts that
 * its messages show. The data path must be set before Load or Save, since both build the file name
 * from it and the instance number. Load reads through Serialize, and when that fails it falls back
 * to the defaults and moves the old file aside before a new one may be written. If the move fails,
 * the path is remembered and Save refuses it from then on.
 */
#include "MailbookSettings.h"

#include "MailbookStrings.h"

#include <platform/atomicfile.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <storecommon/archive.h>
#include <storecommon/store.h>

namespace mailbook {

Brand Brand::of(const std::string& programFolder) {
    const std::string skin = px::skinOf(programFolder);
    return make(skin, px::languageOffset(skin));
}

Brand Brand::make(const std::string& skin, int languageOffset) {
    Brand b;
    b.skin = skin;
    b.languageOffset = languageOffset;
    const bool pacefield = b.skin == "Pacefield";
    b.caption = text(pacefield ? IDS_CAPTION_PACEFIELD : IDS_CAPTION_OLVARI, b.languageOffset);
    b.autoImportText = text(pacefield ? IDS_AUTO_IMPORT_PACEFIELD : IDS_AUTO_IMPORT, b.languageOffset);
    return b;
}

COutlookData::COutlookData(Brand brand, int instance)
    : m_nLanguageOffset(brand.languageOffset),
      m_strCaption(std::move(brand.caption)),
      m_strAutoImportText(std::move(brand.autoImportText)),
      m_strSkin(std::move(brand.skin)),
      m_nInstance(instance) {}

// The slash matters because FilePath joins folder and file name directly.
void COutlookData::SetDataPath(const std::string& folder) { m_strDataPath = px::paths::withSlash(folder); }

std::string COutlookData::FileName() const {
    return m_nInstance == 0 ? std::string("Mailbook.bin") : "Mailbook" + std::to_string(m_nInstance) + ".bin";
}

std::string COutlookData::FilePath() const { return px::paths::onDisk(m_strDataPath + FileName()); }

void COutlookData::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        // The order and widths here must match the reading below; a change to either needs a new
        // kVersion, or older files would be read into the wrong fields.
        ar << kVersion << m_nFlag1 << m_nFlag2 << m_nIncludeCompany << m_nIncludeEmail << m_nIncludeJobTitle
           << m_nIncludeAddress << m_dtContactsLastImport << m_dtOccasionsLastImport << std::int32_t{0};
        return;
    }
    // Read into a copy: a file that breaks off part-way changes nothing.
    COutlookData read(*this);
    ar >> read.m_nVersion;
    if (read.m_nVersion != kVersion)
        throw px::ArchiveError(px::ArchiveError::UnknownVersion,
                               "settings version " + std::to_string(read.m_nVersion));
    std::int32_t trailing = 0;
    // The last number is read only to require a complete file; its value is not used.
    ar >> read.m_nFlag1 >> read.m_nFlag2 >> read.m_nIncludeCompany >> read.m_nIncludeEmail >>
        read.m_nIncludeJobTitle >> read.m_nIncludeAddress >> read.m_dtContactsLastImport >>
        read.m_dtOccasionsLastImport >> trailing;
    *this = std::move(read);
}

int COutlookData::Load() {
    const std::string path = FilePath();
    if (!px::paths::exists(path)) {
        Reset();
        return 0;
    }
    const auto bytes = px::paths::readFile(path);
    bool otherVersion = false;
    bool good = false;
    if (bytes) {
        try {
            px::Archive ar(*bytes);
            Serialize(ar);
            good = true;
        } catch (const px::ArchiveError& e) {
            // The version word takes two bytes, so a shorter file counts as unreadable and not as
            // one of another version.
            otherVersion = e.kind() == px::ArchiveError::UnknownVersion && bytes->size() >= 2;
        }
    }
    if (good) return 1;
    // Serialize leaves the fields alone when it fails, so values from before this call would
    // otherwise remain.
    ResetFields();
    const bool moved = KeepAside(path);
    if (otherVersion) return 1;  // the defaults serve this run; the next save writes anew
    // Written only once the old file is out of the way.
    if (moved) Save();
    return 0;
}

int COutlookData::Save() {
    const std::string path = FilePath();
    // Fails without a second message, as KeepAside has already told the user that the file stays.
    if (!protectedPath_.empty() && protectedPath_ == path) return 0;
    px::Archive ar;
    Serialize(ar);
    // Written as a whole or not at all, so a failed save does not leave half a file for the next
    // Load.
    if (px::saveFileAtomic(path, ar.bytes())) return 1;
    Warn(text(IDS_WRITE_ERROR, m_nLanguageOffset));
    return 0;
}

void COutlookData::Reset() {
    ResetFields();
    Save();
}

// Touches the stored fields only; path, instance and brand texts stay, and Save still needs them.
void COutlookData::ResetFields() {
    m_nFlag1 = m_nFlag2 = 0;
    m_nVersion = kVersion;
    m_nIncludeCompany = m_nIncludeEmail = m_nIncludeJobTitle = m_nIncludeAddress = 0;
    m_dtContactsLastImport = m_dtOccasionsLastImport = neverImported();
}

void COutlookData::Warn(const std::string& message) const {
    px::showMessage(message, m_strCaption, px::MsgButtons::Ok, px::MsgIcon::Warning);
}

bool COutlookData::KeepAside(const std::string& path) {
    const std::string kept = px::store::setAside(path);
    std::string message = text(IDS_UNKNOWN_VERSION, m_nLanguageOffset) + "\n\n";
    // An empty name means the file is still in its place.
    if (kept.empty()) {
        protectedPath_ = path;
        message += px::store::notKeptNote(path, m_nLanguageOffset);
    } else {
        message += px::store::keptFileNote(kept, m_nLanguageOffset);
    }
    Warn(message);
    return !kept.empty();
}

}  // namespace mailbook

/*
 * Holds one instance's settings in memory and moves them to and from its file. Load() decodes the
 * file into a copy and takes that over only when all of it was read; otherwise it moves the file
 * aside and falls back on Reset(), which saves the defaults. Load() and Save() build the path anew
 * from the data path and m_nInstance, so both must be set first. They also share protected_, which
 * stops Save() from writing over a file that could not be moved.
 */
#include "OutlookData.h"

#include "OutlookStrings.h"

#include <platform/atomicfile.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <storecommon/store.h>

#include <optional>

namespace outlook {

PX_IMPLEMENT_SERIAL(COutlookData, 4)

Brand Brand::of(const std::string& programFolder) {
    const std::string skin = px::skinOf(programFolder);
    return {px::languageOffset(skin), skin == "Pacefield"};
}

COutlookData::COutlookData() : COutlookData(Brand{}) {}

// The offset is set before the texts are fetched with it. They are fetched only here, so a later
// change of m_nLanguageOffset does not alter the caption.
COutlookData::COutlookData(const Brand& brand) {
    for (auto& t : m_lastImport) t = neverImported();
    m_nLanguageOffset = brand.languageOffset;
    m_strCaption = text(brand.pacefield ? IDS_CAPTION_PACEFIELD : IDS_CAPTION, m_nLanguageOffset);
    m_strAutoImportText =
        text(brand.pacefield ? IDS_AUTO_IMPORT_PACEFIELD : IDS_AUTO_IMPORT, m_nLanguageOffset);
}

px::OleDateTime COutlookData::neverImported() { return px::OleDateTime::fromParts(1900, 1, 1); }

void COutlookData::SetDataPath(const std::string& folder) {
    m_strDataPath = px::paths::withSlash(folder);
}

std::string COutlookData::FileName() const {
    return m_nInstance == 0 ? std::string("Outlook.bin")
                            : "Outlook" + std::to_string(m_nInstance) + ".bin";
}

void COutlookData::warn(const std::string& message) const {
    px::showMessage(message, m_strCaption, px::MsgButtons::Ok, px::MsgIcon::Warning);
}

// The order of the elements is the file format, so both branches must change together. Storing
// writes version 4 whatever was loaded. A version 2 file ends after the flags and the twelve
// choices: its import times become 1900-01-01.
void COutlookData::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        ar << kVersion;
        for (std::int32_t f : m_nFlags) ar << f;
        ar << m_nIncludeAllDay << m_nShowEndTime << m_nMarkAllDay << m_nShowLocation
           << m_nMarkTentative << m_nIncludeCompany << m_nIncludeEmail << m_nIncludeJobTitle
           << m_nColorPrefix << m_nOccasionsFromCalendar << m_nOccasionsFromContacts
           << m_nIncludeAddress;
        for (const auto& t : m_lastImport) ar << t;
        ar << m_nRecurringAsSingle << m_wSeriesDays << m_nIncludeTentative << m_nLocationAtEnd
           << m_nEndTimeAtEnd << std::int32_t{0};
        return;
    }
    ar >> m_wVersion;
    // Version 0 and versions above 4 are refused before a field is read, as their layout is not
    // known here.
    if (m_wVersion < 1 || m_wVersion > kVersion)
        throw px::unknownFileVersion(m_wVersion, kVersion,
                                     "settings version " + std::to_string(m_wVersion));
    for (std::int32_t& f : m_nFlags) ar >> f;
    if (m_wVersion == 1) {
        // The first files knew no choices: every source but the occasions' is off.
        m_nIncludeAllDay = m_nShowEndTime = m_nMarkAllDay = m_nShowLocation = 0;
        m_nMarkTentative = m_nIncludeCompany = m_nIncludeEmail = m_nIncludeJobTitle = 0;
        m_nColorPrefix = m_nIncludeAddress = 0;
        m_nOccasionsFromCalendar = m_nOccasionsFromContacts = 1;
    } else {
        ar >> m_nIncludeAllDay >> m_nShowEndTime >> m_nMarkAllDay >> m_nShowLocation >>
            m_nMarkTentative >> m_nIncludeCompany >> m_nIncludeEmail >> m_nIncludeJobTitle >>
            m_nColorPrefix >> m_nOccasionsFromCalendar >> m_nOccasionsFromContacts >>
            m_nIncludeAddress;
    }
    if (m_wVersion >= 3) {
        for (auto& t : m_lastImport) ar >> t;
    } else {
        for (auto& t : m_lastImport) t = neverImported();
    }
    // For older files these five fields keep what the object held before the call. The closing
    // int32 is read and dropped, to match what storing writes.
    if (m_wVersion >= 4) {
        std::int32_t trailing = 0;
        ar >> m_nRecurringAsSingle >> m_wSeriesDays >> m_nIncludeTentative >> m_nLocationAtEnd >>
            m_nEndTimeAtEnd >> trailing;
    }
    m_wVersion = kVersion;
}

int COutlookData::Load() {
    const std::string path = px::paths::onDisk(FilePath());
    // Cleared first, because Reset() for a missing file must be able to save, and because the copy
    // made below carries this flag back into the object.
    protected_ = false;
    if (!px::paths::exists(path)) {
        Reset();
        return 1;
    }
    // Something at the path that is not a regular file, or cannot be read, gives no bytes and goes
    // the same way as a damaged file.
    const std::optional<std::string> bytes =
        px::paths::isRegularFile(path) ? px::paths::readFile(path) : std::nullopt;
    if (bytes) {
        // Read into a copy so that a file cut half-way changes nothing here.
        COutlookData read(*this);
        try {
            px::Archive ar(*bytes);
            read.Serialize(ar);
            // This comes before the assignment, so an ArchiveError from either call leaves the
            // object as it was.
            ar.complete();
            *this = read;
            return 1;
        } catch (const px::ArchiveError&) {
        }
    }
    // Reset saves: the file it would overwrite is moved aside first, and kept from any
    // write when it cannot be.
    std::string message = text(IDS_UNKNOWN_VERSION, m_nLanguageOffset);
    const std::string kept = px::store::setAside(path);
    if (kept.empty()) {
        // Set before Reset() below, whose Save() then returns at once: the defaults apply in
        // memory and the unread file stays where it is.
        protected_ = true;
        message += "\n\n" + px::store::notKeptNote(path, m_nLanguageOffset);
    } else {
        message += "\n\n" + px::store::keptFileNote(kept, m_nLanguageOffset);
    }
    warn(message);
    Reset();
    return 0;
}

int COutlookData::Save() {
    // Returns without a message, as Load() has already told the user; this lasts until the next
    // Load().
    if (protected_) return 0;
    px::Archive ar;
    Serialize(ar);
    if (!px::saveFileAtomic(px::paths::onDisk(FilePath()), ar.bytes())) {
        warn(text(IDS_WRITE_ERROR, m_nLanguageOffset));
        return 0;
    }
    return 1;
}

// Recurring as single entry and the series days are left alone, so after a damaged file Load()
// saves them as the object held them.
void COutlookData::resetChoices() {
    for (auto& f : m_nFlags) f = 0;
    m_nIncludeTentative = 1;
    m_nIncludeAllDay = m_nMarkAllDay = m_nShowEndTime = m_nShowLocation = m_nMarkTentative = 0;
    m_nLocationAtEnd = 1;
    m_nEndTimeAtEnd = 0;
    m_nIncludeCompany = m_nIncludeEmail = m_nIncludeJobTitle = m_nIncludeAddress = 0;
    m_nColorPrefix = 0;
    m_nOccasionsFromCalendar = m_nOccasionsFromContacts = 1;
    for (auto& t : m_lastImport) t = neverImported();
}

void COutlookData::Reset() {
    resetChoices();
    Save();
}

}  // namespace outlook

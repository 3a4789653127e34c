/*
 * Holds the import settings of one mode instance and moves them to and from its file. Data path
 * and instance must be set before Load or Save, since both build the file name from them; the
 * brand supplies the language and caption of the warnings. Bytes and Load must walk the fields in
 * the same order, and share kChoiceOrder for that. Load takes over what it read only after a
 * complete read; otherwise the file is moved aside, or m_protected blocks saving for as long as
 * the object lives.
 */
#include "OutlookData.h"

#include "LegacyStrings.h"

#include <platform/atomicfile.h>
#include <platform/language.h>
#include <platform/messages.h>
#include <platform/paths.h>
#include <platform/strings.h>
#include <storecommon/archive.h>
#include <storecommon/store.h>

#include <optional>

namespace outlooklegacy {

// The skin is compared exactly, including case; every other value, the empty one too, gets the
// Olvari texts.
Brand Brand::forSkin(const std::string& skin, int languageOffset) {
    Brand b;
    b.languageOffset = languageOffset;
    b.pacefield = skin == "Pacefield";
    b.caption = text(b.pacefield ? IDS_BRAND_PACEFIELD : IDS_BRAND_OLVARI, languageOffset);
    b.autoImportText = text(b.pacefield ? IDS_AUTO_IMPORT_PACEFIELD : IDS_AUTO_IMPORT, languageOffset);
    b.occasionAutoImportText =
        text(b.pacefield ? IDS_OCCASION_AUTO_IMPORT_PACEFIELD : IDS_OCCASION_AUTO_IMPORT, languageOffset);
    return b;
}

Brand Brand::forProgramFolder(const std::string& programFolder) {
    const std::string skin = px::skinOf(programFolder);
    return forSkin(skin, px::languageOffset(skin));
}

// Until the caller sets a brand, warnings use the texts for no skin at language offset 0.
COutlookData::COutlookData() {
    for (auto& t : m_lastImport) t = px::OleDateTime{kNever, px::DateStatus::Valid};
    m_brand = Brand::forSkin("", 0);
}

void COutlookData::SetDataPath(const std::string& folder) { m_dataPath = px::paths::withSlash(folder); }

std::string COutlookData::FileName() const {
    return m_dataPath + (m_instance == 0 ? std::string("Outlooklegacy.bin")
                                         : "Outlooklegacy" + std::to_string(m_instance) + ".bin");
}

double COutlookData::LastImportValue(ImportKind which) const {
    const px::OleDateTime& t = m_lastImport[which];
    return t.valid() ? t.value : kNever;
}

// Leaves m_seriesDays, the path, the instance and the brand alone.
void COutlookData::ResetFields() {
    for (auto& f : m_flags) f = 0;
    m_version = kVersion;
    m_includeTentative = 1;
    m_includeAllDay = m_markAllDay = m_showEndTime = m_showLocation = m_markTentative = 0;
    m_locationAtEnd = 1;
    m_endTimeAtEnd = 0;
    m_includeCompany = m_includeEmail = m_includeJobTitle = m_includeAddress = m_colourPrefix = 0;
    m_occasionFlag1 = m_occasionFlag2 = 1;
    for (auto& t : m_lastImport) t = px::OleDateTime{kNever, px::DateStatus::Valid};
}

void COutlookData::Reset() {
    ResetFields();
    Save();
}

void COutlookData::Warn(const std::string& message) const {
    px::showMessage(message, m_brand.caption, px::MsgButtons::Ok, px::MsgIcon::Warning);
}

namespace { namespace PX_UNIT_ID {

// The twelve choices of the file's third group, in their order.
std::int32_t COutlookData::* const kChoiceOrder[12] = {
    &COutlookData::m_includeAllDay,  &COutlookData::m_showEndTime,   &COutlookData::m_markAllDay,
    &COutlookData::m_showLocation,   &COutlookData::m_markTentative, &COutlookData::m_includeCompany,
    &COutlookData::m_includeEmail,   &COutlookData::m_includeJobTitle, &COutlookData::m_colourPrefix,
    &COutlookData::m_occasionFlag1,  &COutlookData::m_occasionFlag2, &COutlookData::m_includeAddress,
};

}}  // namespace

// Writes the current layout whatever version was loaded, so saving upgrades an older file. By the
// layout in the header that is 2 + 16 + 48 + 48 + 2 + 16 = 132 bytes.
std::string COutlookData::Bytes() const {
    px::Archive ar;
    ar.WriteWord(kVersion);
    for (std::int32_t f : m_flags) ar.WriteInt(f);
    for (auto field : PX_UNIT_ID::kChoiceOrder) ar.WriteInt(this->*field);
    for (const auto& t : m_lastImport) ar.WriteDate(t);
    ar.WriteWord(m_seriesDays);
    ar.WriteInt(m_includeTentative);
    ar.WriteInt(m_locationAtEnd);
    ar.WriteInt(m_endTimeAtEnd);
    ar.WriteInt(0);
    return ar.takeBytes();
}

int COutlookData::Save() {
    // The protected test comes first, so that a file which could not be set aside is not touched;
    // the user still gets the write warning.
    if (m_protected || !px::saveFileAtomic(FileName(), Bytes())) {
        Warn(text(IDS_WRITE_ERROR, m_brand.languageOffset));
        return 0;
    }
    return 1;
}

int COutlookData::Load() {
    const std::string path = FileName();
    if (!px::paths::exists(path)) {
        Reset();
        return 0;
    }
    const std::optional<std::string> bytes = px::paths::readFile(path);
    // Read into a copy: a file that breaks off part-way changes nothing here.
    COutlookData read = *this;
    bool knownVersion = true;
    bool good = bytes.has_value();
    if (good) {
        try {
            px::Archive ar(*bytes);
            const std::uint16_t version = ar.ReadWord();
            // An unknown version stops the read at once, as the layout after the version word
            // cannot be relied on.
            if (version < 1 || version > kVersion) {
                knownVersion = false;
            } else {
                read.m_version = version;
                for (auto& f : read.m_flags) f = ar.ReadInt();
                // Version 1 ends after the flags, so the choices get their defaults: all 0 but the
                // two occasion flags.
                if (version == 1) {
                    for (auto field : PX_UNIT_ID::kChoiceOrder) read.*field = 0;
                    read.m_occasionFlag1 = read.m_occasionFlag2 = 1;
                } else {
                    for (auto field : PX_UNIT_ID::kChoiceOrder) read.*field = ar.ReadInt();
                }
                if (version < 3) {
                    for (auto& t : read.m_lastImport) t = px::OleDateTime{kNever, px::DateStatus::Valid};
                } else {
                    for (auto& t : read.m_lastImport) t = ar.ReadDate();
                }
                // For versions 1 to 3 these four fields keep what the object held before the load,
                // since read began as a copy of it.
                if (version >= 4) {
                    read.m_seriesDays = ar.ReadWord();
                    read.m_includeTentative = ar.ReadInt();
                    read.m_locationAtEnd = ar.ReadInt();
                    read.m_endTimeAtEnd = ar.ReadInt();
                    // Reads past the closing 0 that Bytes writes; a file without it counts as
                    // damaged.
                    ar.ReadInt();
                }
            }
        } catch (const px::ArchiveError&) {
            good = false;
        }
    }
    if (good && knownVersion) {
        *this = read;
        return 1;
    }
    // Neither a damaged file nor one of a newer program is written over: it is set
    // aside first, and the warning says where.
    const std::string kept = px::store::setAside(path);
    std::string message = text(IDS_UNKNOWN_VERSION, m_brand.languageOffset);
    if (!kept.empty())
        message += "\n\n" + px::formatText(text(IDS_KEPT_AS, m_brand.languageOffset), kept);
    Warn(message);
    if (kept.empty()) {
        // It could not be moved: defaults for this run, and no save over it.
        ResetFields();
        // Set after ResetFields rather than Reset, which would try to save at once.
        m_protected = true;
        return knownVersion ? 0 : 1;
    }
    if (!knownVersion) {
        // The defaults stay in memory only; the file is written again at the next Save.
        ResetFields();
        return 1;
    }
    Reset();
    return 0;
}

}  // namespace outlooklegacy

/*
 * Holds one chronograph instance's reserved record count and second value as a ten-byte file: a
 * 16-bit version word, then two 32-bit numbers. The base class drives the loading, while Serialize
 * fixes the layout and the hooks supply defaults or bring a count into range. m_nLanguageOffset
 * must be set before LoadData, which passes it on for the messages.
 */
#include <chronostore/Chronostore.h>

#include <platform/strings.h>

#include <algorithm>

namespace { namespace PX_UNIT_ID {

enum StringId { kCaption = 101 };

const px::StringTable& strings() {
    static const px::StringTable table = [] {
        px::StringTable t;
        t.addUtf8(0, {{kCaption, "Chrono"}});
        t.addUtf8(1, {{kCaption, "Chrono"}});
        t.addUtf8(2, {{kCaption, "Cronómetro"}});
        t.addUtf8(3, {{kCaption, "Stoppuhr"}});
        t.addUtf8(4, {{kCaption, "Cronografo"}});
        return t;
    }();
    return table;
}

}}  // namespace

CChronostore::CChronostore()
    : CStoreBase({"chrono", ".bin"}, {}, 0,
                 {.table = PX_UNIT_ID::strings, .caption = PX_UNIT_ID::kCaption, .readError = px::store::kDamagedFileText, .writeError = px::store::kOpenErrorText}) {}

int CChronostore::LoadData(int instance) { return LoadStandard(instance, 0, 0, m_nLanguageOffset); }

int CChronostore::SaveData() { return CStoreBase::SaveData(); }

void CChronostore::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_wVersion = kVersion;
        ar << m_wVersion << m_nRecordCount << m_nSecondValue;
        return;
    }
    ar >> m_wVersion;
    // Checked before the two values are read, so a file of another version leaves them untouched.
    if (m_wVersion != kVersion)
        throw px::unknownFileVersion(m_wVersion, kVersion, "chronograph store version");
    ar >> m_nRecordCount >> m_nSecondValue;
}

void CChronostore::OnResetHeader() {
    m_wVersion = kVersion;
    m_nRecordCount = kDefaultRecords;
    m_nSecondValue = 0;
}

void CChronostore::OnCreateNew() {
    // Reset first, so the file saved for a new store carries no values left by an earlier load.
    OnResetHeader();
    SaveData();
}

void CChronostore::OnGoodRead() {
    // The watch refuses any other count, and the mode's count shown to the user must
    // be the one the download reserves.
    m_nRecordCount = std::clamp(m_nRecordCount, 0, kMaxRecords);
}

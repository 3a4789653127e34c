/*
 * Copies a note and carries it to and from the archive. Saving writes the current layout, while
 * loading accepts versions 1 and 2, so an older note is upgraded by its next save. m_nReserved2
 * and m_nLanguageOffset are copied in memory but not stored.
 */
#include <notestore/Note.h>

PX_IMPLEMENT_SERIAL(CNote, 2)

CNote& CNote::operator=(const CNote& other) {
    if (this == &other) return *this;
    m_wVersion = kVersion;
    m_nOrdinal = other.m_nOrdinal;
    m_nSend = other.m_nSend;
    m_strText = other.m_strText;
    m_nReserved = other.m_nReserved;
    m_nReserved2 = other.m_nReserved2;
    m_strImportKey = other.m_strImportKey;
    m_nLanguageOffset = other.m_nLanguageOffset;
    return *this;
}

void CNote::Serialize(px::Archive& ar) {
    if (ar.IsStoring()) {
        m_wVersion = kVersion;
        // Send goes before ordinal, as the load below reads them; both are 32-bit, so a swap would
        // go unnoticed.
        ar << m_wVersion << std::int32_t{m_nSend} << std::int32_t{m_nOrdinal} << m_strText
           << std::int32_t{m_nReserved} << m_strImportKey;
        return;
    }
    // The record's own version word decides what follows; the class schema may be
    // the one of either version.
    const std::uint16_t schema = ar.GetObjectSchema();
    if (schema != 1 && schema != 2)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CNote schema " + std::to_string(schema));
    const std::uint16_t version = ar.ReadWord();
    if (version != 1 && version != 2)
        throw px::ArchiveError(px::ArchiveError::UnknownSchema, "CNote version " + std::to_string(version));
    m_wVersion = version;
    m_nSend = ar.ReadInt();
    m_nOrdinal = ar.ReadInt();
    ar >> m_strText;
    m_nReserved = ar.ReadInt();
    // A version 1 record ends at the reserved value, so reading a key here would consume the bytes
    // that follow it.
    if (version >= 2)
        ar >> m_strImportKey;
    else
        m_strImportKey.clear();
}

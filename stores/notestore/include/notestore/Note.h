// One note: a free text with its number on the watch.
#pragma once

#include <storecommon/archive.h>

#include <cstdint>
#include <string>

class CNote : public px::Persistent {
    PX_DECLARE_SERIAL(CNote)
    PX_RECORDS_IN_BLOCKS
public:
    static constexpr std::uint16_t kVersion = 2;

    CNote() = default;
    explicit CNote(const CNote* other) { *this = *other; }
    CNote(const CNote& other) : px::Persistent() { *this = other; }
    // Copies every field; the version becomes the current one.
    CNote& operator=(const CNote& other);
    ~CNote() override = default;

    // Writes version word 2; reads versions 1 (no import key) and 2.
    void Serialize(px::Archive& ar) override;

    std::uint16_t m_wVersion = kVersion;
    int m_nOrdinal = 1;            // the note's number on the watch
    int m_nSend = 1;               // non-zero: the note goes to the watch
    std::string m_strText;
    int m_nReserved = 0;           // saved
    int m_nReserved2 = 0;          // not saved
    std::string m_strImportKey;    // the import source's identifier; empty otherwise
    int m_nLanguageOffset = 0;     // not saved
};

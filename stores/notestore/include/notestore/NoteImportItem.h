// The record that importer add-ins, the Note editor's import wizard and the read-back
// module hand to CNotestore::AddImportData. It crosses library boundaries, so it is
// defined here once and every module includes this header.
//
// Texts are a pointer to a NUL-terminated copy and a length; a length above 0 marks
// the text as present, and the consumer frees exactly those texts, then the array
// (see storecommon/addin.h).
#pragma once

#include <cstdint>

struct _NOTE_IMPORT_ITEM {
    std::uint16_t ordinal;   // the note's number on the watch; 0 = none
    std::uint16_t unused1;   // not read by the store
    char* text;
    int textLength;
    std::uint8_t sendFlag;   // set by producers; not read by the store
    std::uint8_t flag2;      // not read by the store
    std::uint16_t unused2;
    char* key;               // the import source's identifier of the note
    int keyLength;           // in bytes
};

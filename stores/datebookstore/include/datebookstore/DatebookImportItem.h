// The import record of appointments, handed to CDatebookstore::AddImportData by the
// importer add-ins, the appointment import wizard and the read-back module, and
// returned in arrays by AutomaticImport. Producers allocate the arrays and the texts
// on the shared heap (storecommon/addin.h); the consumer frees each text whose length
// is above 0, then the array.
#pragma once

#include <cstdint>

struct _DATEBOOK_IMPORT_ITEM {
    std::uint16_t ordinal;         // the stored appointment the item updates; 0 for none
    char* message;
    std::int32_t messageLength;    // > 0: the consumer frees message
    std::int32_t reserved1;        // not read
    double dateTime;               // OLE date
    std::int32_t status;           // 3: alert armed; any other value: not armed
    std::int32_t recurrence;       // as CDatebook::Recurrence
    std::int32_t alert;            // alert index 0..15
    std::int32_t reserved2;        // not read
    double occurrence;             // exactly 1.0: one occurrence of a series sharing one source id
    std::uint8_t reserved3[8];     // not read
    std::uint8_t flag;             // in an all-list, kGoneFromSource (below); else not read
                                   // (the import wizard writes 0)
    char* sourceId;                // the importer's id of the item
    std::int32_t sourceIdLength;   // > 0: the consumer frees sourceId
    std::int32_t reserved4;        // not read
};

namespace datebookstore {
// The flag of an item of an automatic import's all-list that names, by its source id, an
// appointment this source brought and no longer lists: the store removes that one. The
// other items of the list are what the source lists now. An item's source id is its
// identity: an occurrence of a series whose id holds kOccurrenceMark is told apart from
// the other occurrences by the moment after the mark.
inline constexpr std::uint8_t kGoneFromSource = 'G';
inline constexpr char kOccurrenceMark = '\x1f';
}  // namespace datebookstore

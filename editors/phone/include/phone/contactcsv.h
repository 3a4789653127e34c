// The contact form of the import/export family: the destinations of the mapping page,
// the contact items built from a mapped file, and the export columns.
#pragma once

#include <dialbook/Contact.h>
#include <dialbook/PhoneImportItem.h>
#include <editorcommon/csv.h>

#include <string>
#include <vector>

namespace phone {

// The 23 destinations: their index is the mapping code. 4 to 22 are phones.
struct Destination {
    int stringId;
    const char* english;
    const char* code;  // phone type text; null for the non-phone destinations
};
inline constexpr int kDestinationCount = 23;
inline constexpr int kFirstDestinationString = 50290;
inline constexpr int kDestName = 1;
inline constexpr int kDestAddress = 2;
inline constexpr int kDestEmail = 3;
inline constexpr int kFirstPhoneDest = 4;
inline constexpr int kLastPhoneDest = 22;
extern const Destination kDestinations[kDestinationCount];

// The type text of phone type code 1 ("AS") to 18 ("WF"); empty for any other value.
std::string GetPhoneTypeCode(int code);

// Non-empty fields of the record mapped to a phone destination.
int CountPhoneFields(const CCsvRecord& record, const std::vector<int>& mapping);

// Items one record needs for its phone count: one per four phones (at least one when the
// record has data). Counting and building follow this one rule, so any number of phone
// columns fits.
int ItemsForPhones(int phones);

// Items the data records (header already removed) will give.
int CountImportItems(const CsvRecords& data, const std::vector<int>& mapping);

// Builds the items of the data records (header removed) with the shared allocation of
// storecommon/addin.h; *items is null when there are none. Every item is a part of its
// own (part count 1, part number 0, no key text), so each is listed and added alone.
// Returns the number of items built.
int BuildImportItems(const CsvRecords& data, const std::vector<int>& mapping,
                     _PHONE_IMPORT_ITEM** items);

// Frees the texts whose length is above 0, then the array.
void FreeImportItems(_PHONE_IMPORT_ITEM* items, int count);

// The export records: the header of the 22 column titles (headers[0] is "Name"), then
// one line per contact, one more for each number that a later number of the same type
// would overwrite. Name, address and numbers are quoted with inner quotes doubled; the
// e-mail stands bare unless it holds a comma, a quote or a line end.
inline constexpr int kExportColumns = 22;
CsvRecords ExportRecords(const std::vector<const CContact*>& contacts,
                         const std::vector<std::string>& headers);

}  // namespace phone

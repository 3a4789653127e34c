// The add-in's answers behind its exports, over a run context, so that tests call them
// without loading the library. Outlooklegacy serves the 97/98 client only: client
// version 8. With any other version (0: no client) every Supports question is 0.
#pragma once

#include "Importers.h"

#include <Lorx.h>
#include <datebookstore/DatebookImportItem.h>
#include <dialbook/PhoneImportItem.h>
#include <notestore/NoteImportItem.h>
#include <storecommon/addin.h>

namespace outlooklegacy {

inline constexpr int kServedVersion = 8;

// 1 when the client of this version serves the type (6, 7, 9, 10), else 0.
int supports(int dataType, int clientVersion);
// The name for every type; the description for the types that have one (1).
int importNameAndDescription(int dataType, int languageOffset, char* name, int nameSize,
                             char* description, int descriptionSize);
int exportNameAndDescription(int dataType, int languageOffset, char* name, int nameSize,
                             char* description, int descriptionSize);

// Import and AutomaticImport for one data type; outputs as the interface says.
int runImport(int dataType, void** items, int* count, int* autoImport, const RunContext& context);
int runAutomaticImport(int dataType, void** newItems, void** allItems, int* newCount, int* allCount,
                       const RunContext& context);

// The records on the shared heap, as the interface hands them over; null for none.
_DATEBOOK_IMPORT_ITEM* toItems(const std::vector<AppointmentRecord>& records, int* count);
_PHONE_IMPORT_ITEM* toItems(const std::vector<ContactRecord>& records, int* count);
_NOTE_IMPORT_ITEM* toItems(const std::vector<NoteRecord>& records, int* count);
OCCASION_ITEM* toItems(const std::vector<OccasionRecord>& records, int* count);

}  // namespace outlooklegacy

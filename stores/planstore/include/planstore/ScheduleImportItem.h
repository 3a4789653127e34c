// The import record of schedule entries, one per entry, filled by the importer add-ins
// and the schedule import wizard and handed to CPlanstore::AddImportData. The producer
// allocates the array and the texts on the shared heap (storecommon/addin.h); the
// consumer frees each text whose length is above 0, then the array.
#pragma once

#include <cstdint>

struct _SCHEDULE_IMPORT_ITEM {
    std::int32_t reserved0;            // not read by the store (the wizard writes 0)
    char* setName;                     // the schedule set the entry is filed under
    std::int32_t setNameLength;        // <= 0: empty
    char* scheduleName;
    std::int32_t scheduleNameLength;
    char* memberDescription;           // the set's watch label, for a set made anew
    std::int32_t memberDescriptionLength;
    std::int32_t setType;              // 1 Date Only, 2 Day and Time, 3 Date and Time
    std::int32_t reserved1;            // not read by the store
    char* message;
    std::int32_t messageLength;
    std::int32_t reserved2;            // not read by the store
    double dateTime;                   // OLE date
    std::int32_t dayOfWeek;            // 0 Sunday .. 6 Saturday
    std::int32_t reserved3;            // not read by the store
};

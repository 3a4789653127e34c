// An importer add-in serving contacts and appointments to the automatic import: one
// contact and one appointment, the same ones every time, so a second import updates
// rather than adds.
#include "record.h"

#include <datebookstore/DatebookImportItem.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <cstring>

namespace { namespace PX_UNIT_ID {

bool served(int type) { return type == px::addin::kContacts || type == px::addin::kAppointments; }

// 2030-06-15 10:00, well ahead of any day the tests run on.
constexpr double kAppointmentDate = 47649.0 + 10.0 / 24.0;

}}  // namespace

TEST_EXPORT int SupportsImport(int type) { return PX_UNIT_ID::served(type); }
TEST_EXPORT int SupportsAutomaticImport(int type) { return PX_UNIT_ID::served(type); }

TEST_EXPORT int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                            int descriptionSize) {
    if (!PX_UNIT_ID::served(type)) return 0;
    std::strncpy(name, "Test importer", static_cast<std::size_t>(nameSize) - 1);
    std::strncpy(description, "Serves one contact and one appointment.", static_cast<std::size_t>(descriptionSize) - 1);
    return 1;
}

TEST_EXPORT int Import(int, void** items, int* count, int*, int*) {
    *items = nullptr;
    *count = 0;
    return 0;
}

TEST_EXPORT int AutomaticImport(int type, void** newItems, void** allItems, int* newCount, int* allCount,
                                int* instance) {
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    recordCall("AutomaticImport|" + std::to_string(type) + "|" + std::to_string(*instance));
    if (type == px::addin::kContacts) {
        auto* items = px::addin::newItems<_PHONE_IMPORT_ITEM>(1);
        items[0].name = px::addin::newText("Imported Ida", &items[0].nameLength);
        items[0].number1 = px::addin::newText("555-0101", &items[0].number1Length);
        items[0].type1 = px::addin::newText("H", &items[0].type1Length);
        items[0].externalId = px::addin::newText("ida-1", &items[0].externalIdLength);
        items[0].sourceId = 7;
        *newItems = items;
        *newCount = 1;
        return 1;
    }
    if (type == px::addin::kAppointments) {
        // The same appointment in the new list and in the list of all it reports.
        auto make = [] {
            auto* items = px::addin::newItems<_DATEBOOK_IMPORT_ITEM>(1);
            items[0].message = px::addin::newText("Imported review", &items[0].messageLength);
            items[0].dateTime = PX_UNIT_ID::kAppointmentDate;
            items[0].sourceId = px::addin::newText("review-1", &items[0].sourceIdLength);
            return items;
        };
        *newItems = make();
        *newCount = 1;
        *allItems = make();
        *allCount = 1;
        return 1;
    }
    return 0;
}

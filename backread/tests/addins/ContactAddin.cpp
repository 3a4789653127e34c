// A contacts add-in (type 10) for the automatic-import tests. Instance 0: Ann with two
// numbers (count 2 in both records) and Bob whose record count is 0. Instance 1: a
// failing import that hands back an array all the same.
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <cstring>

namespace { namespace PX_UNIT_ID {
void text(char*& field, int& length, const char* value) { field = px::addin::newText(value, &length); }
}}  // namespace

extern "C" {

int SupportsImport(int type) { return type == 10; }
int SupportsAutomaticImport(int type) { return type == 10; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (type != 10) return 0;
    return px::addin::answerNameAndDescription("Contact test add-in", "Two contacts.", name,
                                               nameSize, description, descriptionSize);
}

int AutomaticImport(int type, _PHONE_IMPORT_ITEM** newItems, _PHONE_IMPORT_ITEM** allItems,
                    int* newCount, int* allCount, int* instance) {
    if (type != 10) return 0;
    _PHONE_IMPORT_ITEM* items = px::addin::newItems<_PHONE_IMPORT_ITEM>(3);
    PX_UNIT_ID::text(items[0].name, items[0].nameLength, "Ann");
    PX_UNIT_ID::text(items[0].number1, items[0].number1Length, "555 1234");
    items[0].partCount = 2;
    PX_UNIT_ID::text(items[1].name, items[1].nameLength, "Ann");
    PX_UNIT_ID::text(items[1].number1, items[1].number1Length, "555 9876");
    items[1].partCount = 2;
    PX_UNIT_ID::text(items[2].name, items[2].nameLength, "Bob");
    PX_UNIT_ID::text(items[2].number1, items[2].number1Length, "555 0000");
    items[2].partCount = 0;
    *newItems = items;
    *allItems = items;
    *newCount = 3;
    *allCount = 3;
    return *instance == 1 ? 0 : 1;
}

}

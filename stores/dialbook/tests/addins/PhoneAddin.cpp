// An add-in that serves contacts (type 10) for the automatic-import test: one item
// that updates the contact with key "K1" (source 0) and one new contact without a
// name. Every text and the array are on the shared heap; the store frees them.
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <cstring>

extern "C" {

int SupportsImport(int type) { return type == 10; }
int SupportsAutomaticImport(int type) { return type == 10; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (type != 10) return 0;
    std::strncpy(name, "Phone test add-in", static_cast<std::size_t>(nameSize));
    std::strncpy(description, "Two contacts.", static_cast<std::size_t>(descriptionSize));
    return 1;
}

int AutomaticImport(int type, _PHONE_IMPORT_ITEM** newItems, _PHONE_IMPORT_ITEM** allItems,
                    int* newCount, int* allCount, int* instance) {
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    if (type != 10 || *instance != 2) return 0;
    using px::addin::newText;
    _PHONE_IMPORT_ITEM* items = px::addin::newItems<_PHONE_IMPORT_ITEM>(2);
    items[0].name = newText("Brown, Bob", &items[0].nameLength);
    items[0].number1 = newText("555-0001", &items[0].number1Length);
    items[0].type1 = newText("W", &items[0].type1Length);
    items[0].externalId = newText("K1", &items[0].externalIdLength);
    items[1].number1 = newText("555-0002", &items[1].number1Length);
    items[1].type1 = newText("H", &items[1].type1Length);
    items[1].note = newText("from the add-in", &items[1].noteLength);
    items[1].externalId = newText("K2", &items[1].externalIdLength);
    *newItems = items;
    *newCount = 2;
    return 1;
}

}

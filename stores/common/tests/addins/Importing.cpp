// An add-in that serves contacts (type 10) through Import and AutomaticImport, and
// can be told to hand back each kind of damaged answer the caller has to survive.
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

namespace { namespace PX_UNIT_ID {

enum Mode {
    kGood,            // two parts of one contact, every text allocated
    kCancel,          // the user cancelled: 0, nothing touched
    kNullWithCount,   // 1, no array, a count of 5
    kNegativeCount,   // 1, an array, a count of -3
    kLengthNoText,    // 1, a name with a length and no pointer
    kPartsPastEnd,    // 1, two items claiming nine parts
    kFailWithItems,   // 0, yet an array and a changed automatic-import state
    kOneArrayForBoth, // AutomaticImport: the same array as both lists
};
int mode = kGood;
int lastInstance = -1;

_PHONE_IMPORT_ITEM* twoParts() {
    auto* items = px::addin::newItems<_PHONE_IMPORT_ITEM>(2);
    for (int i = 0; i < 2; ++i) {
        items[i].name = px::addin::newText(i ? "" : "Ann Lee", &items[i].nameLength);
        items[i].number1 = px::addin::newText(i ? "555-2" : "555-1", &items[i].number1Length);
        items[i].type1 = px::addin::newText("H", &items[i].type1Length);
        items[i].externalId = px::addin::newText("ann", &items[i].externalIdLength);
        items[i].partCount = 2;
        items[i].sourceId = i;
    }
    return items;
}

}}  // namespace

extern "C" {

int SupportsImport(int type) { return type == 10; }
int SupportsAutomaticImport(int type) { return type == 10; }
int SupportsExport(int) { return 0; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    return px::addin::answerNameAndDescription("Importing add-in",
                                               type == 10 ? "Brings one contact in two parts." : "",
                                               name, nameSize, description, descriptionSize);
}
int GetExportNameAndDescription(int, char* name, int nameSize, char* description,
                                int descriptionSize) {
    return px::addin::answerNameAndDescription("Importing add-in", "", name, nameSize,
                                               description, descriptionSize);
}

int Import(int type, _PHONE_IMPORT_ITEM** items, int* count, int* autoImport, int* instance) {
    *items = nullptr;
    *count = 0;
    PX_UNIT_ID::lastInstance = *instance;
    if (type != 10) return 0;
    switch (PX_UNIT_ID::mode) {
    case PX_UNIT_ID::kCancel:
        return 0;
    case PX_UNIT_ID::kNullWithCount:
        *count = 5;
        break;
    case PX_UNIT_ID::kNegativeCount:
        *items = px::addin::newItems<_PHONE_IMPORT_ITEM>(2);
        *count = -3;
        break;
    case PX_UNIT_ID::kLengthNoText:
        *items = PX_UNIT_ID::twoParts();
        px::addin::freeText((*items)[0].name, (*items)[0].nameLength);
        (*items)[0].name = nullptr;  // the length 7 stays
        *count = 2;
        break;
    case PX_UNIT_ID::kPartsPastEnd:
        *items = PX_UNIT_ID::twoParts();
        (*items)[0].partCount = (*items)[1].partCount = 9;
        *count = 2;
        break;
    case PX_UNIT_ID::kFailWithItems:
        *items = PX_UNIT_ID::twoParts();
        *count = 2;
        *autoImport = !*autoImport;
        return 0;
    default:
        *items = PX_UNIT_ID::twoParts();
        *count = 2;
        break;
    }
    *autoImport = 1;
    return 1;
}

int AutomaticImport(int type, _PHONE_IMPORT_ITEM** newItems, _PHONE_IMPORT_ITEM** allItems,
                    int* newCount, int* allCount, int* instance) {
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    PX_UNIT_ID::lastInstance = *instance;
    if (type != 10) return 0;
    switch (PX_UNIT_ID::mode) {
    case PX_UNIT_ID::kCancel:
        return 0;
    case PX_UNIT_ID::kFailWithItems:
        *newItems = PX_UNIT_ID::twoParts();
        *newCount = 2;
        return 0;
    case PX_UNIT_ID::kOneArrayForBoth:
        *newItems = PX_UNIT_ID::twoParts();
        *allItems = *newItems;
        *newCount = 0;  // no new items, yet the array is also the whole list
        *allCount = 2;
        return 1;
    case PX_UNIT_ID::kNegativeCount:
        *newItems = px::addin::newItems<_PHONE_IMPORT_ITEM>(1);
        *newCount = -1;
        *allItems = PX_UNIT_ID::twoParts();
        *allCount = 2;
        return 1;
    default:
        *newItems = PX_UNIT_ID::twoParts();
        *newCount = 2;
        return 1;
    }
}

// Test hooks.
void TestSetMode(int m) { PX_UNIT_ID::mode = m; }
int TestLastInstance() { return PX_UNIT_ID::lastInstance; }
}

// An add-in that serves contacts (type 10): two items from AutomaticImport, every
// text on the shared heap. It remembers what it handed out so the test can check
// that the caller freed all of it.
#include "../testitem.h"

#include <storecommon/addin.h>

#include <cstring>
#include <vector>

namespace { namespace PX_UNIT_ID {
// Addresses handed out by the latest import that served items. The caller frees that memory, so
// they are only good for comparing, not for reading through.
std::vector<void*> handedOut;
int lastInstance = -1;
// While this is 0, AutomaticImport answers 0 before it allocates. The value outlasts the call, so
// a test that sets 0 puts 1 back.
int result = 1;
int confirmed = 0;  // AutomaticImportSaved calls
}}  // namespace

extern "C" {

int SupportsImport(int type) { return type == 10; }
int SupportsAutomaticImport(int type) { return type == 10; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    // Copied before the type check, so a type that is not served still gets the name but no
    // description.
    std::strncpy(name, "Serving add-in", static_cast<std::size_t>(nameSize));
    if (type != 10) return 0;
    std::strncpy(description, "Brings two test records.", static_cast<std::size_t>(descriptionSize));
    return 1;
}

int AutomaticImport(int type, TEST_IMPORT_ITEM** newItems, TEST_IMPORT_ITEM** allItems,
                    int* newCount, int* allCount, int* instance) {
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    // Noted before the check below, so a refused call changes it too.
    PX_UNIT_ID::lastInstance = *instance;
    if (type != 10 || !PX_UNIT_ID::result) return 0;
    // Starts afresh for each served call; a refused one keeps the earlier list.
    PX_UNIT_ID::handedOut.clear();
    TEST_IMPORT_ITEM* items = px::addin::newItems<TEST_IMPORT_ITEM>(2);
    items[0].text = px::addin::newText("first", &items[0].textLength);
    items[0].key = px::addin::newText("k1", &items[0].keyLength);
    items[0].value = 1;
    items[1].text = px::addin::newText("second", &items[1].textLength);
    items[1].key = px::addin::newText("", &items[1].keyLength);  // absent: nothing allocated
    items[1].value = 2;
    PX_UNIT_ID::handedOut = {items, items[0].text, items[0].key, items[1].text};
    *newItems = items;
    *newCount = 2;
    return 1;
}

int AutomaticImportSaved(int type, int* instance) {
    if (type != 10 || !instance) return 0;
    PX_UNIT_ID::lastInstance = *instance;
    ++PX_UNIT_ID::confirmed;
    return 1;
}

// Test hooks.
int TestConfirmed() { return PX_UNIT_ID::confirmed; }
// Returns how many pointers it copied, not how many are held: with four held, a max of 8 gives 4
// and a max of 2 gives 2.
int TestHandedOut(void** out, int max) {
    int n = 0;
    for (void* p : PX_UNIT_ID::handedOut)
        if (n < max) out[n++] = p;
    return n;
}
int TestLastInstance() { return PX_UNIT_ID::lastInstance; }
void TestSetResult(int r) { PX_UNIT_ID::result = r; }
}

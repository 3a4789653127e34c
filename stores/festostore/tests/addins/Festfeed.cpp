// An occasion add-in for the automatic-import test: two occasions, every text on the
// shared heap.
#include <Lorx.h>
#include <storecommon/addin.h>

#include <cstring>

extern "C" {

// The four exported functions must agree on type 9: both queries accept it alone, and the other
// two return 0 for anything else.
int SupportsImport(int type) { return type == 9; }
int SupportsAutomaticImport(int type) { return type == 9; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (type != 9) return 0;
    // strncpy ends the text with a zero only if there is room, so the caller must offer at least
    // 14 bytes for the name and 15 for the description.
    std::strncpy(name, "Birthday feed", static_cast<std::size_t>(nameSize));
    std::strncpy(description, "Two birthdays.", static_cast<std::size_t>(descriptionSize));
    return 1;
}

// The outputs are cleared before the type is checked, so a refused type still leaves empty lists
// and zero counts. allItems stays empty even on success.
int AutomaticImport(int type, OCCASION_ITEM** newItems, OCCASION_ITEM** allItems, int* newCount,
                    int* allCount, int*) {
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    if (type != 9) return 0;
    auto* items = px::addin::newItems<OCCASION_ITEM>(2);
    items[0].text = px::addin::newText("ANNA", &items[0].textLength);
    items[0].date = 29000.0;  // 1979-05-25
    items[0].recurring = 1;
    items[0].type = 1;
    items[1].text = px::addin::newText("BEN", &items[1].textLength);
    items[1].date = 30000.0;  // 1982-02-18
    items[1].recurring = 1;
    items[1].type = 1;
    *newItems = items;
    *newCount = 2;
    return 1;
}
}

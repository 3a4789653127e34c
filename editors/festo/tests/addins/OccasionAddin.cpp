// An occasions add-in for the Festo module's import tests: two occasions; it answers the
// automatic flag $FESTO_ADDIN_AUTOMATIC ("1" or "0"). Every text and the array are on
// the shared heap.
#include <Lorx.h>
#include <platform/oledate.h>
#include <storecommon/addin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {

int SupportsImport(int type) { return type == 9; }
int SupportsAutomaticImport(int type) { return type == 9; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description, int descriptionSize) {
    if (type != 9) return 0;
    std::snprintf(name, static_cast<std::size_t>(nameSize), "%s", "Occasion test add-in");
    std::snprintf(description, static_cast<std::size_t>(descriptionSize), "%s", "Two occasions.");
    return 1;
}

int Import(int type, OCCASION_ITEM** items, int* count, int* automatic, int*) {
    *items = nullptr;
    *count = 0;
    if (type != 9) return 0;
    const char* answer = std::getenv("FESTO_ADDIN_AUTOMATIC");
    *automatic = answer && std::strcmp(answer, "1") == 0 ? 1 : 0;
    OCCASION_ITEM* list = px::addin::newItems<OCCASION_ITEM>(2);
    list[0].text = px::addin::newText("Added birthday", &list[0].textLength);
    list[0].date = *px::makeOleDate(1980, 5, 17);
    list[0].type = 1;
    list[0].recurring = 1;
    list[1].text = px::addin::newText("Added holiday", &list[1].textLength);
    list[1].date = *px::makeOleDate(2000, 1, 6);
    list[1].type = 3;
    list[1].ignoreYear = 1;
    *items = list;
    *count = 2;
    return 1;
}

}

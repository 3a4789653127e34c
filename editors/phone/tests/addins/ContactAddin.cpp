// A contacts add-in for the Phone module's import tests: two contacts, and the automatic
// flag it is called with written to $PHONE_ADDIN_SEEN; it answers the flag
// $PHONE_ADDIN_AUTOMATIC ("1" or "0"). Every text and the array are on the shared heap.
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {

int SupportsImport(int type) { return type == 10; }
int SupportsAutomaticImport(int type) { return type == 10; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (type != 10) return 0;
    return px::addin::answerNameAndDescription("Contact test add-in", "Two contacts.", name, nameSize,
                                               description, descriptionSize);
}

int Import(int type, _PHONE_IMPORT_ITEM** items, int* count, int* automatic, int* instance) {
    *items = nullptr;
    *count = 0;
    if (const char* seen = std::getenv("PHONE_ADDIN_SEEN")) {
        if (std::FILE* f = std::fopen(seen, "w")) {
            std::fprintf(f, "%d %d", *automatic, *instance);
            std::fclose(f);
        }
    }
    if (type != 10) return 0;
    const char* answer = std::getenv("PHONE_ADDIN_AUTOMATIC");
    *automatic = answer && std::strcmp(answer, "1") == 0 ? 1 : 0;
    using px::addin::newText;
    _PHONE_IMPORT_ITEM* list = px::addin::newItems<_PHONE_IMPORT_ITEM>(2);
    list[0].name = newText("Added, Amy", &list[0].nameLength);
    list[0].number1 = newText("555-0001", &list[0].number1Length);
    list[0].type1 = newText("W", &list[0].type1Length);
    list[0].externalId = newText("A1", &list[0].externalIdLength);
    list[0].partCount = 1;
    list[1].name = newText("Added, Ben", &list[1].nameLength);
    list[1].email = newText("ben@example.org", &list[1].emailLength);
    list[1].externalId = newText("A2", &list[1].externalIdLength);
    list[1].partCount = 1;
    *items = list;
    *count = 2;
    return 1;
}

}

// An add-in that serves alarms (type 5) for the automatic-import test: one item that
// updates the alarm with ordinal 2 and one new alarm without a message. Texts and the
// array are on the shared heap; the store frees them.
#include <Lorx.h>
#include <storecommon/addin.h>

#include <cstring>

extern "C" {

int SupportsImport(int type) { return type == 5; }
int SupportsAutomaticImport(int type) { return type == 5; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (type != 5) return 0;
    std::strncpy(name, "Alarm test add-in", static_cast<std::size_t>(nameSize));
    std::strncpy(description, "Two alarms.", static_cast<std::size_t>(descriptionSize));
    return 1;
}

int AutomaticImport(int type, _ALARM_ITEM** newItems, _ALARM_ITEM** allItems, int* newCount,
                    int* allCount, int* instance) {
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    if (type != 5 || *instance != 1) return 0;
    _ALARM_ITEM* items = px::addin::newItems<_ALARM_ITEM>(2);
    int length = 0;
    items[0].ordinal = 2;
    items[0].message = px::addin::newText("LUNCH", &length);
    items[0].messageLength = length;
    items[0].code1 = 3;
    items[0].code2 = 5;
    items[0].hour = 12;
    items[0].minute = 15;
    items[1].code1 = 1;
    items[1].code2 = 1;
    items[1].hour = 23;
    items[1].minute = 59;
    *newItems = items;
    *newCount = 2;
    return 1;
}

}

// An add-in that imports alarms (type 5) for the editor's add-in road: an alarm whose
// status is no code the store knows, one without a text, and a disarmed one. It answers
// that it should be the automatic-import source.
#include <Lorx.h>
#include <storecommon/addin.h>

#include <cstring>

extern "C" {

int SupportsImport(int type) { return type == 5; }
int SupportsAutomaticImport(int type) { return type == 5; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description, int descriptionSize) {
    if (type != 5) return 0;
    return px::addin::answerNameAndDescription("Alarm importer", "Three alarms.", name, nameSize, description,
                                               descriptionSize);
}

int Import(int type, _ALARM_ITEM** items, int* count, int* autoImport, int* instance) {
    *items = nullptr;
    *count = 0;
    if (type != 5 || !instance) return 0;
    _ALARM_ITEM* out = px::addin::newItems<_ALARM_ITEM>(3);
    out[0].message = px::addin::newText("GYM", &out[0].messageLength);
    out[0].code1 = 0;
    out[0].code2 = 8;
    out[0].hour = 18;
    out[0].minute = 30;
    out[1].message = nullptr;  // no text
    out[1].messageLength = 0;
    out[1].code1 = 2;
    out[1].code2 = 12;
    out[1].hour = 6;
    out[2].message = px::addin::newText("NAP", &out[2].messageLength);
    out[2].code1 = 1;
    out[2].code2 = 3;
    out[2].hour = 14;
    *items = out;
    *count = 3;
    *autoImport = 1;
    return 1;
}

}

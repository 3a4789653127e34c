// A schedules add-in for the Schedule module's import tests: three entries of one set,
// the third with a schedule name pointer missing behind a length, as a careless add-in
// hands it. It answers the automatic flag $SCHEDULE_ADDIN_AUTOMATIC ("1" or "0"). Every
// text and the array are on the shared heap.
#include <platform/oledate.h>
#include <planstore/ScheduleImportItem.h>
#include <storecommon/addin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {

int SupportsImport(int type) { return type == 11; }
int SupportsAutomaticImport(int type) { return type == 11; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description, int descriptionSize) {
    if (type != 11) return 0;
    std::snprintf(name, static_cast<std::size_t>(nameSize), "%s", "Schedule test add-in");
    std::snprintf(description, static_cast<std::size_t>(descriptionSize), "%s", "Three entries.");
    return 1;
}

int Import(int type, _SCHEDULE_IMPORT_ITEM** items, int* count, int* automatic, int*) {
    *items = nullptr;
    *count = 0;
    if (type != 11) return 0;
    const char* answer = std::getenv("SCHEDULE_ADDIN_AUTOMATIC");
    *automatic = answer && std::strcmp(answer, "1") == 0 ? 1 : 0;
    _SCHEDULE_IMPORT_ITEM* list = px::addin::newItems<_SCHEDULE_IMPORT_ITEM>(3);
    const char* messages[] = {"Late swim", "Early swim", "Stretch"};
    const int hours[] = {19, 6, 7};
    for (int i = 0; i < 3; ++i) {
        _SCHEDULE_IMPORT_ITEM& it = list[i];
        it.setName = px::addin::newText(i == 0 ? "Club" : "ignored", &it.setNameLength);
        it.memberDescription = px::addin::newText("CLUB", &it.memberDescriptionLength);
        it.message = px::addin::newText(messages[i], &it.messageLength);
        it.setType = 2;
        it.dayOfWeek = 1;
        it.dateTime = *px::makeOleDate(2026, 1, 5) + hours[i] / 24.0;
    }
    list[0].scheduleName = px::addin::newText("Pool", &list[0].scheduleNameLength);
    list[1].scheduleName = px::addin::newText("Pool", &list[1].scheduleNameLength);
    list[2].scheduleName = nullptr;
    list[2].scheduleNameLength = 7;
    *items = list;
    *count = 3;
    return 1;
}

}

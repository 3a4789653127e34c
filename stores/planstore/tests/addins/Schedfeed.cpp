// A schedule add-in for the automatic-import test: two entries of one feed, every
// text on the shared heap.
#include <planstore/ScheduleImportItem.h>
#include <storecommon/addin.h>

#include <cstring>

extern "C" {

// Type 11 is the only one this add-in answers to, here and in the functions below.
int SupportsImport(int type) { return type == 11; }
int SupportsAutomaticImport(int type) { return type == 11; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (type != 11) return 0;
    std::strncpy(name, "Schedule feed", static_cast<std::size_t>(nameSize));
    std::strncpy(description, "Two entries of a feed.", static_cast<std::size_t>(descriptionSize));
    return 1;
}

// The outputs are cleared first, so a refusal leaves null arrays and zero counts. Entries are
// returned as new items only; allItems stays null even on success.
int AutomaticImport(int type, _SCHEDULE_IMPORT_ITEM** newItems, _SCHEDULE_IMPORT_ITEM** allItems,
                    int* newCount, int* allCount, int* instance) {
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    if (type != 11 || *instance != 2) return 0;
    // Array and texts come from the shared heap because the receiver frees them. Each newText call
    // also fills in the length that goes with its text.
    auto* items = px::addin::newItems<_SCHEDULE_IMPORT_ITEM>(2);
    const char* messages[] = {"KICK-OFF", "FINAL"};
    for (int i = 0; i < 2; ++i) {
        items[i].setName = px::addin::newText("Feed", &items[i].setNameLength);
        items[i].scheduleName = px::addin::newText("LEAGUE", &items[i].scheduleNameLength);
        items[i].memberDescription = px::addin::newText("  CLUB", &items[i].memberDescriptionLength);
        items[i].setType = 3;
        items[i].message = px::addin::newText(messages[i], &items[i].messageLength);
        // Whole days count up and .5 is noon, so the entries fall at noon on 5 and 6 September
        // 2002.
        items[i].dateTime = 37504.5 + i;
    }
    *newItems = items;
    *newCount = 2;
    return 1;
}
}

// An add-in for the automatic-import road's tests that answers for alarms (type 5),
// notes (7), occasions (9) and schedules (11). Each AutomaticImport call appends
// "<type> <instance>" as a line to the file named by BACKREAD_TEST_ADDIN_LOG, so a test
// sees which add-ins ran and in what order, and each AutomaticImportSaved call
// "saved <type> <instance>". Instance 1 finds nothing.
#include <Lorx.h>
#include <notestore/NoteImportItem.h>
#include <planstore/ScheduleImportItem.h>
#include <storecommon/addin.h>

#include <cstdio>
#include <cstdlib>

namespace { namespace PX_UNIT_ID {

// Each exported function checks this before doing any work. The switch in AutomaticImport relies
// on it: a type added here without a case of its own would be answered with schedule items.
bool mine(int type) { return type == 5 || type == 7 || type == 9 || type == 11; }

// The separating space belongs to the prefix: "saved " with type 7 and instance 0 gives "saved 7
// 0", and the empty default gives "7 0". Opening for append and closing again on each call keeps
// earlier lines and lets a test read the log while the add-in is still loaded.
void logCall(int type, int instance, const char* what = "") {
    // Looked up on each call, so a test can set, change or unset the variable between calls; unset
    // means no log.
    const char* path = std::getenv("BACKREAD_TEST_ADDIN_LOG");
    if (!path) return;
    if (FILE* f = std::fopen(path, "a")) {
        std::fprintf(f, "%s%d %d\n", what, type, instance);
        std::fclose(f);
    }
}

// Both out pointers get the same array, so the new items and all items are one block and not two
// copies.
template <class Item>
int answer(Item* items, int count, Item** newItems, Item** allItems, int* newCount, int* allCount) {
    *newItems = items;
    *allItems = items;
    *newCount = count;
    *allCount = count;
    return 1;
}

}}  // namespace

extern "C" {

int SupportsImport(int type) { return PX_UNIT_ID::mine(type); }
int SupportsAutomaticImport(int type) { return PX_UNIT_ID::mine(type); }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (!PX_UNIT_ID::mine(type)) return 0;
    return px::addin::answerNameAndDescription("Types test add-in", "Alarms, notes, occasions, schedules.",
                                               name, nameSize, description, descriptionSize);
}

// A foreign type or a null instance returns 0 and leaves no line, so a "saved" line stands for an
// accepted call.
int AutomaticImportSaved(int type, int* instance) {
    if (!PX_UNIT_ID::mine(type) || !instance) return 0;
    PX_UNIT_ID::logCall(type, *instance, "saved ");
    return 1;
}

int AutomaticImport(int type, void** newItems, void** allItems, int* newCount, int* allCount,
                    int* instance) {
    if (!PX_UNIT_ID::mine(type)) return 0;
    // Logged ahead of the instance check, so a run that finds nothing still leaves its line, such
    // as "7 1".
    PX_UNIT_ID::logCall(type, *instance);
    // Finding nothing is a success: null arrays, counts of 0 and a return of 1. The item type is
    // irrelevant here, so char serves.
    if (*instance == 1) return PX_UNIT_ID::answer<char>(nullptr, 0, reinterpret_cast<char**>(newItems),
                                            reinterpret_cast<char**>(allItems), newCount, allCount);
    using px::addin::newText;
    switch (type) {
    case 5: {
        auto* a = px::addin::newItems<ALARM_ITEM>(1);
        a[0].message = newText("Wake up", &a[0].messageLength);
        a[0].code1 = 3;
        a[0].code2 = 1;
        a[0].hour = 7;
        a[0].minute = 30;
        return PX_UNIT_ID::answer(a, 1, reinterpret_cast<ALARM_ITEM**>(newItems),
                      reinterpret_cast<ALARM_ITEM**>(allItems), newCount, allCount);
    }
    case 7: {
        auto* n = px::addin::newItems<_NOTE_IMPORT_ITEM>(2);
        n[0].text = newText("Buy milk", &n[0].textLength);
        // A length without a text: shown empty, never read.
        n[1].text = nullptr;
        n[1].textLength = 12;
        // The count includes the note without a text, so the caller has to cope with it.
        return PX_UNIT_ID::answer(n, 2, reinterpret_cast<_NOTE_IMPORT_ITEM**>(newItems),
                      reinterpret_cast<_NOTE_IMPORT_ITEM**>(allItems), newCount, allCount);
    }
    case 9: {
        auto* o = px::addin::newItems<OCCASION_ITEM>(1);
        o[0].text = newText("Mum's birthday", &o[0].textLength);
        o[0].date = 45400.0;
        o[0].recurring = 1;
        o[0].type = 1;
        return PX_UNIT_ID::answer(o, 1, reinterpret_cast<OCCASION_ITEM**>(newItems),
                      reinterpret_cast<OCCASION_ITEM**>(allItems), newCount, allCount);
    }
    // Type 11 alone gets here. Both items carry the same set and schedule names, which makes them
    // two entries of one schedule.
    default: {
        auto* s = px::addin::newItems<_SCHEDULE_IMPORT_ITEM>(2);
        for (int i = 0; i < 2; ++i) {
            s[i].setName = newText("Training", &s[i].setNameLength);
            s[i].scheduleName = newText("Week 1", &s[i].scheduleNameLength);
            s[i].setType = 1;
            s[i].message = newText(i == 0 ? "Run 5 km" : "Swim", &s[i].messageLength);
            // The first entry gets 45401.0 and day 1, the second 45402.0 and day 2; the dialog
            // test expects these days as Monday and Tuesday.
            s[i].dateTime = 45401.0 + i;
            s[i].dayOfWeek = 1 + i;
        }
        return PX_UNIT_ID::answer(s, 2, reinterpret_cast<_SCHEDULE_IMPORT_ITEM**>(newItems),
                      reinterpret_cast<_SCHEDULE_IMPORT_ITEM**>(allItems), newCount, allCount);
    }
    }
}

}

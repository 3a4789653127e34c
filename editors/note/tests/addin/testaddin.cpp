// A note import add-in for the tests: two notes with keys, asking for automatic import.
#include <notestore/NoteImportItem.h>
#include <storecommon/addin.h>

using namespace px::addin;

namespace { namespace PX_UNIT_ID {
// What the last Import handed out: the array, then each item's text and key.
void* handedOut[5] = {};
void (*onImported)() = nullptr;
}}

extern "C" {

__attribute__((visibility("default"))) int SupportsImport(int type) { return type == kNotes; }
__attribute__((visibility("default"))) int SupportsAutomaticImport(int type) { return type == kNotes; }

__attribute__((visibility("default"))) int GetImportNameAndDescription(int, char* name, int nameSize,
                                                                       char* description, int descriptionSize) {
    return answerNameAndDescription("Test Notes", "Notes of the test source", name, nameSize, description,
                                    descriptionSize);
}

__attribute__((visibility("default"))) int Import(int type, _NOTE_IMPORT_ITEM** items, int* count,
                                                  int* autoImport, int*) {
    if (type != kNotes) return 0;
    *count = 2;
    *items = newItems<_NOTE_IMPORT_ITEM>(2);
    const char* texts[] = {"From the source", "Another one"};
    const char* keys[] = {"key-1", "key-2"};
    for (int i = 0; i < 2; ++i) {
        (*items)[i].text = newText(texts[i], &(*items)[i].textLength);
        (*items)[i].key = newText(keys[i], &(*items)[i].keyLength);
        (*items)[i].sendFlag = 1;
    }
    PX_UNIT_ID::handedOut[0] = *items;
    for (int i = 0; i < 2; ++i) {
        PX_UNIT_ID::handedOut[1 + 2 * i] = (*items)[i].text;
        PX_UNIT_ID::handedOut[2 + 2 * i] = (*items)[i].key;
    }
    *autoImport = 1;
    if (PX_UNIT_ID::onImported) PX_UNIT_ID::onImported();
    return 1;
}

// For the tests: called at the end of every Import, once the items are made.
__attribute__((visibility("default"))) void NoteTestOnImport(void (*f)()) { PX_UNIT_ID::onImported = f; }
// For the tests: the five allocations of the last Import.
__attribute__((visibility("default"))) void** NoteTestHandedOut() { return PX_UNIT_ID::handedOut; }
}

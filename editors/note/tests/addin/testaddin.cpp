// A note import add-in for the tests: two notes with keys, asking for automatic import.
#include <storecommon/addin.h>

using namespace px::addin;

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
    *autoImport = 1;
    return 1;
}
}

// An add-in that serves notes (type 7) for the automatic-import test: one item that
// updates the note with key "N1" and one new note. Texts and the array are on the
// shared heap; the store frees them.
#include <notestore/NoteImportItem.h>
#include <storecommon/addin.h>

#include <cstring>

extern "C" {

int SupportsImport(int type) { return type == 7; }
int SupportsAutomaticImport(int type) { return type == 7; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (type != 7) return 0;
    std::strncpy(name, "Note test add-in", static_cast<std::size_t>(nameSize));
    std::strncpy(description, "Two notes.", static_cast<std::size_t>(descriptionSize));
    return 1;
}

int AutomaticImport(int type, _NOTE_IMPORT_ITEM** newItems, _NOTE_IMPORT_ITEM** allItems,
                    int* newCount, int* allCount, int* instance) {
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    if (type != 7 || *instance != 4) return 0;
    using px::addin::newText;
    _NOTE_IMPORT_ITEM* items = px::addin::newItems<_NOTE_IMPORT_ITEM>(2);
    items[0].text = newText("changed at the source", &items[0].textLength);
    items[0].key = newText("N1", &items[0].keyLength);
    items[1].text = newText("new at the source  ", &items[1].textLength);
    items[1].key = newText("N2", &items[1].keyLength);
    *newItems = items;
    *newCount = 2;
    return 1;
}

}

// The importer add-in interface as its callers (stores, editors, read-back) and the
// add-ins themselves use it.
//
// An add-in is a shared library in the AddIns folder of the program folder that
// exports, as extern "C" functions by these names:
//   int SupportsImport(int dataType);
//   int SupportsAutomaticImport(int dataType);
//   int SupportsExport(int dataType);
//   int GetImportNameAndDescription(int dataType, char* name, int nameSize,
//                                   char* description, int descriptionSize);
//   int GetExportNameAndDescription(... as above ...);
//   int Import(int dataType, ITEM** items, int* count, int* autoImport, int* instance);
//   int AutomaticImport(int dataType, ITEM** newItems, ITEM** allItems, int* newCount,
//                       int* allCount, int* instance);
// ITEM is the importing store's import record. Memory: the add-in allocates the item
// array with operator new (sizeof(ITEM) * count, see newItems) and each text with
// operator new (length + 1 bytes, see newText), sets each text's length field above 0,
// and the caller frees each text whose length is above 0, then the array, with
// operator delete (freeText, freeItems), after it has closed the add-in library.
// Every module links the same shared C++ runtime, so this is safe across libraries.
#pragma once

#include <storecommon/addindata.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

namespace px::addin {

// Data type codes of the add-in calls.
enum DataType : int {
    kAlarms = 5,
    kAppointments = 6,
    kNotes = 7,
    kOccasions = 9,
    kContacts = 10,
    kSchedules = 11,
};

inline constexpr const char* kSupportsImport = "SupportsImport";
inline constexpr const char* kSupportsAutomaticImport = "SupportsAutomaticImport";
inline constexpr const char* kSupportsExport = "SupportsExport";
inline constexpr const char* kGetImportNameAndDescription = "GetImportNameAndDescription";
inline constexpr const char* kGetExportNameAndDescription = "GetExportNameAndDescription";
inline constexpr const char* kImport = "Import";
inline constexpr const char* kAutomaticImport = "AutomaticImport";

// Buffer sizes the callers pass to the name-and-description exports.
inline constexpr int kNameSize = 260;
inline constexpr int kDescriptionSize = 520;

using SupportsFn = int (*)(int dataType);
using NameAndDescriptionFn = int (*)(int dataType, char* name, int nameSize, char* description,
                                     int descriptionSize);
template <class Item>
using ImportFn = int (*)(int dataType, Item** items, int* count, int* autoImport, int* instance);
template <class Item>
using AutomaticImportFn = int (*)(int dataType, Item** newItems, Item** allItems, int* newCount,
                                  int* allCount, int* instance);

// The AddIns folder: the program folder + "AddIns" (with a trailing '/'). Stores and
// editors both use this, wherever the data folder is.
std::string addInsFolder();

// The add-ins of the AddIns folder ("*.so", any case) that answer 1 to
// SupportsImport (automatic = false) or SupportsAutomaticImport (automatic = true)
// for dataType and give a name and description. Libraries or exports that are
// missing are skipped silently. Each new descriptor has index -1, flag 0 and the
// given language offset; the caller owns them. Sorted by file name.
std::vector<CAddInData*> discover(int dataType, bool automatic, int languageOffset);

// The library path to load for a stored descriptor path: its file name (after the
// last '/' or '\', "X.dll" mapped to "X.so", any case) in the AddIns folder, whatever
// folder the path names. Empty when nothing is found there.
std::string resolveLibrary(const std::string& storedPath);

// Looks up AutomaticImport in the descriptor's library and calls it with the type
// and instance, the library being closed again before this returns. For the stores
// that keep one list, pass allItems = newItems and allCount = nullptr (a local dummy
// takes the count). The outputs are cleared before the call (some add-ins return 0
// without touching them). Returns the add-in's result; 0 when the library or the
// export is missing.
int callAutomaticImport(const CAddInData& addIn, int dataType, int instance, void** newItems,
                        void** allItems, int* newCount, int* allCount);

template <class Item>
int callAutomaticImport(const CAddInData& addIn, int dataType, int instance, Item** newItems,
                        int* newCount, Item** allItems = nullptr, int* allCount = nullptr) {
    return callAutomaticImport(addIn, dataType, instance, reinterpret_cast<void**>(newItems),
                               reinterpret_cast<void**>(allItems ? allItems : newItems),
                               newCount, allCount);
}

// Allocation on the one shared heap, as the interface requires.
// A text: length + 1 bytes with the terminating NUL; *length = its length. An empty
// text allocates nothing (null, length 0), since a zero length means "absent".
inline char* newText(std::string_view text, int* length) {
    *length = static_cast<int>(text.size());
    if (text.empty()) return nullptr;
    char* p = static_cast<char*>(::operator new(text.size() + 1));
    std::memcpy(p, text.data(), text.size());
    p[text.size()] = '\0';
    return p;
}
// Frees a text of an item when its length field says it is present.
inline void freeText(char* text, int length) {
    if (length > 0 && text) ::operator delete(text);
}
// A text of an item as the store keeps it: present when its length is above 0; the
// copy stops at the length or at the terminator, whichever comes first, so a wrong
// length never reads past the add-in's allocation.
inline std::string itemText(const char* text, std::int32_t length) {
    if (length <= 0 || !text) return {};
    return std::string(text, strnlen(text, static_cast<std::size_t>(length)));
}
// An array of count zeroed records; null for count <= 0.
template <class Item>
Item* newItems(int count) {
    if (count <= 0) return nullptr;
    Item* items = static_cast<Item*>(::operator new(sizeof(Item) * static_cast<std::size_t>(count)));
    std::uninitialized_value_construct_n(items, count);
    return items;
}
// Frees an item array (the texts first, with freeText).
inline void freeItems(void* items) { ::operator delete(items); }

// Frees count items: freeTexts(item) for each (it calls freeText on the item's
// texts), then the array.
template <class Item, class FreeTexts>
void freeImportItems(Item* items, int count, FreeTexts freeTexts) {
    if (!items) return;
    for (int i = 0; i < count; ++i) freeTexts(items[i]);
    freeItems(items);
}

}  // namespace px::addin

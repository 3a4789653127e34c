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
//   int AutomaticImportSaved(int dataType, int* instance);
// AutomaticImportSaved is called once what the last AutomaticImport of that type and
// instance brought is saved in the store: an add-in that has it moves its last-import
// time only then (a failed save, or a program ended before it, leaves the time, and the
// next run brings the same items again). A new AutomaticImport drops a time not yet
// confirmed. Our add-ins have it; one without it moves its time itself. The caller keeps
// the library open from the AutomaticImport to that call (an ImportHold), so the add-in may
// hold its time in memory. Import (by hand) never moves the time; it answers
// kImportCut when its source was not read whole: the items are what it read, and the
// caller may not take an item they lack as gone from the source.
// ITEM is the importing store's import record. Memory: the add-in allocates the item
// array with operator new (sizeof(ITEM) * count, see newItems) and each text with
// operator new (length + 1 bytes, see newText), sets each text's length field above 0,
// and the caller frees each text whose length is above 0, then the array, with
// operator delete (freeText, freeItems), after it has closed the add-in library.
// Every module links the same shared C++ runtime, so this is safe across libraries.
// An add-in exports only the entries it has; a missing one answers "no" to its question.
//
// Callers: discover() lists the add-ins of a type; callImport() runs one by hand (the
// library is closed before the items are used, and damaged answers are made safe); an
// ImportHold runs the automatic import and confirms it after the store's save;
// freeImportItems() gives the items back; applyAutoImportChoice() passes the user's
// automatic-import answer to the store.
#pragma once

#include <platform/module.h>
#include <storecommon/addindata.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// The interface's records, each defined by the header of the store that keeps it:
// <Lorx.h> (_ALARM_ITEM, type 5; _OCCASION_ITEM, type 9),
// <datebookstore/DatebookImportItem.h> (6), <notestore/NoteImportItem.h> (7),
// <dialbook/PhoneImportItem.h> (10), <planstore/ScheduleImportItem.h> (11). A caller
// that reads or fills the items includes the one it needs; their texts are walked in
// the add-in support's own source only.
struct _ALARM_ITEM;
struct _OCCASION_ITEM;
struct _DATEBOOK_IMPORT_ITEM;
struct _NOTE_IMPORT_ITEM;
struct _PHONE_IMPORT_ITEM;
struct _SCHEDULE_IMPORT_ITEM;

namespace px::addin {

// Import's answer for items of a reading cut short (see above); 1 for a whole one.
inline constexpr int kImportCut = 2;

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
inline constexpr const char* kAutomaticImportSaved = "AutomaticImportSaved";

// Buffer sizes the callers pass to the name-and-description exports.
inline constexpr int kNameSize = 260;
inline constexpr int kDescriptionSize = 520;

// The bounded copy of the name-and-description exports: at most size characters of
// text, terminated only when it is shorter than the buffer (the callers' buffers are
// larger than every text, and they keep one byte more). Nothing for a null buffer or
// a size below 1.
inline void copyBounded(std::string_view text, char* buffer, int size) {
    if (!buffer || size <= 0) return;
    const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size));
    std::memcpy(buffer, text.data(), n);
    if (n < static_cast<std::size_t>(size)) buffer[n] = '\0';
}

// The whole of GetImportNameAndDescription / GetExportNameAndDescription for an
// add-in: the name is copied for every type; the description only when the type has
// one (pass an empty one for a type without), and then the answer is 1.
inline int answerNameAndDescription(std::string_view name, std::string_view description,
                                    char* nameBuffer, int nameSize, char* descriptionBuffer,
                                    int descriptionSize) {
    copyBounded(name, nameBuffer, nameSize);
    if (description.empty()) return 0;
    copyBounded(description, descriptionBuffer, descriptionSize);
    return 1;
}

using SupportsFn = int (*)(int dataType);
using NameAndDescriptionFn = int (*)(int dataType, char* name, int nameSize, char* description,
                                     int descriptionSize);
template <class Item>
using ImportFn = int (*)(int dataType, Item** items, int* count, int* autoImport, int* instance);
template <class Item>
using AutomaticImportFn = int (*)(int dataType, Item** newItems, Item** allItems, int* newCount,
                                  int* allCount, int* instance);
using AutomaticImportSavedFn = int (*)(int dataType, int* instance);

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
// The same for the interface's records: every text whose length is above 0, then
// the array.
void freeImportItems(_ALARM_ITEM* items, int count);
void freeImportItems(_OCCASION_ITEM* items, int count);
void freeImportItems(_DATEBOOK_IMPORT_ITEM* items, int count);
void freeImportItems(_NOTE_IMPORT_ITEM* items, int count);
void freeImportItems(_PHONE_IMPORT_ITEM* items, int count);
void freeImportItems(_SCHEDULE_IMPORT_ITEM* items, int count);

// Whether Item is one of the interface's records, whose texts are known.
template <class Item>
concept ImportRecord = requires(Item* items) { freeImportItems(items, 0); };

// Makes an array handed back by an add-in safe to read and to free: a null array
// has no items whatever its count; an array with a count below 1 is freed and gives
// no items (its texts cannot be known); a text with a length but no pointer, or with
// a negative length, becomes empty; a contact's part count past the end of the array
// is cut to the array (the parts are looked for in the array, and there are no more).
void checkImportItems(_ALARM_ITEM** items, int* count);
void checkImportItems(_OCCASION_ITEM** items, int* count);
void checkImportItems(_DATEBOOK_IMPORT_ITEM** items, int* count);
void checkImportItems(_NOTE_IMPORT_ITEM** items, int* count);
void checkImportItems(_PHONE_IMPORT_ITEM** items, int* count);
void checkImportItems(_SCHEDULE_IMPORT_ITEM** items, int* count);
// The array part alone, for any array (a record's texts are not looked at).
template <class Item>
void checkItemArray(Item** items, int* count) {
    if (!*items) {
        *count = 0;
        return;
    }
    if (*count <= 0) {
        freeItems(*items);
        *items = nullptr;
        *count = 0;
    }
}
template <class Item>
void checkImportItems(Item** items, int* count) {
    checkItemArray(items, count);
}

// One automatic import of an add-in, from its run to the word that what it brought is
// saved: the library stays open all the while, so what the add-in holds in memory for
// the confirmation is still there however the run ends. A hold confirms at most
// once, and only after an automatic import that gave a result; a hold let go
// unconfirmed (a failed save, items never added) leaves the add-in's time, and its next
// run brings the same items again.
class ImportHold {
public:
    ImportHold() = default;
    // The descriptor's library, from the AddIns folder only; open() is false when it is
    // not there. dataFolder: the store's, told to the add-in while it runs and confirms
    // (px::registry::importDataFolder), as it keeps what it brought per data folder.
    ImportHold(const CAddInData& addIn, int dataType, int instance, std::string dataFolder = {});
    ImportHold(ImportHold&&) noexcept = default;
    ImportHold& operator=(ImportHold&&) noexcept = default;
    ImportHold(const ImportHold&) = delete;
    ImportHold& operator=(const ImportHold&) = delete;

    bool open() const { return module_ && module_->loaded(); }

    // AutomaticImport with the hold's type and instance. The outputs are cleared before
    // the call (some add-ins return 0 without touching them). Returns the add-in's
    // result; 0 when the library or the export is missing. A null array comes back with
    // the count 0. The call also frees what an add-in answering 0 handed back anyway, and
    // checks the lists it gives (checkImportItems). An add-in may hand back one array as
    // both lists: it is checked by the longer count and freed once. For the stores that
    // keep one list, pass no second list.
    template <class Item>
    int automaticImport(Item** newItems, int* newCount, Item** allItems = nullptr, int* allCount = nullptr);

    // What the last automatic import brought is in the saved store: AutomaticImportSaved.
    // Call it only after the store's save succeeded. Once; 0 when nothing is owed, or
    // without the export.
    int confirm();
    // Whether a confirmation is owed (an automatic import gave a result, not yet
    // confirmed).
    bool owed() const { return owed_ && open(); }

private:
    // The library's AutomaticImport, typed by the caller's record (the export takes an
    // array of the record of its data type); null without the library or the export.
    template <class Item>
    AutomaticImportFn<Item> automaticEntry() const {
        return open() ? module_->entry<AutomaticImportFn<Item>>(kAutomaticImport) : nullptr;
    }
    // What a run is whatever its record: call(dataType, instance) made with the data
    // folder told; the confirmation owed only after a result. Without an export (found
    // false) nothing is called and 0 comes back.
    int run(bool found, const std::function<int(int dataType, int* instance)>& call);
    // The lists as a run left them: checked (checkImportItems), one array handed back as
    // both lists checked by the longer count and freed once, and everything freed when the
    // add-in answered 0.
    template <class Item>
    int settle(int result, bool oneList, Item** newItems, int* newCount, Item** allItems, int* allCount);

    std::unique_ptr<Module> module_;
    int dataType_ = 0;
    int instance_ = 0;
    std::string dataFolder_;
    bool owed_ = false;
};

template <class Item>
int ImportHold::automaticImport(Item** newItems, int* newCount, Item** allItems, int* allCount) {
    int dummyCount = 0;
    const bool oneList = !allItems || allItems == newItems;
    if (!allItems) allItems = newItems;
    if (!allCount) allCount = &dummyCount;
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    const AutomaticImportFn<Item> entry = automaticEntry<Item>();
    const int result = run(entry != nullptr, [&](int dataType, int* instance) {
        return entry(dataType, newItems, allItems, newCount, allCount, instance);
    });
    // An array the add-in did not give has no items, whatever count it set.
    if (!*newItems) *newCount = 0;
    if (!*allItems) *allCount = 0;
    return settle(result, oneList, newItems, newCount, allItems, allCount);
}

template <class Item>
int ImportHold::settle(int result, bool oneList, Item** newItems, int* newCount, Item** allItems, int* allCount) {
    const auto freeArray = [](Item* items, int count) {
        // Only the interface's records have texts that are known.
        if constexpr (ImportRecord<Item>) freeImportItems(items, count);
    };
    if (oneList) {
        *allCount = 0;
        checkImportItems(newItems, newCount);
    } else if (*newItems && *newItems == *allItems) {
        Item* shared = *newItems;
        int sharedCount = std::max(*newCount, *allCount);
        checkImportItems(&shared, &sharedCount);
        if (!shared || *newCount <= 0) {
            *newItems = nullptr;
            *newCount = 0;
        }
        if (!shared || *allCount <= 0) {
            *allItems = nullptr;
            *allCount = 0;
        }
        if (!result && shared) {
            freeArray(shared, sharedCount);
            *newItems = *allItems = nullptr;
            *newCount = *allCount = 0;
        }
    } else {
        checkImportItems(newItems, newCount);
        checkImportItems(allItems, allCount);
    }
    if (result) return result;
    owed_ = false;
    freeArray(*newItems, *newCount);
    if (!oneList && *allItems != *newItems) freeArray(*allItems, *allCount);
    *newItems = nullptr;
    *newCount = 0;
    if (!oneList) {
        *allItems = nullptr;
        *allCount = 0;
    }
    return 0;
}

// One automatic import with the library closed again before this returns, for callers
// that confirm nothing (tests of the contract, the add-ins' own checks).
template <class Item>
int callAutomaticImport(const CAddInData& addIn, int dataType, int instance, Item** newItems, int* newCount,
                        Item** allItems = nullptr, int* allCount = nullptr) {
    ImportHold hold(addIn, dataType, instance);
    return hold.automaticImport(newItems, newCount, allItems, allCount);
}

// Looks up Import in the descriptor's library and calls it with the type, the
// instance and the automatic-import state, the library being closed again before this
// returns (the arrays live on the shared heap, not in the add-in). *items and *count
// are cleared first. *autoImport is in and out: it receives the add-in's answer only
// when the import gave a result, so a cancelled or failed import leaves it as it was.
// Returns the add-in's result; 0 when the library or the export is missing. A null
// array comes back with the count 0.
int callImport(const CAddInData& addIn, int dataType, int instance, void** items, int* count,
               int* autoImport);

// The typed call also frees what an add-in answering 0 handed back anyway, and checks
// the array it gives (checkImportItems). The caller frees the items with
// freeImportItems after use.
template <class Item>
int callImport(const CAddInData& addIn, int dataType, int instance, Item** items, int* count,
               int* autoImport) {
    const int result = callImport(addIn, dataType, instance, reinterpret_cast<void**>(items),
                                  count, autoImport);
    checkImportItems(items, count);
    if (result) return result;
    if constexpr (ImportRecord<Item>) freeImportItems(*items, *count);
    *items = nullptr;
    *count = 0;
    return 0;
}

// Whether an add-in of this one's name is the store's automatic-import source (what
// the editors pass to Import as the initial automatic-import state).
template <class Store>
int isAutoImportSource(const Store& store, const CAddInData& addIn) {
    for (const CAddInData* d : store.m_autoImportList)
        if (d && d->m_strName == addIn.m_strName) return 1;
    return 0;
}

// After an import that gave a result: the add-in's automatic-import answer 1 hands the
// store a copy of the descriptor as its automatic-import source; any other answer takes
// the add-in out of that role when it has it. (The store's remove empties the list
// whatever it holds, so a hand import from another add-in would drop the mode's source.)
// A copy the store refuses (it has that add-in already) is freed here. 1 when the
// store's list changed (the caller marks its data modified).
template <class Store>
int applyAutoImportChoice(Store& store, CAddInData& addIn, int autoImport) {
    if (autoImport != 1)
        return isAutoImportSource(store, addIn) ? store.RemoveAutoImportAddIn(&addIn) : 0;
    auto* copy = new CAddInData(addIn);
    if (store.AddAutoImportAddIn(copy)) return 1;
    delete copy;
    return 0;
}

}  // namespace px::addin

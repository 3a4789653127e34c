// A scriptable appointment add-in for the automatic-import tests: the test names the
// new items and the full list through the Test* hooks; every text is put on the shared
// heap, and the add-in remembers what it handed out so the test can check the freeing.
#include <datebookstore/DatebookImportItem.h>
#include <storecommon/addin.h>

#include <cstring>
#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

// The Test* hooks fill this by position with brace lists, so the order of the fields matters; five
// values leave gone false, and TestAddGone gives the sixth.
struct Scripted {
    std::string message;
    double date;
    std::string sourceId;
    bool noSourceId;  // a null source-id pointer
    double occurrence;
    bool gone = false;  // marked gone from the source in the full list
};

std::vector<Scripted> newList, allList;
// Addresses only, for comparison: freeing the blocks is left to whoever receives the arrays. A run
// of AutomaticImport that gets past its check starts the record afresh.
std::vector<void*> handedOut;
int result = 1;
bool sameArray = false;
int saved = 1;      // what AutomaticImportSaved answers
int savedCalls = 0;

_DATEBOOK_IMPORT_ITEM* build(const std::vector<Scripted>& list) {
    auto* items = px::addin::newItems<_DATEBOOK_IMPORT_ITEM>(static_cast<int>(list.size()));
    if (items) handedOut.push_back(items);
    for (std::size_t i = 0; i < list.size(); ++i) {
        _DATEBOOK_IMPORT_ITEM& it = items[i];
        it.message = px::addin::newText(list[i].message, &it.messageLength);
        if (it.message) handedOut.push_back(it.message);
        it.dateTime = list[i].date;
        it.status = 1;
        it.occurrence = list[i].occurrence;
        if (list[i].gone) it.flag = datebookstore::kGoneFromSource;
        // An empty source id still goes through newText, so it differs from an absent one, for
        // which neither pointer nor length is written here.
        if (!list[i].noSourceId) {
            it.sourceId = px::addin::newText(list[i].sourceId, &it.sourceIdLength);
            if (it.sourceId) handedOut.push_back(it.sourceId);
        }
    }
    return items;
}

}}  // namespace

extern "C" {

int SupportsImport(int type) { return type == 6; }
int SupportsAutomaticImport(int type) { return type == 6; }

int GetImportNameAndDescription(int type, char* name, int nameSize, char* description,
                                int descriptionSize) {
    if (type != 6) return 0;
    std::strncpy(name, "Date feed", static_cast<std::size_t>(nameSize));
    std::strncpy(description, "Scripted appointments.", static_cast<std::size_t>(descriptionSize));
    return 1;
}

int AutomaticImport(int type, _DATEBOOK_IMPORT_ITEM** newItems, _DATEBOOK_IMPORT_ITEM** allItems,
                    int* newCount, int* allCount, int*) {
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    // The outputs are cleared before this check, so a refused call leaves null lists and zero
    // counts. The record of the last successful run stays.
    if (type != 6 || !PX_UNIT_ID::result) return 0;
    PX_UNIT_ID::handedOut.clear();
    *newItems = PX_UNIT_ID::build(PX_UNIT_ID::newList);
    *newCount = static_cast<int>(PX_UNIT_ID::newList.size());
    // Both outputs then name one block, which build recorded once, so the receiver has to free it
    // once although it holds two pointers.
    if (PX_UNIT_ID::sameArray) {
        *allItems = *newItems;
        *allCount = *newCount;
    } else {
        *allItems = build(PX_UNIT_ID::allList);
        *allCount = static_cast<int>(PX_UNIT_ID::allList.size());
    }
    return 1;
}

int AutomaticImportSaved(int type, int*) {
    if (type != 6) return 0;
    // Counted before the answer, so a test sees the call even when saved is 0; a call for another
    // type does not count.
    ++PX_UNIT_ID::savedCalls;
    return PX_UNIT_ID::saved;
}

// Test hooks.
void TestReset() {
    PX_UNIT_ID::newList.clear();
    PX_UNIT_ID::allList.clear();
    // Forgets the addresses without freeing them, so TestHandedOut has to be asked before the
    // reset.
    PX_UNIT_ID::handedOut.clear();
    PX_UNIT_ID::result = 1;
    PX_UNIT_ID::sameArray = false;
    PX_UNIT_ID::saved = 1;
    PX_UNIT_ID::savedCalls = 0;
}
void TestAddNew(const char* message, double date, const char* sourceId, double occurrence) {
    // A std::string cannot be made from a null pointer, so null becomes an empty text and
    // noSourceId keeps the difference.
    PX_UNIT_ID::newList.push_back({message, date, sourceId ? sourceId : "", sourceId == nullptr, occurrence});
}
void TestAddAll(const char* message, double date, const char* sourceId) {
    PX_UNIT_ID::allList.push_back({message, date, sourceId ? sourceId : "", sourceId == nullptr, 0.0});
}
// Unlike in the two hooks above, the source id must not be null here, as it goes straight into a
// std::string.
void TestAddGone(const char* sourceId) { PX_UNIT_ID::allList.push_back({"", 0.0, sourceId, false, 0.0, true}); }
void TestSetSaved(int answer) { PX_UNIT_ID::saved = answer; }
int TestSavedCalls() { return PX_UNIT_ID::savedCalls; }
void TestSetResult(int r) { PX_UNIT_ID::result = r; }
void TestSetSameArray(int same) { PX_UNIT_ID::sameArray = same != 0; }
// Returns the full number even when out holds fewer: with 70 addresses and max 64 it writes 64 and
// answers 70, so a caller bounds its loop by both.
int TestHandedOut(void** out, int max) {
    int n = 0;
    for (void* p : PX_UNIT_ID::handedOut)
        if (n < max) out[n++] = p;
    return static_cast<int>(PX_UNIT_ID::handedOut.size());
}
}

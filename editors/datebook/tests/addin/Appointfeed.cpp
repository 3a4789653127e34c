// A test add-in that hands the appointments dialog the items its test scripted: each a
// message, a source id and a moment.
#include <datebookstore/DatebookImportItem.h>
#include <platform/oledate.h>
#include <storecommon/addin.h>

#include <string>
#include <vector>

namespace { namespace PX_UNIT_ID {

struct Entry {
    std::string message, sourceId;
    double when;
};

std::vector<Entry> entries;
// Any value but 0 makes Import deliver the entries and return that value.
int answer = 1;
int automaticOut = 0;

}}  // namespace

extern "C" {

// The extern "C" names are not mangled, and default visibility exports them even in a build that
// hides symbols, so a host can look them up by name.
__attribute__((visibility("default"))) int SupportsImport(int type) { return type == 6; }

__attribute__((visibility("default"))) int GetImportNameAndDescription(int type, char* name, int nameSize,
                                                                       char* description, int descriptionSize) {
    return px::addin::answerNameAndDescription(type == 6 ? "Appointment feed" : "", type == 6 ? "Scripted." : "",
                                               name, nameSize, description, descriptionSize);
}

__attribute__((visibility("default"))) int Import(int type, _DATEBOOK_IMPORT_ITEM** items, int* count,
                                                  int* automatic, int*) {
    *items = nullptr;
    *count = 0;
    // An answer of 0 leaves before anything is allocated: the caller sees a null array and a count
    // of 0, and automatic is not written.
    if (type != 6 || !PX_UNIT_ID::answer) return 0;
    const int n = static_cast<int>(PX_UNIT_ID::entries.size());
    *items = px::addin::newItems<_DATEBOOK_IMPORT_ITEM>(n);
    // The entries are copied, not used up, so a second Import gives the same items until
    // TestClear.
    for (int i = 0; i < n; ++i) {
        // One variable serves both texts, so each length is stored before the next newText call
        // overwrites it.
        int length = 0;
        (*items)[i].message = px::addin::newText(PX_UNIT_ID::entries[i].message, &length);
        (*items)[i].messageLength = length;
        (*items)[i].sourceId = px::addin::newText(PX_UNIT_ID::entries[i].sourceId, &length);
        (*items)[i].sourceIdLength = length;
        (*items)[i].dateTime = PX_UNIT_ID::entries[i].when;
        (*items)[i].status = 3;
    }
    *count = n;
    *automatic = PX_UNIT_ID::automaticOut;
    return PX_UNIT_ID::answer;
}

// Test hooks: result is Import's answer (0, 1, or px::addin::kImportCut for a reading cut
// short).
__attribute__((visibility("default"))) void TestClear(int result, int automatic) {
    // The script outlives each Import, so a test clears it first to avoid another test's entries.
    PX_UNIT_ID::entries.clear();
    PX_UNIT_ID::answer = result;
    PX_UNIT_ID::automaticOut = automatic;
}

// The texts are copied into strings, so the caller may free its own at once; neither pointer may
// be null.
__attribute__((visibility("default"))) void TestAdd(const char* message, const char* sourceId, double when) {
    PX_UNIT_ID::entries.push_back({message, sourceId, when});
}

}

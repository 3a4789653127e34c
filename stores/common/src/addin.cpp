/*
 * Finds import add-ins in the AddIns folder, calls their entry points and brings the records they
 * return into a form that can be walked and freed. discover describes each library that supports a
 * data type; a descriptor later leads back to its library through resolveLibrary. callImport makes
 * a single call and closes the library, while ImportHold keeps it loaded so that confirm can
 * follow a run that returned nonzero. Checking and freeing share one list of text fields per
 * record type, forEachText, so a new text field has to be entered there to be covered by both.
 */
#include <storecommon/addin.h>

#include <Lorx.h>
#include <datebookstore/DatebookImportItem.h>
#include <dialbook/PhoneImportItem.h>
#include <notestore/NoteImportItem.h>
#include <planstore/ScheduleImportItem.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <platform/registry.h>

#include <algorithm>
#include <type_traits>

namespace px::addin {

std::string addInsFolder() { return Module::folderPath(ModuleFolder::AddIns); }

// The descriptors are made with new and pass to the caller. A file that does not load, lacks an
// entry point or declines the data type is skipped, and the search goes on with the next one.
std::vector<CAddInData*> discover(int dataType, bool automatic, int languageOffset) {
    std::vector<CAddInData*> found;
    const std::string folder = addInsFolder();
    for (const std::string& file : paths::list(folder, "*.so")) {
        Module module;
        if (!module.load(ModuleFolder::AddIns, file)) continue;
        auto supports =
            module.entry<SupportsFn>(automatic ? kSupportsAutomaticImport : kSupportsImport);
        if (!supports || !supports(dataType)) continue;
        auto describe = module.entry<NameAndDescriptionFn>(kGetImportNameAndDescription);
        if (!describe) continue;
        // One byte more than we announce, so a name that fills the buffer without a
        // terminator still ends.
        std::string name(kNameSize + 1, '\0');
        std::string description(kDescriptionSize + 1, '\0');
        if (!describe(dataType, name.data(), kNameSize, description.data(), kDescriptionSize))
            continue;
        auto* data = new CAddInData;
        data->m_nIndex = -1;
        data->m_nFlag = 0;
        data->m_nLanguageOffset = languageOffset;
        data->m_strLibrary = folder + file;
        // Taken through c_str() so that the copy ends at the first terminator; assigning the
        // string itself would carry the zero padding of the whole buffer along.
        data->m_strName = name.c_str();
        data->m_strDescription = description.c_str();
        found.push_back(data);
    }
    return found;
}

// Gives the AddIns folder plus the name as findNoCase returned it, so a stored name that differs
// only in case still resolves. Empty when the path holds no file name or nothing in the folder
// matches.
std::string resolveLibrary(const std::string& storedPath) {
    // A store file names the library, but only the AddIns folder decides what is
    // loaded: the stored folder (ours, another installation's, anyone's) is dropped.
    const std::string name = paths::fileName(storedPath);
    if (name.empty()) return {};
    const std::string folder = addInsFolder();
    auto found = paths::findNoCase(folder, Module::soName(name));
    return found ? folder + *found : std::string();
}

namespace { namespace PX_UNIT_ID {

// Opens the descriptor's library, from the AddIns folder only; false when it is not
// there.
bool openAddIn(const CAddInData& addIn, Module& module) {
    const std::string path = resolveLibrary(addIn.m_strLibrary);
    return !path.empty() && module.load(ModuleFolder::AddIns, path);
}

// The store's data folder, told to the add-in for one call (an empty one tells nothing).
class DataFolderTold {
public:
    // The folder set before is read first, so the destructor can put it back however the call
    // ends, an exception included.
    explicit DataFolderTold(const std::string& folder) : before_(px::registry::importDataFolder()) {
        if (!folder.empty()) px::registry::setImportDataFolder(folder);
    }
    ~DataFolderTold() { px::registry::setImportDataFolder(before_); }
    DataFolderTold(const DataFolderTold&) = delete;
    DataFolderTold& operator=(const DataFolderTold&) = delete;

private:
    std::string before_;
};

// An array the add-in did not give has no items, whatever count it set.
void noCountWithoutItems(void* items, int* count) {
    if (!items) *count = 0;
}

// Every text field of a record as a (pointer, length) pair, for freeing and checking.
template <class F> void forEachText(ALARM_ITEM& i, F&& f) { f(i.message, i.messageLength); }
template <class F> void forEachText(OCCASION_ITEM& i, F&& f) { f(i.text, i.textLength); }
template <class F>
void forEachText(_DATEBOOK_IMPORT_ITEM& i, F&& f) {
    f(i.message, i.messageLength);
    f(i.sourceId, i.sourceIdLength);
}
template <class F>
void forEachText(_NOTE_IMPORT_ITEM& i, F&& f) {
    f(i.text, i.textLength);
    f(i.key, i.keyLength);
}
template <class F>
void forEachText(_PHONE_IMPORT_ITEM& i, F&& f) {
    f(i.name, i.nameLength);
    f(i.number1, i.number1Length);
    f(i.type1, i.type1Length);
    f(i.number2, i.number2Length);
    f(i.type2, i.type2Length);
    f(i.number3, i.number3Length);
    f(i.type3, i.type3Length);
    f(i.number4, i.number4Length);
    f(i.type4, i.type4Length);
    f(i.note, i.noteLength);
    f(i.email, i.emailLength);
    f(i.externalId, i.externalIdLength);
}
template <class F>
void forEachText(_SCHEDULE_IMPORT_ITEM& i, F&& f) {
    f(i.setName, i.setNameLength);
    f(i.scheduleName, i.scheduleNameLength);
    f(i.memberDescription, i.memberDescriptionLength);
    f(i.message, i.messageLength);
}

template <class Item>
void freeRecords(Item* items, int count) {
    // This is the helper that takes a function per record, not one of the two-argument overloads
    // below, which would lead straight back here.
    freeImportItems(items, count, [](Item& item) {
        forEachText(item, [](char*& text, int& length) { freeText(text, length); });
    });
}

template <class Item>
void checkRecords(Item** items, int* count) {
    checkItemArray(items, count);
    for (int i = 0; *items && i < *count; ++i) {
        // Afterwards a length above 0 comes with a pointer: a null text with length 12 gets length
        // 0, and so does a text with length -1.
        forEachText((*items)[i], [](char*& text, int& length) {
            if (!text || length < 0) length = 0;
        });
        // A record cannot have more parts than there are records in the array: a partCount of 5
        // among 3 records becomes 3.
        if constexpr (std::is_same_v<Item, _PHONE_IMPORT_ITEM>)
            (*items)[i].partCount = std::min((*items)[i].partCount, *count);
    }
}

}}  // namespace

void freeImportItems(_ALARM_ITEM* items, int count) { PX_UNIT_ID::freeRecords(items, count); }
void freeImportItems(_OCCASION_ITEM* items, int count) { PX_UNIT_ID::freeRecords(items, count); }
void freeImportItems(_DATEBOOK_IMPORT_ITEM* items, int count) { PX_UNIT_ID::freeRecords(items, count); }
void freeImportItems(_NOTE_IMPORT_ITEM* items, int count) { PX_UNIT_ID::freeRecords(items, count); }
void freeImportItems(_PHONE_IMPORT_ITEM* items, int count) { PX_UNIT_ID::freeRecords(items, count); }
void freeImportItems(_SCHEDULE_IMPORT_ITEM* items, int count) { PX_UNIT_ID::freeRecords(items, count); }

void checkImportItems(_ALARM_ITEM** items, int* count) { PX_UNIT_ID::checkRecords(items, count); }
void checkImportItems(_OCCASION_ITEM** items, int* count) { PX_UNIT_ID::checkRecords(items, count); }
void checkImportItems(_DATEBOOK_IMPORT_ITEM** items, int* count) { PX_UNIT_ID::checkRecords(items, count); }
void checkImportItems(_NOTE_IMPORT_ITEM** items, int* count) { PX_UNIT_ID::checkRecords(items, count); }
void checkImportItems(_PHONE_IMPORT_ITEM** items, int* count) { PX_UNIT_ID::checkRecords(items, count); }
void checkImportItems(_SCHEDULE_IMPORT_ITEM** items, int* count) { PX_UNIT_ID::checkRecords(items, count); }

// A null module_ is the mark that the library did not open; the constructor itself reports
// nothing.
ImportHold::ImportHold(const CAddInData& addIn, int dataType, int instance, std::string dataFolder)
    : module_(std::make_unique<Module>()), dataType_(dataType), instance_(instance), dataFolder_(std::move(dataFolder)) {
    if (!PX_UNIT_ID::openAddIn(addIn, *module_)) module_.reset();
}

int ImportHold::run(bool found, const std::function<int(int dataType, int* instance)>& call) {
    // A new run drops what an earlier one of this hold was owed.
    owed_ = false;
    if (!open() || !found) return 0;
    // The call gets a copy, so an add-in that changes the instance number does not change the one
    // confirm passes later.
    int inst = instance_;
    const PX_UNIT_ID::DataFolderTold told(dataFolder_);
    const int result = call(dataType_, &inst);
    // Set only once the call has returned nonzero; a call that throws leaves nothing owed.
    owed_ = result != 0;
    return result;
}

// Clears the debt before looking for the entry point, so one run is confirmed at most once, even
// when the library has no such entry. Using module_ without a test relies on owed_ being set only
// in run, after open() has succeeded.
int ImportHold::confirm() {
    if (!owed()) return 0;
    owed_ = false;
    auto confirm = module_->entry<AutomaticImportSavedFn>(kAutomaticImportSaved);
    if (!confirm) return 0;
    int inst = instance_;
    const PX_UNIT_ID::DataFolderTold told(dataFolder_);
    return confirm(dataType_, &inst);
}

// autoImport goes both ways: the add-in works on a copy, which is written back only on a nonzero
// result. items and count are cleared first, so a library or entry point that is not there leaves
// an empty result rather than old values.
int callImport(const CAddInData& addIn, int dataType, int instance, void** items, int* count,
               int* autoImport) {
    *items = nullptr;
    *count = 0;
    Module module;
    if (!PX_UNIT_ID::openAddIn(addIn, module)) return 0;
    auto run = module.entry<ImportFn<void>>(kImport);
    if (!run) return 0;
    int inst = instance;
    int automatic = *autoImport;
    const int result = run(dataType, items, count, &automatic, &inst);
    // The records are handed on after the library is closed, so they must not lie in the library's
    // own static memory.
    module.close();
    PX_UNIT_ID::noCountWithoutItems(*items, count);
    if (result) *autoImport = automatic;
    return result;
}

}  // namespace px::addin

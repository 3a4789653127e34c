#include <storecommon/addin.h>

#include <platform/module.h>
#include <platform/paths.h>

namespace px::addin {

std::string addInsFolder() { return Module::folderPath(ModuleFolder::AddIns); }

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
        data->m_strName = name.c_str();
        data->m_strDescription = description.c_str();
        found.push_back(data);
    }
    return found;
}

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

// An array the add-in did not give has no items, whatever count it set.
void noCountWithoutItems(void* items, int* count) {
    if (!items) *count = 0;
}

}}  // namespace

ImportHold::ImportHold(const CAddInData& addIn, int dataType, int instance)
    : module_(std::make_unique<Module>()), dataType_(dataType), instance_(instance) {
    if (!PX_UNIT_ID::openAddIn(addIn, *module_)) module_.reset();
}

int ImportHold::automaticImport(void** newItems, void** allItems, int* newCount, int* allCount) {
    int dummyCount = 0;
    if (!allCount) allCount = &dummyCount;
    *newItems = nullptr;
    *allItems = nullptr;
    *newCount = 0;
    *allCount = 0;
    // A new run drops what an earlier one of this hold was owed.
    owed_ = false;
    if (!open()) return 0;
    auto run = module_->entry<AutomaticImportFn<void>>(kAutomaticImport);
    if (!run) return 0;
    int inst = instance_;
    const int result = run(dataType_, newItems, allItems, newCount, allCount, &inst);
    PX_UNIT_ID::noCountWithoutItems(*newItems, newCount);
    PX_UNIT_ID::noCountWithoutItems(*allItems, allCount);
    owed_ = result != 0;
    return result;
}

int ImportHold::confirm() {
    if (!owed()) return 0;
    owed_ = false;
    auto confirm = module_->entry<AutomaticImportSavedFn>(kAutomaticImportSaved);
    if (!confirm) return 0;
    int inst = instance_;
    return confirm(dataType_, &inst);
}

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
    module.close();
    PX_UNIT_ID::noCountWithoutItems(*items, count);
    if (result) *autoImport = automatic;
    return result;
}

}  // namespace px::addin

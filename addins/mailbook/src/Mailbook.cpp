// The exports of the address-book add-in: contacts (10) and occasions (9), by hand or
// automatically, from the user's folder of vCards. It exports nothing else.
#include "ImportRun.h"
#include "MailbookStrings.h"

#include <platform/addressbook.h>
#include <platform/mailsource.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <Lorx.h>
#include <dialbook/PhoneImportItem.h>
#include <storecommon/addin.h>

#include <QApplication>

#define MAILBOOK_EXPORT extern "C" __attribute__((visibility("default")))

namespace { namespace PX_UNIT_ID {

using namespace mailbook;

// The gate for the exports: runType takes whatever is not contacts as occasions, so a type must
// pass here before it gets there.
bool served(int dataType) { return dataType == px::addin::kContacts || dataType == px::addin::kOccasions; }

// The add-in's own folder, where its settings files live.
std::string addInFolder() {
    // The function's own address tells which loaded library to look for, which gives the folder of
    // this add-in and not that of the host program. The current folder stands in when none is
    // found.
    const std::string folder = px::Module::folderOf(reinterpret_cast<const void*>(&addInFolder));
    return folder.empty() ? std::string("./") : folder;
}

// The program folder: the one above AddIns.
std::string programFolder() {
    // The slash at the end comes off before the parent is taken and goes back on afterwards:
    // "/x/AddIns/" becomes "/x/".
    return px::paths::withSlash(px::paths::parent(px::paths::withoutSlash(addInFolder())));
}

// Gathers what a run needs afresh for each call, so a changed skin or address book folder counts
// from the next import on. The clock and the way dialogs are shown keep their defaults from
// RunEnvironment.
RunEnvironment environment() {
    RunEnvironment env;
    env.settingsFolder = addInFolder();
    env.brand = Brand::of(programFolder());
    env.openAddressBook = [] { return px::wab::openAddressBook(); };
    env.addressBookKey = px::mail::mailKey();
    env.addressBookFile = px::registry::filePath();
    // The first value that is not empty wins. A value that is present but empty is passed over
    // like a missing one, and with neither set the folder stays empty.
    for (const char* value : {px::wab::kAddressBookValue, px::mail::kFolderValue}) {
        env.addressBookFolder = px::registry::getString(env.addressBookKey, value).value_or("");
        if (!env.addressBookFolder.empty()) break;
    }
    env.parent = QApplication::activeWindow();
    return env;
}

std::string description(int dataType, bool import, int offset) {
    if (dataType == px::addin::kContacts) return text(import ? IDS_IMPORT_CONTACTS : IDS_EXPORT_CONTACTS, offset);
    if (dataType == px::addin::kOccasions) return text(import ? IDS_IMPORT_OCCASIONS : IDS_EXPORT_OCCASIONS, offset);
    // A type the add-in does not serve gets an empty description here, not an error.
    return {};
}

int nameAndDescription(int dataType, bool import, char* name, int nameSize, char* descriptionBuffer,
                       int descriptionSize) {
    // An exception must not leave through the exported functions that call this, so it becomes
    // result 0.
    try {
        const int offset = Brand::of(programFolder()).languageOffset;
        return px::addin::answerNameAndDescription(text(IDS_NAME, offset), description(dataType, import, offset),
                                                   name, nameSize, descriptionBuffer, descriptionSize);
    } catch (...) {
        return 0;
    }
}

// Runs the type's importer; on 1 (or px::addin::kImportCut by hand) the records (and, by
// hand, the automatic-import answer) are handed out.
template <class Importer, class Item>
int run(const RunEnvironment& env, int instance, int interactive, Item** items, int* count, int* autoImport) {
    // The importer keeps a reference to env, so env must outlive it. On failure it is destroyed
    // here without its records being taken, and the caller's items, count and check-box answer
    // stay untouched.
    Importer importer(env, instance);
    // The pointer is null in an automatic run. By hand it works both ways: the caller's value goes
    // in before Run, and the user's answer comes back after success.
    if (autoImport) importer.m_nAutoImport = *autoImport;
    const int result = importer.Run(interactive);
    // Tests for zero and not for 1, because a reading that was cut short by hand still has records
    // to hand out, and its own result code must reach the caller.
    if (!result) return 0;
    *items = importer.TakeItems(count);
    if (autoImport) *autoImport = importer.m_nAutoImport;
    return result;
}

int runType(int dataType, int instance, int interactive, void** items, int* count, int* autoImport) {
    const RunEnvironment env = environment();
    if (dataType == px::addin::kContacts)
        return run<ContactImporter>(env, instance, interactive, reinterpret_cast<_PHONE_IMPORT_ITEM**>(items),
                                    count, autoImport);
    return run<OccasionImporter>(env, instance, interactive, reinterpret_cast<OCCASION_ITEM**>(items), count,
                                 autoImport);
}

}}  // namespace

MAILBOOK_EXPORT int SupportsImport(int dataType) { return PX_UNIT_ID::served(dataType) ? 1 : 0; }

MAILBOOK_EXPORT int SupportsAutomaticImport(int dataType) { return PX_UNIT_ID::served(dataType) ? 1 : 0; }

// No type can be exported, though GetExportNameAndDescription still answers with a text.
MAILBOOK_EXPORT int SupportsExport(int) { return 0; }

MAILBOOK_EXPORT int GetImportNameAndDescription(int dataType, char* name, int nameSize, char* description,
                                                int descriptionSize) {
    return PX_UNIT_ID::nameAndDescription(dataType, true, name, nameSize, description, descriptionSize);
}

MAILBOOK_EXPORT int GetExportNameAndDescription(int dataType, char* name, int nameSize, char* description,
                                                int descriptionSize) {
    return PX_UNIT_ID::nameAndDescription(dataType, false, name, nameSize, description, descriptionSize);
}

// To be called once the records of an automatic import are stored; until then the new last-import
// time is only held, and without this call the next run offers the same changes again.
MAILBOOK_EXPORT int AutomaticImportSaved(int dataType, int* instance) {
    if (!PX_UNIT_ID::served(dataType) || !instance) return 0;
    try {
        // Only the settings folder is filled in, so confirming needs neither the brand nor the
        // registry.
        mailbook::RunEnvironment env;
        env.settingsFolder = PX_UNIT_ID::addInFolder();
        return mailrules::ImportRun::confirm(mailbook::importKey(env, dataType, *instance));
    } catch (...) {
        return 0;
    }
}

MAILBOOK_EXPORT int Import(int dataType, void** items, int* count, int* autoImport, int* instance) {
    // The outputs are cleared before anything is checked, so each early return leaves a null list
    // and a count of zero.
    if (items) *items = nullptr;
    if (count) *count = 0;
    // A run by hand shows dialogs, which need a QApplication; without one it is refused here.
    if (!PX_UNIT_ID::served(dataType) || !items || !count || !autoImport || !instance || !QApplication::instance()) return 0;
    try {
        return PX_UNIT_ID::runType(dataType, *instance, 1, items, count, autoImport);
    } catch (...) {
        // Nothing may cross the export; the caller sees a failed import.
        *items = nullptr;
        *count = 0;
        return 0;
    }
}

MAILBOOK_EXPORT int AutomaticImport(int dataType, void** newItems, void** allItems, int* newCount, int* allCount,
                                    int* instance) {
    // Clearing must come before the run: where allItems is the same pointer as newItems, clearing
    // it later would lose the records. Both all outputs may be null and are not required below.
    if (newItems) *newItems = nullptr;
    if (allItems) *allItems = nullptr;
    if (newCount) *newCount = 0;
    if (allCount) *allCount = 0;
    if (!PX_UNIT_ID::served(dataType) || !newItems || !newCount || !instance) return 0;
    try {
        // The all list is for appointments only; a caller may pass the new list's
        // pointer for it, which then keeps the records.
        return PX_UNIT_ID::runType(dataType, *instance, 0, newItems, newCount, nullptr);
    } catch (...) {
        *newItems = nullptr;
        *newCount = 0;
        return 0;
    }
}

// The exports of the Outlook 97/98 add-in: appointments (6), notes (7), occasions (9)
// and contacts (10) from the user's mail client, interactively or automatically. Only
// these names leave the library; everything else is hidden, so the other mail add-ins'
// classes of the same names never meet this one's.
#include "LegacyAddIn.h"
#include "LegacyDialogs.h"
#include "LegacyStrings.h"

#include <mailrules/folderchoice.h>
#include <mailrules/importrun.h>
#include <platform/locale.h>
#include <platform/mailsource.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <platform/registry.h>
#include <platform/strings.h>

#include <QApplication>

#include <set>
#include <string>

#define OUTLOOKLEGACY_EXPORT extern "C" __attribute__((visibility("default")))

namespace { namespace PX_UNIT_ID {

using namespace outlooklegacy;

// The add-in's own folder, where its settings files live.
std::string addInFolder() {
    const std::string folder = px::Module::folderOf(reinterpret_cast<const void*>(&addInFolder));
    return folder.empty() ? std::string("./") : folder;
}

// The program folder: the one above AddIns.
std::string programFolder() {
    return px::paths::withSlash(px::paths::parent(px::paths::withoutSlash(addInFolder())));
}

Brand brand() { return Brand::forProgramFolder(programFolder()); }

// Why there is no client, in the user's language.
std::string noClientReason(int languageOffset) {
    const auto folder = px::registry::getString(px::mail::mailKey(), px::mail::kFolderValue);
    if (!folder || folder->empty()) return text(IDS_NO_FOLDER, languageOffset);
    return mailrules::folderGoneText(*folder, languageOffset);
}

// Why the client could not be opened, as told in this program run: the add-in stays
// loaded as long as the program runs.
std::set<std::string>& shownReasons() {
    static std::set<std::string> reasons;
    return reasons;
}

int clientVersion() {
    try {
        return px::mail::openMailSource()->clientVersion();
    } catch (...) {
        return 0;
    }
}

// One run with the configured client; nothing may cross the export.
template <class Fn>
int withContext(int instance, Fn&& fn) {
    try {
        std::unique_ptr<px::mail::MailSource> source = px::mail::openMailSource();
        RunContext context;
        context.dataFolder = addInFolder();
        context.instance = instance;
        context.brand = brand();
        context.source = source.get();
        context.shownReasons = &shownReasons();
        if (source->clientVersion() == 0)
            context.noClientReason = noClientReason(context.brand.languageOffset);
        else
            shownReasons().clear();  // a client that is back makes its next failure news
        context.hours24 = px::currentLocale().hours24;
        // After OK the client is read with the wait cursor up, until the run is over.
        bool waiting = false;
        context.ask = [&waiting](int type, COutlookData& data, int& autoImport) {
            if (!askSettings(type, data, autoImport, QApplication::activeWindow())) return false;
            QApplication::setOverrideCursor(Qt::WaitCursor);
            waiting = true;
            return true;
        };
        struct RestoreCursor {
            bool& waiting;
            ~RestoreCursor() {
                if (waiting) QApplication::restoreOverrideCursor();
            }
        } restore{waiting};
        return fn(context);
    } catch (...) {
        return 0;
    }
}

bool served(int dataType) { return supports(dataType, kServedVersion) != 0; }

}}  // namespace

OUTLOOKLEGACY_EXPORT int SupportsImport(int dataType) {
    if (!PX_UNIT_ID::served(dataType)) return 0;
    if (outlooklegacy::supports(dataType, PX_UNIT_ID::clientVersion())) return 1;
    // No folder set for the client this add-in serves, or the one set is gone: the add-in
    // stays in the chooser by hand, where choosing it offers to choose the folder.
    try {
        return px::mail::configuredClientVersion() == outlooklegacy::kServedVersion && PX_UNIT_ID::clientVersion() == 0
                   ? 1
                   : 0;
    } catch (...) {
        return 0;
    }
}

OUTLOOKLEGACY_EXPORT int SupportsAutomaticImport(int dataType) {
    if (!PX_UNIT_ID::served(dataType)) return 0;
    return outlooklegacy::supports(dataType, PX_UNIT_ID::clientVersion());
}

OUTLOOKLEGACY_EXPORT int SupportsExport(int) { return 0; }

OUTLOOKLEGACY_EXPORT int GetImportNameAndDescription(int dataType, char* name, int nameSize, char* description,
                                                     int descriptionSize) {
    try {
        return outlooklegacy::importNameAndDescription(dataType, PX_UNIT_ID::brand().languageOffset, name, nameSize, description,
                                        descriptionSize);
    } catch (...) {
        return 0;
    }
}

OUTLOOKLEGACY_EXPORT int GetExportNameAndDescription(int dataType, char* name, int nameSize, char* description,
                                                     int descriptionSize) {
    try {
        return outlooklegacy::exportNameAndDescription(dataType, PX_UNIT_ID::brand().languageOffset, name, nameSize, description,
                                        descriptionSize);
    } catch (...) {
        return 0;
    }
}

OUTLOOKLEGACY_EXPORT int AutomaticImportSaved(int dataType, int* instance) {
    if (!instance || !PX_UNIT_ID::served(dataType)) return 0;
    try {
        const outlooklegacy::Brand brand = PX_UNIT_ID::brand();
        return mailrules::ImportRun::confirm(
            outlooklegacy::importKey(PX_UNIT_ID::addInFolder(), dataType, *instance, &brand));
    } catch (...) {
        return 0;
    }
}

OUTLOOKLEGACY_EXPORT int Import(int dataType, void** items, int* count, int* autoImport, int* instance) {
    *items = nullptr;
    *count = 0;
    // The dialogs need the program's application object.
    if (!PX_UNIT_ID::served(dataType) || !QApplication::instance()) return 0;
    // No folder set, or the one set cannot be read: the folder is chosen first, and the
    // import goes on with it.
    try {
        if (PX_UNIT_ID::clientVersion() == 0) {
            const outlooklegacy::Brand brand = PX_UNIT_ID::brand();
            if (!mailrules::chooseMailFolder(
                    px::registry::getString(px::mail::mailKey(), px::mail::kFolderValue).value_or(""),
                    mailrules::FolderUse::CalendarsAndContacts, px::mail::kFolderValue, brand.languageOffset,
                    brand.caption, QApplication::activeWindow()))
                return 0;
        }
    } catch (...) {
        return 0;
    }
    return PX_UNIT_ID::withContext(instance ? *instance : 0, [&](const outlooklegacy::RunContext& context) {
        // Without a client the settings would be asked for nothing: say why at once.
        if (!context.noClientReason.empty()) {
            outlooklegacy::showNoClient(context, true);
            return 0;
        }
        return runImport(dataType, items, count, autoImport, context);
    });
}

OUTLOOKLEGACY_EXPORT int AutomaticImport(int dataType, void** newItems, void** allItems, int* newCount,
                                         int* allCount, int* instance) {
    *newItems = nullptr;
    if (allItems) *allItems = nullptr;
    *newCount = 0;
    if (allCount) *allCount = 0;
    if (!PX_UNIT_ID::served(dataType)) return 0;
    return PX_UNIT_ID::withContext(instance ? *instance : 0, [&](const outlooklegacy::RunContext& context) {
        return runAutomaticImport(dataType, newItems, allItems, newCount, allCount, context);
    });
}

// The exports of the mail-client add-in: appointments (6), notes (7), occasions (9) and
// contacts (10) from the user's mail client, by hand or automatically. Only these
// functions leave the library; everything else is hidden, so that other add-ins with
// records of the same names never meet ours.
#include "AppointmentImporter.h"
#include "ContactImporter.h"
#include "NoteImporter.h"
#include "OccasionImporter.h"
#include "OutlookStrings.h"

#include <mailrules/folderchoice.h>
#include <mailrules/importrun.h>
#include <platform/mailsource.h>
#include <platform/messages.h>
#include <platform/registry.h>
#include <Lorx.h>
#include <datebookstore/DatebookImportItem.h>
#include <dialbook/PhoneImportItem.h>
#include <notestore/NoteImportItem.h>
#include <storecommon/addin.h>

#include <QApplication>

#define OUTLOOK_EXPORT extern "C" __attribute__((visibility("default")))

namespace { namespace PX_UNIT_ID {

using namespace outlook;
namespace addin = px::addin;

bool importable(int dataType) {
    return dataType == addin::kAppointments || dataType == addin::kNotes ||
           dataType == addin::kOccasions || dataType == addin::kContacts;
}

// The client's major version, asked anew on every question: the user may set up or
// change the client while the program runs.
int clientVersion(const Environment& env) {
    if (!env.open) return 0;
    std::unique_ptr<px::mail::MailSource> source = env.open();
    return source ? source->clientVersion() : 0;
}

int supports(int dataType) {
    if (!importable(dataType)) return 0;
    try {
        return servesVersion(clientVersion(defaultEnvironment())) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

// No folder is set for a client this add-in serves, or the one set is gone: the add-in
// stays in the chooser by hand, where choosing it offers to choose the folder.
bool folderGone(int dataType) {
    if (!importable(dataType)) return false;
    try {
        return servesVersion(px::mail::configuredClientVersion()) && clientVersion(defaultEnvironment()) == 0;
    } catch (...) {
        return false;
    }
}

void sayNotOpened(const Environment& env, QWidget* parent) {
    const int offset = env.brand.languageOffset;
    px::showMessage(mailrules::clientNotOpenedText(
                        text(IDS_NAME, offset),
                        px::registry::getString(px::mail::mailKey(), px::mail::kFolderValue).value_or(""), offset),
                    text(env.brand.pacefield ? IDS_CAPTION_PACEFIELD : IDS_CAPTION, offset), px::MsgButtons::Ok,
                    px::MsgIcon::Warning, parent);
}

int describe(int dataType, char* name, int nameSize, char* description, int descriptionSize,
             bool importing) {
    const int offset = defaultEnvironment().brand.languageOffset;
    int id = 0;
    // Every type with a text is described, served now or not: callers ask the Supports
    // entries first, so a description alone lists nothing.
    switch (dataType) {
        case addin::kAppointments: id = importing ? IDS_IMPORT_APPOINTMENTS : IDS_EXPORT_APPOINTMENTS; break;
        case addin::kNotes: id = importing ? IDS_IMPORT_NOTES : IDS_EXPORT_NOTES; break;
        case addin::kOccasions: id = importing ? IDS_IMPORT_OCCASIONS : IDS_EXPORT_OCCASIONS; break;
        case addin::kContacts: id = importing ? IDS_IMPORT_CONTACTS : IDS_EXPORT_CONTACTS; break;
        case addin::kAlarms: id = importing ? IDS_IMPORT_ALARMS : IDS_EXPORT_ALARMS; break;
        case addin::kSchedules: id = importing ? IDS_IMPORT_SCHEDULES : 0; break;
        default: break;
    }
    return addin::answerNameAndDescription(text(IDS_NAME, offset), id ? text(id, offset) : "",
                                           name, nameSize, description, descriptionSize);
}

template <class Importer, class Item>
int runOne(Environment env, int instance, bool interactive, int* autoImport, Item** items,
           int* count, Item** allItems = nullptr, int* allCount = nullptr) {
    Importer importer(std::move(env));
    if (autoImport) importer.m_nAutoImport = *autoImport;
    if (!importer.Run(instance, interactive)) return 0;
    if constexpr (std::is_same_v<Importer, AppointmentImporter>) {
        *items = importer.m_pNewItems;
        *count = importer.m_nNewCount;
        if (allItems && allCount) {
            *allItems = importer.m_pAllItems;
            *allCount = importer.m_nAllCount;
        } else {
            addin::freeImportItems(importer.m_pAllItems, importer.m_nAllCount);
        }
    } else {
        *items = importer.m_pItems;
        *count = importer.m_nCount;
    }
    importer.release();
    if (autoImport) *autoImport = importer.m_nAutoImport;
    return importer.cutByHand() ? addin::kImportCut : 1;
}

}}  // namespace

OUTLOOK_EXPORT int SupportsImport(int dataType) {
    return PX_UNIT_ID::supports(dataType) || PX_UNIT_ID::folderGone(dataType) ? 1 : 0;
}

OUTLOOK_EXPORT int SupportsAutomaticImport(int dataType) { return PX_UNIT_ID::supports(dataType); }

OUTLOOK_EXPORT int SupportsExport(int) { return 0; }

OUTLOOK_EXPORT int GetImportNameAndDescription(int dataType, char* name, int nameSize,
                                               char* description, int descriptionSize) {
    return PX_UNIT_ID::describe(dataType, name, nameSize, description, descriptionSize, true);
}

OUTLOOK_EXPORT int GetExportNameAndDescription(int dataType, char* name, int nameSize,
                                               char* description, int descriptionSize) {
    return PX_UNIT_ID::describe(dataType, name, nameSize, description, descriptionSize, false);
}

OUTLOOK_EXPORT int AutomaticImportSaved(int dataType, int* instance) {
    if (!instance || !PX_UNIT_ID::importable(dataType)) return 0;
    try {
        return mailrules::ImportRun::confirm(outlook::importKey(outlook::defaultEnvironment(), dataType, *instance));
    } catch (...) {
        return 0;
    }
}

OUTLOOK_EXPORT int Import(int dataType, void** items, int* count, int* autoImport, int* instance) {
    if (items) *items = nullptr;
    if (count) *count = 0;
    if (!items || !count || !autoImport || !instance || !PX_UNIT_ID::importable(dataType)) return 0;
    // The settings dialogs need the program's application object.
    if (!QApplication::instance()) return 0;
    try {
        outlook::Environment env = outlook::defaultEnvironment();
        env.parent = QApplication::activeWindow();
        if (PX_UNIT_ID::clientVersion(env) == 0) {
            // The folder is chosen here, and the import goes on with it; a choice that
            // still cannot be read is said.
            const int offset = env.brand.languageOffset;
            if (!mailrules::chooseMailFolder(
                    px::registry::getString(px::mail::mailKey(), px::mail::kFolderValue).value_or(""),
                    mailrules::FolderUse::CalendarsAndContacts, px::mail::kFolderValue, offset,
                    outlook::text(env.brand.pacefield ? outlook::IDS_CAPTION_PACEFIELD : outlook::IDS_CAPTION, offset),
                    env.parent))
                return 0;
            if (PX_UNIT_ID::clientVersion(env) == 0) {
                PX_UNIT_ID::sayNotOpened(env, env.parent);
                return 0;
            }
        }
        const int inst = *instance;
        switch (dataType) {
            case PX_UNIT_ID::addin::kAppointments:
                return PX_UNIT_ID::runOne<outlook::AppointmentImporter>(env, inst, true, autoImport,
                                                   reinterpret_cast<_DATEBOOK_IMPORT_ITEM**>(items), count);
            case PX_UNIT_ID::addin::kNotes:
                return PX_UNIT_ID::runOne<outlook::NoteImporter>(env, inst, true, autoImport,
                                            reinterpret_cast<_NOTE_IMPORT_ITEM**>(items), count);
            case PX_UNIT_ID::addin::kOccasions:
                return PX_UNIT_ID::runOne<outlook::OccasionImporter>(env, inst, true, autoImport,
                                                reinterpret_cast<_OCCASION_ITEM**>(items), count);
            case PX_UNIT_ID::addin::kContacts:
                return PX_UNIT_ID::runOne<outlook::ContactImporter>(env, inst, true, autoImport,
                                               reinterpret_cast<_PHONE_IMPORT_ITEM**>(items), count);
        }
    } catch (...) {
        // Nothing may cross the export; what was made is freed by the importer.
    }
    *items = nullptr;
    *count = 0;
    return 0;
}

OUTLOOK_EXPORT int AutomaticImport(int dataType, void** newItems, void** allItems, int* newCount,
                                   int* allCount, int* instance) {
    if (newItems) *newItems = nullptr;
    if (allItems) *allItems = nullptr;
    if (newCount) *newCount = 0;
    if (allCount) *allCount = 0;
    if (!newItems || !newCount || !instance || !PX_UNIT_ID::importable(dataType)) return 0;
    // A caller that keeps one list passes it for both: only appointments fill the second.
    const bool twoLists = allItems && allCount && allItems != newItems;
    try {
        const outlook::Environment env = outlook::defaultEnvironment();
        // The user chose this source for the mode: a client that is gone is said, once
        // while the program runs, and not passed over in silence. The run still goes on:
        // it finds nothing and keeps the instance's settings as they are.
        if (PX_UNIT_ID::clientVersion(env) == 0) {
            const int offset = env.brand.languageOffset;
            const std::string why = mailrules::clientNotOpenedText(
                outlook::text(outlook::IDS_NAME, offset),
                px::registry::getString(px::mail::mailKey(), px::mail::kFolderValue).value_or(""), offset);
            if (mailrules::newGoneCause(why))
                px::showMessage(why, outlook::text(env.brand.pacefield ? outlook::IDS_CAPTION_PACEFIELD : outlook::IDS_CAPTION, offset),
                                px::MsgButtons::Ok, px::MsgIcon::Warning);
        } else {
            mailrules::forgetGoneCauses();
        }
        const int inst = *instance;
        switch (dataType) {
            case PX_UNIT_ID::addin::kAppointments:
                return PX_UNIT_ID::runOne<outlook::AppointmentImporter>(
                    env, inst, false, nullptr, reinterpret_cast<_DATEBOOK_IMPORT_ITEM**>(newItems),
                    newCount, twoLists ? reinterpret_cast<_DATEBOOK_IMPORT_ITEM**>(allItems) : nullptr,
                    twoLists ? allCount : nullptr);
            case PX_UNIT_ID::addin::kNotes:
                return PX_UNIT_ID::runOne<outlook::NoteImporter>(env, inst, false, nullptr,
                                            reinterpret_cast<_NOTE_IMPORT_ITEM**>(newItems), newCount);
            case PX_UNIT_ID::addin::kOccasions:
                return PX_UNIT_ID::runOne<outlook::OccasionImporter>(env, inst, false, nullptr,
                                                reinterpret_cast<_OCCASION_ITEM**>(newItems), newCount);
            case PX_UNIT_ID::addin::kContacts:
                return PX_UNIT_ID::runOne<outlook::ContactImporter>(env, inst, false, nullptr,
                                               reinterpret_cast<_PHONE_IMPORT_ITEM**>(newItems), newCount);
        }
    } catch (...) {
    }
    *newItems = nullptr;
    *newCount = 0;
    if (twoLists) {
        *allItems = nullptr;
        *allCount = 0;
    }
    return 0;
}

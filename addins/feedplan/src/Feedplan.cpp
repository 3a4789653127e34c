// The exports of the calendar-feed add-in: interactive import of schedules (type 11)
// only. It has no automatic import and no export, and so does not export those
// questions; AutomaticImport is there and answers 0 without touching anything.
#include "FeedWizard.h"
#include "FeedplanStrings.h"

#include <platform/language.h>
#include <platform/module.h>
#include <platform/paths.h>
#include <planstore/ScheduleImportItem.h>
#include <storecommon/addin.h>
#include <uikit/help.h>

#include <QApplication>

namespace { namespace PX_UNIT_ID {

// The add-in's own folder, where SchConv.ini and temp.txt live.
std::string addInFolder() {
    const std::string folder = px::Module::folderOf(reinterpret_cast<const void*>(&addInFolder));
    return folder.empty() ? std::string("./") : folder;
}

// The program folder: the one above AddIns.
std::string programFolder() {
    return px::paths::withSlash(px::paths::parent(px::paths::withoutSlash(addInFolder())));
}

int languageOffset() { return px::languageOffset(px::skinOf(programFolder())); }

}}  // namespace

extern "C" {

__attribute__((visibility("default"))) int SupportsImport(int dataType) {
    return dataType == px::addin::kSchedules ? 1 : 0;
}

__attribute__((visibility("default"))) int GetImportNameAndDescription(int dataType, char* name, int nameSize,
                                                                    char* description,
                                                                    int descriptionSize) {
    const int offset = PX_UNIT_ID::languageOffset();
    return px::addin::answerNameAndDescription(
        feedplan::text(feedplan::IDS_NAME, offset),
        dataType == px::addin::kSchedules ? feedplan::text(feedplan::IDS_DESCRIPTION, offset) : "",
        name, nameSize, description, descriptionSize);
}

__attribute__((visibility("default"))) int Import(int dataType, _SCHEDULE_IMPORT_ITEM** items, int* count,
                                                   int* /*autoImport*/, int* /*instance*/) {
    *items = nullptr;
    *count = 0;
    if (dataType != px::addin::kSchedules || !QApplication::instance()) return 0;
    try {
        // The links open the page in the user's language where it has one.
        const int offset = PX_UNIT_ID::languageOffset();
        const std::string page = uikit::helpFilePath(PX_UNIT_ID::programFolder(), "feedplan.html", offset);
        feedplan::FeedWizard wizard(PX_UNIT_ID::addInFolder(), px::paths::withSlash(px::paths::parent(page)), offset,
                                    QApplication::activeWindow());
        if (wizard.exec() != QDialog::Accepted) return 0;
        *items = wizard.buildItems(count);
        return 1;
    } catch (...) {
        // Nothing may cross the export; the caller sees a failed import.
        *items = nullptr;
        *count = 0;
        return 0;
    }
}

__attribute__((visibility("default"))) int AutomaticImport(int, _SCHEDULE_IMPORT_ITEM**, _SCHEDULE_IMPORT_ITEM**,
                                                            int*, int*, int*) {
    return 0;
}
}

// The automatic-import road's gathering without widgets: which modes it takes, whether
// their stores have an automatic-import add-in, and what each mode's add-in brought.
// The read-back dialog makes its pages from the result; CImportProgressDlg runs it
// with its window shown (backread/src/ImportProgressDlg.h).
#pragma once

#include <backread/Imported.h>

#include <functional>
#include <string>
#include <vector>

class CCorestore;
class CMain;

namespace backread {

// The road takes the types in this order; the percent is shown as the type's modes
// begin.
struct ImportStep {
    int modeType;
    int percent;
};
inline constexpr ImportStep kImportSteps[6] = {
    {6, 0}, {7, 15}, {10, 30}, {8, 55}, {9, 70}, {5, 85}};  // alarms .. schedules

// One mode of the host's list on the road.
struct ImportMode {
    const CMain* mode = nullptr;  // the host's, not owned
    int modeType = 0;
    StoreTarget target;  // the data folder, the mode's instance, the language offset
};

// The alarm, appointment, note, occasion, contact and schedule modes of the host's
// list, type by type in the order of kImportSteps, each type's modes in list order.
std::vector<ImportMode> importModes(const CCorestore& host, const std::string& dataFolder,
                                    int languageOffset);

// Whether the mode's store names an automatic-import add-in (the store is loaded
// without add-in scanning or automatic import; nothing is saved).
bool hasAutomaticImportAddIn(const ImportMode& mode);

// What one mode's add-in brought; only the items of the mode's type are filled.
struct ImportedPage {
    ImportMode mode;
    bool hasAddIn = false;
    ImportedItems<ALARM_ITEM> alarms;
    ImportedItems<_DATEBOOK_IMPORT_ITEM> appointments;
    ImportedItems<_NOTE_IMPORT_ITEM> notes;
    ImportedItems<OCCASION_ITEM> occasions;
    ImportedItems<_PHONE_IMPORT_ITEM> contacts;  // one per number: see groupContacts
    ImportedItems<_SCHEDULE_IMPORT_ITEM> schedules;
    // The add-in's word that its items are saved, given when the page is let go after the
    // user's session with it; dismissed when adding its items to the store fails.
    ImportConfirmation confirm;
    // The items of the mode's type.
    int itemCount() const;
};

// The road's gathering.
struct AutoImportResult {
    // False when the host's show-imported-data option is 0: the road ends at once, no
    // add-in runs (their last-import times stay) and there are no pages.
    bool ran = false;
    std::vector<ImportedPage> pages;  // one per mode of importModes, in that order
    int addInModes = 0;               // modes whose store has an automatic-import add-in
    bool anyItems() const;
};

// Called with each step's percent, and with the same percent again after each mode, so
// that a window can be painted between the add-ins.
using ImportProgressFn = std::function<void(int percent)>;

// Runs every mode's first automatic-import add-in (Imported.h), in road order. Before
// the first add-in, started(addInModes) is called when some mode has one (a window may
// open then); progress is only called after that. Both may be null.
AutoImportResult gatherAutomaticImport(const CCorestore& host, const std::string& dataFolder,
                                       int languageOffset,
                                       const std::function<void(int addInModes)>& started,
                                       const ImportProgressFn& progress);

// After the gathering: true when some page has an item (the dialog is shown). Else,
// when quiet is 0 and no mode has an automatic-import add-in, says "No modes have been
// configured for automatic import." (caption "Automatic Import Data"), and answers
// false: the dialog ends before it is shown. Modes with an add-in that found nothing
// end quietly.
bool foundImportedItems(const AutoImportResult& result, int quiet, int languageOffset,
                        void* owner = nullptr);

}  // namespace backread

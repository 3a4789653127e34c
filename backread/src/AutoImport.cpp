/*
 * Runs the import add-ins of the host's modes and gathers what they bring into one page per mode.
 * importModes lists the modes in the order of kImportSteps, hasAutomaticImportAddIn asks each
 * mode's store whether an add-in is set up, and gatherAutomaticImport then walks steps and pages
 * side by side and fills the pages. The pages must keep the step order, because the walk uses one
 * index that does not go back. foundImportedItems turns the result into a yes or no and tells the
 * user when no mode has an add-in.
 */
#include <backread/AutoImport.h>

#include "ImportStrings.h"

#include <alarmstore/Alarmstore.h>
#include <corestore/Corestore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <planstore/Planstore.h>
#include <platform/messages.h>

namespace backread {

namespace { namespace PX_UNIT_ID {

// The load comes in as a callable because the stores' LoadData signatures differ. A store that
// already knows the answer for this instance is spared the full load.
template <class Store, class Load>
bool storeHasAddIn(const StoreTarget& target, Load load) {
    Store store;
    // The folder has to be set first: neither the lookup of the known answer nor LoadData is given
    // one.
    store.SetDataPath(target.dataFolder);
    // At start-up the program's measuring pass has just read the file.
    if (const std::optional<bool> known = store.KnownAutoImportAddIn(target.instance)) return *known;
    load(store);
    // Looks at the first entry alone, since that is the add-in the import functions run. An empty
    // list or a null first entry counts as no add-in.
    const bool has = !store.m_autoImportList.empty() && store.m_autoImportList.front();
    store.FreeMemory();
    return has;
}

}}  // namespace

// The steps form the outer loop, so the result is grouped by type in step order and keeps the
// host's order within a type. With alarm stepped before note, the modes note A, alarm B, note C
// come out as B, A, C. The entries borrow the host's CMain pointers, so the host's modes must
// outlive the result.
std::vector<ImportMode> importModes(const CCorestore& host, const std::string& dataFolder,
                                    int languageOffset) {
    std::vector<ImportMode> modes;
    for (const ImportStep& step : kImportSteps)
        for (const CMain* mode : host.m_modeList)
            if (mode && mode->m_nType == step.modeType)
                modes.push_back({mode, step.modeType,
                                 StoreTarget{dataFolder, mode->m_nInstance, languageOffset}});
    return modes;
}

// Three of the stores take a leading 10 in LoadData and three do not, hence one lambda per type. A
// type without a case here is reported as having no add-in.
bool hasAutomaticImportAddIn(const ImportMode& m) {
    const StoreTarget& t = m.target;
    switch (m.modeType) {
    case kModeAlarm:
        return PX_UNIT_ID::storeHasAddIn<CAlarmstore>(
            t, [&](CAlarmstore& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); });
    case kModeAppointment:
        return PX_UNIT_ID::storeHasAddIn<CDatebookstore>(
            t, [&](CDatebookstore& s) { s.LoadData(10, t.instance, 0, 0, t.languageOffset); });
    case kModeNote:
        return PX_UNIT_ID::storeHasAddIn<CNotestore>(
            t, [&](CNotestore& s) { s.LoadData(10, t.instance, 0, 0, t.languageOffset); });
    case kModeOccasion:
        return PX_UNIT_ID::storeHasAddIn<CFestostore>(
            t, [&](CFestostore& s) { s.LoadData(10, t.instance, 0, 0, t.languageOffset); });
    case kModeContact:
        return PX_UNIT_ID::storeHasAddIn<CPhoneData>(
            t, [&](CPhoneData& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); });
    case kModeSchedule:
        return PX_UNIT_ID::storeHasAddIn<CPlanstore>(
            t, [&](CPlanstore& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); });
    default:
        return false;
    }
}

// Counts the list that belongs to the page's type. For contacts this is the number of records, not
// of people: one contact of three parts counts as 3.
int ImportedPage::itemCount() const {
    switch (mode.modeType) {
    case kModeAlarm: return alarms.size();
    case kModeAppointment: return appointments.size();
    case kModeNote: return notes.size();
    case kModeOccasion: return occasions.size();
    case kModeContact: return contacts.size();
    case kModeSchedule: return schedules.size();
    default: return 0;
    }
}

bool AutoImportResult::anyItems() const {
    for (const ImportedPage& page : pages)
        if (page.itemCount() > 0) return true;
    return false;
}

// Works in two passes. The first finds out how many modes have an add-in, so that started gets the
// total before any add-in runs; the second runs them. Both callbacks may be empty, and neither is
// called when the total is 0.
AutoImportResult gatherAutomaticImport(const CCorestore& host, const std::string& dataFolder,
                                       int languageOffset,
                                       const std::function<void(int addInModes)>& started,
                                       const ImportProgressFn& progress) {
    AutoImportResult result;
    // With this option the stores add imported data themselves: running the add-ins
    // here would only move their last-import times and drop what they bring.
    if (host.m_nShowImported == 0) return result;
    // Tells a run that brought nothing from one the setting switched off, which returned above
    // with ran still false.
    result.ran = true;
    for (ImportMode& mode : importModes(host, dataFolder, languageOffset)) {
        ImportedPage page;
        page.mode = std::move(mode);
        // Asks page.mode, as the loop's own mode has just been moved from.
        page.hasAddIn = hasAutomaticImportAddIn(page.mode);
        if (page.hasAddIn) ++result.addInModes;
        result.pages.push_back(std::move(page));
    }
    const bool shown = result.addInModes > 0;
    if (shown && started) started(result.addInModes);
    auto step = [&](int percent) {
        if (shown && progress) progress(percent);
    };
    // Shared by all steps. With the pages alarm, alarm, note, the alarm step leaves it at 2 and
    // the note step goes on from there.
    std::size_t next = 0;
    for (const ImportStep& s : kImportSteps) {
        step(s.percent);
        for (; next < result.pages.size() && result.pages[next].mode.modeType == s.modeType; ++next) {
            ImportedPage& page = result.pages[next];
            const StoreTarget& t = page.mode.target;
            ImportConfirmation* confirm = &page.confirm;
            switch (s.modeType) {
            case kModeAlarm: if (page.hasAddIn) page.alarms = importAlarms(t, confirm); break;
            // The add-in's full list prunes the store; without an add-in nothing is
            // loaded or saved.
            case kModeAppointment: if (page.hasAddIn) page.appointments = importAppointments(t, confirm); break;
            case kModeNote: if (page.hasAddIn) page.notes = importNotes(t, confirm); break;
            case kModeOccasion: if (page.hasAddIn) page.occasions = importOccasions(t, confirm); break;
            case kModeContact: if (page.hasAddIn) page.contacts = importContacts(t, confirm); break;
            case kModeSchedule: if (page.hasAddIn) page.schedules = importSchedules(t, confirm); break;
            }
            step(s.percent);
        }
    }
    return result;
}

// The message appears when the import ran, quiet is 0 and no mode has an add-in. Add-ins that ran
// but brought nothing give false without a word.
bool foundImportedItems(const AutoImportResult& result, int quiet, int languageOffset,
                        void* owner) {
    if (result.anyItems()) return true;
    if (result.ran && quiet == 0 && result.addInModes == 0) {
        px::Message m;
        m.text = importpart::Text(importpart::IDS_NO_MODES, languageOffset);
        m.caption = importpart::Text(importpart::IDS_AUTOIMPORT_DATA, languageOffset);
        m.buttons = px::MsgButtons::Ok;
        m.icon = px::MsgIcon::None;
        m.owner = owner;
        px::showMessage(m);
    }
    return false;
}

}  // namespace backread

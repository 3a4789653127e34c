/*
 * Runs the first automatic-import add-in of a mode's store and returns its items together with a
 * confirmation that can be given later. Each import function loads a store of its own, opens a
 * hold on the add-in, runs it and frees the store; the items and the hold live on after that.
 * Appointments take a longer way, because their store is also pruned and saved.
 */
#include <backread/Imported.h>

#include <alarmstore/Alarmstore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <planstore/Planstore.h>

namespace backread {

// Confirms the hold if it has been settled and drops it otherwise. Both fields are reset in either
// case, so a second call confirms nothing.
void ImportConfirmation::give() noexcept {
    try {
        if (settled_) hold_.confirm();
    } catch (...) {
        // The add-in keeps its old time: the next run brings the items again.
    }
    hold_ = {};
    settled_ = false;
}

namespace { namespace PX_UNIT_ID {

// The shared road of the five stores whose add-ins answer with one list. The store file is read
// but not saved here.
template <class Store, class Item, class Load>
ImportedItems<Item> runFirstAddIn(const StoreTarget& target, ImportConfirmation* confirm,
                                  Load load) {
    Store store;
    store.SetDataPath(target.dataFolder);
    load(store);
    Item* items = nullptr;
    int count = 0;
    CAddInData* source = store.m_autoImportList.empty() ? nullptr : store.m_autoImportList.front();
    px::addin::ImportHold hold = store.OpenAutoImportHold(source);
    if (store.RunAutoImportFunction(hold, &items, &count)) {
        // The second argument is true for an empty result: no row will exist whose adding could
        // settle it later.
        if (confirm) *confirm = ImportConfirmation(std::move(hold), count == 0);
    } else {
        // Whatever a failed run left in the two outputs must not reach ImportedItems, so the
        // result is an empty list.
        items = nullptr;
        count = 0;
    }
    store.FreeMemory();
    return ImportedItems<Item>(items, count);
}

}}  // namespace

ImportedItems<ALARM_ITEM> importAlarms(const StoreTarget& t, ImportConfirmation* confirm) {
    return PX_UNIT_ID::runFirstAddIn<CAlarmstore, ALARM_ITEM>(
        t, confirm, [&](CAlarmstore& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); });
}

// The add-in answers with two lists, the new items and the full one. The full list is used up here
// to prune the store, and the new items go back to the caller.
ImportedItems<_DATEBOOK_IMPORT_ITEM> importAppointments(const StoreTarget& t, ImportConfirmation* confirm) {
    CDatebookstore store;
    store.SetDataPath(t.dataFolder);
    store.LoadData(10, t.instance, 0, 0, t.languageOffset);
    _DATEBOOK_IMPORT_ITEM* newItems = nullptr;
    _DATEBOOK_IMPORT_ITEM* allItems = nullptr;
    int newCount = 0, allCount = 0;
    CAddInData* source = store.m_autoImportList.empty() ? nullptr : store.m_autoImportList.front();
    px::addin::ImportHold hold = store.OpenAutoImportHold(source);
    // Guards the save below: SaveData is called after a successful run and not otherwise, and the
    // confirmation is filled in once the save has succeeded. If the save fails, confirm stays as
    // it came in while the new items are still returned.
    bool ran = false;
    if (store.RunAutoImportFunction(hold, &newItems, &allItems, &newCount, &allCount)) {
        // A reading the add-in did not see whole gives no full list and prunes nothing.
        store.RemoveUnlistedImports(allItems, allCount, newItems, newCount);
        // One array may serve as both lists: it is the new items', freed with them.
        if (allItems != newItems) px::addin::freeImportItems(allItems, allCount);
        ran = true;
    } else {
        newItems = nullptr;
        newCount = 0;
    }
    // Without a run nothing was merged or pruned: the file stays as it was read.
    if (ran && store.SaveData() && confirm) *confirm = ImportConfirmation(std::move(hold), newCount == 0);
    store.FreeMemory();
    return ImportedItems<_DATEBOOK_IMPORT_ITEM>(newItems, newCount);
}

ImportedItems<_NOTE_IMPORT_ITEM> importNotes(const StoreTarget& t, ImportConfirmation* confirm) {
    return PX_UNIT_ID::runFirstAddIn<CNotestore, _NOTE_IMPORT_ITEM>(
        t, confirm, [&](CNotestore& s) { s.LoadData(10, t.instance, 0, 0, t.languageOffset); });
}

ImportedItems<OCCASION_ITEM> importOccasions(const StoreTarget& t, ImportConfirmation* confirm) {
    return PX_UNIT_ID::runFirstAddIn<CFestostore, OCCASION_ITEM>(
        t, confirm, [&](CFestostore& s) { s.LoadData(10, t.instance, 0, 0, t.languageOffset); });
}

ImportedItems<_PHONE_IMPORT_ITEM> importContacts(const StoreTarget& t, ImportConfirmation* confirm) {
    return PX_UNIT_ID::runFirstAddIn<CPhoneData, _PHONE_IMPORT_ITEM>(
        t, confirm, [&](CPhoneData& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); });
}

ImportedItems<_SCHEDULE_IMPORT_ITEM> importSchedules(const StoreTarget& t, ImportConfirmation* confirm) {
    return PX_UNIT_ID::runFirstAddIn<CPlanstore, _SCHEDULE_IMPORT_ITEM>(
        t, confirm, [&](CPlanstore& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); });
}

}  // namespace backread

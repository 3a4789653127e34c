#include <backread/Imported.h>

#include <alarmstore/Alarmstore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <planstore/Planstore.h>

namespace backread {

namespace {

template <class Store, class Item, class Load>
ImportedItems<Item> runFirstAddIn(const StoreTarget& target, Load load) {
    Store store;
    store.SetDataPath(target.dataFolder);
    load(store);
    Item* items = nullptr;
    int count = 0;
    if (!store.m_autoImportList.empty() && store.m_autoImportList.front() &&
        !store.RunAutoImportFunction(store.m_autoImportList.front(), &items, &count)) {
        items = nullptr;
        count = 0;
    }
    store.FreeMemory();
    return ImportedItems<Item>(items, count);
}

}  // namespace

ImportedItems<ALARM_ITEM> importAlarms(const StoreTarget& t) {
    return runFirstAddIn<CAlarmstore, ALARM_ITEM>(
        t, [&](CAlarmstore& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); });
}

ImportedItems<_DATEBOOK_IMPORT_ITEM> importAppointments(const StoreTarget& t) {
    CDatebookstore store;
    store.SetDataPath(t.dataFolder);
    store.LoadData(10, t.instance, 0, 0, t.languageOffset);
    _DATEBOOK_IMPORT_ITEM* newItems = nullptr;
    _DATEBOOK_IMPORT_ITEM* allItems = nullptr;
    int newCount = 0, allCount = 0;
    if (!store.m_autoImportList.empty() && store.m_autoImportList.front() &&
        store.RunAutoImportFunction(store.m_autoImportList.front(), &newItems, &allItems,
                                    &newCount, &allCount)) {
        store.RemoveUnlistedImports(allItems, allCount);
        // One array may serve as both lists: it is the new items', freed with them.
        if (allItems != newItems) px::addin::freeImportItems(allItems, allCount);
    } else {
        newItems = nullptr;
        newCount = 0;
    }
    store.SaveData();
    store.FreeMemory();
    return ImportedItems<_DATEBOOK_IMPORT_ITEM>(newItems, newCount);
}

ImportedItems<_NOTE_IMPORT_ITEM> importNotes(const StoreTarget& t) {
    return runFirstAddIn<CNotestore, _NOTE_IMPORT_ITEM>(
        t, [&](CNotestore& s) { s.LoadData(10, t.instance, 0, 0, t.languageOffset); });
}

ImportedItems<OCCASION_ITEM> importOccasions(const StoreTarget& t) {
    return runFirstAddIn<CFestostore, OCCASION_ITEM>(
        t, [&](CFestostore& s) { s.LoadData(10, t.instance, 0, 0, t.languageOffset); });
}

ImportedItems<_PHONE_IMPORT_ITEM> importContacts(const StoreTarget& t) {
    return runFirstAddIn<CPhoneData, _PHONE_IMPORT_ITEM>(
        t, [&](CPhoneData& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); });
}

ImportedItems<_SCHEDULE_IMPORT_ITEM> importSchedules(const StoreTarget& t) {
    return runFirstAddIn<CPlanstore, _SCHEDULE_IMPORT_ITEM>(
        t, [&](CPlanstore& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); });
}

}  // namespace backread

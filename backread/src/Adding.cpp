/*
 * Puts read-back or imported records into a mode's store file, with one function per kind of
 * record. Each function hands a shared template two lambdas, one to load its store class and one
 * to merge into it, and the template fixes the order of the steps. Contacts and schedules arrive
 * in groups and are flattened first, so a whole batch still takes one merge and one save.
 */
#include <backread/Adding.h>

#include <alarmstore/Alarmstore.h>
#include <datebookstore/Datebookstore.h>
#include <dialbook/PhoneData.h>
#include <festostore/Festostore.h>
#include <notestore/Notestore.h>
#include <planstore/Planstore.h>

namespace backread {

namespace { namespace PX_UNIT_ID {

// Loads the store (add-in scanning and automatic import off), merges the records
// without saving, then saves once. The store is given copies: what it does to a record
// never reaches the caller's rows.
template <class Store, class Item, class Load, class Merge>
bool addAll(const StoreTarget& target, std::vector<Item> records, Load load, Merge merge) {
    // An empty batch ends before a store exists, so its file is neither loaded nor rewritten.
    if (records.empty()) return true;
    Store store;
    // The folder has to be set before load, whose lambdas pass the instance and language offset
    // but no path.
    store.SetDataPath(target.dataFolder);
    load(store);
    merge(store, records.data(), static_cast<int>(records.size()));
    // The answer is kept in a local so that FreeMemory runs after a failed save too.
    const bool saved = store.SaveData() != 0;
    store.FreeMemory();
    return saved;
}

template <class Item>
std::vector<Item> flatten(const std::vector<std::vector<Item>>& groups) {
    // Groups of 2 and 3 records become 5 in a row; empty groups add nothing.
    std::vector<Item> all;
    for (const auto& g : groups) all.insert(all.end(), g.begin(), g.end());
    return all;
}

}}  // namespace

bool addAlarms(const StoreTarget& t, const std::vector<ALARM_ITEM>& records) {
    // Only the store class is named; Item is deduced from the records.
    return PX_UNIT_ID::addAll<CAlarmstore>(
        t, records, [&](CAlarmstore& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); },
        [](CAlarmstore& s, ALARM_ITEM* items, int n) { s.AddImportData(items, n, 0); });
}

bool addAppointments(const StoreTarget& t, const std::vector<_DATEBOOK_IMPORT_ITEM>& records) {
    return PX_UNIT_ID::addAll<CDatebookstore>(
        t, records, [&](CDatebookstore& s) { s.LoadData(1, t.instance, 0, 0, t.languageOffset); },
        [](CDatebookstore& s, _DATEBOOK_IMPORT_ITEM* items, int n) {
            s.AddImportData(items, n, 0, 1);
        });
}

bool addNotes(const StoreTarget& t, const std::vector<_NOTE_IMPORT_ITEM>& records) {
    return PX_UNIT_ID::addAll<CNotestore>(
        t, records, [&](CNotestore& s) { s.LoadData(10, t.instance, 0, 0, t.languageOffset); },
        [](CNotestore& s, _NOTE_IMPORT_ITEM* items, int n) { s.AddImportData(items, n, 0); });
}

bool addOccasions(const StoreTarget& t, const std::vector<OCCASION_ITEM>& records) {
    return PX_UNIT_ID::addAll<CFestostore>(
        t, records, [&](CFestostore& s) { s.LoadData(10, t.instance, 0, 0, t.languageOffset); },
        [](CFestostore& s, OCCASION_ITEM* items, int n) { s.AddImportData(items, n, 0); });
}

bool addContacts(const StoreTarget& t,
                 const std::vector<std::vector<_PHONE_IMPORT_ITEM>>& contacts) {
    // A contact's first record holds its record count, so its records must stay adjacent and in
    // order.
    return PX_UNIT_ID::addAll<CPhoneData>(
        t, PX_UNIT_ID::flatten(contacts), [&](CPhoneData& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); },
        [](CPhoneData& s, _PHONE_IMPORT_ITEM* items, int n) { s.AddImportData(items, n, 0); });
}

bool addSchedules(const StoreTarget& t,
                  const std::vector<std::vector<_SCHEDULE_IMPORT_ITEM>>& schedules) {
    // When every schedule is empty the flattened list is too, and the answer is true.
    return PX_UNIT_ID::addAll<CPlanstore>(
        t, PX_UNIT_ID::flatten(schedules), [&](CPlanstore& s) { s.LoadData(t.instance, 0, 0, t.languageOffset); },
        [](CPlanstore& s, _SCHEDULE_IMPORT_ITEM* items, int n) { s.AddImportData(items, n, 0); });
}

}  // namespace backread

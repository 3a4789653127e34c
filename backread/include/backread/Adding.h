// Adding chosen read-back and imported items to the mode's record store. Each add works
// on a store object of its own, loaded for the mode's instance and freed at the end, so
// the store file is the only state the adds share.
//
// The records of one add are merged together and the store is saved once: when that
// save fails the store has shown its warning, the file on disk is as it was, and the
// caller keeps every row (nothing chosen is lost). The texts stay the caller's: records
// read from the watch point into the device link's list, imported ones at the add-in's
// texts, which the caller frees after a successful add.
#pragma once

#include <Lorx.h>
#include <datebookstore/DatebookImportItem.h>
#include <dialbook/PhoneImportItem.h>
#include <notestore/NoteImportItem.h>
#include <planstore/ScheduleImportItem.h>

#include <string>
#include <vector>

namespace backread {

// Where and for which mode instance an add works.
struct StoreTarget {
    std::string dataFolder;  // without a trailing separator
    int instance = 0;
    int languageOffset = 0;
};

// Each answers true when the store holds the records on disk (true for nothing to
// add), false when its save failed.
bool addAlarms(const StoreTarget& target, const std::vector<ALARM_ITEM>& records);
bool addAppointments(const StoreTarget& target, const std::vector<_DATEBOOK_IMPORT_ITEM>& records);
bool addNotes(const StoreTarget& target, const std::vector<_NOTE_IMPORT_ITEM>& records);
bool addOccasions(const StoreTarget& target, const std::vector<OCCASION_ITEM>& records);
// Every record of every contact, in order.
bool addContacts(const StoreTarget& target,
                 const std::vector<std::vector<_PHONE_IMPORT_ITEM>>& contacts);
// Every entry of every schedule, in the order given.
bool addSchedules(const StoreTarget& target,
                  const std::vector<std::vector<_SCHEDULE_IMPORT_ITEM>>& schedules);

}  // namespace backread

// What the read-back module gathers before it shows anything: the items changed on the
// watch, the workouts read back, and the contacts an automatic-import add-in brings,
// turned into the stores' import records. No widgets here; the dialog makes its rows
// from these.
//
// Everything the watch or an add-in hands over is untrusted: a text with a length but
// no pointer becomes empty, counts never reach past an array, and a device link that
// keeps answering anything but a record ends the reading.
#pragma once

#include <Lorx.h>
#include <dialbook/PhoneImportItem.h>
#include <datebookstore/DatebookImportItem.h>
#include <notestore/NoteImportItem.h>

#include <functional>
#include <string>
#include <vector>

class CChronoWorkout;

namespace backread {

// LorxGetItem's shape: the tests hand in a device link of their own.
using ItemReader = std::function<int(int type, BYTE slot, void* record, int cursor)>;
// The device link library's own LorxGetItem.
ItemReader deviceReader();

// The items of one type changed on the watch, from the device link's list of the
// mode's slot (first modified, then next modified). Only the answer LORX_OK is a
// record; any other answer ends the list. A record whose modified flag is 0 is skipped.
// The texts point into the device link's list, which owns them (lengths as it filled
// them; the records must not be freed as add-in items are).
std::vector<ALARM_ITEM> readModifiedAlarms(BYTE slot, const ItemReader& read);
std::vector<_DATEBOOK_IMPORT_ITEM> readModifiedAppointments(BYTE slot, const ItemReader& read);
std::vector<_NOTE_IMPORT_ITEM> readModifiedNotes(BYTE slot, const ItemReader& read);

// An add-in's contact items, one per record, grouped per contact: each contact's
// record count stands in its first record, and that many consecutive records are its
// parts, cut short where the array ends. A count of 0 or less counts as 1, so every
// record is taken exactly once. The records still point at the add-in's texts.
std::vector<std::vector<_PHONE_IMPORT_ITEM>> groupContacts(const _PHONE_IMPORT_ITEM* items,
                                                           int count);

// A split or lap time of the chronograph.
struct LapClock {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int hundredths = 0;
    friend bool operator==(const LapClock&, const LapClock&) = default;
};
LapClock splitOf(const LORX_CHRONO_ITEM& record);
// current - previous, column by column with borrowing from the current time; nothing
// is borrowed from 00:00:00.
LapClock lapTime(LapClock current, LapClock previous);
// "hh:mm.ss.hh" as the lists show it; "hh:mm:ss.hh" as the session files hold it.
std::string listTime(LapClock t);
std::string fileTime(LapClock t);

// One workout read back: its head record and its laps in arrival order.
struct Workout {
    LORX_CHRONO_ITEM head{};
    std::vector<LORX_CHRONO_ITEM> laps;
    // The last lap's split time; nothing for a workout without laps.
    std::string totalTime() const;
};

// The most chronograph records one read-back takes.
inline constexpr int kMaxChronoRecords = 5001;

// Reads every chronograph record of the device link (slot 0, first then next), at most
// kMaxChronoRecords, only LORX_OK answers being records. A record whose workout number
// differs from the one before heads a new workout; the others are its laps. The
// workouts file (its data folder set) then holds exactly the records read, and is
// saved. An existing file that cannot be read is set aside first (renamed to
// "chronoworkout.bin.unread", or with a number after it) so that no workouts are lost.
std::vector<Workout> readWorkouts(CChronoWorkout& file, int languageOffset,
                                  const ItemReader& read);

}  // namespace backread

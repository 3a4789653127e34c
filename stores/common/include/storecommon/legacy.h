// The legacy .dat files of the earlier generation of the product, and the one list
// of every kind of record they can hold.
//
// One .dat file can hold several kinds (phone lines, notes, appointments, alarms,
// occasions), and each kind is migrated by another store. So a file is never deleted
// because one store took its records: beside it, "<file>.migrated" records the kinds
// already taken (one name a line). A store skips a kind already taken (so a second
// mode instance does not migrate it again), and the .dat file and its record are
// deleted only when every kind the file holds has been taken.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace px::legacy {

// Each kind and how a file is known to hold it (the store's reader must take at
// least one record whenever this says the kind is there):
enum class Kind {
    PhoneLines,    // a line "P" + three digits + "=" (e.g. "P001=...")   -> Dialbook
    Notes,         // [Notes] Note000 not empty                             -> Notestore
    Appointments,  // [Appointments] Datebook000 not empty                  -> Datebookstore
    Alarms,        // [Alarms] Alarm0 not empty (taken as appointments)     -> Datebookstore
    Occasions,     // [Anniversary] Ann000 not empty                        -> Festostore
};

// "phone", "notes", "appointments", "alarms", "occasions" (the names in .migrated).
const char* kindName(Kind kind);
const std::vector<Kind>& allKinds();

// The kinds that the file holds (empty when it cannot be read).
std::vector<Kind> kindsIn(const std::string& datPath);
std::vector<Kind> kindsInText(const std::string& bytes);

// The record of kinds taken: datPath + ".migrated".
std::string markerPath(const std::string& datPath);
std::vector<Kind> takenKinds(const std::string& datPath);
bool isTaken(const std::string& datPath, Kind kind);
// Records the kind as taken; then, when no kind the file holds is left untaken,
// deletes the .dat file and its record. Returns true when the .dat file is gone.
bool markTaken(const std::string& datPath, Kind kind);

// The number at the start of a field of a legacy record: leading blanks, a sign,
// decimal digits; 0 when there is none.
int fieldNumber(std::string_view field);

// One reader of a store: the kind it takes and its ImportDatFile, which returns the
// number of records it read (0 or -1 for none).
struct Reader {
    Kind kind;
    std::function<int(const std::string& datPath)> read;
};

// The migration step of a store's CreateNew: for every "*.dat" of dataFolder (any
// case, in name order), for every reader in order whose kind is not yet taken from
// that file: read; when that gave at least one record and save() succeeds, mark the
// kind taken (which deletes the file once nothing is left in it). Returns the number
// of records read in all.
int migrate(const std::string& dataFolder, const std::vector<Reader>& readers,
            const std::function<bool()>& save);

}  // namespace px::legacy

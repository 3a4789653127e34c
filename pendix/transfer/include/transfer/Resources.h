// The watch's fixed pools of hardware and firmware resources, and the check that the
// modes selected to be in the watch fit them before a download starts.
#pragma once

#include <string>
#include <vector>

class CMain;

namespace resources {

enum Kind {
    kTimeOfDay = 0,
    kBackup = 1,
    kTimeZoneCheck = 2,
    kTimer = 3,
    kStopwatch = 4,
    kSynchroTimer = 5,
    kPeriodicTask = 6,
    kHeap = 7,
    kKindCount = 8,
};

// What the watch has of each kind.
int Budget(int kind);
// The name the over-capacity dialog shows ("heap" is not translated).
std::string KindName(int kind, int languageOffset);
// The need of a built-in mode type (a Bandlet's comes from its parameter file).
int FixedNeed(int modeType, int kind);

// A Bandlet's needs as its parameter file states them.
struct ParNeeds {
    enum Status { Read, CannotOpen, CannotRead } status = CannotOpen;
    int amount[kKindCount] = {};
};
ParNeeds ReadParNeeds(const std::string& parFile);
// The same for a Bandlet mode; when the file cannot be used the user is told (the
// message names the mode) and the answer is false.
bool ReadParNeedsOrTell(const CMain& mode, int languageOffset, void* owner, ParNeeds* needs);

// The use of one kind by a mode in the watch: the fixed need, the parameter byte for a
// Bandlet (its heap bytes for kind 7), 1 Periodic Task for a periodic task.
int ModeUse(const CMain& mode, int kind, const ParNeeds* par);

}  // namespace resources

// The resource check of the Send Data command over the mode list's rows, in order.
// 1 when everything fits; 0 when it has told the user why not: a message for a
// Bandlet whose parameter file cannot be opened or read, or the over-capacity dialog
// for the first pool that is over-committed. Changes nothing.
int CheckResources(const std::vector<CMain*>& rows, int languageOffset, void* owner = nullptr);

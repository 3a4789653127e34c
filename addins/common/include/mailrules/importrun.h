#pragma once

// What the mail add-ins' runs share besides the rules: the last-import time an automatic
// run holds until its caller has saved what the run brought, and the text that tells the
// user which files cut a reading.

#include <platform/mailsource.h>

#include <functional>
#include <string>
#include <vector>

namespace mailrules {

// An automatic run's new last-import time for the add-in's folder, data type and
// instance: save() writes it into the settings. Held in memory only, so that a program
// ended before the store's save leaves the old time, and the next run brings the same
// items again. A run of the same kind holds anew and so drops an unconfirmed time.
void holdLastImport(const std::string& folder, int dataType, int instance, std::function<bool()> save);
// Forgets a held time (a run that ends without one).
void dropLastImport(const std::string& folder, int dataType, int instance);
// The caller saved the items: the held time is written and forgotten. 1 when one was
// held and written.
int confirmLastImport(const std::string& folder, int dataType, int instance);

// "These files could not be read whole; nothing was imported:" and one line per file
// (at most five, then how many more) with why, in the language of the offset.
std::string cutReadingText(const std::vector<px::mail::CutFile>& cuts, int languageOffset);

// "<client> could not be opened:" and why: no mail folder set (folder empty), or the
// folder that cannot be read, in the language of the offset (Windows-1252; clientName
// too; the folder as the file system spells it).
std::string clientNotOpenedText(const std::string& clientName, const std::string& folder, int languageOffset);

// An automatic run whose source is gone meets it again in every mode's pass at each start
// and Refresh: a cause (its message) is told once while the program runs, a new cause is
// news. True when the cause is news, and from then on it is not. The add-in stays loaded
// for the run and keeps its own record.
bool newGoneCause(const std::string& cause);
// The source is there again: its next failure is news.
void forgetGoneCauses();

}  // namespace mailrules

#pragma once

// What the mail add-ins' runs share besides the rules: the one road of a last-import
// time (held by an automatic run until its caller has saved what the run brought, left
// alone by a run by hand), the note an automatic run leaves when its reading was cut,
// and the text that tells the user which files cut a reading.

#include <platform/mailsource.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace mailrules {

// One last-import time of an add-in: its settings folder, the base name of its
// settings files ("Outlook"), the data type and the instance.
struct ImportKey {
    std::string folder;
    std::string name;
    int dataType = 0;
    int instance = 0;
};

// A run's last-import time, from the run's start to its end. The time moves only once
// the items it covers are in a saved store:
// - an automatic run that read its source whole holds the new time (save writes it into
//   the settings) until the caller, having saved the store, confirms it with
//   AutomaticImportSaved: confirm() below. Held in the add-in's memory only, which the
//   caller's session keeps loaded until then, so that a program ended before the store's
//   save leaves the old time and the next run brings the same items again. A new
//   automatic run of the same kind drops an unconfirmed time;
// - a run by hand leaves the time alone: its items reach a store only when the user adds
//   them and the editor saves, which the add-in never learns;
// - an automatic run whose reading was cut keeps the time and leaves a note naming the
//   files, which the next run by hand shows (takeCutNote).
//
// An automatic run also takes every item the last confirmed whole reading did not have,
// and every item whose file changed on this machine since the last import, whatever its
// change time says (a file synced in late, or put back from a backup): the source ids of
// that reading are kept beside the settings with the time.
class LastImport {
public:
    LastImport(ImportKey key, bool interactive);
    // Whether an automatic run takes the item: changed at or after the last import, its
    // file changed on this machine after that run began (fileChanged: synced in late, put
    // back; the time kept lies ten minutes before the run began), or
    // absent from the last confirmed reading. Every item counts by hand. Items without a
    // change time, or a last import that is no time at all, count too.
    bool isNew(const px::OleDateTime& modified, const px::OleDateTime& last, const std::string& id,
               const px::OleDateTime& fileChanged = {0.0, px::DateStatus::Null}) const;
    // The end of a run that read its source whole or not (cuts: the files that cut it;
    // ids: the source ids of everything the whole reading had).
    void finish(bool whole, const std::vector<px::mail::CutFile>& cuts, std::function<bool()> save,
                std::vector<std::string> ids = {});
    // A run by hand, before it asks anything: the files that cut the last automatic run
    // of this kind, as a text in the language of the offset; empty when there was none.
    // The note is gone once taken.
    std::string takeCutNote(int languageOffset);
    // The caller saved the items of the last automatic run of the key: its held time is
    // written and forgotten. 1 when one was held and written.
    static int confirm(const ImportKey& key);

private:
    ImportKey key_;
    bool interactive_;
    // The last confirmed reading's ids; none kept yet: the change time alone decides.
    std::optional<std::unordered_set<std::string>> seen_;
};

// The box of a run by hand over a cut reading, which imports every item read whole and
// removes nothing: that said, then one line per file (at most five, then how many more)
// with why and, for a file that ends badly, how many items were read from it, in the
// language of the offset.
std::string cutReadingText(const std::vector<px::mail::CutFile>& cuts, int languageOffset);

// "The mail folder ... cannot be read" and what to do: put it back, or set another one
// as the value "Folder" under px::mail::mailKey() in the settings file that holds it
// (Windows-1252, in the language of the offset).
std::string folderGoneText(const std::string& folder, int languageOffset);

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

#pragma once

// What the mail add-ins' runs share besides the rules: the one road of an import record
// (what the store last received from each source id, held by an automatic run until its
// caller has saved what the run brought, left alone by a run by hand), the note an
// automatic run leaves when its reading was cut, and the text that tells the user which
// files cut a reading.

#include <platform/mailsource.h>
#include <platform/oledate.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace mailrules {

// One import record of an add-in: its settings folder, the base name of its settings
// files ("Outlook"), the data type and the instance; the language and caption of what
// the record has to tell the user (the name when no caption is given); the data folder
// whose store the items go to (empty: the one the running store tells,
// px::registry::importDataFolder). Each data folder has its own record.
struct ImportKey {
    std::string folder;
    std::string name;
    int dataType = 0;
    int instance = 0;
    int languageOffset = 0;
    std::string caption = {};
    std::string dataFolder = {};
};

// What the store last received from each source id: a fingerprint of the fields the
// store keeps, built from the values of one or more records of that id (a series' every
// occurrence, a contact's every part) in the order the run hands them over.
class Fingerprint {
public:
    Fingerprint& add(std::string_view text);
    Fingerprint& add(double value);
    Fingerprint& add(long long value);
    Fingerprint& add(int value) { return add(static_cast<long long>(value)); }
    template <class... Values>
    Fingerprint& of(const Values&... values) {
        (add(values), ...);
        return *this;
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
    void bytes(const void* data, std::size_t size);
};

// One import run, from its start to its end. Changes are found by content, never by a
// clock: the add-in's import record holds, for each identity (an item's id; for an
// occurrence of a series, the id with the moment the series gives it, identityOf), the
// fingerprint of what the store last received from it. The source itself (the add-in,
// its data type and instance) and the data folder are the record's key. An automatic run takes an item whose id the record
// lacks or whose fingerprint differs, whatever its change time, the file's times, the
// clock or the zone say; an item the user deleted from the store stays deleted until
// the source changes it. Every item counts in a run by hand.
//
// The record moves only once the items it covers are in a saved store:
// - an automatic run that read its source whole writes the new record beside the
//   settings as held (finish), until the caller, having saved the store, confirms it
//   with AutomaticImportSaved: confirm() below. Held on disk, not in the add-in's
//   memory, so it does not depend on the library staying loaded; a program ended before
//   the store's save leaves the old record, and the next run brings the same items
//   again. A new automatic run of the same kind drops an unconfirmed one;
// - a run by hand leaves the record alone: its items reach a store only when the user
//   adds them and the editor saves, which the add-in never learns;
// - an automatic run whose reading was cut keeps the record and leaves a note naming the
//   files, which the next run by hand shows (takeCutNote).
// A record that is damaged (no header, a count or checksum that does not match) makes
// the run a first run that removes nothing (mayRemove), and says so once; one that
// cannot be written is said at once, naming the file and why, and the old one stays.
// A record that is missing where one was kept (the program's settings remember it) is
// said once too, and that run takes nothing and removes nothing: what the store lacks
// may be what the user deleted there. The records of earlier versions are read: a
// plain list of ids (each taken as seen with today's content: an id the store still
// holds is as the source has it, one it lacks stays deleted), and the record of one id
// per series (its occurrences seen likewise).
class ImportRun {
public:
    ImportRun(ImportKey key, bool interactive);
    // The fingerprint of what the store keeps of one more record of the id; every record
    // a whole reading would hand over is noted, whether it is taken or not.
    void note(const std::string& id, const Fingerprint& fingerprint);
    // After every record was noted: whether the run hands over the id's records.
    bool takes(const std::string& id) const;
    // After every record was noted: the identities this source brought (its record names
    // them) that this reading no longer lists, sorted; none when the run may not remove.
    std::vector<std::string> gone() const;
    // The identity of an occurrence of a series: its id and the moment the series gives
    // it (its RECURRENCE-ID), to the second; the id alone for a moment that is not valid.
    static std::string identityOf(const std::string& id, const px::OleDateTime& occurrenceOf);
    // Whether the run may hand over a full list to remove by: false when the record was
    // damaged or missing after one had been kept (a first run removes nothing).
    bool mayRemove() const { return interactive_ || sound_; }
    // The end of a run that read its source whole or not (cuts: the files that cut it).
    void finish(bool whole, const std::vector<px::mail::CutFile>& cuts);
    // A run by hand, before it asks anything: the files that cut the last automatic run
    // of this kind, as a text in the language of the offset; empty when there was none.
    // The note is gone once taken.
    std::string takeCutNote(int languageOffset);
    // The caller saved the items of the last automatic run of the key: its held record
    // becomes the record. 1 when one was held and written; 0 otherwise (a record that
    // cannot be written is told, naming the file and why).
    static int confirm(const ImportKey& key);

    // The number of identities a record's text holds, in any format the runs read;
    // nullopt when it is damaged (what a run reads, for the fuzzer).
    static std::optional<std::size_t> identitiesIn(std::string_view recordText);
    // For the add-ins' tests: the key as never run (its record, the held one, and the word
    // that one was kept, all gone).
    static void forget(const ImportKey& key);
    // The record's file and the held one, for the add-ins' tests.
    static std::string recordPath(const ImportKey& key);
    static std::string heldPath(const ImportKey& key);

private:
    ImportKey key_;
    bool interactive_;
    bool sound_ = true;
    // The record is missing where one was kept: every item read is taken as seen.
    bool adoptAll_ = false;
    // The record was written by an earlier version (see above).
    bool earlier_ = false;
    // Each identity's fingerprint; none for an id of a plain list of ids.
    std::unordered_map<std::string, std::optional<std::uint64_t>> kept_;
    std::unordered_map<std::string, Fingerprint> read_;
    std::vector<const std::string*> order_;
};

// The box of a run by hand over a cut reading, which imports every item read whole and
// removes nothing: that said, then one line per file (at most five, then how many more)
// with why and, for a file that ends badly, how many items were read from it, in the
// language of the offset.
std::string cutReadingText(const std::vector<px::mail::CutFile>& cuts, int languageOffset);

// "The mail folder ... cannot be read" and what to do: put it back, or choose another
// one in an import by hand, which offers the folder chooser (Windows-1252, in the
// language of the offset).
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

// What the stores' automatic-import add-ins bring for the read-back module to show.
// Each call works on a store object of its own: loaded for the mode's instance with
// add-in scanning and automatic import off, the first add-in of its automatic-import
// list run (the one chosen in that type's editor), then freed. Nothing is saved.
#pragma once

#include <backread/Adding.h>

#include <Lorx.h>
#include <datebookstore/DatebookImportItem.h>
#include <dialbook/PhoneImportItem.h>
#include <notestore/NoteImportItem.h>
#include <planstore/ScheduleImportItem.h>
#include <storecommon/addin.h>

#include <optional>
#include <utility>

namespace backread {

// The word an add-in is owed once what its automatic import brought is saved: its
// last-import time moves only then. The add-in's library stays open with it. Given when
// the object is let go, and only once every item it brought is in a saved store
// (settled: the pass brought none, or the user added them all); a failed save, items
// never added, or a program ended on the way leave the time, and the next run brings
// the items again.
class ImportConfirmation {
public:
    ImportConfirmation() = default;
    // settled: nothing is left to add (the run brought no items).
    ImportConfirmation(px::addin::ImportHold hold, bool settled)
        : hold_(std::move(hold)), settled_(settled) {}
    ImportConfirmation(ImportConfirmation&& o) noexcept
        : hold_(std::move(o.hold_)), settled_(std::exchange(o.settled_, false)) {}
    ImportConfirmation& operator=(ImportConfirmation&& o) noexcept {
        if (this != &o) {
            give();
            hold_ = std::move(o.hold_);
            settled_ = std::exchange(o.settled_, false);
        }
        return *this;
    }
    ~ImportConfirmation() { give(); }

    bool owed() const { return hold_.owed(); }
    bool settled() const { return settled_; }
    // Every item the run brought is now in the saved store.
    void settle() { settled_ = true; }
    // A save of the items failed: the add-in is never told.
    void dismiss() {
        hold_ = {};
        settled_ = false;
    }
    // Tells the add-in now (once) when settled; otherwise lets the hold go untold.
    void give() noexcept;

private:
    px::addin::ImportHold hold_;
    bool settled_ = false;
};

// An add-in's item array, checked (see px::addin::checkImportItems) and owned: the
// texts and the array are freed with it unless they were handed on.
template <class Item>
class ImportedItems {
public:
    ImportedItems() = default;
    ImportedItems(Item* items, int count) : items_(items), count_(items ? count : 0) {}
    ImportedItems(ImportedItems&& o) noexcept
        : items_(std::exchange(o.items_, nullptr)), count_(std::exchange(o.count_, 0)) {}
    ImportedItems& operator=(ImportedItems&& o) noexcept {
        if (this != &o) {
            reset();
            items_ = std::exchange(o.items_, nullptr);
            count_ = std::exchange(o.count_, 0);
        }
        return *this;
    }
    ImportedItems(const ImportedItems&) = delete;
    ImportedItems& operator=(const ImportedItems&) = delete;
    ~ImportedItems() { reset(); }

    Item* data() const { return items_; }
    int size() const { return count_; }
    bool empty() const { return count_ == 0; }
    Item* begin() const { return items_; }
    Item* end() const { return items_ + count_; }

    void reset() {
        px::addin::freeImportItems(items_, count_);
        items_ = nullptr;
        count_ = 0;
    }

private:
    Item* items_ = nullptr;
    int count_ = 0;
};

// Each sets *confirm (when given) to what the add-in that ran is owed, settled when it
// brought no items; nothing when no add-in gave a result.
ImportedItems<ALARM_ITEM> importAlarms(const StoreTarget& target, ImportConfirmation* confirm = nullptr);
// The new appointments. The add-in's list of all its items also prunes the store: an
// imported appointment that list no longer holds is removed (see
// CDatebookstore::RemoveUnlistedImports), and the store is saved, add-in or not. A
// failed save owes the add-in nothing; the new appointments are still to be added.
ImportedItems<_DATEBOOK_IMPORT_ITEM> importAppointments(const StoreTarget& target,
                                                        ImportConfirmation* confirm = nullptr);
ImportedItems<_NOTE_IMPORT_ITEM> importNotes(const StoreTarget& target, ImportConfirmation* confirm = nullptr);
ImportedItems<OCCASION_ITEM> importOccasions(const StoreTarget& target, ImportConfirmation* confirm = nullptr);
// One record per phone number; backread::groupContacts makes the contacts.
ImportedItems<_PHONE_IMPORT_ITEM> importContacts(const StoreTarget& target, ImportConfirmation* confirm = nullptr);
ImportedItems<_SCHEDULE_IMPORT_ITEM> importSchedules(const StoreTarget& target,
                                                     ImportConfirmation* confirm = nullptr);

}  // namespace backread

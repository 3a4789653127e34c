// What the stores' automatic-import add-ins bring for the read-back module to show.
// Each call works on a store object of its own: loaded for the mode's instance with
// add-in scanning and automatic import off, the first add-in of its automatic-import
// list run (the one chosen in that type's editor), then freed. Nothing is saved.
#pragma once

#include <backread/Adding.h>

#include <storecommon/addin.h>

#include <utility>

namespace backread {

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

ImportedItems<ALARM_ITEM> importAlarms(const StoreTarget& target);
// The new appointments. The add-in's list of all its items also prunes the store: an
// imported appointment that list no longer holds is removed (see
// CDatebookstore::RemoveUnlistedImports), and the store is saved, add-in or not.
ImportedItems<_DATEBOOK_IMPORT_ITEM> importAppointments(const StoreTarget& target);
ImportedItems<_NOTE_IMPORT_ITEM> importNotes(const StoreTarget& target);
ImportedItems<OCCASION_ITEM> importOccasions(const StoreTarget& target);
// One record per phone number; backread::groupContacts makes the contacts.
ImportedItems<_PHONE_IMPORT_ITEM> importContacts(const StoreTarget& target);
ImportedItems<_SCHEDULE_IMPORT_ITEM> importSchedules(const StoreTarget& target);

}  // namespace backread

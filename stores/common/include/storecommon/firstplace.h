// The records of a store's list by the keys a merge matches them on, each key's records
// by their first place in the list: the first match is then the one a walk from the head
// of the list finds, in log n. A record listed twice counts where it comes first.
//
// For the imports that match by more than an ordinal: the index is made on the first
// item that needs it, and kept true while the merge changes records (leave before the
// change, enterAgain after it) and adds new ones at the end (added). Nothing may leave
// the list while it is in use.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace px::store {

// KeysOf: std::vector<Key>(const T&), every key the record is found by.
template <class T, class Key, class KeysOf>
class FirstPlaceIndex {
public:
    FirstPlaceIndex(const std::vector<T*>& list, KeysOf keysOf) : list_(list), keysOf_(std::move(keysOf)) {
        for (std::size_t p = 0; p < list_.size(); ++p)
            if (place_.emplace(list_[p], p).second) update(p, true);
    }

    // The first place of a record with the key; the list's size when there is none.
    std::size_t first(const Key& key) const {
        const auto it = byKey_.find(key);
        return it == byKey_.end() ? list_.size() : *it->second.begin();
    }
    T* find(const Key& key) const {
        const std::size_t p = first(key);
        return p < list_.size() ? list_[p] : nullptr;
    }

    void leave(const T* record) { change(record, false); }
    void enterAgain(const T* record) { change(record, true); }
    void added() {
        const std::size_t p = list_.size() - 1;
        if (place_.emplace(list_[p], p).second) update(p, true);
    }

private:
    void change(const T* record, bool in) {
        const auto at = place_.find(record);
        if (at != place_.end()) update(at->second, in);
    }
    void update(std::size_t p, bool in) {
        for (Key& key : keysOf_(*list_[p])) {
            if (in) {
                byKey_[std::move(key)].insert(p);
            } else if (auto it = byKey_.find(key); it != byKey_.end()) {
                it->second.erase(p);
                if (it->second.empty()) byKey_.erase(it);
            }
        }
    }

    const std::vector<T*>& list_;
    KeysOf keysOf_;
    std::unordered_map<const T*, std::size_t> place_;
    std::map<Key, std::set<std::size_t>> byKey_;
};

}  // namespace px::store

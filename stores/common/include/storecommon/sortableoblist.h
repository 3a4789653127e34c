// An object list with the two stable insertion sorts the contact list, the schedule
// entry lists and the occasion list rely on.
#pragma once

#include <cstddef>
#include <vector>

// Elements are record pointers owned by the store that holds the list.
template <class T>
class CSortableObList : public std::vector<T*> {
public:
    using std::vector<T*>::vector;

    // Stable insertion sort: each element, from the head on, moves towards the head
    // while compare(previous, element) > 0. compare is any callable taking two
    // record pointers and returning int, such as a static comparator of the record.
    template <class Compare>
    void Sort(Compare compare) {
        SortRange(0, this->size(), compare);
    }

    // The same over the count elements that start at position; nothing moves in front
    // of position. A range past the end is cut at the end.
    template <class Compare>
    void SortRange(std::size_t position, std::size_t count, Compare compare) {
        std::vector<T*>& v = *this;
        if (position >= v.size()) return;
        std::size_t end = count > v.size() - position ? v.size() : position + count;
        for (std::size_t i = position + 1; i < end; ++i) {
            T* element = v[i];
            std::size_t j = i;
            while (j > position && compare(v[j - 1], element) > 0) {
                v[j] = v[j - 1];
                --j;
            }
            v[j] = element;
        }
    }
};

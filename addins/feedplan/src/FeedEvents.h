// The events of every feed fetched in one wizard run, in the order the schedule entries
// are handed back: by feed address, then by start, equal starts in arrival order.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

namespace feedplan {

struct FeedEvent {
    std::string source;        // the feed's web address, as the user typed it
    std::string scheduleName;  // given by the wizard when the feed is named
    std::string summary;       // Windows-1252
    std::string zone;          // as found after "TZID="
    double start = 0;          // OLE date; 0 when the event has no usable start
};

class FeedEvents {
public:
    // localOffsetMinutes: the computer's standard offset, minutes east of UTC.
    explicit FeedEvents(int localOffsetMinutes) : localOffset_(localOffsetMinutes) {}

    void add(FeedEvent event);
    void removeSource(const std::string& source);
    int countSource(const std::string& source) const;
    void nameSource(const std::string& source, const std::string& scheduleName);
    void clear();

    int count() const { return static_cast<int>(events_.size()); }
    int localOffset() const { return localOffset_; }
    // 1 date only; 3 once an event with a time of day was read.
    int setType() const { return setType_; }
    void markTimed() { setType_ = 3; }

    // In list order.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [key, event] : events_) f(event);
    }

private:
    // A multimap keeps equal keys in insertion order, which is the arrival order the
    // list promises, and inserts in logarithmic time (feeds run to many thousands).
    using Key = std::pair<std::string, double>;
    std::multimap<Key, FeedEvent> events_;
    int localOffset_;
    int setType_ = 1;
};

}  // namespace feedplan

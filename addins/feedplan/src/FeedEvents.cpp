/*
 * Keeps the events sorted under a key of source and start, so one source's events form an unbroken
 * run that can be counted, named or erased as a range.
 */
#include "FeedEvents.h"

namespace feedplan {

void FeedEvents::add(FeedEvent event) {
    // The key copies the source first, because the move below may leave the event's own string
    // empty.
    Key key{event.source, event.start};
    events_.emplace(std::move(key), std::move(event));
}

void FeedEvents::removeSource(const std::string& source) {
    events_.erase(events_.lower_bound({source, -1e300}), events_.upper_bound({source, 1e300}));
}

int FeedEvents::countSource(const std::string& source) const {
    return static_cast<int>(std::distance(events_.lower_bound({source, -1e300}),
                                          events_.upper_bound({source, 1e300})));
}

void FeedEvents::nameSource(const std::string& source, const std::string& scheduleName) {
    for (auto it = events_.lower_bound({source, -1e300}); it != events_.end() && it->first.first == source; ++it)
        it->second.scheduleName = scheduleName;
}

void FeedEvents::clear() { events_.clear(); }

}  // namespace feedplan

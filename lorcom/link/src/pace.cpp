/*
 * Keeps successive sends apart: mark() records a moment on the clock, and wait() sleeps until one
 * tick after it. Before the first mark, or with a tick of zero or less, wait() returns at once.
 */
#include "lorcom_link/pace.h"

#include <thread>

namespace lorcom::link {

namespace { namespace PX_UNIT_ID {

class SteadyClock final : public PaceClock {
public:
    TimePoint now() override { return std::chrono::steady_clock::now(); }
    void sleepUntil(TimePoint t) override { std::this_thread::sleep_until(t); }
    std::chrono::milliseconds timerUntil(TimePoint t) override {
        // Rounded up, so 0.2 ms left gives 1 ms and a timer cannot fire before t.
        const auto rest = std::chrono::ceil<std::chrono::milliseconds>(t - now());
        return rest.count() > 0 ? rest : std::chrono::milliseconds(0);
    }
};

}}  // namespace

PaceClock& PaceClock::steady() {
    static PX_UNIT_ID::SteadyClock clock;
    return clock;
}

Pace::Pace(std::chrono::milliseconds tick, PaceClock* clock) : tick_(tick) { setClock(clock); }

PaceClock::TimePoint Pace::due() const {
    if (!last_ || tick_.count() <= 0)
        return PaceClock::TimePoint{};
    return *last_ + tick_;
}

void Pace::wait() {
    if (last_ && tick_.count() > 0)
        clock_->sleepUntil(due());
}

void Pace::mark() { last_ = clock_->now(); }

}  // namespace lorcom::link

// A clock that moves only when it is told to or when something waits on it, so tests
// of the pace run at once and always alike.
#pragma once

#include <chrono>

#include "lorcom_link/pace.h"

namespace linktest {

class ManualClock : public lorcom::link::PaceClock {
public:
    TimePoint now() override { return now_; }
    void sleepUntil(TimePoint t) override {
        if (t > now_) now_ = t;
    }
    std::chrono::milliseconds timerUntil(TimePoint t) override {
        sleepUntil(t);
        return std::chrono::milliseconds(0);
    }
    void advance(std::chrono::milliseconds d) { now_ += d; }
    // Milliseconds since the clock was made, for messages and comparisons.
    double ms(TimePoint t) const { return std::chrono::duration<double, std::milli>(t - start_).count(); }

private:
    // Far from the epoch, which a pace reads as "nothing came yet".
    static constexpr TimePoint start_ = TimePoint{} + std::chrono::hours(1);
    TimePoint now_ = start_;
};

}  // namespace linktest

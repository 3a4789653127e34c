// The pace the watch is talked to at. The watch takes one packet per tick and may miss
// one that comes sooner, so the link keeps that gap itself, whoever drives it; the
// steps that send the packets keep a tick between them too. Both read one clock, which
// tests replace.
#pragma once

#include <chrono>
#include <optional>

namespace lorcom::link {

class PaceClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~PaceClock() = default;
    virtual TimePoint now() = 0;
    // Holds this thread until t.
    virtual void sleepUntil(TimePoint t) = 0;
    // How long an event loop's timer must run from now to reach t, rounded up; 0 when t
    // has passed. A clock that is moved by hand moves to t and answers 0, so the loop
    // gets its turn and comes back at t.
    virtual std::chrono::milliseconds timerUntil(TimePoint t) = 0;

    // The steady clock, for every session that is given no other.
    static PaceClock& steady();
};

// One thing per tick: the next is due a whole tick after the last was marked and never
// sooner; a turn that came late is not made up by hurried ones after it. Before the
// first mark the next is due at once.
class Pace {
public:
    explicit Pace(std::chrono::milliseconds tick = std::chrono::milliseconds(0),
                  PaceClock* clock = nullptr);

    void setTick(std::chrono::milliseconds tick) { tick_ = tick; }
    std::chrono::milliseconds tick() const { return tick_; }
    // null: the steady clock.
    void setClock(PaceClock* clock) { clock_ = clock ? clock : &PaceClock::steady(); }
    PaceClock& clock() const { return *clock_; }

    // The earliest moment the next may begin; the clock's epoch before the first mark.
    PaceClock::TimePoint due() const;
    // Holds the thread until the next is due.
    void wait();
    // The last one happened now.
    void mark();
    void forget() { last_.reset(); }

private:
    std::chrono::milliseconds tick_;
    PaceClock* clock_;
    std::optional<PaceClock::TimePoint> last_;
};

}  // namespace lorcom::link

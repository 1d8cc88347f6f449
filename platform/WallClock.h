#pragma once
// The wall clock: the local date and time that real-time waits (a bicycle's service) are measured
// on. The game reads it only through current(); tests install a clock they move by hand.
#include <chrono>
#include <memory>

namespace platform {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~WallClock() = default;
    virtual TimePoint now() const = 0;

    /// The clock of this run (the system's unless another was installed).
    static WallClock& current();
    static void install(std::unique_ptr<WallClock> clock);
};

/// The system's clock.
class SystemClock : public WallClock {
public:
    TimePoint now() const override { return std::chrono::system_clock::now(); }
};

/// A clock that stands still until it is moved (tests and automation).
class ManualClock : public WallClock {
public:
    explicit ManualClock(TimePoint start) : now_(start) {}
    TimePoint now() const override { return now_; }
    void advance(std::chrono::seconds by) { now_ += by; }

private:
    TimePoint now_;
};

}  // namespace platform

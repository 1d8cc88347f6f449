#pragma once
// Where a pending first-run tutorial holds a race's start. In a mode whose countdown the
// tutorial starts itself (the checkpoint race), the race waits twice for a tutorial step
// while the tutorial is pending: when the intro fly-around ends, before the countdown, and
// when the countdown ends, before the clock runs (the race is in play then, but the clock
// stands and the race cannot be paused). The tutorial registers its step here and calls
// `proceed` when the player dismisses it. With no step registered, or no tutorial pending,
// or in any other mode, nothing is held: `proceed` runs at once.
#include <functional>

namespace racemodel {

struct RaceMode;

class TutorialGate {
public:
    /// The two holds, in the order a race meets them.
    enum class Hold {
        beforeCountdown,  // the intro has ended
        beforeClock,      // the countdown has ended
    };
    /// The tutorial's step at `hold`: shows it, and calls `proceed` once it is dismissed.
    using Step = std::function<void(Hold hold, std::function<void()> proceed)>;

    /// The step the tutorial has registered; empty until it does.
    static Step step;

    /// Goes on past `hold` of a race of `mode`: at once, or through the tutorial's step when
    /// a pending tutorial holds the race there.
    static void pass(const RaceMode& mode, Hold hold, std::function<void()> proceed);
    /// Whether a race of `mode` is held at its holds now.
    static bool holds(const RaceMode& mode);
};

}  // namespace racemodel

#pragma once
// Where the player's controls take their input from, on "gameScenario" next to the control
// hub. Each frame's snapshot is read once, on first use in that frame (physics steps and
// frame updates of one frame see the same snapshot): from the plugged-in source when there
// is one (the autopilot, a test), otherwise from the engine's input.
#include "bike/InputSnapshot.h"
#include "engine/core/Behaviour.h"

#include <cstdint>

namespace bike {

/// Anything that can play the player's controls: fills one frame's snapshot.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Called at most once a frame; `out` still holds the previous frame's values.
    virtual void readInput(InputSnapshot& out) = 0;
};

class PlayerInput : public engine::Behaviour {
public:
    PlayerInput() { setExecutionOrder(engine::ExecutionPhase::Input); }

    /// This frame's input.
    const InputSnapshot& snapshot();

    /// Plays the controls from `source` (not owned; it must unplug itself before it dies).
    void plug(InputSource& source);
    /// Back to the engine's input, if `source` is the one plugged in.
    void unplug(InputSource& source);
    InputSource* source() const { return source_; }

private:
    InputSnapshot snapshot_;
    InputSource* source_ = nullptr;
    std::uint64_t readInFrame_ = UINT64_MAX;
};

}  // namespace bike

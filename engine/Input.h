#pragma once
// Keys, axes, touches and tilt. (Placeholder until the input layer lands.)
namespace engine {

class Input {
public:
    /// Start of a frame: turns this frame's events into key and touch states.
    void beginFrame();
};

} // namespace engine

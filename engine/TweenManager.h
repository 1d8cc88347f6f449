#pragma once
// Runs every tween and sequence. (Placeholder until tweens land.)
namespace engine {

class TweenManager {
public:
    /// Advances tweens by this frame's scaled and unscaled time.
    void advance(float dt, float unscaledDt);
    void killAll();
};

} // namespace engine

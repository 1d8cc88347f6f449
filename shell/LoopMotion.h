#pragma once
// A looping motion of a UI element: a steady turn about the screen's axis and/or a gentle bob
// up and down, on unscaled time so it keeps going while the game is paused. It stands still
// until play() and restarts from its rest pose on every play() (the loading screen's wheels
// and pedals).
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace shell {

class LoopMotion final : public engine::Behaviour {
public:
    float degreesPerSecond = 0.f;  // turn in the screen plane; negative turns clockwise
    float bobHeight = 0.f;         // canvas units above and below the rest position
    float bobPeriod = 1.f;         // s for one bob up and down
    /// Children turn back by the same angle, so they stay level (pedals on a crank).
    bool keepChildrenLevel = false;

    /// Starts the loop from its rest pose.
    void play();
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    /// Degrees turned since play().
    float angle() const { return angle_; }

    void update() override;

private:
    void pose();

    bool playing_ = false;
    bool restKnown_ = false;
    glm::vec2 restPosition_{0.f};
    float angle_ = 0.f;
    float elapsed_ = 0.f;
};

}  // namespace shell

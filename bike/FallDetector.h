#pragma once
// Decides that the player has fallen, on the player's bicycle. Every physics step in play it
// looks at two things: whether the bicycle lies on its side or upside down (its up axis more
// than sideAngle from the vertical), and whether it is off the road (no wheel standing on a
// surface tagged "Track": on the land, on a wall, in the air). Either, held without a break
// for long enough, is a fall: lyingTime on its side, offRoadTime off the road. A hard lean in
// a corner stays well inside sideAngle; a kerb, a jump or a wobble is over long before.
//
// A fall sets the bicycle's crashed and raises RaceEvents::playerFell, once; the mode
// controller offers the retry. The detector then waits for the bicycle's restart
// (bicycle_code::RestartCycle clears crashed) and counts afresh from there. Outside gamePlay
// it counts nothing.
//
// The wheels' own ground contacts are the look down: on the bridge they find the deck, off
// it the valley floor below.
#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace bike {

class bicycle_code;

class FallDetector : public engine::Behaviour {
public:
    static constexpr float defaultSideAngle = 50;
    float sideAngle = defaultSideAngle;  // degrees from upright beyond which it lies on its side (past 90: upside down)
    float lyingTime = 0.4f;              // s on its side that make a fall
    float offRoadTime = 2.5f;            // s off the road that make a fall

    /// Runs after the riders have acted in each step, on the pose the last step left.
    FallDetector() { setExecutionOrder(engine::ExecutionPhase::Race); }

    void awake() override;
    void fixedUpdate() override;

    /// A fall was counted and the bicycle has not been restarted since.
    bool fallen() const { return fallen_; }
    /// Whether `bike` lies on its side or upside down: its up axis more than `angle` degrees
    /// from the vertical.
    static bool lyingDown(const engine::Transform& bike, float angle);

private:
    bool onTheRoad() const;
    void fall();

    engine::Ref<bicycle_code> cycle_;
    float lying_ = 0;    // s on its side without a break
    float offRoad_ = 0;  // s off the road without a break
    bool fallen_ = false;
};

}  // namespace bike

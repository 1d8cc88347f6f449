#pragma once
// A shove from the side that lays a bicycle over, the way a knock from another rider would:
// for `duration` seconds of physics steps it turns the bicycle about its own forward axis
// with `rollAcceleration` (whatever the bicycle weighs), then lets go and leaves the bicycle
// to the physics. The bicycle's own balance (its low centre of mass and high angular drag)
// fights it all the way: a single instant knock is soaked up by the drag, a held shove is not.
// The automation's `debug fall` gives the player's bicycle one.
#include "engine/core/Behaviour.h"

namespace engine {
class Rigidbody;
}

namespace bike {

class SidewaysShove : public engine::Behaviour {
public:
    float rollAcceleration = 100;  // rad/s² about the bicycle's forward axis (positive: over to the left)
    float duration = 0.6f;         // s the shove lasts

    void awake() override;
    void fixedUpdate() override;

    /// Starts a shove (again from the beginning if one is under way).
    void shove() { left_ = duration; }
    /// A shove is under way.
    bool shoving() const { return left_ > 0.f; }

private:
    engine::Ref<engine::Rigidbody> body_;
    float left_ = 0;  // s of shove still to come
};

}  // namespace bike

#pragma once
// The rear shock absorber's mesh: every frame it points at its mount on the swing arm and
// its spring stretches or squeezes with the swing arm's angle.
#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace bike {

class rear_suspensionAmmo : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;         // the mount this shock looks at
    engine::Ref<engine::Transform> ammoSpring;     // the spring mesh, scaled along its y
    engine::Ref<engine::Transform> pendulumAngle;  // the swing arm

    void update() override;
};

}  // namespace bike

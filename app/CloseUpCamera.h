#pragma once
// A camera for looking closely at one object in a running game (automation's `debug camera`):
// it stands at an offset from its target, in the target's heading (back, up, right; the
// target's roll and pitch are left out, so a tumbling body does not spin it), looks at a
// point `lookUp` above the target, and draws over the game's cameras.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace app {

class CloseUpCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    glm::vec3 offset{1.2f, 1.f, -2.2f};  // right, up, forward of the target, m
    float lookUp = 0.9f;                 // m above the target's origin

    CloseUpCamera() { setExecutionOrder(engine::ExecutionPhase::Presentation); }
    void lateUpdate() override;
};

}  // namespace app

#pragma once
// The race camera: follows the player's bicycle from behind and above, looking a little
// ahead of it, and moves in front of anything that would come between the two.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace bike {

class RaceCamera : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float distance = 5.5f;  // m behind
    float height = 2.4f;    // m above
    float lookAhead = 4.f;  // m in front of the bicycle
    float stiffness = 6.f;  // how quickly the camera closes on its spot, 1/s

    void start() override;
    void lateUpdate() override;

private:
    glm::vec3 desiredPosition() const;
    glm::vec3 smoothedForward_{0, 0, 1};
};

}  // namespace bike

/*
 * Rebuilds the camera's pose from its target on each late update, carrying nothing over between
 * calls.
 */
#include "app/CloseUpCamera.h"

#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace app {

void CloseUpCamera::lateUpdate() {
    const engine::Transform* t = target.get();
    if (!t) return;
    glm::vec3 forward = t->forward();
    forward.y = 0.f;
    // A target pointing straight up or down leaves no heading to normalize, so world +z stands in.
    forward = glm::dot(forward, forward) > 1e-6f ? glm::normalize(forward) : glm::vec3(0.f, 0.f, 1.f);
    const glm::vec3 up{0.f, 1.f, 0.f};
    const glm::vec3 right = glm::cross(up, forward);
    const glm::vec3 at = t->position() + right * offset.x + up * offset.y + forward * offset.z;
    // The target's position cancels out: heading +z with the default offsets gives (-1.2, -0.1,
    // 2.2).
    const glm::vec3 look = t->position() + up * lookUp - at;
    transform().setPositionAndRotation(at, glm::quatLookAtLH(glm::normalize(look), up));
}

}  // namespace app

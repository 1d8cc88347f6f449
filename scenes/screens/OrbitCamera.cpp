/*
 * Adds turn speed times frame time to an angle, wraps it at 360 degrees, and puts the object on a
 * level circle round the target, facing it.
 */
#include "scenes/screens/OrbitCamera.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <cmath>

namespace scenes {

void OrbitCamera::lateUpdate() {
    angle = std::fmod(angle + degreesPerSecond * engine::Time::deltaTime(), 360.f);
    place();
}

void OrbitCamera::place() {
    const float a = glm::radians(angle);
    const glm::vec3 offset{-std::sin(a) * radius, height, -std::cos(a) * radius};
    transform().setPosition(target + offset);
    transform().lookAt(target);
}

}  // namespace scenes

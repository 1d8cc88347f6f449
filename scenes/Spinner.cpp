/*
 * Turns its object each frame about an axis in the object's own space, scaled by frame time.
 */
#include "scenes/Spinner.h"

#include "engine/Time.h"
#include "engine/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace scenes {

void Spinner::update() {
    const float deg = degreesPerSecond * engine::Time::deltaTime();
    // Normalising a zero axis would divide by zero and spoil the rotation with NaNs.
    if (glm::length(axis) < 1e-6f) return;
    transform().setLocalRotation(transform().localRotation() * glm::angleAxis(glm::radians(deg), glm::normalize(axis)));
}

} // namespace scenes

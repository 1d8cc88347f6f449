/*
 * Each update post-multiplies the local rotation by a turn scaled by frame time, so the axis is
 * the object's own; an axis of near-zero length cannot be normalised and leaves the object still.
 */
#include "scenes/screens/Spinner.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace scenes {

void Spinner::update() {
    const float deg = degreesPerSecond * engine::Time::deltaTime();
    if (glm::length(axis) < 1e-6f) return;
    transform().setLocalRotation(transform().localRotation() * glm::angleAxis(glm::radians(deg), glm::normalize(axis)));
}

}  // namespace scenes

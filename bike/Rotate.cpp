/*
 * Advances the y angle by 100 degrees per second, scaled by frame time so frame rate doesn't
 * matter.
 */
#include "bike/Rotate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace bike {

void Rotate::update() {
    const glm::vec3 angles = transform().eulerAngles();
    transform().setEulerAngles({angles.x, angles.y + degreesPerSecond * engine::Time::deltaTime(), angles.z});
}

}  // namespace bike

/*
 * Animates the pedal stroke: turns the crank and its pedals, and derives the marker's sideways
 * place and the rider's tilt from the crank's rotation.
 */
#include "vehicle/CrankAssembly.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace vehicle {

void turnCrank(engine::Transform& crank, const engine::Ref<engine::GameObject>& pedalLeft,
               const engine::Ref<engine::GameObject>& pedalRight, float degrees) {
    crank.setLocalRotation(crank.localRotation() * engine::mathf::fromEuler({degrees, 0, 0}));
    if (pedalRight) pedalRight->transform().rotate({degrees, 0, 0});
    if (pedalLeft) pedalLeft->transform().rotate({-degrees, 0, 0});
}

void swayWithCrank(const engine::Transform& crank, const engine::Ref<engine::Transform>& CoM,
                   const engine::Ref<engine::Transform>& veloMan) {
    if (!CoM) return;
    glm::vec3 marker = CoM->localPosition();
    // The tilt uses the marker's place from before this update: 0.02 m gives 4 degrees.
    if (veloMan && std::fabs(marker.x) < 0.1f) {
        const glm::vec3 angles = veloMan->localEulerAngles();
        veloMan->setLocalEulerAngles({angles.x, angles.y, marker.x * 200.f});
    }
    // For a plain axle turn x is sin(angle / 2): 0 degrees gives -0.02, 180 gives +0.02.
    marker.x = std::fabs(crank.localRotation().x) / 25.f - 0.02f;
    CoM->setLocalPosition(marker);
}

}  // namespace vehicle

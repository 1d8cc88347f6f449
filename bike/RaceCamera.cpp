#include "bike/RaceCamera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <cmath>

namespace bike {

namespace {
glm::vec3 levelForward(const engine::Transform& t) {
    glm::vec3 f = t.forward();
    f.y = 0;
    const float len = glm::length(f);
    return len > 1e-4f ? f / len : glm::vec3(0, 0, 1);
}
}  // namespace

void RaceCamera::start() {
    if (!target)
        if (auto* player = engine::GameObject::findWithTag("Player")) target = &player->transform();
    if (!target) return;
    smoothedForward_ = levelForward(*target);
    transform().setPosition(desiredPosition());
    transform().lookAt(target->position() + smoothedForward_ * lookAhead + glm::vec3(0, 0.8f, 0));
}

glm::vec3 RaceCamera::desiredPosition() const {
    return target->position() - smoothedForward_ * distance + glm::vec3(0, height, 0);
}

void RaceCamera::lateUpdate() {
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    const float k = 1.f - std::exp(-stiffness * dt);
    // The heading follows the bicycle's, smoothed, so a wobble does not swing the view.
    smoothedForward_ = glm::normalize(glm::mix(smoothedForward_, levelForward(*target), k));
    const glm::vec3 focus = target->position() + glm::vec3(0, 1.0f, 0);
    glm::vec3 wanted = desiredPosition();
    // Never inside a wall: stop in front of what lies between the rider and the spot.
    const glm::vec3 toCam = wanted - focus;
    const float dist = glm::length(toCam);
    engine::RaycastHit hit;
    // Headless nothing looks through the camera: it follows without the wall ray.
    if (dist > 0.1f && engine::Engine::current().drawing() &&
        engine::Physics::raycast(focus, toCam / dist, dist, hit) && !hit.collider->gameObject().compareTag("Player") &&
        !hit.collider->gameObject().compareTag("Enemy"))
        wanted = focus + toCam / dist * std::max(0.5f, hit.distance - 0.3f);
    transform().setPosition(glm::mix(transform().position(), wanted, k));
    transform().lookAt(target->position() + smoothedForward_ * lookAhead + glm::vec3(0, 0.8f, 0));
}

}  // namespace bike

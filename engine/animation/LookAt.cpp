/*
 * Turns the chest and then the head towards a point, each by its own share of the overall weight
 * and within an angle limit.
 */
#include "engine/animation/LookAt.h"

#include "engine/animation/TwoBoneIK.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
void turnTowards(Transform& bone, const glm::vec3& target, float weight, float clamp) {
    if (weight <= 0.f) return;
    const glm::vec3 to = target - bone.position();
    // A target on the bone itself gives no direction to turn to.
    if (glm::dot(to, to) < 1e-8f) return;
    glm::quat turn = rotationBetween(bone.forward(), to);
    // A clamp of 0 allows 180 degrees, 0.5 allows 90 and 1 allows none.
    const float most = glm::pi<float>() * (1.f - std::clamp(clamp, 0.f, 1.f));
    const float angle = glm::angle(turn);
    // Shortens the turn to the limit: 120 degrees with 90 allowed keeps 0.75 of it. The weight
    // then scales what is left.
    if (angle > most && angle > 1e-6f) turn = mathf::slerp(glm::quat(1, 0, 0, 0), turn, most / angle);
    turn = mathf::slerp(glm::quat(1, 0, 0, 0), turn, std::min(weight, 1.f));
    // Multiplied from the left because the turn is in world space.
    bone.setRotation(glm::normalize(turn * bone.rotation()));
}
}  // namespace

void applyLookAt(Transform* chest, Transform* head, const glm::vec3& target, const LookAtWeights& w) {
    if (w.weight <= 0.f) return;
    if (chest) turnTowards(*chest, target, w.weight * w.body, w.clamp);
    if (head) turnTowards(*head, target, w.weight * w.head, w.clamp);
}

}  // namespace engine

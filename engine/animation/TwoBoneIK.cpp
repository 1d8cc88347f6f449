/*
 * Bends the middle joint until the end lies at the wanted distance from the upper joint, swings
 * the upper joint to aim the end at the target, then blends in the end's own rotation. The order
 * matters: the swing reads the end's position after the bend has moved it.
 */
#include "engine/animation/TwoBoneIK.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

glm::quat rotationBetween(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 f = glm::normalize(from);
    const glm::vec3 t = glm::normalize(to);
    const float c = glm::dot(f, t);
    // Near-parallel directions have a cross product too small to normalise.
    if (c > 0.999999f) return {1.f, 0.f, 0.f, 0.f};
    if (c < -0.999999f) {
        // Half a turn about any axis square to `from`.
        glm::vec3 axis = glm::cross(f, glm::vec3(1, 0, 0));
        // A direction along x makes the first cross product vanish, so y steps in.
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(f, glm::vec3(0, 1, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    const glm::vec3 axis = glm::normalize(glm::cross(f, t));
    return glm::angleAxis(std::acos(std::clamp(c, -1.f, 1.f)), axis);
}

void solveTwoBoneIK(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal) {
    constexpr float kEps = 1e-5f;
    if (goal.positionWeight > 0.f) {
        const glm::vec3 a = upper.position();
        const glm::vec3 b = middle.position();
        const glm::vec3 c = end.position();
        // A partial weight moves the target: at 0.5 the end aims halfway from its animated place
        // to the goal.
        const glm::vec3 target = glm::mix(c, goal.position, std::min(goal.positionWeight, 1.f));
        const float l1 = glm::length(b - a);
        const float l2 = glm::length(c - b);
        if (l1 > kEps && l2 > kEps) {
            // Keeps the triangle solvable. Bones of 3 and 4 reach from about 1 to 7: a target at 5
            // gives cosine (9 + 16 - 25) / 24 = 0, a right angle, and one at 9 is solved as just
            // under 7.
            const float reach = std::clamp(glm::length(target - a), std::fabs(l1 - l2) + kEps, l1 + l2 - kEps);
            // The middle joint's angle that puts the end `reach` from the upper joint.
            const float wanted = std::acos(std::clamp((l1 * l1 + l2 * l2 - reach * reach) / (2 * l1 * l2), -1.f, 1.f));
            const glm::vec3 ba = glm::normalize(a - b);
            const glm::vec3 bc = glm::normalize(c - b);
            const float now = std::acos(std::clamp(glm::dot(ba, bc), -1.f, 1.f));
            glm::vec3 axis = glm::cross(ba, bc);
            if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(c - a, goal.pole);
            if (glm::dot(axis, axis) < 1e-8f) axis = glm::cross(c - a, glm::vec3(0, 0, 1));
            if (glm::dot(axis, axis) < 1e-8f) axis = glm::vec3(1, 0, 0);
            axis = glm::normalize(axis);
            // A positive turn about ba x bc opens the joint: from 90 to 120 degrees is +30.
            middle.setRotation(glm::normalize(glm::angleAxis(wanted - now, axis) * middle.rotation()));
            // Then the whole limb swings about the upper joint to aim its end at the target.
            const glm::vec3 toEnd = end.position() - a;
            const glm::vec3 toTarget = target - a;
            if (glm::dot(toEnd, toEnd) > kEps && glm::dot(toTarget, toTarget) > kEps)
                upper.setRotation(glm::normalize(rotationBetween(toEnd, toTarget) * upper.rotation()));
        }
    }
    if (goal.rotationWeight > 0.f) end.setRotation(mathf::slerp(end.rotation(), goal.rotation, goal.rotationWeight));
}

}  // namespace engine

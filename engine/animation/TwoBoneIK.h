#pragma once
// Inverse kinematics for a limb of two bones (thigh and shin, upper arm and forearm): turns
// the upper and middle joints so that the end joint reaches a goal, keeping the limb's bend
// in the plane it already bends in (or towards `pole` when it is straight). A goal out of
// reach gets the limb stretched straight at it; one closer than the bones allow gets it
// folded as far as it goes. Works on world poses; the bones' parents are left alone.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Transform;

struct TwoBoneGoal {
    glm::vec3 position{0.f};                 // world, m
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};  // world
    float positionWeight = 0.f;              // 0 leaves the limb as animated, 1 reaches the goal
    float rotationWeight = 0.f;              // 0 leaves the end bone's turn, 1 takes the goal's
    glm::vec3 pole{0.f, 0.f, 1.f};           // world direction the middle joint bends to when straight
};

/// Solves the limb upper -> middle -> end for `goal`.
void solveTwoBoneIK(Transform& upper, Transform& middle, Transform& end, const TwoBoneGoal& goal);

/// The shortest rotation taking direction `from` to direction `to` (both non-zero).
glm::quat rotationBetween(const glm::vec3& from, const glm::vec3& to);

}  // namespace engine

#pragma once
// The four limbs a humanoid figure can reach with, in the order the game sets them.
namespace engine {

enum class AvatarIKGoal { RightHand = 0, LeftHand = 1, RightFoot = 2, LeftFoot = 3 };
inline constexpr int kAvatarIKGoals = 4;

}  // namespace engine

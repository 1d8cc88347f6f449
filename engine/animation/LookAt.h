#pragma once
// Turns a figure's chest and head towards a point: each by its own weight of the turn that
// would face it, the turn limited by the clamp (0: free, 0.5: at most a quarter turn, 1: none).
// A bone's facing is its +z axis.
#include <glm/glm.hpp>

namespace engine {

class Transform;

struct LookAtWeights {
    float weight = 0.f;  // overall
    float body = 0.f;    // the chest's share
    float head = 1.f;    // the head's share
    float eyes = 0.f;    // kept for the figures that have eyes to turn; ours have none
    float clamp = 0.5f;
};

/// Turns `chest` (may be null) and then `head` towards `target` (world, m).
void applyLookAt(Transform* chest, Transform* head, const glm::vec3& target, const LookAtWeights& w);

}  // namespace engine

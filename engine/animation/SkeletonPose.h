#pragma once
// Local rotations and positions of every bone of a skeleton, by bone index: what the
// animation layers blend into before it is written to the bones' transforms.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {

struct SkeletonPose {
    std::vector<glm::quat> rotations;
    std::vector<glm::vec3> positions;

    std::size_t size() const { return rotations.size(); }
};

}  // namespace engine

#pragma once
// A node path: a root object whose descendants are its nodes, in hierarchy order (depth
// first, a parent before its children). The restart of the player's bicycle and the ground
// snapping of Set read the same nodes.
#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Transform;
}

namespace bike {

/// The active transforms below `root`, without `root` itself, depth first. An inactive
/// object hides its whole branch.
std::vector<engine::Ref<engine::Transform>> nodesBelow(const engine::Transform& root);

}  // namespace bike

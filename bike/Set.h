#pragma once
// The authoring tool that lays a node path onto the ground, on the path's root object.
// Set1 casts a ray straight down from every node and moves the node to regularOffset above
// what the ray hit, keeping its x and z; a node with nothing below it stays where it is.
// The track builder runs it once over the restart path, as soon as the course has its
// colliders.
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
class Transform;
}

namespace bike {

class Set : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> path;                 // the path's root: this object
    std::vector<engine::Ref<engine::Transform>> nodes;  // its active descendants, in path order
    /// Height of the nodes above the ground, m.
    static float regularOffset;

    /// Snaps this path's nodes to regularOffset above the ground under them.
    void Set1();
};

}  // namespace bike

#pragma once
// The authoring tool that lays a node path onto the ground, on the path's root object.
// Set1 casts a ray straight down from every node and moves the node to regularOffset above
// what the ray hit, keeping its x and z; a node with nothing below it stays where it is. All
// rays are cast before any node moves, so a node nested under another one is laid onto the
// ground under itself, wherever its parent went.
// A path built with its scene can ask for it at start-up (snapOnStart): by then the scene's
// colliders are in the physics world, which they are not while the scene is being built. The
// track builder's restart path does.
#include "engine/core/Behaviour.h"

#include <vector>

namespace engine {
class Transform;
}

namespace bike {

class Set : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> path;                // the path's root: this object
    std::vector<engine::Ref<engine::Transform>> nodes;  // its active descendants, in path order
    bool snapOnStart = false;                           // run Set1 once before the first frame
    /// Height of the nodes above the ground, m.
    static float regularOffset;

    void start() override;
    /// Snaps this path's nodes to regularOffset above the ground under them.
    void Set1();
};

}  // namespace bike

#pragma once
// What rays cast again and again from about the same place (a wheel's suspension ray, a
// rider's sensors) keep between their casts: the static colliders whose bounds meet a box
// round them, gathered from the broadphase once and reused while the rays stay in the box and
// no static collider came, went or moved. See PhysicsWorld::raycastNear. A copy (an
// instantiated object's) starts empty and gathers its own.
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCollisionObject;

namespace engine {

struct RayNeighbourhood {
    /// m: how far the box reaches round the ray that gathered it (the other rays of the same
    /// place must fit in it too).
    float reach = 2.f;

    std::vector<btCollisionObject*> statics;  // in the broadphase's order
    glm::vec3 boxMin{0.f}, boxMax{-1.f};      // empty until the first gathering
    std::weak_ptr<const void> world;          // the world gathered from (never mistaken for a later one)
    std::uint64_t epoch = 0;                  // its static epoch at the gathering
    int lastHit = -1;                         // the static hit last (tested first), or -1

    explicit RayNeighbourhood(float reachMetres = 2.f) : reach(reachMetres) {}
    RayNeighbourhood(const RayNeighbourhood& o) : reach(o.reach) {}
    RayNeighbourhood& operator=(const RayNeighbourhood& o) {
        if (this != &o) *this = RayNeighbourhood(o.reach);
        return *this;
    }
    RayNeighbourhood(RayNeighbourhood&&) = default;
    RayNeighbourhood& operator=(RayNeighbourhood&&) = default;
};

}  // namespace engine

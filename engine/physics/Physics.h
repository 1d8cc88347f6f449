#pragma once
// Scene queries and the layer collision matrix.
//
// Queries run against the active scene's physics world as it stood after its last step (plus
// colliders enabled since then). Layers are 0..31; a layer mask has bit n set for layer n.
// Trigger colliders are never hit by queries. The matrix is process-wide: it outlives scene
// loads and is reset with the process state.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Collider;
class Rigidbody;

/// What a ray cast found. The pointers are valid until the end of the frame.
struct RaycastHit {
    glm::vec3 point{0.f};            // world position of the hit, m
    glm::vec3 normal{0.f};           // surface normal at the hit, unit, facing the ray
    float distance = 0.f;            // from the ray's origin, m
    Collider* collider = nullptr;    // the collider hit
    Rigidbody* rigidbody = nullptr;  // its rigid body, or null for a static collider
};

class Physics {
public:
    static constexpr std::uint32_t allLayers = 0xFFFFFFFFu;
    /// Gravity of every world, m/s².
    static glm::vec3 gravity() { return {0.f, -9.81f, 0.f}; }

    /// Nearest non-trigger collider on a layer in `layerMask` along the ray from `origin`
    /// in `direction` (any length, normalised here) within `maxDistance` m. False, and `hit`
    /// untouched, when nothing is hit or the input is not finite (one log line).
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                        RaycastHit& hit);
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, RaycastHit& hit) {
        return raycast(origin, direction, maxDistance, allLayers, hit);
    }

    /// Makes layers a and b pass through each other (or collide again). Takes effect at the
    /// next physics step. Layers outside 0..31 are refused with one log line.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    /// Bit mask of the layers that collide with `layer` (0 for a layer outside 0..31).
    static std::uint32_t collisionMask(int layer);
    static bool layersCollide(int a, int b);
    /// Grows by one on every change of the matrix (worlds poll it once per step).
    static std::uint32_t matrixRevision();
};

}  // namespace engine

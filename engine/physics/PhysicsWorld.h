#pragma once
// The physics world of one scene, on Bullet (one discrete dynamics world per scene).
//
// The engine calls step(fixedDeltaTime) once per fixed step, right after every behaviour's
// fixedUpdate, then dispatchCallbacks(). A step, in order:
//   1. structure: colliders, bodies and wheels enabled or disabled since the last step go in
//      or out; compound shapes and mass properties are rebuilt where they changed;
//   2. layers: a collider whose object changed layer, or any change of the layer matrix,
//      re-files it in the broadphase;
//   3. transforms: a body whose Transform was written by game code is teleported there;
//      static colliders and triggers follow their Transforms (a trigger riding on a body
//      therefore trails it by one step); kinematic bodies are moved;
//   4. each dynamic body, in the order it entered the world: drag, the forces added since
//      the last step, then its wheels (suspension, tyres, spin);
//   5. Bullet integrates and solves contacts;
//   6. dynamic bodies write their poses into their Transforms;
//   7. contact and trigger pairs are compared with the last step's; enter / stay / exit
//      events are queued in the world's deterministic order (by the order colliders
//      entered the world) and delivered by dispatchCallbacks.
// Interpolation is drawn, not stepped: see Rigidbody::interpolatedPose.
//
// A pair ends silently, without exit callbacks on either side, when one of its colliders
// leaves the world (disabled, deactivated or destroyed). Our game code treats an exit as
// "the rider rode out of the zone", never as "the rider vanished"; code that must know
// about vanishing objects checks its Refs. A pair that ends because a collider moved to a
// layer that no longer collides, or because the two moved apart, does get its exits. Trigger pairs need at least one
// rigid body; two triggers never pair. After the first steps of a scene a step allocates nothing.
//
// Only the active scene's world is stepped. Components join the world of the scene their
// object is in when they are enabled; an object moved to the persistent scene keeps its
// place in the old world until that scene unloads; after that its physics is inert (it
// would join the persistent scene's world, which is never stepped).
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class Collider;
class Joint;
struct RayNeighbourhood;
class Rigidbody;
class WheelCollider;
struct RaycastHit;

class PhysicsWorld {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld();

    /// One fixed step of `dt` seconds (scaled time). A dt of zero or less does nothing.
    void step(float dt);
    /// Delivers the trigger and contact callbacks found by the last step.
    void dispatchCallbacks();

    /// Physics::raycast on this world; `ignore` leaves one body (and all its colliders) out.
    bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                 RaycastHit& hit, const Rigidbody* ignore = nullptr);

    /// The same hit as raycast, for a short ray cast again and again from about the same place
    /// (a wheel's suspension): the static colliders around it are kept in `near`, and a cast
    /// tests those and the moving things instead of walking the whole broadphase.
    bool raycastNear(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, std::uint32_t layerMask,
                     RaycastHit& hit, RayNeighbourhood& near, const Rigidbody* ignore = nullptr);

    /// Rigid bodies and colliders in the world (after the last step's structure update).
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    /// Keeps records ready for `count` colliders to enter (objects woken and put away again
    /// and again), so that entering allocates none; records of colliders that left are kept too.
    void reserveColliders(std::size_t count);

    // Called by the components as they enter and leave; game code does not call these.
    void attach(Collider& c);
    void detach(Collider& c);
    void shapeChanged(Collider& c);
    void attach(Rigidbody& rb);
    void detach(Rigidbody& rb);
    void bodyChanged(Rigidbody& rb);
    /// A set centre of mass moved: shifts the body's frame and its shapes in place (a
    /// rebuild would cost the step double). False when the body needs a rebuild anyway.
    bool centerOfMassMoved(Rigidbody& rb);
    void attach(WheelCollider& w);
    void detach(WheelCollider& w);
    void attach(Joint& j);
    void detach(Joint& j);
    bool linked(const Joint& j) const;

    /// Bodies `a` and `b` pass through each other from the next step on, for as long as both
    /// live (a ragdoll thrown from its own bicycle).
    void ignoreCollision(Rigidbody& a, Rigidbody& b);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine

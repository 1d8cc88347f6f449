#pragma once
// Base of every collider. A collider on a rigid body's object or on one of its children is
// part of that body's compound shape; a collider with no rigid body above it is static and
// its Transform is the truth for where it is. Its layer is its object's layer, read once per
// physics step. A trigger collider is felt, not hit: it reports enter / stay / exit to the
// behaviours of both objects and is ignored by ray casts.
//
// The collider is in the world while it is enabled and its object is active in hierarchy;
// disabling or deactivating takes it out (pairs it was in end without exit callbacks).
// Sizes are in metres, in the object's local frame, times its world scale as it stands
// when the shape is built. A size of zero or less (or not finite) is refused when the shape
// is built, with one log line, and the collider stays inert until given a valid size.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace engine {

class PhysicsWorld;
class Rigidbody;

namespace physics_detail {
struct ColliderProxy;
struct PhysicsShape;
}  // namespace physics_detail

class Collider : public Behaviour {
public:
    Collider() = default;
    Collider(const Collider& o) : Behaviour(o), trigger_(o.trigger_), center_(o.center_) {}
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);
    /// Offset of the shape's centre from the object's origin, object-local, m.
    glm::vec3 center() const { return center_; }
    void setCenter(const glm::vec3& c);

    /// The rigid body this collider moves with, or null when static (or not in the world).
    Rigidbody* attachedRigidbody() const;
    /// False when the collider is out of the world or its shape was refused.
    bool inWorld() const;

    void onEnable() override;
    void onDisable() override;

    /// Builds the Bullet shape for a world scale of `scale`; false (one log line) when the
    /// shape would be degenerate. Engine-internal.
    virtual bool buildShape(const glm::vec3& scale, physics_detail::PhysicsShape& out) const = 0;
    /// True for shapes that can only be static (triangle meshes).
    virtual bool staticOnly() const { return false; }

protected:
    /// Call after a size changes: the shape is rebuilt at the next step.
    void shapeChanged();
    static bool positiveSize(float v) { return v > 0.f && v < 1e6f; }

private:
    friend class PhysicsWorld;
    bool trigger_ = false;
    glm::vec3 center_{0.f};
    physics_detail::ColliderProxy* proxy_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine

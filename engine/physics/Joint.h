#pragma once
// A joint between this object's rigid body and another (connectedBody): a cone-twist joint
// (a shoulder, a hip, a neck: the limb swings inside a cone and twists about its own axis
// within limits) or a hinge (an elbow, a knee: one axis, between two angles).
//
// The joint's frame is taken where the bodies stand when it first enters the world: its
// origin at `anchor` (this object's local space, m), its main axis along `axis` (local) — the
// twist axis of a cone-twist joint, the turning axis of a hinge. The limits count from that
// pose. Linked bodies do not collide with each other.
//
// connectedPath names the other body by its path under the nearest ancestor carrying a
// RagdollRoot (a copied ragdoll finds its own bones); connectedBody, when set, wins.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

#include <string>

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct JointProxy;
}

class Joint : public Behaviour {
public:
    enum class Kind { ConeTwist, Hinge };

    Joint() = default;
    Joint(const Joint& o)
        : Behaviour(o),
          kind(o.kind),
          anchor(o.anchor),
          axis(o.axis),
          swingSpan1(o.swingSpan1),
          swingSpan2(o.swingSpan2),
          twistSpan(o.twistSpan),
          lowAngle(o.lowAngle),
          highAngle(o.highAngle),
          connectedPath(o.connectedPath) {}
    ~Joint() override;

    Kind kind = Kind::ConeTwist;
    glm::vec3 anchor{0.f};          // local, m
    glm::vec3 axis{0.f, 1.f, 0.f};  // local
    float swingSpan1 = 30.f;        // degrees, cone-twist: the swing either side in the first plane
    float swingSpan2 = 30.f;        // degrees, cone-twist: in the second plane
    float twistSpan = 20.f;         // degrees, cone-twist: the twist either way
    float lowAngle = -90.f;         // degrees, hinge
    float highAngle = 0.f;          // degrees, hinge
    Ref<Rigidbody> connectedBody;
    std::string connectedPath;

    /// The joint is in the world, linking two bodies (after the next physics step).
    bool linked() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    physics_detail::JointProxy* proxy_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine

#pragma once
// A rigid body: makes its object (and the colliders on it and its children) move under
// forces, gravity (−9.81 m/s² on y) and contacts, one fixed step (0.02 s) at a time.
//
// After every step the body writes its pose into the object's Transform; writing the
// Transform yourself teleports the body at the next step (velocities are kept).
// Forces and torques added between steps (in update, fixedUpdate or callbacks) accumulate
// and act in the next step only. Drag is ours, not Bullet's: each step
//   v ← v × max(0, 1 − drag × dt),   ω ← ω × max(0, 1 − angularDrag × dt).
// The centre of mass and the inertia tensor follow the colliders (volume-weighted) until
// set; the tensor is diagonal in the object's axes, taken about the colliders' own centre.
// Non-finite forces, torques, velocities or masses are refused with one log line each.
//
// Interpolation: with Interpolate, interpolatedPose(Time::fixedAlpha()) blends the last two
// step poses for drawing; the Transform itself always holds the latest step's pose.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyProxy;
}

enum class ForceMode {
    Force,          // N, over the next step
    Acceleration,   // m/s², over the next step, whatever the mass
    Impulse,        // N·s, at once
    VelocityChange  // m/s, at once, whatever the mass
};

struct Pose {
    glm::vec3 position{0.f};
    glm::quat rotation{1.f, 0.f, 0.f, 0.f};
};

class Rigidbody : public Behaviour {
public:
    enum class Interpolation { None, Interpolate };
    /// Axes the body may not move along or turn about (world axes), combined as bits.
    enum Constraints : unsigned {
        FreezeNone = 0,
        FreezePositionX = 1 << 1,
        FreezePositionY = 1 << 2,
        FreezePositionZ = 1 << 3,
        FreezeRotationX = 1 << 4,
        FreezeRotationY = 1 << 5,
        FreezeRotationZ = 1 << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    };

    Rigidbody() = default;
    Rigidbody(const Rigidbody& o);
    ~Rigidbody() override;

    /// kg, > 0.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// 1/s, >= 0.
    float drag() const { return drag_; }
    void setDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);

    /// Object-local, m.
    glm::vec3 centerOfMass() const;
    void setCenterOfMass(const glm::vec3& local);
    void resetCenterOfMass();
    glm::vec3 worldCenterOfMass() const;
    /// Diagonal inertia in the object's axes, kg·m².
    glm::vec3 inertiaTensor() const;
    void setInertiaTensor(const glm::vec3& diagonal);
    void resetInertiaTensor();

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool g);
    /// A kinematic body follows its Transform and pushes dynamic bodies; forces do nothing.
    bool isKinematic() const { return kinematic_; }
    void setKinematic(bool k);
    unsigned constraints() const { return constraints_; }
    void setConstraints(unsigned c);
    Interpolation interpolation() const { return interpolation_; }
    void setInterpolation(Interpolation i) { interpolation_ = i; }

    /// Velocity of the centre of mass, world, m/s.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    /// World, rad/s.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);
    /// Velocity of the body's material at a world point, m/s.
    glm::vec3 pointVelocity(const glm::vec3& worldPoint) const;

    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void addRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);
    /// A force at a world point: also turns the body about its centre of mass.
    void addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode = ForceMode::Force);

    /// The pose to draw at `alpha` (0..1) of the way from the previous step to the latest
    /// (Time::fixedAlpha()); the latest pose when interpolation is None.
    Pose interpolatedPose(float alpha) const;

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    struct Pending {
        glm::vec3 force{0.f}, acceleration{0.f}, impulse{0.f}, velocityChange{0.f};
        glm::vec3 torque{0.f}, angularAcceleration{0.f}, angularImpulse{0.f}, angularVelocityChange{0.f};
    };
    bool refuseIfNotFinite(const glm::vec3& v, const char* what) const;
    void massChanged();
    /// The step: drag, then what was added since the last step, into the Bullet body.
    void applyDragAndPending(float dt);

    float mass_ = 1.f;
    float drag_ = 0.f;
    float angularDrag_ = 0.05f;
    bool hasCenterOfMass_ = false;
    glm::vec3 centerOfMass_{0.f};
    bool hasInertia_ = false;
    glm::vec3 inertia_{1.f};
    glm::vec3 autoInertia_{1.f};
    bool useGravity_ = true;
    bool kinematic_ = false;
    unsigned constraints_ = FreezeNone;
    Interpolation interpolation_ = Interpolation::None;
    glm::vec3 velocity_{0.f};  // while out of the world
    glm::vec3 angularVelocity_{0.f};
    Pending pending_;
    physics_detail::BodyProxy* proxy_ = nullptr;
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine

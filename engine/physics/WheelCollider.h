#pragma once
// A wheel of a rigid-body vehicle: suspension, tyre and spin, simulated inside the physics
// step of the rigid body above it.
//
// How it works. The wheel lives on a child object of the body. Its object's origin is the
// top of the suspension (where the spring is fixed to the frame) and its object's up axis is
// the suspension axis; its object's forward is the rolling direction with no steering. The
// wheel is not a collision shape: every step it casts one ray from the top straight down the
// suspension axis, suspensionDistance + radius long, against everything on the layers the
// wheel's own layer collides with, leaving out its own body and every trigger.
//
// Suspension. The ray's hit distance minus the radius is how far the suspension is
// extended (0 = fully compressed, suspensionDistance = fully extended). The spring is at rest
// at targetPosition of the travel (0 = fully extended, 1 = fully compressed), so it pushes
// with spring × (rest extension − extension) plus damper × the speed at which the top closes
// on the ground. A suspension only pushes: negative totals are 0. That push is the wheel's
// load. It acts along the ground normal (the fork carries the part across the suspension
// axis, so a pitched or leaning frame is not pushed along by its own springs) at the force
// application point, which sits forceAppPointDistance above the bottom of the wheel along
// the suspension axis (0 = at the contact). Every wheel of a body reads the body as it was
// at the start of the step, so the order of the wheels does not matter.
//
// Tyre. The contact has a forward direction (the wheel's forward turned by steerAngle about
// the suspension axis, laid into the ground plane) and a sideways one. Slip is measured as a
// speed, m/s: forward slip = spin speed at the rim − ground speed along forward, sideways
// slip = ground speed across. Each friction curve turns slip into a grip coefficient that
// rises straight to (extremumSlip, extremumValue), then eases to (asymptoteSlip,
// asymptoteValue) and stays there; times stiffness, times the load, it is a force. Below the
// extremum the tyre behaves as a stiff spring on slip (slope extremumValue / extremumSlip ×
// load); beyond it, the force is capped by the curve at the slip the step started with, so
// a spinning or sliding tyre loses grip the way the curve says. Forward and sideways forces
// share one friction ellipse.
//
// Why it is stable at 50 Hz. The tyre forces and the wheel's spin are not integrated
// explicitly (a 2 kg wheel against a 450 N/(m/s) slip stiffness would explode in one step).
// Instead, each step solves for the impulses that bring every contact's slip to what the
// curve allows, with a few sequential-impulse passes over the wheels of the body, on the
// velocities the body would have after gravity and suspension: the slip spring is solved
// implicitly (softness 1 / (slope × dt)), and each impulse is clamped to the curve's force ×
// dt. Motor torque spins the wheel before the passes; brake torque is one more row that
// drives the spin towards zero with at most brakeTorque × dt; wheelDampingRate slows the
// spin a little every step (rolling loss). The road's reaction spins the wheel through the
// forward row. The impulses end up in the body's velocities; Bullet then integrates the body.
//
// Outputs are those of the last step: rpm (spin, turns a minute), isGrounded, the ground hit
// (load in N, slips in m/s) and the pose for the wheel's mesh (centre at the suspension's
// extension, turned by steering and spin). The ground is treated as static: a wheel standing
// on another body does not push it. Motor and brake torques do not react on the frame. A
// body simulates up to 16 wheels. Settings are refused (one log line, value kept) when not
// finite or out of range.
#include "engine/core/Behaviour.h"
#include "engine/physics/RayNeighbourhood.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <span>

namespace engine {

class Collider;
class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct BodyProxy;
}

/// The suspension spring: N/m, N·s/m, and the rest point as a fraction of the travel.
struct JointSpring {
    float spring = 35000.f;
    float damper = 4500.f;
    float targetPosition = 0.5f;
};

/// Grip against slip speed (m/s); see the block above.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.f;

    /// Grip coefficient at `slip` (either sign), stiffness included.
    float evaluate(float slip) const;
    /// The most grip the tyre can give at `slip`: the peak below the extremum, the curve beyond.
    float limit(float slip) const;
};

struct WheelHit {
    glm::vec3 point{0.f};        // world, m
    glm::vec3 normal{0.f};       // ground normal
    glm::vec3 forwardDir{0.f};   // rolling direction in the ground plane
    glm::vec3 sidewaysDir{0.f};  // to the right of forwardDir
    float force = 0.f;           // suspension load, N
    float forwardSlip = 0.f;     // m/s; positive when the tyre spins faster than the ground passes
    float sidewaysSlip = 0.f;    // m/s along sidewaysDir
    Collider* collider = nullptr;
};

class WheelCollider : public Behaviour {
public:
    WheelCollider() = default;
    WheelCollider(const WheelCollider& o);
    ~WheelCollider() override;

    float radius() const { return radius_; }
    void setRadius(float m);
    float suspensionDistance() const { return suspensionDistance_; }
    void setSuspensionDistance(float m);
    const JointSpring& suspensionSpring() const { return spring_; }
    void setSuspensionSpring(const JointSpring& s);
    float forceAppPointDistance() const { return forceAppPointDistance_; }
    void setForceAppPointDistance(float m);
    /// kg; the spin inertia is that of a disc, mass × radius² / 2.
    float mass() const { return mass_; }
    void setMass(float kg);
    /// N·m·s of spin loss.
    float wheelDampingRate() const { return dampingRate_; }
    void setWheelDampingRate(float r);
    const WheelFrictionCurve& forwardFriction() const { return forward_; }
    void setForwardFriction(const WheelFrictionCurve& c);
    const WheelFrictionCurve& sidewaysFriction() const { return sideways_; }
    void setSidewaysFriction(const WheelFrictionCurve& c);

    /// N·m; positive drives forward.
    float motorTorque() const { return motorTorque_; }
    void setMotorTorque(float nm);
    /// N·m, >= 0.
    float brakeTorque() const { return brakeTorque_; }
    void setBrakeTorque(float nm);
    /// Degrees about the suspension axis; positive turns towards the right.
    float steerAngle() const { return steerAngle_; }
    void setSteerAngle(float degrees);

    /// Spin, turns a minute (positive rolling forward).
    float rpm() const;
    /// The wheel stops turning at once (a vehicle put back at rest).
    void stopSpin() { spin_ = 0.f; }
    bool isGrounded() const { return grounded_; }
    /// The last step's contact; false when the wheel is in the air.
    bool getGroundHit(WheelHit& hit) const;
    /// Where to draw the wheel's mesh: its centre and its rotation (steer and spin included).
    void getWorldPose(glm::vec3& position, glm::quat& rotation) const;
    Rigidbody* attachedRigidbody() const;

    void onEnable() override;
    void onDisable() override;

    /// One step of every wheel of a body: suspension, tyres, spin. Engine-internal.
    static void simulate(std::span<WheelCollider* const> wheels, physics_detail::BodyProxy& body, float dt,
                         PhysicsWorld& world);

private:
    friend class PhysicsWorld;
    struct Contact;
    bool refuse(float v, bool ok, const char* what) const;
    /// The rolling direction, steer included, for the wheel's world rotation `turned`.
    glm::vec3 forwardDirection(const glm::quat& turned) const;
    float spinInertia() const { return 0.5f * mass_ * radius_ * radius_; }
    void castSuspension(PhysicsWorld& world, const physics_detail::BodyProxy& body, const glm::vec3& v,
                        const glm::vec3& w, const glm::vec3& com, Contact& c);
    void spinInAir(float dt);

    float radius_ = 0.5f;
    float suspensionDistance_ = 0.3f;
    JointSpring spring_;
    float forceAppPointDistance_ = 0.f;
    float mass_ = 20.f;
    float dampingRate_ = 0.25f;
    WheelFrictionCurve forward_;
    WheelFrictionCurve sideways_{0.2f, 1.f, 0.5f, 0.75f, 1.f};
    float motorTorque_ = 0.f;
    float brakeTorque_ = 0.f;
    float steerAngle_ = 0.f;

    // State of the last step.
    float spin_ = 0.f;       // rad/s
    float spinAngle_ = 0.f;  // rad, for the mesh
    float extension_ = 0.f;  // m from the top to the centre
    bool grounded_ = false;
    WheelHit hit_;
    RayNeighbourhood near_;  // what the suspension ray keeps between steps (never copied)
    Ref<Rigidbody> body_;    // set by the world while attached
    PhysicsWorld* world_ = nullptr;
};

}  // namespace engine

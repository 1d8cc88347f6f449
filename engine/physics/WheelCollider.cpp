/*
 * Simulates the wheels of one rigid body for a fixed step and keeps the settings and last results
 * that callers read. Setters only store checked values; simulate picks them up at the next step.
 * It reads the Bullet body's velocities once, casts the suspension rays, works out each tyre's
 * limits, then iterates on local copies of the velocities and writes them back at the end. The
 * wheels influence each other only through those shared copies, while spin, spin angle and ground
 * hit stay on the wheel from step to step.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

using physics_detail::finite;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {
constexpr float twoPi = 2.f * std::numbers::pi_v<float>;
constexpr int solverPasses = 8;
// Sizes the contact array in simulate; wheels past this count are left out of the step, so their
// spin and hit do not change.
constexpr std::size_t maxWheelsPerBody = 16;

glm::mat3 toGlm3(const btMatrix3x3& m) {
    glm::mat3 out;
    // Bullet indexes row first and glm column first, hence the swapped indices.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
    return out;
}

// extremumSlip must be above zero because evaluate and simulate divide by it. Equal slips are
// allowed: evaluate then never reaches the blend that divides by their difference.
bool validCurve(const WheelFrictionCurve& c) {
    return finite(c.extremumSlip) && finite(c.extremumValue) && finite(c.asymptoteSlip) && finite(c.asymptoteValue) &&
           finite(c.stiffness) && c.extremumSlip > 0.f && c.asymptoteSlip >= c.extremumSlip && c.extremumValue >= 0.f &&
           c.asymptoteValue >= 0.f && c.stiffness >= 0.f;
}
}  // namespace

// ---------------------------------------------------------------------------------------
// Friction curve.

float WheelFrictionCurve::evaluate(float slip) const {
    const float s = std::fabs(slip);
    float v;
    if (s <= extremumSlip) v = extremumValue * s / extremumSlip;
    else if (s >= asymptoteSlip) v = asymptoteValue;
    else {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        // Smoothstep between the two points. With the default curve, slip 0.6 gives t = 0.5 and a
        // grip of 0.75.
        v = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.f - 2.f * t);
    }
    return v * stiffness;
}

// Below the extremum the solver's softness already supplies the rising slope, so the cap has to be
// the full peak. At slip 0.1 the default curve evaluates to 0.25, but the limit is 1.
float WheelFrictionCurve::limit(float slip) const {
    return std::fabs(slip) <= extremumSlip ? extremumValue * stiffness : evaluate(slip);
}

// ---------------------------------------------------------------------------------------
// Settings.

WheelCollider::WheelCollider(const WheelCollider& o)
    : Behaviour(o),
      radius_(o.radius_),
      suspensionDistance_(o.suspensionDistance_),
      spring_(o.spring_),
      forceAppPointDistance_(o.forceAppPointDistance_),
      mass_(o.mass_),
      dampingRate_(o.dampingRate_),
      forward_(o.forward_),
      sideways_(o.sideways_),
      motorTorque_(o.motorTorque_),
      brakeTorque_(o.brakeTorque_),
      steerAngle_(o.steerAngle_),
      extension_(o.suspensionDistance_) {}

WheelCollider::~WheelCollider() {
    // world_ is null while the wheel is not attached; otherwise the world must drop its pointer
    // before the wheel goes.
    if (world_) world_->detach(*this);
}

void WheelCollider::onEnable() {
    if (Scene* s = gameObject().scene()) s->physics().attach(*this);
}

void WheelCollider::onDisable() {
    if (world_) world_->detach(*this);
    // Makes getGroundHit report no contact and getWorldPose draw the wheel at full extension while
    // disabled. The spin is kept.
    grounded_ = false;
}

// Returns true when the value must not be stored, so setters assign only on false. The caller
// works out the range test and passes it as ok; finiteness is checked here.
bool WheelCollider::refuse(float v, bool ok, const char* what) const {
    if (finite(v) && ok) return false;
    logf("WheelCollider: {} {} for \"{}\" refused; kept", what, v, name());
    return true;
}

void WheelCollider::setRadius(float m) {
    if (!refuse(m, m > 0.f, "radius")) radius_ = m;
}
void WheelCollider::setSuspensionDistance(float m) {
    if (!refuse(m, m >= 0.f, "suspension distance")) suspensionDistance_ = m;
}
void WheelCollider::setSuspensionSpring(const JointSpring& s) {
    // The spring is taken whole or not at all, so one bad member keeps all three old values.
    const bool ok = finite(s.spring) && finite(s.damper) && finite(s.targetPosition) && s.spring >= 0.f &&
                    s.damper >= 0.f && s.targetPosition >= 0.f && s.targetPosition <= 1.f;
    if (!ok) {
        logf("WheelCollider: suspension spring for \"{}\" refused; kept", name());
        return;
    }
    spring_ = s;
}
void WheelCollider::setForceAppPointDistance(float m) {
    if (!refuse(m, true, "force application point distance")) forceAppPointDistance_ = m;
}
void WheelCollider::setMass(float kg) {
    if (!refuse(kg, kg > 0.f, "mass")) mass_ = kg;
}
void WheelCollider::setWheelDampingRate(float r) {
    if (!refuse(r, r >= 0.f, "damping rate")) dampingRate_ = r;
}
void WheelCollider::setForwardFriction(const WheelFrictionCurve& c) {
    if (!validCurve(c)) {
        logf("WheelCollider: forward friction curve for \"{}\" refused; kept", name());
        return;
    }
    forward_ = c;
}
void WheelCollider::setSidewaysFriction(const WheelFrictionCurve& c) {
    if (!validCurve(c)) {
        logf("WheelCollider: sideways friction curve for \"{}\" refused; kept", name());
        return;
    }
    sideways_ = c;
}
void WheelCollider::setMotorTorque(float nm) {
    if (!refuse(nm, true, "motor torque")) motorTorque_ = nm;
}
void WheelCollider::setBrakeTorque(float nm) {
    if (!refuse(nm, nm >= 0.f, "brake torque")) brakeTorque_ = nm;
}
void WheelCollider::setSteerAngle(float degrees) {
    if (!refuse(degrees, true, "steer angle")) steerAngle_ = degrees;
}

// ---------------------------------------------------------------------------------------
// Outputs.

float WheelCollider::rpm() const { return spin_ * 60.f / twoPi; }

bool WheelCollider::getGroundHit(WheelHit& hit) const {
    // The caller's hit is left untouched when the wheel is in the air.
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

Rigidbody* WheelCollider::attachedRigidbody() const { return body_.get(); }

glm::vec3 WheelCollider::forwardDirection(const glm::quat& turned) const {
    // The forward axis is taken to world space first, then turned about the world-space suspension
    // axis. An unrotated wheel steered by 90 degrees points along +x.
    return glm::angleAxis(glm::radians(steerAngle_), turned * glm::vec3(0, 1, 0)) * (turned * glm::vec3(0, 0, 1));
}

void WheelCollider::getWorldPose(glm::vec3& position, glm::quat& rotation) const {
    const Transform& t = transform();
    const glm::vec3 up = t.up();
    position = t.position() - up * (grounded_ ? extension_ : suspensionDistance_);
    // Read right to left: spin about the wheel's own x axle, then the object's rotation, then
    // steering about the suspension axis. Another order would tilt the axle as the wheel turns.
    rotation = glm::normalize(glm::angleAxis(glm::radians(steerAngle_), up) * t.rotation() *
                              glm::angleAxis(spinAngle_, glm::vec3(1.f, 0.f, 0.f)));
}

// ---------------------------------------------------------------------------------------
// The step.

// One grounded wheel's part of the body's solve.
struct WheelCollider::Contact {
    bool grounded = false;
    float load = 0.f;      // N
    glm::vec3 point{0.f};  // where the tyre forces act, world
    glm::vec3 forward{0.f}, side{0.f};
    float forwardLimit = 0.f, sideLimit = 0.f;        // N·s this step
    float forwardSoftness = 0.f, sideSoftness = 0.f;  // (m/s) per N·s
    float forwardImpulse = 0.f, sideImpulse = 0.f, brakeImpulse = 0.f;
};

// v and w must be the body's velocities at the start of the step, about the centre of mass com.
// Fills the contact and the hit except for the two slips, which simulate writes once the solve is
// done.
void WheelCollider::castSuspension(PhysicsWorld& world, const physics_detail::BodyProxy& body, const glm::vec3& v,
                                   const glm::vec3& w, const glm::vec3& com, Contact& c) {
    const Transform& t = transform();
    const glm::vec3 top = t.position();
    const glm::quat turned = t.rotation();  // once: up and forward come from the same rotation
    const glm::vec3 up = turned * glm::vec3(0, 1, 0);
    const glm::vec3 down = -up;
    RaycastHit ray;
    const bool hit = world.raycastNear(top, down, suspensionDistance_ + radius_,
                                       Physics::collisionMask(gameObject().layer()), ray, near_, body.owner);
    grounded_ = hit;
    if (!hit) {
        extension_ = suspensionDistance_;
        // A cleared contact has zero limits, which keeps this wheel out of the solver passes.
        c = {};
        return;
    }
    // The load uses this unclamped value, so a hit nearer than the radius gives a negative
    // extension and a harder push; only the stored extension_ is clamped for drawing. With default
    // settings, a hit at 0.6 m gives extension 0.1 against a rest of 0.15, so the spring alone
    // pushes with 1750 N.
    const float extension = ray.distance - radius_;
    extension_ = std::clamp(extension, 0.f, suspensionDistance_);
    const float restExtension = suspensionDistance_ * (1.f - spring_.targetPosition);
    // Speed of the suspension top along down, including the body's turning; positive while
    // compressing, so the damper adds to the load then and takes from it on rebound.
    const float closing = glm::dot(v + glm::cross(w, top - com), down);
    c.grounded = true;
    c.load = std::max(0.f, spring_.spring * (restExtension - extension) + spring_.damper * closing);
    c.point = top + down * (ray.distance - forceAppPointDistance_);

    const glm::vec3 n = ray.normal;
    const glm::vec3 along = forwardDirection(turned);
    glm::vec3 fwd = along - n * glm::dot(along, n);
    const float len = glm::length(fwd);
    // When the rolling direction is nearly parallel to the ground normal nothing is left to
    // normalise. The zero vector tells simulate to give this wheel no tyre forces.
    c.forward = len > 1e-4f ? fwd / len : glm::vec3(0.f);
    c.side = glm::cross(n, c.forward);

    hit_.point = ray.point;
    hit_.normal = n;
    hit_.forwardDir = c.forward;
    hit_.sidewaysDir = c.side;
    hit_.force = c.load;
    hit_.collider = ray.collider;
}

void WheelCollider::spinInAir(float dt) {
    const float inertia = spinInertia();
    spin_ += motorTorque_ * dt / inertia;
    // Dividing instead of subtracting keeps strong damping from reversing the spin.
    spin_ /= 1.f + dampingRate_ * dt / inertia;
    const float brake = brakeTorque_ * dt / inertia;
    // The brake stops at zero rather than driving the wheel backwards. With the default inertia of
    // 2.5, 100 N·m over 0.02 s takes off 0.8 rad/s, so a spin of 0.5 ends at 0.
    spin_ = spin_ > 0.f ? std::max(0.f, spin_ - brake) : std::min(0.f, spin_ + brake);
}

void WheelCollider::simulate(std::span<WheelCollider* const> wheels, physics_detail::BodyProxy& body, float dt,
                             PhysicsWorld& world) {
    btRigidBody& b = *body.body;
    const float invMass = b.getInvMass();
    const glm::mat3 invInertia = toGlm3(b.getInvInertiaTensorWorld());
    const glm::vec3 com = toGlm(b.getCenterOfMassPosition());
    glm::vec3 v = toGlm(b.getLinearVelocity());
    glm::vec3 w = toGlm(b.getAngularVelocity());
    std::array<Contact, maxWheelsPerBody> contacts{};
    const std::size_t count = std::min(wheels.size(), maxWheelsPerBody);

    // Suspension: explicit forces, all from where the body stands at the start of the step.
    // The load pushes along the ground normal: a tilted frame is not propelled by its own
    // springs (the fork carries the sideways part).
    glm::vec3 suspensionForce(0.f), suspensionTorque(0.f);
    for (std::size_t i = 0; i < count; ++i) {
        Contact& c = contacts[i];
        // Passes the untouched v and w; the sums are added only after the loop, so no wheel sees
        // another's push.
        wheels[i]->castSuspension(world, body, v, w, com, c);
        if (!c.grounded) continue;
        const glm::vec3 force = wheels[i]->hit_.normal * c.load;
        suspensionForce += force;
        suspensionTorque += glm::cross(c.point - com, force);
    }
    // Kept from before the suspension push, because the tyre limits below are chosen from the slip
    // at the start of the step.
    const glm::vec3 v0 = v, w0 = w;
    v += suspensionForce * (invMass * dt);
    w += invInertia * suspensionTorque * dt;

    // Tyre limits and softness from the slip the step starts with; motor spins the wheel.
    for (std::size_t i = 0; i < count; ++i) {
        WheelCollider& wheel = *wheels[i];
        Contact& c = contacts[i];
        // These wheels get motor, damping and brake here and keep zero limits, so the passes skip
        // them.
        if (!c.grounded || c.load <= 0.f || c.forward == glm::vec3(0.f)) {
            wheel.spinInAir(dt);
            continue;
        }
        const glm::vec3 vp = v0 + glm::cross(w0, c.point - com);
        const float forwardSlip = wheel.spin_ * wheel.radius_ - glm::dot(vp, c.forward);
        const float sideSlip = glm::dot(vp, c.side);
        c.forwardLimit = wheel.forward_.limit(forwardSlip) * c.load * dt;
        c.sideLimit = wheel.sideways_.limit(sideSlip) * c.load * dt;
        const float forwardStiffness =
            c.load * wheel.forward_.stiffness * wheel.forward_.extremumValue / wheel.forward_.extremumSlip;
        const float sideStiffness =
            c.load * wheel.sideways_.stiffness * wheel.sideways_.extremumValue / wheel.sideways_.extremumSlip;
        // At 1000 N the default forward curve has a slope of 2500 N per m/s; over 0.02 s that is a
        // softness of 0.02 and a limit of 20 N·s. With no stiffness the huge softness makes the
        // impulse practically nil and avoids dividing by zero.
        c.forwardSoftness = forwardStiffness > 0.f ? 1.f / (forwardStiffness * dt) : 1e9f;
        c.sideSoftness = sideStiffness > 0.f ? 1.f / (sideStiffness * dt) : 1e9f;
        const float inertia = wheel.spinInertia();
        wheel.spin_ += wheel.motorTorque_ * dt / inertia;
        wheel.spin_ /= 1.f + wheel.dampingRate_ * dt / inertia;
    }

    // Sequential impulses on the velocities the body would have after gravity.
    const glm::vec3 gravityStep = toGlm(b.getGravity()) * dt;
    // Gravity is included so that the tyres resist this step's pull, for example on a slope, and
    // not one step late.
    glm::vec3 vs = v + gravityStep;
    auto applyAt = [&](const glm::vec3& point, const glm::vec3& impulse) {
        vs += impulse * invMass;
        w += invInertia * glm::cross(point - com, impulse);
    };
    // Speed gained at the point along dir per unit of impulse there, from both the push and the
    // turning it causes.
    auto effectiveInverseMass = [&](const glm::vec3& point, const glm::vec3& dir) {
        const glm::vec3 rd = glm::cross(point - com, dir);
        return invMass + glm::dot(rd, invInertia * rd);
    };
    // Correcting one wheel disturbs the others through the shared body, so the rows are repeated
    // to settle together.
    for (int pass = 0; pass < solverPasses; ++pass) {
        for (std::size_t i = 0; i < count; ++i) {
            Contact& c = contacts[i];
            if (c.forwardLimit <= 0.f && c.sideLimit <= 0.f) continue;
            WheelCollider& wheel = *wheels[i];
            const float inertia = wheel.spinInertia();
            const float r = wheel.radius_;
            // Forward: the ground along forward against the rim's speed.
            glm::vec3 vp = vs + glm::cross(w, c.point - com);
            const float forwardError = glm::dot(vp, c.forward) - wheel.spin_ * r;
            // The last term is the wheel's own give: an impulse at the rim also changes the rim
            // speed by r² / inertia.
            const float kForward = effectiveInverseMass(c.point, c.forward) + r * r / inertia;
            // Moves the accumulated impulse towards slip / softness. With a softness of 0.02, a
            // remaining slip of 0.2 m/s settles at 10 N·s, the curve's 500 N over 0.02 s.
            float forward = c.forwardImpulse -
                            (forwardError + c.forwardSoftness * c.forwardImpulse) / (kForward + c.forwardSoftness);
            // Sideways: no speed across.
            const float sideError = glm::dot(vp, c.side);
            const float kSide = effectiveInverseMass(c.point, c.side);
            float side = c.sideImpulse - (sideError + c.sideSoftness * c.sideImpulse) / (kSide + c.sideSoftness);
            // One friction ellipse for both.
            const float fx = c.forwardLimit > 0.f ? forward / c.forwardLimit : 0.f;
            const float fy = c.sideLimit > 0.f ? side / c.sideLimit : 0.f;
            const float e = fx * fx + fy * fy;
            // Outside the ellipse both parts shrink by the same factor, keeping the force's
            // direction: both at their full limit gives e = 2, so each is scaled to about 0.71.
            if (e > 1.f) {
                const float scale = 1.f / std::sqrt(e);
                forward *= scale;
                side *= scale;
            }
            if (c.forwardLimit <= 0.f) forward = 0.f;
            if (c.sideLimit <= 0.f) side = 0.f;
            // The clamps act on the step's total, so only the change since the last pass goes into
            // the body and the spin.
            const float dForward = forward - c.forwardImpulse;
            const float dSide = side - c.sideImpulse;
            c.forwardImpulse = forward;
            c.sideImpulse = side;
            applyAt(c.point, c.forward * dForward + c.side * dSide);
            wheel.spin_ -= dForward * r / inertia;
            // Brake: the spin towards zero, at most brakeTorque × dt.
            if (wheel.brakeTorque_ > 0.f) {
                const float limit = wheel.brakeTorque_ * dt;
                // Also an accumulated total, so all passes together stay within one step of brake
                // torque. At spin 1, inertia 2.5 and a limit of 2, the wanted -2.5 becomes -2 and
                // leaves a spin of 0.2.
                const float brake = std::clamp(c.brakeImpulse - wheel.spin_ * inertia, -limit, limit);
                wheel.spin_ += (brake - c.brakeImpulse) / inertia;
                c.brakeImpulse = brake;
            }
        }
    }

    for (std::size_t i = 0; i < count; ++i) {
        WheelCollider& wheel = *wheels[i];
        // Wrapped to within one turn so the angle does not grow without bound; wheels in the air
        // advance too.
        wheel.spinAngle_ = std::fmod(wheel.spinAngle_ + wheel.spin_ * dt, twoPi);
        const Contact& c = contacts[i];
        if (!c.grounded) continue;
        const glm::vec3 vp = vs + glm::cross(w, c.point - com);
        // The reported slips are those left after the solve, not the starting ones that chose the
        // limits.
        wheel.hit_.forwardSlip = wheel.spin_ * wheel.radius_ - glm::dot(vp, c.forward);
        wheel.hit_.sidewaysSlip = glm::dot(vp, c.side);
    }
    // Bullet adds gravity itself when it integrates, so the share added for the solve is taken
    // out; otherwise it would count twice.
    b.setLinearVelocity(toBt(vs - gravityStep));
    b.setAngularVelocity(toBt(w));
}

}  // namespace engine

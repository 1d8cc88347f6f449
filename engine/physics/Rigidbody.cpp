/*
 * Keeps one body's settings, checks the numbers game code hands in, and gathers forces until the
 * step uses them. Setters for mass properties, gravity, kinematic state and constraints store the
 * value first, then tell the world, which reads it back from here. Forces pile up in pending_
 * until applyDragAndPending turns them into a change of velocity for Bullet to integrate.
 * Velocities live in the Bullet body while there is one, otherwise in fields here.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

using physics_detail::finite;
using physics_detail::toBt;
using physics_detail::toGlm;

namespace {
// glm indexes column first and Bullet row first, so the indices swap; copying them in the same
// order would give the transpose.
glm::mat3 toGlm3(const btMatrix3x3& m) {
    glm::mat3 out;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) out[c][r] = m[r][c];
    return out;
}
}  // namespace

// Copies settings only. World, proxy, velocities and pending forces stay behind, since the copy
// has no Bullet body until it enters a world itself.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Behaviour(o),
      mass_(o.mass_),
      drag_(o.drag_),
      angularDrag_(o.angularDrag_),
      hasCenterOfMass_(o.hasCenterOfMass_),
      centerOfMass_(o.centerOfMass_),
      hasInertia_(o.hasInertia_),
      inertia_(o.inertia_),
      useGravity_(o.useGravity_),
      kinematic_(o.kinematic_),
      constraints_(o.constraints_),
      interpolation_(o.interpolation_) {}

Rigidbody::~Rigidbody() {
    if (world_) world_->detach(*this);
}

void Rigidbody::onEnable() {
    if (Scene* s = gameObject().scene()) s->physics().attach(*this);
}

void Rigidbody::onDisable() {
    // Leaves through the world it joined, not its object's current scene, which may have changed
    // since.
    if (world_) world_->detach(*this);
}

// True means the caller must drop the value. One NaN added to a pending sum or a velocity would
// stay there, as NaN plus anything is NaN.
bool Rigidbody::refuseIfNotFinite(const glm::vec3& v, const char* what) const {
    if (finite(v)) return false;
    logf("Rigidbody: non-finite {} ({}, {}, {}) for \"{}\" dropped", what, v.x, v.y, v.z, name());
    return true;
}

void Rigidbody::massChanged() {
    if (world_) world_->bodyChanged(*this);
}

void Rigidbody::setMass(float kg) {
    // Written as !(kg > 0) so that NaN, which fails every comparison, is refused too.
    // applyDragAndPending divides by this mass.
    if (!(kg > 0.f) || !finite(kg)) {
        logf("Rigidbody: mass {} for \"{}\" refused (must be > 0 kg)", kg, name());
        return;
    }
    mass_ = kg;
    massChanged();
}

void Rigidbody::setDrag(float d) {
    if (!(d >= 0.f) || !finite(d)) {
        logf("Rigidbody: drag {} for \"{}\" refused", d, name());
        return;
    }
    // The world need not be told: applyDragAndPending reads the drag afresh each step.
    drag_ = d;
}

void Rigidbody::setAngularDrag(float d) {
    if (!(d >= 0.f) || !finite(d)) {
        logf("Rigidbody: angular drag {} for \"{}\" refused", d, name());
        return;
    }
    angularDrag_ = d;
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (hasCenterOfMass_) return centerOfMass_;
    return proxy_ ? proxy_->centerOfMass : glm::vec3(0.f);
}

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    if (refuseIfNotFinite(local, "centre of mass")) return;
    hasCenterOfMass_ = true;
    centerOfMass_ = local;
    // The cheap shift in place comes first; the full rebuild is asked for only when the world
    // declines, or when there is none.
    if (world_ && world_->centerOfMassMoved(*this)) return;
    massChanged();
}

void Rigidbody::resetCenterOfMass() {
    hasCenterOfMass_ = false;
    massChanged();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    const Transform& t = transform();
    // Position and rotation only: the object's scale does not stretch the offset.
    return t.position() + t.rotation() * centerOfMass();
}

glm::vec3 Rigidbody::inertiaTensor() const { return hasInertia_ ? inertia_ : autoInertia_; }

void Rigidbody::setInertiaTensor(const glm::vec3& diagonal) {
    if (refuseIfNotFinite(diagonal, "inertia tensor")) return;
    if (!(diagonal.x > 0.f && diagonal.y > 0.f && diagonal.z > 0.f)) {
        logf("Rigidbody: inertia tensor of \"{}\" must be positive on every axis; kept", name());
        return;
    }
    hasInertia_ = true;
    inertia_ = diagonal;
    massChanged();
}

void Rigidbody::resetInertiaTensor() {
    hasInertia_ = false;
    massChanged();
}

void Rigidbody::setUseGravity(bool g) {
    if (useGravity_ == g) return;
    useGravity_ = g;
    massChanged();
}

void Rigidbody::setKinematic(bool k) {
    if (kinematic_ == k) return;
    kinematic_ = k;
    massChanged();
}

void Rigidbody::setConstraints(unsigned c) {
    constraints_ = c;
    massChanged();
}

glm::vec3 Rigidbody::velocity() const {
    if (proxy_ && proxy_->body) return toGlm(proxy_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const glm::vec3& v) {
    if (refuseIfNotFinite(v, "velocity")) return;
    // Only one of the two is written, by the same test velocity() reads with, so a value set reads
    // back at once.
    if (proxy_ && proxy_->body) proxy_->body->setLinearVelocity(toBt(v));
    else velocity_ = v;
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (proxy_ && proxy_->body) return toGlm(proxy_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    if (refuseIfNotFinite(w, "angular velocity")) return;
    if (proxy_ && proxy_->body) proxy_->body->setAngularVelocity(toBt(w));
    else angularVelocity_ = w;
}

glm::vec3 Rigidbody::pointVelocity(const glm::vec3& worldPoint) const {
    // With a spin of (0, 2, 0) rad/s, a point 3 m along x from the centre of mass gains (0, 0, -6)
    // m/s.
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

// Only sums, one total per mode, so velocity() does not show the push until the next step.
void Rigidbody::addForce(const glm::vec3& force, ForceMode mode) {
    if (refuseIfNotFinite(force, "force")) return;
    switch (mode) {
    case ForceMode::Force: pending_.force += force; break;
    case ForceMode::Acceleration: pending_.acceleration += force; break;
    case ForceMode::Impulse: pending_.impulse += force; break;
    case ForceMode::VelocityChange: pending_.velocityChange += force; break;
    }
}

void Rigidbody::addRelativeForce(const glm::vec3& localForce, ForceMode mode) {
    if (refuseIfNotFinite(localForce, "force")) return;
    // Turned to world space now, so a later rotation of the object does not redirect it.
    addForce(transform().rotation() * localForce, mode);
}

void Rigidbody::addTorque(const glm::vec3& torque, ForceMode mode) {
    if (refuseIfNotFinite(torque, "torque")) return;
    switch (mode) {
    case ForceMode::Force: pending_.torque += torque; break;
    case ForceMode::Acceleration: pending_.angularAcceleration += torque; break;
    case ForceMode::Impulse: pending_.angularImpulse += torque; break;
    case ForceMode::VelocityChange: pending_.angularVelocityChange += torque; break;
    }
}

void Rigidbody::addRelativeTorque(const glm::vec3& localTorque, ForceMode mode) {
    if (refuseIfNotFinite(localTorque, "torque")) return;
    addTorque(transform().rotation() * localTorque, mode);
}

void Rigidbody::addForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint, ForceMode mode) {
    // Both are checked before either is used, so a bad point cannot leave a push without its
    // torque.
    if (refuseIfNotFinite(force, "force") || refuseIfNotFinite(worldPoint, "force position")) return;
    addForce(force, mode);
    addTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

// Needs a live Bullet body, as proxy_ is not checked. Drag acts on the old velocity only, before
// this step's forces are added.
void Rigidbody::applyDragAndPending(float dt) {
    btRigidBody& b = *proxy_->body;
    // Drag 2 at dt 0.02 keeps 0.96 of the speed. Drag 60 would give -0.2; the clamp stops the body
    // instead of reversing it.
    const float keep = std::max(0.f, 1.f - drag_ * dt);
    const float keepAngular = std::max(0.f, 1.f - angularDrag_ * dt);
    const Pending& p = pending_;
    const glm::mat3 invInertia = toGlm3(b.getInvInertiaTensorWorld());
    glm::vec3 v = toGlm(b.getLinearVelocity()) * keep;
    glm::vec3 w = toGlm(b.getAngularVelocity()) * keepAngular;
    // Force and acceleration scale with dt, impulse and velocity change do not. At 80 kg and dt
    // 0.02, 400 N adds 0.1 m/s and an impulse of 40 adds 0.5.
    v += (p.force / mass_ + p.acceleration) * dt + p.impulse / mass_ + p.velocityChange;
    w += invInertia * (p.torque * dt + p.angularImpulse) + p.angularAcceleration * dt + p.angularVelocityChange;
    // The factor multiplies axis by axis, so an axis set to 0 loses its velocity, forces included.
    b.setLinearVelocity(toBt(v) * b.getLinearFactor());
    b.setAngularVelocity(toBt(w) * b.getAngularFactor());
    // Forces last one step; a steady push must be added again before each.
    pending_ = {};
}

Pose Rigidbody::interpolatedPose(float alpha) const {
    if (!proxy_ || !proxy_->body) return {transform().position(), transform().rotation()};
    if (interpolation_ == Interpolation::None) return {proxy_->curPosition, proxy_->curRotation};
    // 0 is the previous step's pose and 1 the current one; clamping means a pose is never
    // extrapolated.
    const float t = mathf::clamp01(alpha);
    return {glm::mix(proxy_->prevPosition, proxy_->curPosition, t),
            glm::normalize(glm::slerp(proxy_->prevRotation, proxy_->curRotation, t))};
}

}  // namespace engine

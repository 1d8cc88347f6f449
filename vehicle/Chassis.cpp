/*
 * Runs a bicycle's physics step as a chain of stages that write torques, drag, steer angle and
 * centre of mass straight into the owner's body and wheels. Order matters because later stages
 * overwrite earlier ones: full pedalling replaces the speed-based angular drag, braking replaces
 * the front force point, and coasting clears torques just set. The chassis itself keeps just its
 * rules; what lasts between steps lives in the owner's parts and in tmpMassShift.
 */
#include "vehicle/Chassis.h"

#include "engine/core/Curve.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

namespace vehicle {

namespace {
constexpr float mphPerMps = 2.237f;
constexpr float fullPedallingThrottle = 0.9f;
constexpr float fullPedallingFactor = 1.2f;
constexpr float fullPedallingAngularDrag = 20.f;
constexpr float reverseTorquePerKmh = 50.f;  // the gear pushes forward again as reverse speed grows
constexpr float brakingFrontApd = 0.25f;
constexpr float minimumFrontApd = 0.001f;
constexpr float massShiftAlongDivisor = 12.5f;  // full weight shift moves the marker 8 cm along ...
constexpr float massShiftAcrossDivisor = 40.f;  // ... and 2.5 cm across

glm::vec3 markerPosition(const ChassisParts& p) { return p.marker ? p.marker->localPosition() : glm::vec3(0.f); }
}  // namespace

void Chassis::settle(engine::Rigidbody& body, const engine::Transform* marker, float normalCoM) {
    // Read before the centre moves and written back after it; read later, it would already include
    // any change the move made. Without a marker, x and z are zero.
    const glm::vec3 inertia = body.inertiaTensor();
    const glm::vec3 m = marker ? marker->localPosition() : glm::vec3(0.f);
    body.setCenterOfMass({m.x, normalCoM, m.z});
    body.setInertiaTensor(inertia);
    body.setInterpolation(engine::Rigidbody::Interpolation::Interpolate);
}

ChassisReadings Chassis::step(const ChassisStep& s, float& tmpMassShift) const {
    ChassisReadings r;
    if (hold(s, tmpMassShift)) return r;
    r.driven = true;
    push(s);
    const ChassisParts& p = s.parts;
    engine::Rigidbody& body = *p.body;
    if (engine::Engine::current().drawing()) {  // nothing reads the wheel meshes but the picture
        spinWheelMesh(*p.front, s.dt);
        spinWheelMesh(*p.rear, s.dt);
    }

    const float speed = glm::length(body.velocity());  // m/s, measured once for the step
    // At 10.5 m/s the drag is 0.05 × airRes and the angular drag 7.525. This must come before
    // pedal(), which may raise the angular drag to 20 for the step.
    if (!s.settings.crashed) {
        body.setDrag(speed / 210.f * s.settings.airRes);
        body.setAngularDrag(speed / 20.f + 7.f);
    }
    r.bikeSpeed = static_cast<float>(engine::mathf::wholeKmh(speed));
    p.front->setForceAppPointDistance(std::max(s.settings.frontWheelAPD - r.bikeSpeed / 1000.f, minimumFrontApd));

    pedal(s, r);
    brake(s, r);
    r.tempMaxWheelAngle = steeringLimit(s, speed, r.bikeSpeed);
    if (rules_.handlebarEveryStep) turnHandlebar(p);
    shiftWeight(s, tmpMassShift);
    coastAndRecentre(s, tmpMassShift);
    // With driveEveryStep set, pedal() writes a rear torque even after a crash, so it is taken off
    // here, once the stages that write torques are done.
    if (s.settings.crashed) p.rear->setMotorTorque(0.f);
    steer(s, r);
    return r;
}

// True ends the step before any cut or thrust is applied. Still zeroes the linear velocity and
// leaves the marker where it is.
bool Chassis::hold(const ChassisStep& s, float tmpMassShift) const {
    const ChassisParts& p = s.parts;
    switch (s.modifiers.hold) {
    case Hold::None: return false;
    case Hold::Brakes:
        // A driven wheel pushes through its brake: a held bicycle loses its pedalling torque too.
        setAllTorques(p, 0.f, stopBrakeTorque);
        return true;
    case Hold::Still:
        setAllTorques(p, 0.f, 0.f);
        placeCentreOfMass(*p.body, restingCentre(s, tmpMassShift));
        p.body->setVelocity(glm::vec3(0.f));
        return true;
    }
    return false;
}

void Chassis::push(const ChassisStep& s) {
    const DriveModifiers& m = s.modifiers;
    // Clears torques left from earlier steps; pedal() may still write new ones later in the same
    // step.
    if (m.cutMotor) {
        s.parts.front->setMotorTorque(0.f);
        s.parts.rear->setMotorTorque(0.f);
    }
    if (m.thrust != 0.f) s.parts.body->addRelativeForce({0.f, 0.f, m.thrust}, engine::ForceMode::Acceleration);
}

void Chassis::spinWheelMesh(engine::WheelCollider& wheel, float dt) {
    engine::Transform& collider = wheel.transform();
    if (collider.childCount() == 0) return;
    engine::Transform& mesh = collider.child(0);
    const glm::vec3 e = mesh.localEulerAngles();
    // The roll read back is subtracted from the heading: steer 10 with z 180 gives -170. The spin
    // follows as a separate turn, 7.2 degrees for 60 rpm over 0.02 s.
    mesh.setLocalEulerAngles({e.x, wheel.steerAngle() - e.z, e.z});
    mesh.rotate({dt * (wheel.rpm() / 60.f * 360.f), 0.f, 0.f});
}

void Chassis::pedal(const ChassisStep& s, ChassisReadings& r) const {
    const ChassisParts& p = s.parts;
    const float v = s.command.throttle;
    const bool crashed = s.settings.crashed;
    if (!rules_.driveEveryStep && (crashed || v <= 0.f)) return;
    const glm::vec3 marker = markerPosition(p);
    const float power = s.settings.legsPower * s.modifiers.power;
    // With power 500 and full throttle the rear torque is -250 standing, 0 at 5 km/h and +50 at 6.
    // bikeSpeed carries no sign, so rolling backwards faster than that also gives a forward push.
    if (s.modifiers.reverse && v > 0.f) {
        // Still rolling forward the gear first pushes forward, so reverse settles near 5 km/h.
        // The front wheel and the brakes are left as they are.
        p.rear->setMotorTorque(r.bikeSpeed * reverseTorquePerKmh - 0.5f * power * v);
    } else {
        p.front->setBrakeTorque(0.f);
        p.rear->setBrakeTorque(0.f);
        if (!crashed && v > fullPedallingThrottle) {
            p.rear->setMotorTorque(fullPedallingFactor * power);
            p.front->setMotorTorque(v);
            p.body->setAngularDrag(fullPedallingAngularDrag);
        } else {
            p.rear->setMotorTorque(power * v);
            p.front->setMotorTorque(s.command.frontDrive * v);
        }
    }
    r.rearWheelTint = WheelTint::Green;
    placeCentreOfMass(*p.body, {marker.x, s.settings.normalCoM, marker.z});
}

void Chassis::brake(const ChassisStep& s, ChassisReadings& r) {
    const ChassisParts& p = s.parts;
    if (!s.settings.crashed && s.command.brake) {
        p.rear->setBrakeTorque(s.settings.brakePower * 0.5f);
        p.front->setForceAppPointDistance(brakingFrontApd);
        r.rearWheelTint = WheelTint::Red;
    } else {
        // Without a brake command this also lifts the torque that an earlier Hold::Brakes left on
        // the wheels.
        p.front->setBrakeTorque(0.f);
        p.rear->setBrakeTorque(0.f);
    }
}

float Chassis::steeringLimit(const ChassisStep& s, float speed, float bikeSpeed) const {
    // Without a curve the limit is 0, so a wheel steered by limit eases to straight ahead. At 10
    // m/s the curve is read at 22 in mph or at 36 in km/h.
    if (!s.settings.steeringLimit) return 0.f;
    const float at =
        rules_.steeringLimitInMph ? static_cast<float>(engine::mathf::roundToInt(speed * mphPerMps)) : bikeSpeed;
    return s.settings.steeringLimit->evaluate(at);
}

void Chassis::shiftWeight(const ChassisStep& s, float& tmpMassShift) {
    engine::Transform* marker = s.parts.marker;
    if (!marker) return;
    const DriveCommand& c = s.command;
    // Zero is skipped because coastAndRecentre() brings the marker back. A shift of 0.5 puts it at
    // 0.04 m.
    if (c.massShiftAlong != 0.f) {
        tmpMassShift = c.massShiftAlong / massShiftAlongDivisor;
        glm::vec3 m = marker->localPosition();
        m.z = tmpMassShift;
        marker->setLocalPosition(m);
        placeCentreOfMass(*s.parts.body, m);
    }
    if (c.massShiftAcross != 0.f) {
        glm::vec3 m = marker->localPosition();
        m.x = c.massShiftAcross / massShiftAcrossDivisor;
        marker->setLocalPosition(m);
        placeCentreOfMass(*s.parts.body, m);
    }
}

void Chassis::coastAndRecentre(const ChassisStep& s, float& tmpMassShift) {
    const DriveCommand& c = s.command;
    const float v = c.throttle;
    // A negative throttle gets in even when crashed, braking or in a stunt, so it also clears a
    // brake that brake() has just set.
    if ((!s.settings.crashed && v == 0.f && !c.brake && !c.stunt) || v < 0.f) {
        setAllTorques(s.parts, 0.f, 0.f);
        placeCentreOfMass(*s.parts.body, restingCentre(s, tmpMassShift));
    }
    // These move the marker only; the body takes them over at its next centre-of-mass write.
    engine::Transform* marker = s.parts.marker;
    if (!marker) return;
    // tmpMassShift is zeroed after restingCentre() has used it, so a coasting body keeps the old z
    // for this step and takes 0 on the next coasting one.
    if (c.massShiftAlong == 0.f && v >= 0.f && v <= fullPedallingThrottle && !c.brake && !c.stunt) {
        glm::vec3 m = marker->localPosition();
        m.z = 0.f;
        marker->setLocalPosition(m);
        tmpMassShift = 0.f;
    }
    // Sideways, the marker returns only with the throttle closed or negative, and a stunt does not
    // prevent it.
    if (c.massShiftAcross == 0.f && v <= 0.f && !c.brake) {
        glm::vec3 m = marker->localPosition();
        m.x = 0.f;
        marker->setLocalPosition(m);
    }
}

void Chassis::steer(const ChassisStep& s, const ChassisReadings& r) const {
    engine::WheelCollider& front = *s.parts.front;
    // At rate 10 and 0.02 s the ease is 0.2: from 0 towards 20 degrees the wheel goes to 4, then
    // 7.2.
    const float ease = rules_.steerRate * s.dt;
    if (!rules_.steerByLimit) {
        front.setSteerAngle(engine::mathf::lerp(front.steerAngle(), s.command.steer, ease));
        return;
    }
    if (s.settings.crashed || s.command.steer == 0.f) {
        front.setSteerAngle(0.f);
        return;
    }
    front.setSteerAngle(engine::mathf::lerp(front.steerAngle(), r.tempMaxWheelAngle * s.command.steer, ease));
    if (!rules_.handlebarEveryStep) turnHandlebar(s.parts);
}

void Chassis::turnHandlebar(const ChassisParts& p) const {
    if (!p.handlebar) return;
    // The handlebar turns with the fork on the frame; the frame's own lean is already in the
    // wheel collider's rotation.
    const glm::quat fork = p.front->transform().rotation();
    // A unit quaternion's z lies between -1 and 1, so taken as degrees this roll is at most one
    // degree.
    const float roll = rules_.handlebarEveryStep ? fork.z : 0.f;
    p.handlebar->setRotation(fork * engine::mathf::fromEuler({0.f, p.front->steerAngle(), roll}));
}

void Chassis::setAllTorques(const ChassisParts& p, float motor, float brakeTorque) {
    for (engine::WheelCollider* w : {p.front, p.rear}) {
        w->setMotorTorque(motor);
        w->setBrakeTorque(brakeTorque);
    }
}

glm::vec3 Chassis::restingCentre(const ChassisStep& s, float z) {
    return {markerPosition(s.parts).x, s.settings.normalCoM, z};
}

void Chassis::placeCentreOfMass(engine::Rigidbody& body, const glm::vec3& local) {
    // The comparison is exact, so the smallest difference counts as a move.
    if (body.centerOfMass() != local) body.setCenterOfMass(local);
}

}  // namespace vehicle

#include "bike/bicycle_code.h"

#include "bike/RiderStats.h"
#include "bike/SoundManager.h"
#include "bike/controlHub.h"
#include "bike/pedalControls.h"
#include "engine/physics/Collision.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "engine/physics/WheelCollider.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>

namespace bike {

float bicycle_code::bikeSpeed = 0;
bool bicycle_code::isReverseOn = false;

namespace {
const bool registered = engine::registerProcessReset([] {
    bicycle_code::bikeSpeed = 0;
    bicycle_code::isReverseOn = false;
});

using shell::GameState;
using shell::tarnwell_engine;

constexpr float kmhPerMps = 3.6f;
constexpr float mphPerMps = 2.237f;
constexpr float fullPedallingThrottle = 0.9f;
constexpr float fullPedallingFactor = 1.2f;
constexpr float fullPedallingAngularDrag = 20.f;
constexpr float reverseTorquePerKmh = 50.f;  // the gear pushes forward again as reverse speed grows
constexpr float brakingFrontApd = 0.25f;
constexpr float minimumFrontApd = 0.001f;
} // namespace

void bicycle_code::awake() { rbPlayer = getComponent<engine::Rigidbody>(); }

void bicycle_code::start() {
    if (CoM) {
        const glm::vec3 marker = CoM->localPosition();
        CoM->setLocalPosition({marker.x, normalCoM, marker.z});
    }
    ctrlHub = engine::GameObject::find("gameScenario");
    if (ctrlHub) outsideControls = ctrlHub->getComponent<controlHub>();
    if (pedals) linkToStunt = pedals->getComponent<pedalControls>();
    if (coll_frontWheel) frontWheelAPD = coll_frontWheel->forceAppPointDistance();
    if (rbPlayer) {
        // Moving the centre of mass must not change how the bicycle turns: keep the inertia.
        const glm::vec3 inertia = rbPlayer->inertiaTensor();
        rbPlayer->setCenterOfMass(restingCenterOfMass(CoM ? CoM->localPosition().z : 0.f));
        rbPlayer->setInertiaTensor(inertia);
        rbPlayer->setInterpolation(engine::Rigidbody::Interpolation::Interpolate);
    }
    frontWheelTint = rearWheelTint = WheelTint::Black;
    const shell::UserDataMovement stats = riderStats();
    LegsPower = currentLegsPower = stats.userSpeed * power_factor;
    frontBrakePower = stats.userBrke * brake_factor;
}

void bicycle_code::fixedUpdate() {
    if (!rbPlayer || !coll_frontWheel || !coll_rearWheel || !outsideControls) return;
    if (tarnwell_engine::gameStatus == GameState::gamePlay) drive(engine::Time::deltaTime());
    if (tarnwell_engine::gameStatus == GameState::gameOver) holdStill();
}

void bicycle_code::drive(float dt) {
    engine::Rigidbody& rb = *rbPlayer;
    engine::WheelCollider& front = *coll_frontWheel;
    const controlHub& hub = *outsideControls;
    const float v = hub.Vertical;
    const float speed = glm::length(rb.velocity());  // m/s

    spinWheelMesh(front, dt);
    spinWheelMesh(*coll_rearWheel, dt);
    frontWheelTint = rearWheelTint = WheelTint::Black;
    if (!crashed) {
        rb.setDrag(speed / 210.f * airRes);
        rb.setAngularDrag(speed / 20.f + 7.f);
    }
    bikeSpeed = engine::mathf::round(speed * kmhPerMps);
    front.setForceAppPointDistance(std::max(frontWheelAPD - bikeSpeed / 1000.f, minimumFrontApd));
    if (!crashed) pedal(v);
    brake();
    tempMaxWheelAngle = wheelbarRestrictCurve.evaluate(static_cast<float>(engine::mathf::roundToInt(speed * mphPerMps)));
    steer(hub.Horizontal, dt);
    shiftWeight();
    coastAndRecentre(v);
    if (crashed) coll_rearWheel->setMotorTorque(0.f);
}

void bicycle_code::pedal(float v) {
    engine::WheelCollider& front = *coll_frontWheel;
    engine::WheelCollider& rear = *coll_rearWheel;
    if (v <= 0.f) return;
    const float markerZ = CoM ? CoM->localPosition().z : 0.f;
    if (!isReverseOn) {
        front.setBrakeTorque(0.f);
        rear.setBrakeTorque(0.f);
        if (v > fullPedallingThrottle) {
            rear.setMotorTorque(fullPedallingFactor * LegsPower);
            front.setMotorTorque(v);
            rbPlayer->setAngularDrag(fullPedallingAngularDrag);
        } else {
            rear.setMotorTorque(LegsPower * v);
            front.setMotorTorque(outsideControls->tap_factor * v);
        }
    } else {
        // Still rolling forward the gear first pushes forward, so reverse settles near 5 km/h.
        rear.setMotorTorque(bikeSpeed * reverseTorquePerKmh - 0.5f * LegsPower * v);
    }
    rearWheelTint = WheelTint::Green;
    applyCenterOfMass(restingCenterOfMass(markerZ));
}

void bicycle_code::brake() {
    engine::WheelCollider& front = *coll_frontWheel;
    engine::WheelCollider& rear = *coll_rearWheel;
    if (!crashed && outsideControls->rearBrakeOn) {
        rear.setBrakeTorque(frontBrakePower * 0.5f);
        front.setForceAppPointDistance(brakingFrontApd);
        rearWheelTint = WheelTint::Red;
    } else {
        front.setBrakeTorque(0.f);
        rear.setBrakeTorque(0.f);
    }
}

void bicycle_code::steer(float h, float dt) {
    engine::WheelCollider& front = *coll_frontWheel;
    if (crashed || h == 0.f) {
        front.setSteerAngle(0.f);
        return;
    }
    front.setSteerAngle(engine::mathf::lerp(front.steerAngle(), tempMaxWheelAngle * h, 10.f * dt));
    if (steeringWheel) {
        // The handlebar turns with the fork on the frame; the frame's own lean is already in
        // the collider's rotation.
        steeringWheel->setRotation(front.transform().rotation() *
                                   engine::mathf::fromEuler({0.f, front.steerAngle(), 0.f}));
    }
}

void bicycle_code::shiftWeight() {
    if (!CoM) return;
    const controlHub& hub = *outsideControls;
    if (hub.VerticalMassShift != 0.f) {
        tmpMassShift = hub.VerticalMassShift / 12.5f;
        glm::vec3 marker = CoM->localPosition();
        marker.z = tmpMassShift;
        CoM->setLocalPosition(marker);
        applyCenterOfMass(marker);
    }
    if (hub.HorizontalMassShift != 0.f) {
        glm::vec3 marker = CoM->localPosition();
        marker.x = hub.HorizontalMassShift / 40.f;
        CoM->setLocalPosition(marker);
        applyCenterOfMass(marker);
    }
}

void bicycle_code::coastAndRecentre(float v) {
    const controlHub& hub = *outsideControls;
    const bool stunt = stuntInProgress();
    if ((!crashed && v == 0.f && !hub.rearBrakeOn && !stunt) || v < 0.f) {
        setAllTorques(0.f, 0.f);
        applyCenterOfMass(restingCenterOfMass(tmpMassShift));
    }
    if (!CoM) return;
    if (hub.VerticalMassShift == 0.f && v >= 0.f && v <= fullPedallingThrottle && !hub.rearBrakeOn && !stunt) {
        glm::vec3 marker = CoM->localPosition();
        marker.z = 0.f;
        CoM->setLocalPosition(marker);
        tmpMassShift = 0.f;
    }
    if (hub.HorizontalMassShift == 0.f && v <= 0.f && !hub.rearBrakeOn) {
        glm::vec3 marker = CoM->localPosition();
        marker.x = 0.f;
        CoM->setLocalPosition(marker);
    }
}

void bicycle_code::holdStill() {
    setAllTorques(0.f, 0.f);
    applyCenterOfMass(restingCenterOfMass(tmpMassShift));
    rbPlayer->setVelocity(glm::vec3(0.f));
}

void bicycle_code::setAllTorques(float motor, float brakeTorque) {
    for (engine::WheelCollider* w : {coll_frontWheel.get(), coll_rearWheel.get()}) {
        w->setMotorTorque(motor);
        w->setBrakeTorque(brakeTorque);
    }
}

glm::vec3 bicycle_code::restingCenterOfMass(float z) const {
    return {CoM ? CoM->localPosition().x : 0.f, normalCoM, z};
}

void bicycle_code::applyCenterOfMass(const glm::vec3& local) {
    if (rbPlayer->centerOfMass() != local) rbPlayer->setCenterOfMass(local);
}

bool bicycle_code::stuntInProgress() const { return linkToStunt && linkToStunt->stuntIsOn; }

void bicycle_code::spinWheelMesh(engine::WheelCollider& wheel, float dt) {
    engine::Transform& collider = wheel.transform();
    if (collider.childCount() == 0) return;
    engine::Transform& mesh = collider.child(0);
    const glm::vec3 e = mesh.localEulerAngles();
    mesh.setLocalEulerAngles({e.x, wheel.steerAngle() - e.z, e.z});
    mesh.rotate({dt * (wheel.rpm() / 60.f * 360.f), 0.f, 0.f});
}

void bicycle_code::onCollisionEnter(const engine::Collision& collision) {
    if (tarnwell_engine::gameStatus == GameState::gameOver || !collision.gameObject) return;
    SoundManager* sound = SoundManager::instance.get();
    if (!sound) return;
    const engine::GameObject& other = *collision.gameObject;
    if (other.compareTag("Enemy")) sound->enemy_cycle_sound();
    else if (other.compareTag("Wall")) sound->track_sound();
    else if (other.compareTag("Barrier")) sound->barrier_sound();
    else if (other.compareTag("Cone")) sound->cone_sound();
}

void bicycle_code::BoostCycle() { LegsPower *= 5.f; }

void bicycle_code::MakeCycleBoosterFree() { LegsPower = currentLegsPower; }

void bicycle_code::callBooster() { engine::logLine("nitro booster Called"); }

} // namespace bike

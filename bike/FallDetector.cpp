/*
 * Two timers run on the physics step, and whichever first reaches its limit calls fall. A single
 * good step sets its timer back to zero, so short spells do not add up.
 */
#include "bike/FallDetector.h"

#include "bike/bicycle_code.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "racemodel/RaceEvents.h"
#include "shell/tarnwell_engine.h"

#include <cmath>

namespace bike {

namespace {
bool standsOnRoad(const engine::WheelCollider* wheel) {
    engine::WheelHit hit;
    return wheel && wheel->getGroundHit(hit) && hit.collider && hit.collider->gameObject().tag() == "Track";
}
}  // namespace

void FallDetector::awake() { cycle_ = getComponent<bicycle_code>(); }

bool FallDetector::lyingDown(const engine::Transform& bike, float angle) {
    // The y of the up axis is the cosine of the tilt: 1 upright, 0 flat on its side, -1 upside
    // down. At 50 degrees the limit is about 0.64.
    return bike.up().y < std::cos(glm::radians(angle));
}

void FallDetector::fixedUpdate() {
    if (!cycle_) return;
    if (fallen_ && !cycle_->crashed) fallen_ = false;  // restarted: count afresh
    if (fallen_ || shell::tarnwell_engine::gameStatus != shell::GameState::gamePlay) {
        lying_ = offRoad_ = 0;
        return;
    }
    const float dt = engine::Time::deltaTime();
    lying_ = lyingDown(transform(), sideAngle) ? lying_ + dt : 0.f;
    offRoad_ = onTheRoad() ? 0.f : offRoad_ + dt;
    if (lying_ >= lyingTime || offRoad_ >= offRoadTime) fall();
}

bool FallDetector::onTheRoad() const {
    return standsOnRoad(cycle_->coll_frontWheel.get()) || standsOnRoad(cycle_->coll_rearWheel.get());
}

void FallDetector::fall() {
    fallen_ = true;
    lying_ = offRoad_ = 0;
    // Without this the next fixedUpdate would take the fall for a restart and count again. It
    // precedes the event, so listeners find the bicycle already crashed.
    cycle_->crashed = true;
    racemodel::RaceEvents::playerFell.raise();
}

}  // namespace bike

/*
 * Feeds the shared rider logic with one opponent's data: the hub's inputs, the bicycle's crash and
 * reverse state, the bone paths and the parent for the ragdoll. The rigid body is handed over at
 * wake, while the hub and the bicycle are looked up at start. The overrides answer from these
 * links, with neutral values where one is missing.
 */
#include "opponents/Enemy_Logic_Mechanim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyMover.h"

namespace opponents {

// Filled by position, so the order of the entries matters: swapping two would give each bone the
// other's path.
const vehicle::RagdollBonePaths Enemy_Logic_Mechanim::kBonePaths{
    "root/Hips",
    "root/Hips/Spine/Chest",
    "root/Hips/Spine/Chest/Neck/Head",
    "root/Hips/Spine/Chest/lShoulder/lArm",
    "root/Hips/Spine/Chest/lShoulder/lArm/lForearm",
    "root/Hips/Spine/Chest/rShoulder/rArm",
    "root/Hips/Spine/Chest/rShoulder/rArm/rForearm",
    "root/Hips/lUpperLeg",
    "root/Hips/lUpperLeg/lLeg",
    "root/Hips/rUpperLeg",
    "root/Hips/rUpperLeg/rLeg",
};

void Enemy_Logic_Mechanim::awake() {
    if (bikeRideOn) enemyRb = bikeRideOn->getComponent<engine::Rigidbody>();
    setBody(enemyRb.get());
}

void Enemy_Logic_Mechanim::start() {
    if (bikeRideOn) {
        outsideControls = bikeRideOn->getComponent<EnemyControlHub>();
        bikeStatusCrashed = bikeRideOn->getComponent<EnemyMover>();
    }
    // Comes last, so that the hub and bicycle links are in place when riding begins.
    startRiding();
}

vehicle::RiderInputs Enemy_Logic_Mechanim::hubInputs() const {
    const EnemyControlHub* hub = outsideControls.get();
    if (!hub) return {};
    return {hub->EnemyHorizontal, hub->EnemyVertical, hub->EnemyHorizontalMassShift, hub->EnemyVerticalMassShift};
}

vehicle::RiderRates Enemy_Logic_Mechanim::rates() const { return {8, 3, 6, 6, lean_factor}; }

bool Enemy_Logic_Mechanim::bicycleCrashed() const { return bikeStatusCrashed && bikeStatusCrashed->crashed; }

bool Enemy_Logic_Mechanim::reverseOn() const { return bikeStatusCrashed && bikeStatusCrashed->isReverseOn; }

float Enemy_Logic_Mechanim::reverseKmh() const { return bikeStatusCrashed ? bikeStatusCrashed->bikeSpeed : 0.f; }

// A part that the model lacks is skipped, and the log line is written either way.
void Enemy_Logic_Mechanim::hideRider() {
    // The skin goes with the skeleton: left on, it would draw the rider still riding.
    for (const char* part : {"root/Hips", "Cyclist_Man_Character"})
        if (engine::Transform* t = transform().find(part)) t->gameObject().setActive(false);
    engine::logf("RagDoll created");
}

engine::Transform* Enemy_Logic_Mechanim::ragdollParent() const {
    return bikeRideOn ? &bikeRideOn->transform() : nullptr;
}

}  // namespace opponents

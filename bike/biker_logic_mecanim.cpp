/*
 * Ties the shared rider logic to the player's own bicycle and control hub. awake and start gather
 * the references, update refreshes the reverse flag and hands over to RiderLogic::update, and the
 * overridden getters answer the base class from those references. hideRider and
 * RestartBikeAndRider mirror each other: one switches the model's two parts off, the other
 * switches them back on.
 */
#include "bike/biker_logic_mecanim.h"

#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProcessState.h"
#include "engine/physics/Rigidbody.h"

namespace bike {

engine::Ref<biker_logic_mecanim> biker_logic_mecanim::bikerMechanim;

namespace {
const bool registered = engine::registerProcessReset([] { biker_logic_mecanim::bikerMechanim.reset(); });
}

const vehicle::RagdollBonePaths biker_logic_mecanim::kBonePaths{
    "Root_J/Pelvis_J",
    "Root_J/Spline_01_J/Spline_02_J/Chest_J",
    "Root_J/Spline_01_J/Spline_02_J/Chest_J/Neck_J",
    "Root_J/Spline_01_J/Spline_02_J/Chest_J/L_Clavicle_J/L_Arm_J",
    "Root_J/Spline_01_J/Spline_02_J/Chest_J/L_Clavicle_J/L_Arm_J/L_Elbow_J",
    "Root_J/Spline_01_J/Spline_02_J/Chest_J/R_Clavicle_J/R_Arm_J",
    "Root_J/Spline_01_J/Spline_02_J/Chest_J/R_Clavicle_J/R_Arm_J/R_Elbow_J",
    "Root_J/Pelvis_J/L_Hip_J",
    "Root_J/Pelvis_J/L_Hip_J/L_Knee_J",
    "Root_J/Pelvis_J/R_Hip_J",
    "Root_J/Pelvis_J/R_Hip_J/R_Knee_J",
};

// Without an assigned bicycle playerRb stays empty and setBody receives null.
void biker_logic_mecanim::awake() {
    if (bikeRideOn) playerRb = bikeRideOn->getComponent<engine::Rigidbody>();
    setBody(playerRb.get());
    bikerMechanim = *this;
}

void biker_logic_mecanim::start() {
    ctrlHub = engine::GameObject::find("gameScenario");
    if (ctrlHub) outsideControls = ctrlHub->getComponent<controlHub>();
    if (bikeRideOn) bikeStatusCrashed = bikeRideOn->getComponent<bicycle_code>();
    // Comes last so that the hub and the bicycle are already looked up when riding starts.
    startRiding();
}

void biker_logic_mecanim::update() {
    // Copied before the base update because reverseOn() returns this member; a query made during
    // that update then sees this frame's gear.
    isReverseOn = bicycle_code::isReverseOn;
    RiderLogic::update();
}

vehicle::RiderInputs biker_logic_mecanim::hubInputs() const {
    const controlHub* hub = outsideControls.get();
    if (!hub) return {};
    return {hub->Horizontal, hub->Vertical, hub->HorizontalMassShift, hub->VerticalMassShift};
}

vehicle::RiderRates biker_logic_mecanim::rates() const { return {lean_factor, padel_factor, 6, 6, 2}; }

// A missing bicycle component counts as not crashed.
bool biker_logic_mecanim::bicycleCrashed() const { return bikeStatusCrashed && bikeStatusCrashed->crashed; }

float biker_logic_mecanim::reverseKmh() const { return bicycle_code::bikeSpeed; }

void biker_logic_mecanim::hideRider() {
    for (const char* part : {"Cyclist_Man_Character", "Root_J"})
        if (engine::Transform* t = transform().find(part)) t->gameObject().setActive(false);
}

void biker_logic_mecanim::RestartBikeAndRider() {
    // The flag is read here but not cleared, so a later call while it is still set repeats the
    // whole restart.
    if (!outsideControls || !outsideControls->restartBike) return;
    if (engine::GameObject* rag = engine::GameObject::find("maleRag(Clone)")) engine::destroy(*rag);
    for (const char* part : {"Cyclist_Man_Character", "Root_J"})
        if (engine::Transform* t = transform().find(part)) t->gameObject().setActive(true);
    ragdollLaunched = false;
    ragdoll_.reset();
}

}  // namespace bike

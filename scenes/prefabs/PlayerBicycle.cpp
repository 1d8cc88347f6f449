#include "scenes/prefabs/PlayerBicycle.h"

#include "bike/Autopilot.h"

#include "bike/FallDetector.h"
#include "bike/PlayerInput.h"
#include "bike/Power_Player.h"
#include "bike/SwipeDetector.h"
#include "bike/SwipeDrawer.h"
#include "bike/bicycle_code.h"
#include "bike/biker_logic_mecanim.h"
#include "bike/controlHub.h"
#include "bike/keyboardControls.h"
#include "bike/pedalControls.h"
#include "bike/rear_suspensionAmmo.h"
#include "engine/physics/WheelCollider.h"
#include "racemodel/Car.h"
#include "scenes/prefabs/BicycleBody.h"
#include "scenes/prefabs/RiderModel.h"
#include "scenes/prefabs/RiderSkeleton.h"
#include "vehicle/BicycleTuning.h"

namespace scenes {

namespace {
// The rider, wired while inactive so that it wakes with its links set.
void addPlayerRider(const BicycleBody& b, bike::pedalControls& pedals) {
    const RiderModel model = buildRiderModel(*b.root, "char_anim_Player", playerRiderScheme(),
                                             bike::biker_logic_mecanim::kRagdollName, {0.95f, 0.25f, 0.55f, 1.f});
    model.rider->setActive(false);
    auto& logic = model.rider->addComponent<bike::biker_logic_mecanim>();
    mountRider(logic, b, model);
    pedals.riderObject = model.rider;
    pedals.veloMan = model.rider->transform();
    model.rider->setActive(true);
}
}  // namespace

engine::GameObject& buildPlayerBicycle(const glm::vec3& pos, const glm::quat& rot, int model) {
    return buildPlayerBicycle(pos, rot, vehicle::bicycles().model(model));
}

engine::GameObject& buildPlayerBicycle(const glm::vec3& pos, const glm::quat& rot,
                                       const vehicle::BicycleTuning& tuning) {
    BicycleBody b = buildBicycle("PlayerBicycle", pos, rot, tuning);
    engine::GameObject& root = *b.root;
    root.setTag("Player");
    auto& pedals = b.crank->gameObject().addComponent<bike::pedalControls>();
    pedals.pedalLeft = b.pedalLeft;
    pedals.pedalRight = b.pedalRight;
    // The strokes sway a marker of their own: the bicycle's centre-of-mass marker belongs to its
    // physics, which keeps its rider's balance without the sway.
    auto& sway = engine::GameObject::create("pedalSway", &root.transform());
    pedals.CoM = sway.transform();
    pedals.bikeObject = root;
    auto& shock = b.shock->gameObject().addComponent<bike::rear_suspensionAmmo>();
    shock.target = b.shockMount;
    shock.ammoSpring = b.shockSpring;
    shock.pendulumAngle = b.swingArm;
    auto& pickUps = root.addComponent<bike::Power_Player>();
    root.addComponent<racemodel::Car>();

    auto& cycle = root.addComponent<bike::bicycle_code>();
    engine::Ref<bike::bicycle_code> legs = cycle;
    pickUps.legsPower = [legs] { return legs ? legs->LegsPower : 0.f; };
    pickUps.setLegsPower = [legs](float torque) {
        if (legs) legs->setLegsPower(torque);
    };
    cycle.coll_frontWheel = b.frontWheel;
    cycle.coll_rearWheel = b.rearWheel;
    cycle.meshFrontWheel = b.frontWheelMesh;
    cycle.meshRearWheel = b.rearWheelMesh;
    cycle.CoM = b.centreOfMass;
    cycle.normalCoM = tuning.normalCoM;
    cycle.fallenCoM = tuning.frameHeight;
    cycle.steeringWheel = b.handlebar;
    cycle.airRes = tuning.airRes;
    cycle.power_factor = tuning.power_factor;
    cycle.brake_factor = tuning.brake_factor;
    cycle.pedals = &b.crank->gameObject();
    // The track's restart path, when the track has built it.
    if (auto* restart = engine::GameObject::find("RestartNodes")) cycle.path = restart->transform();
    root.addComponent<bike::FallDetector>();
    dressBicycleMeshes(root);
    addPlayerRider(b, pedals);
    return root;
}

engine::GameObject& buildGameScenario() {
    // Each part runs in its own phase, whatever the order it is added in: the input (the
    // frame's snapshot, swipes, the built-in rider) before the controls that write the hub,
    // and those before the bicycle that reads it.
    engine::GameObject& scenario = engine::GameObject::create("gameScenario");
    scenario.addComponent<bike::controlHub>();
    scenario.addComponent<bike::PlayerInput>();
    scenario.addComponent<bike::SwipeDetector>();
    scenario.addComponent<bike::SwipeDrawer>();
    // The built-in rider waits on every track; it rides when asked to.
    scenario.addComponent<bike::Autopilot>().setEnabled(bike::Autopilot::riding);
    scenario.addComponent<bike::keyboardControls>();
    return scenario;
}

}  // namespace scenes

#include "scenes/prefabs/PlayerBicycle.h"

#include "bike/Autopilot.h"

#include "bike/PlayerInput.h"
#include "bike/Power_Player.h"
#include "bike/SwipeDetector.h"
#include "bike/SwipeDrawer.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "bike/keyboardControls.h"
#include "bike/pedalControls.h"
#include "engine/physics/WheelCollider.h"
#include "racemodel/Car.h"
#include "scenes/prefabs/BicycleBody.h"

namespace scenes {

engine::GameObject& buildPlayerBicycle(const glm::vec3& pos, const glm::quat& rot) {
    BicycleBody b = buildBicycleBody("PlayerBicycle", pos, rot);
    engine::GameObject& root = *b.root;
    root.setTag("Player");
    // What the bicycle touches is its frame's collider: finish lines and sensors read its tag.
    b.frame->gameObject().setTag("Player");
    b.crank->gameObject().addComponent<bike::pedalControls>();
    root.addComponent<bike::Power_Player>();
    root.addComponent<racemodel::Car>();

    auto& cycle = root.addComponent<bike::bicycle_code>();
    cycle.coll_frontWheel = b.frontWheel;
    cycle.coll_rearWheel = b.rearWheel;
    cycle.meshFrontWheel = b.frontWheelMesh;
    cycle.meshRearWheel = b.rearWheelMesh;
    cycle.CoM = b.centreOfMass;
    cycle.normalCoM = BicycleTuning::normalCoM;
    cycle.steeringWheel = b.handlebar;
    cycle.airRes = BicycleTuning::airRes;
    cycle.pedals = &b.crank->gameObject();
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

} // namespace scenes

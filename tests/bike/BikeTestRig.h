#pragma once
// A flat test ground with the player's bicycle on it, its control hub on "gameScenario",
// and the race in play: the rig every bicycle test starts from.
#include "bike/PlayerInput.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "scenes/prefabs/PlayerBicycle.h"
#include "shell/tarnwell_engine.h"

#include <cmath>

namespace bike_test {

/// Plays the player's controls from a snapshot the test writes; touches are delivered once.
class ScriptedInput : public bike::InputSource {
public:
    bike::InputSnapshot next;
    void readInput(bike::InputSnapshot& out) override {
        out = next;
        next.touchCount = 0;
        next.pressed.reset();
    }
};

/// A flat road 1000 m across, its top at y = 0 (tagged "Track", so riding it is on the road).
inline engine::GameObject& buildGround() {
    engine::GameObject& ground = engine::GameObject::create("ground");
    ground.setTag("Track");
    ground.transform().setPosition({0.f, -0.5f, 0.f});
    ground.addComponent<engine::BoxCollider>(glm::vec3(1000.f, 1.f, 1000.f));
    return ground;
}

/// A speed in m/s that the bicycle reads back as exactly `kmh` km/h (|v| × 3.6 in floats).
inline float mpsReadingAs(float kmh) {
    float v = kmh / 3.6f;
    for (int i = 0; i < 8 && v * 3.6f != kmh; ++i) v = std::nextafter(v, v * 3.6f < kmh ? 1e9f : 0.f);
    return v;
}

struct Rig {
    engine::Engine e;
    engine::GameObject* scenario = nullptr;
    bike::controlHub* hub = nullptr;
    engine::GameObject* player = nullptr;
    bike::bicycle_code* cycle = nullptr;
    engine::Rigidbody* body = nullptr;

    /// `withControls`: the player's touch and key controls too (otherwise the test writes the hub).
    explicit Rig(bool withControls) {
        buildGround();
        if (withControls) {
            scenario = &scenes::buildGameScenario();
        } else {
            scenario = &engine::GameObject::create("gameScenario");
            scenario->addComponent<bike::controlHub>();
        }
        hub = scenario->getComponent<bike::controlHub>();
        player = &scenes::buildPlayerBicycle({0.f, 0.f, 0.f});
        cycle = player->getComponent<bike::bicycle_code>();
        body = player->getComponent<engine::Rigidbody>();
        shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
    }

    engine::WheelCollider& front() { return *cycle->coll_frontWheel; }
    engine::WheelCollider& rear() { return *cycle->coll_rearWheel; }
    float kmh() const { return glm::length(body->velocity()) * 3.6f; }
    /// One frame of exactly one physics step.
    void step() { e.frame(e.timeState().fixedDeltaTime); }
    void run(float seconds) { e.run(seconds, 1.f / 60.f); }
};

}  // namespace bike_test

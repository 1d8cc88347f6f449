#pragma once
// A real classic-race scene, built the way the game builds it, for the race tests.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/storage/Prefs.h"
#include "frontend/startScript.h"
#include "opponents/EnemyMover.h"
#include "race/RaceManager.h"
#include "racemodel/RaceController.h"
#include "scenes/Scenes.h"
#include "scenes/screens/BootScene.h"
#include "scenes/tracks/TrackBuilder.h"
#include "scenes/tracks/TrackLayout.h"
#include "shell/GameTypes.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <string>

namespace racetest {

inline engine::EngineConfig seeded(std::uint64_t seed) {
    engine::EngineConfig c;
    c.seed = seed;
    return c;
}

class RaceFixture : public ::testing::Test {
protected:
    explicit RaceFixture(std::uint64_t seed = 1) : engine(seeded(seed)) {}

    void SetUp() override { buildRace(); }

    /// A race of `mode` on the classic course (any course races any mode), with the menu's
    /// parameters for `laps`.
    void buildRace(int laps = 1, shell::GameModes mode = shell::GameModes::classicRace) {
        scenes::registerScenes();
        const bool classic = mode == shell::GameModes::classicRace;
        if (!classic) engine::SceneRegistry::add("TestTrack", [mode] { scenes::buildTrack(mode, "ClassicRaceMode"); });
        // A returning player's races: the first-run tutorial's hold on the checkpoint race is
        // the tutorial's tests' business.
        engine.prefs().setInt("is_tutorial", 0);
        frontend::startScript::setRaceParameters(mode, laps);
        engine.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        ASSERT_TRUE(engine.loadSceneNow(classic ? "ClassicRaceMode" : "TestTrack"));
        startCountdown();
        std::string error;
        layout = *scenes::TrackLayout::load("ClassicRaceMode", error);
    }

    /// What the intro camera does when its fly-around ends, without the 10.7 s of it: the
    /// race holds still and the countdown begins.
    void startCountdown() {
        shell::tarnwell_engine::gameStatus = shell::GameState::gamePause;
        flow().CallWaitCorutine();
    }

    race::RaceFlow& flow() { return *race::RaceFlow::current; }
    race::RaceManager& manager() { return *race::RaceManager::raceManager; }
    racemodel::RaceController& order() { return *racemodel::RaceController::raceController; }
    engine::GameObject& player() { return *engine::GameObject::findWithTag("Player"); }

    void runSeconds(float s) { engine.run(s, 1.f / 60.f); }

    /// Carries the player along the course at `speed` m/s for `metres`, one fixed step at a
    /// time, the way a rider would pass through the node triggers.
    /// Keeps every opponent braked on the grid, so the player's place is the test's to set.
    void holdField() {
        for (auto* rider : engine::GameObject::findGameObjectsWithTag("Enemy"))
            if (auto* mover = rider->getComponent<opponents::EnemyMover>()) mover->is_stop = true;
    }

    void ridePlayer(float fromS, float metres, float speed = 12.f) {
        float s = fromS;
        const float step = speed / 60.f;
        for (float done = 0; done < metres; done += step, s += step) {
            const auto f = layout.frameAt(s);
            player().transform().setPositionAndRotation(f.position + glm::vec3(0, 0.05f, 0),
                                                        glm::quatLookAtLH(f.forward, glm::vec3(0, 1, 0)));
            engine.frame(1.f / 60.f);
        }
    }

    engine::Engine engine;
    scenes::TrackLayout layout;
};

}  // namespace racetest

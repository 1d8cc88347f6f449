// Every track's walls hold: the player's bicycle ridden straight into them at full pedalling
// (and with the nitro), at places along both edges, where a bridge begins and on the stretch
// that passes under a deck, never ends up outside the course, over a wall, down in a river
// valley or off a viaduct.
#include "../bike/BikeTestRig.h"
#include "../race/RaceFixture.h"
#include "SolidBodies.h"
#include "TrackRaces.h"

#include "engine/core/Mathf.h"
#include "scenes/tracks/TrackMeshes.h"

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Where a run starts: a share of the lap, metres from the first bridge's start, or metres
// from where the course passes under a deck.
enum class From { lap, bridge, underDeck };

struct WallRun {
    const char* what;
    From from;
    float at;
    int side;     // -1 left wall, +1 right wall
    float angle;  // degrees off the course towards the wall
};

class SolidCourseTest : public racetest::RaceFixture,
                        public ::testing::WithParamInterface<std::tuple<const char*, WallRun>> {
protected:
    const char* track() const { return std::get<0>(GetParam()); }
    const WallRun& run() const { return std::get<1>(GetParam()); }

    // The classic race on this run's track.
    void SetUp() override {
        scenes::registerScenes();
        engine::SceneRegistry::add(
            "TestTrack", [name = std::string(track())] { scenes::buildTrack(shell::GameModes::classicRace, name); });
        frontend::startScript::setRaceParameters(shell::GameModes::classicRace, 1);
        engine.loadSceneFrom("Boot", scenes::buildPersistentObjects);
        ASSERT_TRUE(engine.loadSceneNow("TestTrack"));
        startCountdown();
        std::string error;
        layout = *scenes::TrackLayout::load(track(), error);
        holdField();
        runSeconds(4.5f);  // the countdown: the race is in play
        ASSERT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
        input = engine::GameObject::find("gameScenario")->getComponent<bike::PlayerInput>();
        input->plug(keys);
    }
    void TearDown() override {
        if (input) input->unplug(keys);
    }

    float startS() const {
        switch (run().from) {
        case From::lap: return run().at * layout.length();
        case From::bridge: return layout.bridges().at(0).from + run().at;
        case From::underDeck: return solidtest::underTheDeck(layout) + run().at;
        }
        return 0;
    }

    /// Puts the player at rest on the centre line at `s`, turned `angle` degrees towards `side`.
    void aim(float s, int side, float angle) {
        const scenes::TrackFrame f = layout.frameAt(s);
        const float a = glm::radians(angle);
        const glm::vec3 heading = f.forward * std::cos(a) + f.right * (static_cast<float>(side) * std::sin(a));
        player().transform().setPositionAndRotation(f.position + glm::vec3(0, 0.05f, 0),
                                                    engine::mathf::lookRotation(heading));
        auto* body = player().getComponent<engine::Rigidbody>();
        body->setVelocity(glm::vec3(0.f));
        body->setAngularVelocity(glm::vec3(0.f));
    }

    struct Reach {
        float out = -1e9f;   // furthest past the wall's face, m
        float down = -1e9f;  // furthest below the road, m
        float speed = 0;     // fastest, km/h
    };
    /// Rides `seconds` with the keys held, watching every frame.
    Reach ride(float seconds) {
        const float face = layout.width() / 2 + scenes::kWallInset;
        Reach r;
        const auto* body = player().getComponent<engine::Rigidbody>();
        for (float t = 0; t < seconds; t += 1.f / 60.f) {
            engine.frame(1.f / 60.f);
            const glm::vec3 p = player().transform().position();
            r.out = std::max(r.out, solidtest::lateralOffset(layout, p) - face);
            r.down = std::max(r.down, layout.frameAt(layout.nearestS(p)).position.y - p.y);
            r.speed = std::max(r.speed, glm::length(body->velocity()) * 3.6f);
        }
        return r;
    }

    bike_test::ScriptedInput keys;
    bike::PlayerInput* input = nullptr;
};

TEST_P(SolidCourseTest, FullPedallingIntoTheWallStaysOnTheCourseWithAndWithoutTheNitro) {
    // The bridges' parapets are solid once the race has run its first 100 m.
    aim(startS() - 120.f, 0, 0.f);
    ride(0.2f);
    aim(startS() - 10.f, 0, 0.f);
    ride(0.2f);
    ASSERT_EQ(engine::GameObject::find("BridgeWallLeft")->layer(), 0);

    for (bool nitro : {false, true}) {
        SCOPED_TRACE(nitro ? "with the nitro" : "pedalling");
        keys.next.clearFrame();
        keys.next.setKey(bike::InputKey::UpArrow, true);
        keys.next.setKey(bike::InputKey::B, nitro);
        aim(startS(), run().side, run().angle);
        const Reach r = ride(5.f);
        // It went at the wall, fast, and reached it: the body stops at the face (its root, at
        // the tyres, a little short of it).
        EXPECT_GT(r.speed, 18.f);
        EXPECT_GT(r.out, -1.2f) << "never reached the wall";
        EXPECT_LT(r.out, 0.2f) << "past the wall's face";
        EXPECT_LT(r.down, 1.f) << "below the road";
    }
}

const WallRun kRuns[] = {
    {"leftOnTheFirstStraight", From::lap, 0.03f, -1, 25.f},
    {"rightOnTheFirstStraight", From::lap, 0.05f, 1, 25.f},
    {"leftInTheFirstBend", From::lap, 0.16f, -1, 30.f},
    {"rightInTheFirstBend", From::lap, 0.18f, 1, 30.f},
    {"leftSteeply", From::lap, 0.4f, -1, 60.f},
    {"rightSteeply", From::lap, 0.62f, 1, 60.f},
    {"leftMidLap", From::lap, 0.5f, -1, 45.f},
    {"rightMidLap", From::lap, 0.52f, 1, 45.f},
    {"leftBeforeTheBridge", From::bridge, -12.f, -1, 20.f},
    {"rightBeforeTheBridge", From::bridge, -12.f, 1, 20.f},
    {"leftOntoTheBridge", From::bridge, -4.f, -1, 35.f},
    {"rightOntoTheBridge", From::bridge, -4.f, 1, 35.f},
    {"leftOnTheBridge", From::bridge, 20.f, -1, 50.f},
    {"rightOnTheBridge", From::bridge, 20.f, 1, 50.f},
    {"leftUnderTheDeck", From::underDeck, -8.f, -1, 35.f},
    {"rightUnderTheDeck", From::underDeck, -8.f, 1, 35.f},
    {"leftLateInTheLap", From::lap, 0.9f, -1, 40.f},
    {"rightLateInTheLap", From::lap, 0.95f, 1, 40.f},
};

// Each track with the runs its course has places for: a bridge's only where it has one.
std::vector<std::tuple<const char*, WallRun>> runsOnEveryTrack() {
    std::vector<std::tuple<const char*, WallRun>> out;
    for (const char* track : solidtest::kTracks) {
        std::string error;
        const auto layout = scenes::TrackLayout::load(track, error);
        if (!layout) ADD_FAILURE() << track << ": " << error;
        for (const WallRun& run : kRuns) {
            if (!layout || (run.from == From::bridge && layout->bridges().empty()) ||
                (run.from == From::underDeck && solidtest::underTheDeck(*layout) < 0))
                continue;
            out.emplace_back(track, run);
        }
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Walls, SolidCourseTest, ::testing::ValuesIn(runsOnEveryTrack()), [](const auto& info) {
    return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).what;
});

}  // namespace

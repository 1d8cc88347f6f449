// The classic track's walls hold: the player's bicycle ridden straight into them at full
// pedalling (and with the nitro), at places along both edges and where the bridge begins, never
// ends up outside the course, over a wall or down in the river valley.
#include "../bike/BikeTestRig.h"
#include "../race/RaceFixture.h"
#include "SolidBodies.h"

#include "engine/core/Mathf.h"
#include "scenes/tracks/TrackMeshes.h"

#include <cmath>
#include <string>

namespace {

struct WallRun {
    const char* what;
    float at;     // where along the course: a share of the lap, or metres before the bridge when < 0
    int side;     // -1 left wall, +1 right wall
    float angle;  // degrees off the course towards the wall
};

class SolidCourseTest : public racetest::RaceFixture, public ::testing::WithParamInterface<WallRun> {
protected:
    void SetUp() override {
        RaceFixture::SetUp();
        holdField();
        runSeconds(4.5f);  // the countdown: the race is in play
        ASSERT_EQ(shell::tarnwell_engine::gameStatus, shell::GameState::gamePlay);
        input = engine::GameObject::find("gameScenario")->getComponent<bike::PlayerInput>();
        input->plug(keys);
    }
    void TearDown() override { input->unplug(keys); }

    float startS() const {
        const WallRun& run = GetParam();
        if (run.at >= 0) return run.at * layout.length();
        return layout.bridges().at(0).from + run.at;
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
    const WallRun& run = GetParam();
    // The bridge's parapets are solid once the race has run its first 100 m.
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
        aim(startS(), run.side, run.angle);
        const Reach r = ride(5.f);
        // It went at the wall, fast, and reached it: the body stops at the face (its root, at
        // the tyres, a little short of it).
        EXPECT_GT(r.speed, 18.f);
        EXPECT_GT(r.out, -1.2f) << "never reached the wall";
        EXPECT_LT(r.out, 0.2f) << "past the wall's face";
        EXPECT_LT(r.down, 1.f) << "below the road";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Walls, SolidCourseTest,
    ::testing::Values(WallRun{"leftOnTheFirstStraight", 0.03f, -1, 25.f},
                      WallRun{"rightOnTheFirstStraight", 0.05f, 1, 25.f},
                      WallRun{"leftInTheFirstBend", 0.16f, -1, 30.f}, WallRun{"rightInTheFirstBend", 0.18f, 1, 30.f},
                      WallRun{"leftSteeply", 0.4f, -1, 60.f}, WallRun{"rightSteeply", 0.62f, 1, 60.f},
                      WallRun{"leftBeforeTheBridge", -12.f, -1, 20.f}, WallRun{"rightBeforeTheBridge", -12.f, 1, 20.f},
                      WallRun{"leftOntoTheBridge", -4.f, -1, 35.f}, WallRun{"rightOntoTheBridge", -4.f, 1, 35.f},
                      WallRun{"leftLateInTheLap", 0.9f, -1, 40.f}, WallRun{"rightLateInTheLap", 0.95f, 1, 40.f}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

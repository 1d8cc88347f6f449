// The fall and the restart on the real track: the restart path lies on the road and the
// player is put back on it; and the built-in rider's whole races never count a fall.
#include "../race/RaceFixture.h"

#include "bike/Autopilot.h"
#include "bike/bicycle_code.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/WheelCollider.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

using racetest::RaceFixture;

class TrackRestart : public RaceFixture {
protected:
    bike::bicycle_code& cycle() { return *player().getComponent<bike::bicycle_code>(); }
};

TEST_F(TrackRestart, TheRestartPathHangsOverTheRoadAndThePlayersBicycleRestartsOnIt) {
    auto* path = engine::GameObject::find("RestartNodes");
    ASSERT_NE(path, nullptr);
    engine.frame(1.f / 60.f);  // the bicycle starts: it reads its path
    EXPECT_EQ(cycle().path.get(), &path->transform());
    ASSERT_EQ(cycle().nodes.size(), static_cast<std::size_t>(path->transform().childCount()));
    EXPECT_GT(cycle().dist, 0.f);
    for (const auto& node : cycle().nodes) {
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::raycast(node->position(), {0.f, -1.f, 0.f}, 10.f, hit)) << node->name();
        EXPECT_EQ(hit.collider->gameObject().tag(), "Track") << node->name();  // the deck too, on the bridge
        EXPECT_NEAR(hit.distance, 1.3f, 1e-3f) << node->name();
    }

    // Fallen off the road a little way along the course: back on the nearest node, and away again.
    runSeconds(4.5f);
    const float s = 150.f;
    const auto f = layout.frameAt(s);
    player().transform().setPosition(f.position + glm::cross(f.forward, glm::vec3(0.f, 1.f, 0.f)) * 9.f);
    cycle().crashed = true;
    cycle().RestartCycle();
    const engine::Transform* node = cycle().closestEnemy.get();
    ASSERT_NE(node, nullptr);
    EXPECT_LT(std::abs(layout.nearestS(node->position()) - s), 10.f);
    EXPECT_NEAR(glm::distance(player().transform().position(), node->position() + glm::vec3(0.f, 0.1f, 0.f)), 0.f,
                1e-3f);
    EXPECT_GT(glm::dot(player().transform().forward(), layout.frameAt(layout.nearestS(node->position())).forward),
              0.95f);
    runSeconds(2.f);
    EXPECT_FALSE(cycle().crashed);
    EXPECT_GT(player().transform().up().y, 0.98f);  // standing on its wheels on the road
}

// Whole races ridden by the built-in rider on a few seeds: kerbs, the bridge, the bends and the
// pack of opponents, and not one fall counted.
class NoFalseFalls : public RaceFixture, public ::testing::WithParamInterface<std::uint64_t> {
protected:
    NoFalseFalls() : RaceFixture(GetParam()) {}
    void SetUp() override {
        bike::Autopilot::riding = true;
        buildRace(3);
    }
    void TearDown() override { bike::Autopilot::riding = false; }
};

TEST_P(NoFalseFalls, AThreeLapAutopilotRaceNeverFalls) {
    int falls = 0;
    engine::Subscription counting = racemodel::RaceEvents::playerFell.subscribe([&] { ++falls; });
    const auto& cycle = *player().getComponent<bike::bicycle_code>();
    auto onRoad = [](const engine::WheelCollider& w) {
        engine::WheelHit hit;
        return w.getGroundHit(hit) && hit.collider->gameObject().tag() == "Track";
    };
    float worstLean = 0, offRoad = 0, longestOffRoad = 0;
    for (int frame = 0; frame < 60 * 600 && shell::tarnwell_engine::gameStatus != shell::GameState::gameOver; ++frame) {
        engine.frame(1.f / 60.f);
        worstLean = std::max(worstLean, glm::degrees(std::acos(std::clamp(player().transform().up().y, -1.f, 1.f))));
        offRoad = onRoad(*cycle.coll_frontWheel) || onRoad(*cycle.coll_rearWheel) ? 0.f : offRoad + 1.f / 60.f;
        longestOffRoad = std::max(longestOffRoad, offRoad);
    }
    std::printf("seed %llu: worst lean %.1f degrees, longest off the road %.2f s\n",
                static_cast<unsigned long long>(GetParam()), worstLean, longestOffRoad);
    EXPECT_EQ(falls, 0);
    EXPECT_EQ(player().getComponent<racemodel::Car>()->currentLap, 3);  // it rode the whole race
}

INSTANTIATE_TEST_SUITE_P(Seeds, NoFalseFalls, ::testing::Values(1, 8, 23));

}  // namespace

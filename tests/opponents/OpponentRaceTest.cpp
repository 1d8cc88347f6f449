// Opponents racing on a closed loop: every rider follows its line round the lap, stays on the
// road and counts its laps, with no rider stuck circling a route point.
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/Mathf.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "opponents/Car.h"
#include "opponents/EnemyMover.h"
#include "scenes/OpponentBicycle.h"
#include "scenes/TrackLayout.h"
#include "shell/tarnwell_engine.h"
#include "tests/opponents/OpponentScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using scenes::TrackLayout;

// A flat stadium loop of about 320 m: two 80 m straights joined by bends of 25 m radius.
constexpr const char* kLoop = R"({
  "name": "TestLoop", "width": 10, "nodeSpacing": 20,
  "points": [[0, -40, 0], [0, 0, 0], [0, 40, 0], [7, 58, 0], [25, 65, 0], [43, 58, 0],
             [50, 40, 0], [50, 0, 0], [50, -40, 0], [43, -58, 0], [25, -65, 0], [7, -58, 0]]
})";

TrackLayout loop() {
    std::string error;
    auto t = TrackLayout::parse(kLoop, error);
    EXPECT_TRUE(t) << error;
    return *t;
}

// What one rider did during the race.
struct RiderLog {
    engine::Ref<opponents::Car> car;
    engine::Ref<opponents::EnemyMover> mover;
    float worstOffRoad = 0;        // furthest from the centre line, m
    float longestOnOnePoint = 0;   // s spent steering to the same route point
    int lastNode = -1;
    float sinceNodeChanged = 0;
};

class OpponentRaceTest : public ::testing::Test {
protected:
    OpponentRaceTest() : layout(loop()) {}

    void buildRace(int riders) {
        opponents_test::flatGround(260.f);
        buildNodes();
        const auto grid = layout.startGrid(riders);
        const auto lines = scenes::opponentLinesForGrid(layout, grid);
        for (int i = 0; i < riders; ++i) {
            const auto& slot = grid[static_cast<std::size_t>(i)];
            engine::GameObject& bike = scenes::buildOpponentBicycle(
                slot.position, engine::mathf::lookRotation(slot.forward), scenes::opponentRoute(layout, lines[static_cast<std::size_t>(i)]));
            auto* car = bike.getComponent<opponents::Car>();
            car->nbWaypoint = static_cast<int>(nodes.size());
            car->lastWaypoint = nodes.front()->transform();
            log.push_back({car, bike.getComponent<opponents::EnemyMover>()});
        }
    }

    // Waypoint triggers spanning the road, numbered from the start line.
    void buildNodes() {
        int number = 1;
        for (float s : layout.nodeDistances()) {
            const scenes::TrackFrame f = layout.frameAt(s);
            engine::GameObject& node = engine::GameObject::create("node " + std::to_string(number));
            node.setTag(std::to_string(number++));
            node.transform().setPositionAndRotation(f.position + glm::vec3(0, 1.5f, 0), engine::mathf::lookRotation(f.forward));
            node.addComponent<engine::BoxCollider>(glm::vec3(layout.width() + 4.f, 3.f, 1.f)).setTrigger(true);
            nodes.emplace_back(&node);
        }
    }

    // Rides until every rider has `laps` laps or `limit` seconds pass.
    float ride(int laps, float limit) {
        const float step = 1.f / 60;
        float t = 0;
        for (; t < limit; t += step) {
            engine.frame(step);
            bool done = true;
            for (RiderLog& r : log) {
                note(r, step);
                done = done && r.car->currentLap >= laps;
            }
            if (done) break;
        }
        return t;
    }

    void note(RiderLog& r, float dt) {
        const glm::vec3 p = r.car->transform().position();
        const scenes::TrackFrame centre = layout.frameAt(layout.nearestS(p));
        r.worstOffRoad = std::max(r.worstOffRoad, std::fabs(glm::dot(p - centre.position, centre.right)));
        // From the grid the first point is further away; timing starts once it is reached.
        if (r.mover->currentNode != r.lastNode) {
            r.lastNode = r.mover->currentNode;
            r.sinceNodeChanged = 0;
        }
        r.sinceNodeChanged += dt;
        if (r.mover->currentNode > 0 || r.car->currentLap > 0)
            r.longestOnOnePoint = std::max(r.longestOnOnePoint, r.sinceNodeChanged);
    }

    engine::Engine engine;
    TrackLayout layout;
    std::vector<engine::Ref<engine::GameObject>> nodes;
    std::vector<RiderLog> log;
};

TEST_F(OpponentRaceTest, FourRidersRideTwoLapsOnTheRoadWithoutCirclingAPoint) {
    engine.prefs().setInt("Level", getenv("LEVEL") ? atoi(getenv("LEVEL")) : 1);
    engine.prefs().setInt("Game_Play_Count", getenv("GPC") ? atoi(getenv("GPC")) : 10);
    buildRace(getenv("N") ? atoi(getenv("N")) : 4);
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
    const float t = ride(2, 240);
    std::printf("race %.1f s\n", t);
    for (const RiderLog& r : log) {
        std::printf("lap %d off %.2f longest %.2f close %d by %d speed %.0f\n", r.car->currentLap, r.worstOffRoad, r.longestOnOnePoint, r.mover->nodesPassedClose, r.mover->nodesPassedBy, r.car->currentSpeed);
        EXPECT_GE(r.car->currentLap, 2);
        EXPECT_LT(r.worstOffRoad, layout.width() / 2);
        EXPECT_LT(r.longestOnOnePoint, 3.f);
    }
}

} // namespace

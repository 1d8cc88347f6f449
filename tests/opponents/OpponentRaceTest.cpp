// Opponents racing on a closed loop: every rider follows its line round the lap, stays on the
// road and counts its laps, with no rider stuck circling a route point.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/storage/Prefs.h"
#include "opponents/EnemyMover.h"
#include "racemodel/Car.h"
#include "scenes/prefabs/OpponentBicycle.h"
#include "scenes/tracks/TrackLayout.h"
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
    engine::Ref<racemodel::Car> car;
    engine::Ref<opponents::EnemyMover> mover;
    float worstOffRoad = 0;       // furthest from the centre line, m
    float longestOnOnePoint = 0;  // s spent steering to the same route point
    int lastNode = -1;
    float sinceNodeChanged = 0;
};

class OpponentRaceTest : public ::testing::Test {
protected:
    OpponentRaceTest() : layout(loop()) {}
    explicit OpponentRaceTest(TrackLayout course) : layout(std::move(course)) {}

    void buildRace(int riders, bool flat = true) {
        if (flat) opponents_test::flatGround(260.f);
        else buildRoad();
        buildNodes();
        const auto grid = layout.startGrid(riders);
        const auto lines = scenes::opponentLinesForGrid(layout, grid);
        for (int i = 0; i < riders; ++i) {
            const auto& slot = grid[static_cast<std::size_t>(i)];
            engine::GameObject& bike =
                scenes::buildOpponentBicycle(slot.position, engine::mathf::lookRotation(slot.forward),
                                             scenes::opponentRoute(layout, lines[static_cast<std::size_t>(i)]));
            auto* car = bike.getComponent<racemodel::Car>();
            car->nbWaypoint = static_cast<int>(nodes.size());
            car->lastWaypoint = nodes.front()->transform();
            log.push_back({car, bike.getComponent<opponents::EnemyMover>()});
        }
    }

    // The course as a ribbon of triangles along the centre line, with its rises and falls.
    void buildRoad() {
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> indices;
        const int slices = static_cast<int>(layout.length() / 2.f);
        const float half = layout.width() / 2 + 2.f;
        for (int i = 0; i < slices; ++i) {
            const float s = layout.length() * static_cast<float>(i) / static_cast<float>(slices);
            vertices.push_back(layout.pointAt(s, -half));
            vertices.push_back(layout.pointAt(s, half));
            const auto a = static_cast<std::uint32_t>(2 * i), b = static_cast<std::uint32_t>(2 * ((i + 1) % slices));
            indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
        engine::GameObject& road = engine::GameObject::create("road");
        road.setTag("Track");
        road.addComponent<engine::MeshCollider>(std::move(vertices), std::move(indices));
    }

    // Waypoint triggers spanning the road, numbered from the start line.
    void buildNodes() {
        int number = 1;
        for (float s : layout.nodeDistances()) {
            const scenes::TrackFrame f = layout.frameAt(s);
            engine::GameObject& node = engine::GameObject::create("node " + std::to_string(number));
            node.setTag(std::to_string(number++));
            node.transform().setPositionAndRotation(f.position + glm::vec3(0, 1.5f, 0),
                                                    engine::mathf::lookRotation(f.forward));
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

struct RaceCase {
    const char* what;
    int level;
    int racesPlayed;  // under 3: the opponents sprint flat out
};

class OpponentRaceCaseTest : public OpponentRaceTest, public ::testing::WithParamInterface<RaceCase> {};

TEST_P(OpponentRaceCaseTest, FourRidersRideTwoLapsOnTheRoadPassingEveryPointWithinAMetre) {
    engine.prefs().setInt("Level", GetParam().level);
    engine.prefs().setInt("Game_Play_Count", GetParam().racesPlayed);
    buildRace(4);
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
    ride(2, 180);
    for (const RiderLog& r : log) {
        SCOPED_TRACE(r.car->name());
        EXPECT_GE(r.car->currentLap, 2);
        EXPECT_LT(r.worstOffRoad, layout.width() / 2 - 0.5f);
        EXPECT_LT(r.longestOnOnePoint, 1.5f);  // 4 m apart: no rider circles a point
        EXPECT_EQ(r.mover->nodesPassedBy, 0);
        EXPECT_GE(r.mover->nodesPassedClose, 2 * 80);  // every point of both laps
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OpponentRaceCaseTest,
                         ::testing::Values(RaceCase{"laterRaces", 1, 10}, RaceCase{"firstRacesSprinting", 5, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(OpponentRaceTest, RidersKeepToTheirOwnLines) {
    buildRace(4);
    std::vector<float> lines;
    for (const RiderLog& r : log) {
        const glm::vec3 first = r.mover->path->child(0).position();
        const scenes::TrackFrame centre = layout.frameAt(0);
        lines.push_back(glm::dot(first - centre.position, centre.right));
    }
    std::sort(lines.begin(), lines.end());
    EXPECT_NEAR(lines.front(), -(layout.width() / 2 - 1.5f), 1e-3f);
    EXPECT_NEAR(lines.back(), layout.width() / 2 - 1.5f, 1e-3f);
    for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_GT(lines[i] - lines[i - 1], 2.f);
}

// The classic race's own course, hills and all (its road only: no walls or scenery), with a
// full field.
class ClassicCourseTest : public OpponentRaceTest {
protected:
    ClassicCourseTest() : OpponentRaceTest(classic()) {}
    static TrackLayout classic() {
        std::string error;
        auto t = TrackLayout::load("ClassicRaceMode", error);
        EXPECT_TRUE(t) << error;
        return *t;
    }
};

TEST_F(ClassicCourseTest, EightRidersRideALapOfTheClassicCourseOnTheRoad) {
    engine.prefs().setInt("Level", 1);
    engine.prefs().setInt("Game_Play_Count", 10);
    buildRace(8, false);
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
    ride(1, 200);
    for (const RiderLog& r : log) {
        SCOPED_TRACE(r.car->name());
        EXPECT_GE(r.car->currentLap, 1);
        EXPECT_LT(r.worstOffRoad, layout.width() / 2 - 0.5f);
        EXPECT_EQ(r.mover->nodesPassedBy, 0);
        ASSERT_EQ(r.car->AvgSpeedsInLaps.size(), 1u);
        // Sprinting after the first races too, hills and all: a lap at racing speed.
        EXPECT_GT(r.car->AvgSpeedsInLaps[0], 35);
        EXPECT_LT(r.car->AvgSpeedsInLaps[0], 48);
    }
}

}  // namespace

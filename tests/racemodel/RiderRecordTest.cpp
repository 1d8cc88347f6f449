// The rider record on its own: reading node numbers, counting nodes and laps, the race
// distance and the lap averages.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "racemodel/Car.h"
#include "racemodel/RaceEvents.h"
#include "racemodel/WaypointNode.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

namespace {

using racemodel::Car;

TEST(WaypointNodeTest, ANodeIsNamedNodeAndTaggedWithAWholeNumberFromOne) {
    struct Case {
        const char* name;
        const char* tag;
        std::optional<int> number;
    } cases[] = {
        {"node1", "1", 1},
        {"node 12", "12", 12},
        {"WaypointNodes", "", std::nullopt},  // the nodes' parent
        {"Node3", "3", std::nullopt},         // the name is read case by case
        {"finish", "1", std::nullopt},
        {"node", "0", std::nullopt},
        {"node", "-2", std::nullopt},
        {"node", "3a", std::nullopt},
        {"node", " 3", std::nullopt},
        {"node", "", std::nullopt},
        {"node", "Player", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(racemodel::waypointNodeNumber(c.name, c.tag), c.number) << c.name << " / " << c.tag;
}

// A rider record and a lap of nodes: node 1 at the start line, each next one 20 m further on
// down +z (the way the nodes face), node N 20 m behind the line where the lap closes.
class CarTest : public ::testing::Test {
protected:
    void SetUp() override { layLap(10); }

    void layLap(int count) {
        nodes.clear();
        auto& o = engine::GameObject::create("rider");
        o.setTag("Player");
        car = &o.addComponent<Car>();
        car->nbWaypoint = count;
        for (int n = 1; n <= count; ++n) {
            auto& node = engine::GameObject::create("node" + std::to_string(n));
            node.setTag(std::to_string(n));
            node.transform().setPosition({0, 0, n == count ? -20.f : 20.f * static_cast<float>(n - 1)});
            nodes.push_back(&node.transform());
        }
        car->lastWaypoint = nodes.back();  // on the grid, the last node is behind the riders
    }
    engine::Transform& node(int n) { return *nodes[static_cast<std::size_t>(n - 1)]; }
    void pass(const std::vector<int>& seq) {
        for (int n : seq) car->passNode(n, node(n));
    }

    engine::Engine e;
    Car* car = nullptr;
    std::vector<engine::Transform*> nodes;
};

TEST_F(CarTest, OnlyANodeAheadCountsAndALapNeedsTheWholeLapInOrder) {
    struct Case {
        const char* what;
        int lap;  // nodes in the lap
        std::vector<int> entered;
        int counted, laps;
    } cases[] = {
        {"node 1 from the grid counts no lap", 10, {1}, 1, 0},
        {"backing over the line from the grid", 10, {10}, 0, 0},
        {"backing over the line after node 1", 10, {1, 10}, 1, 0},
        {"riding the wrong way back over the line", 10, {1, 2, 3, 2, 1, 10, 9}, 3, 0},
        {"lingering in a trigger", 10, {1, 1, 2, 2, 1}, 2, 0},
        {"a trigger missed at speed", 10, {1, 2, 4}, 4, 0},
        {"two triggers missed", 10, {1, 2, 5}, 5, 0},
        {"a short cut past the window", 10, {1, 2, 6, 7}, 2, 0},
        {"a whole lap", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, 1, 1},
        {"a lap counts once however often node 1 is entered", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 1, 10, 1}, 1, 1},
        {"a lap with a trigger missed", 10, {1, 2, 3, 5, 6, 7, 8, 9, 10, 1}, 1, 1},
        {"a lap with the last node missed", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}, 1, 1},
        {"a lap with node 1 missed", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2}, 2, 1},
        {"a short cut lap counts nothing after the cut", 10, {1, 2, 3, 8, 9, 10, 1}, 3, 0},
        {"back on course after a short cut", 10, {1, 2, 3, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, 1, 1},
        {"two laps", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, 1, 2},
        {"a short lap: only the next node counts", 4, {1, 2, 4, 1}, 2, 0},
        {"a short lap in order", 4, {1, 2, 3, 4, 1}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        layLap(c.lap);
        int wholeLaps = 0, laps = 0;
        auto whole = racemodel::RaceEvents::wholeLapPassed.subscribe([&](Car&) { ++wholeLaps; });
        auto lap = racemodel::RaceEvents::lapCompleted.subscribe([&](Car& rider) {
            ++laps;
            EXPECT_EQ(rider.currentLap, laps);  // raised once the lap count has grown
        });
        pass(c.entered);
        EXPECT_EQ(car->cpt_waypoint, c.counted);
        EXPECT_EQ(car->currentWaypoint, c.counted);
        EXPECT_EQ(car->lastWaypoint.get(), c.counted ? &node(c.counted) : nodes.back());
        EXPECT_EQ(car->currentLap, c.laps);
        EXPECT_EQ(laps, c.laps);
        EXPECT_EQ(wholeLaps, c.laps);
        EXPECT_EQ(car->AvgSpeedsInLaps.size(), static_cast<std::size_t>(c.laps));
    }
}

TEST_F(CarTest, RaceDistanceWeighsLapsThenNodesThenMetresPastTheLastNode) {
    pass({1, 2});
    car->transform().setPosition(node(2).position() + glm::vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(car->GetDistance(), 5 + 2 * Car::WAYPOINT_VALUE);
    car->currentLap = 2;
    EXPECT_FLOAT_EQ(car->GetDistance(), 5 + 2 * Car::WAYPOINT_VALUE + 2 * Car::LAP_VALUE);
    // Behind its last node a rider has gained nothing on it.
    car->transform().setPosition(node(2).position() - glm::vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(car->GetDistance(), 2 * Car::WAYPOINT_VALUE + 2 * Car::LAP_VALUE);
}

TEST_F(CarTest, BackingOverTheLineIntoTheLastNodeNeverGainsOnARiderAhead) {
    pass({1});
    car->transform().setPosition(node(1).position() + glm::vec3(0, 0, 5));
    const float ahead = car->GetDistance();
    for (float z : {2.f, -1.f, -10.f, -20.f}) {
        car->transform().setPosition({0, 0, z});
        if (z == -20.f) pass({10});
        EXPECT_LE(car->GetDistance(), ahead) << z;
    }
}

TEST_F(CarTest, LapAveragesAreSharedOverTheTargetLapCount) {
    const auto sample = [&](std::initializer_list<float> values) {
        for (float v : values) car->speeds.add(v);
    };
    sample({10, 30});
    EXPECT_FLOAT_EQ(car->returnAverage(), 20);
    EXPECT_TRUE(car->speeds.empty());
    sample({25});
    car->returnAverage();
    EXPECT_FLOAT_EQ(car->Avg_SpeedInlaps(3), 15);
    car->AvgSpeedsInLaps.clear();
    sample({12, 18});
    EXPECT_FLOAT_EQ(car->Avg_SpeedInlaps(1), 15);  // no lap closed yet: the current samples count
}

// A finished race left running: the rider samples every step and never closes another lap.
// The record's size is fixed, and the lap average is still the mean of every sample.
TEST_F(CarTest, SamplingForHoursWithoutALapKeepsTheRecordFixedAndTheMeanExact) {
    auto& body = car->gameObject().addComponent<engine::Rigidbody>();
    body.setUseGravity(false);
    car->start();
    std::vector<float> kept;                            // what a list of samples would have held
    for (int step = 0; step < 6 * 3600 * 50; ++step) {  // six hours of 50 Hz steps
        body.setVelocity({0, 0, static_cast<float>(step % 97) * 0.13f});
        car->fixedUpdate();
        kept.push_back(car->currentSpeed);
    }
    EXPECT_EQ(car->speeds.size(), kept.size());
    EXPECT_GT(car->speeds.sum(), 0.f);
    const float listMean = std::accumulate(kept.begin(), kept.end(), 0.f) / static_cast<float>(kept.size());
    EXPECT_EQ(car->returnAverage(), listMean);
}

}  // namespace

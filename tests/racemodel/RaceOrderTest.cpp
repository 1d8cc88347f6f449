// The rider records and the race order: activation, lap counting, averages, difficulty.
#include "../race/RaceFixture.h"

#include "racemodel/Car.h"
#include "engine/core/ProcessState.h"
#include "opponents/CarEngine.h"
#include "shell/tarnwell_engine.h"

#include <set>

namespace {

using racemodel::Car;
using racemodel::RaceController;

TEST(RaceOrderTest, FourToEightOpponentsTakeTheNamesInSearchOrderAndTheRestAreGone) {
    std::set<int> counts;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        engine::resetProcessState();
        engine::Engine e(racetest::seeded(seed));
        scenes::registerScenes();
        ASSERT_TRUE(e.loadSceneNow("ClassicRaceMode"));
        e.frame(1.f / 60.f);
        const auto riders = engine::GameObject::findGameObjectsWithTag("Enemy");
        const int n = RaceController::enemiestoGenerste;
        ASSERT_EQ(static_cast<int>(riders.size()), n) << seed;
        counts.insert(n);
        for (int i = 0; i < n; ++i) EXPECT_EQ(riders[static_cast<std::size_t>(i)]->name(), shell::tarnwell_engine::namesOfEnemies[static_cast<std::size_t>(i)]);
        EXPECT_EQ(RaceController::raceController->allCars.size(), static_cast<std::size_t>(n + 1));
        EXPECT_TRUE(RaceController::raceController->allCars.back()->isPlayer());
    }
    EXPECT_GE(*counts.begin(), 4);
    EXPECT_LE(*counts.rbegin(), 8);
    EXPECT_GE(counts.size(), 3u);  // the draw really varies with the seed
}

// A rider record on its own, with a row of node objects to pass.
class CarTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& o = engine::GameObject::create("rider");
        o.setTag("Player");
        car = &o.addComponent<Car>();
        car->nbWaypoint = 4;
        for (int i = 0; i < 4; ++i) nodes.push_back(&engine::GameObject::create("node" + std::to_string(i + 1)).transform());
    }
    void pass(std::initializer_list<int> seq) {
        for (int n : seq) car->passNode(n, *nodes[static_cast<std::size_t>(n - 1)]);
    }
    engine::Engine e;
    Car* car = nullptr;
    std::vector<engine::Transform*> nodes;
};

TEST_F(CarTest, ALapCountsOnlyWhenEveryNodeWasPassedInOrder) {
    pass({1});
    EXPECT_EQ(car->currentLap, 0);  // entering node 1 at the start
    EXPECT_EQ(car->cpt_waypoint, 1);
    pass({2, 4, 1});                // node 3 skipped
    EXPECT_EQ(car->currentLap, 0);
    EXPECT_EQ(car->currentWaypoint, 1);
    pass({2, 3, 4, 1});             // back on sequence from where it left off
    EXPECT_EQ(car->currentLap, 1);
    EXPECT_EQ(car->cpt_waypoint, 1);
    EXPECT_EQ(car->lastWaypoint.get(), nodes[0]);
}

TEST_F(CarTest, RaceDistanceWeighsLapsThenNodesThenMetres) {
    pass({1, 2});
    car->transform().setPosition(nodes[1]->position() + glm::vec3(3, 0, 4));
    EXPECT_FLOAT_EQ(car->GetDistance(), 5 + 2 * Car::WAYPOINT_VALUE);
    car->currentLap = 2;
    EXPECT_FLOAT_EQ(car->GetDistance(), 5 + 2 * Car::WAYPOINT_VALUE + 2 * Car::LAP_VALUE);
}

TEST_F(CarTest, LapAveragesAreSharedOverTheTargetLapCount) {
    car->speeds = {10, 30};
    EXPECT_FLOAT_EQ(car->returnAverage(), 20);
    EXPECT_TRUE(car->speeds.empty());
    car->speeds = {25};
    car->returnAverage();
    EXPECT_FLOAT_EQ(car->Avg_SpeedInlaps(3), 15);
    car->AvgSpeedsInLaps.clear();
    car->speeds = {12, 18};
    EXPECT_FLOAT_EQ(car->Avg_SpeedInlaps(1), 15);  // no lap closed yet: the current samples count
}

class RaceOrderScene : public racetest::RaceFixture {};

TEST_F(RaceOrderScene, ANewPlayersFirstThreeRacesLetOpponentsPedalFlatOut) {
    engine.frame(1.f / 60.f);
    for (const auto& car : order().allCars) {
        if (!car->isPlayer()) {
            EXPECT_FLOAT_EQ(car->getComponent<opponents::CarEngine>()->maxMotorTorque, 4.f);
        }
    }

    engine.prefs().setInt("Game_Play_Count", 3);
    buildRace();
    engine.frame(1.f / 60.f);
    for (const auto& car : order().allCars) {
        if (!car->isPlayer()) {
            EXPECT_FLOAT_EQ(car->getComponent<opponents::CarEngine>()->maxMotorTorque, 0.5f);
        }
    }
}

TEST_F(RaceOrderScene, TheOrderFollowsRaceDistanceAndFreezesWhenTheRaceIsOver) {
    holdField();
    runSeconds(4.5f);
    ridePlayer(layout.length() - 6.f, 60.f);
    runSeconds(0.3f);
    EXPECT_EQ(RaceController::playerCyclePos, 1);
    EXPECT_TRUE(order().newwCarlist.front()->isPlayer());

    shell::tarnwell_engine::gameStatus = shell::GameState::gameOver;
    const auto frozen = order().newwCarlist;
    for (auto& car : order().allCars)
        if (!car->isPlayer()) car->currentLap = 5;  // everyone else far ahead now
    runSeconds(1.f);
    EXPECT_EQ(RaceController::playerCyclePos, 1);
    EXPECT_EQ(order().newwCarlist, frozen);
}

} // namespace

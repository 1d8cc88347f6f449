// The race order: activation of the field, the refresh and its ties, and the order on the
// real classic track.
#include "../race/RaceFixture.h"

#include "engine/core/ProcessState.h"
#include "opponents/CarEngine.h"
#include "opponents/EnemyMover.h"
#include "racemodel/Car.h"
#include "shell/tarnwell_engine.h"
#include "vehicle/BicycleTuning.h"

#include <algorithm>
#include <set>

namespace {

using racemodel::Car;
using racemodel::RaceController;

// Every rider of allCars exactly once, and the player's place where the player is.
void expectEachRiderOnceWithThePlayersPlace(const RaceController& order) {
    const auto& list = order.newwCarlist;
    std::set<const Car*> seen;
    for (const auto& c : list) seen.insert(c.get());
    EXPECT_EQ(seen.size(), list.size());
    EXPECT_EQ(list.size(), order.allCars.size());
    for (const auto& c : order.allCars) EXPECT_TRUE(seen.count(c.get())) << c->gameObject().name();
    const int place = RaceController::playerCyclePos;
    ASSERT_GE(place, 1);
    ASSERT_LE(place, static_cast<int>(list.size()));
    EXPECT_TRUE(list[static_cast<std::size_t>(place - 1)]->isPlayer());
}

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
        for (int i = 0; i < n; ++i)
            EXPECT_EQ(riders[static_cast<std::size_t>(i)]->name(),
                      shell::tarnwell_engine::namesOfEnemies[static_cast<std::size_t>(i)]);
        EXPECT_EQ(RaceController::raceController->allCars.size(), static_cast<std::size_t>(n + 1));
        EXPECT_TRUE(RaceController::raceController->allCars.back()->isPlayer());
    }
    EXPECT_GE(*counts.begin(), 4);
    EXPECT_LE(*counts.rbegin(), 8);
    EXPECT_GE(counts.size(), 3u);  // the draw really varies with the seed
}

// Three opponents and the player ("You") at one spot 10 m past the same node: all four at the
// same race distance until a test moves one.
class OrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
        e.prefs().setString("PlayerSetName", "You");
        e.loadSceneFrom("Order", [this] {
            auto& node = engine::GameObject::create("node1");
            node.setTag("1");
            for (int i = 0; i < 4; ++i) {
                auto& rider = engine::GameObject::create("rider");
                rider.setTag(i < 3 ? "Enemy" : "Player");
                rider.transform().setPosition({0, 0, 10});
                auto& car = rider.addComponent<Car>();
                car.nbWaypoint = 10;
                car.lastWaypoint = node.transform();
            }
            engine::GameObject::create("RaceController").addComponent<RaceController>();
        });
        e.frame(1.f / 60.f);
    }
    RaceController& order() { return *RaceController::raceController; }
    Car& rider(const char* name) { return *engine::GameObject::find(name)->getComponent<Car>(); }
    void moveTo(const char* name, float z) { rider(name).transform().setPosition({0, 0, z}); }
    std::vector<std::string> names() {
        std::vector<std::string> out;
        for (const auto& c : order().newwCarlist) out.push_back(c->gameObject().name());
        return out;
    }

    engine::Engine e;
};

TEST_F(OrderTest, TiedRidersEachKeepOneSlotInThePreviousOrder) {
    using Names = std::vector<std::string>;
    // From the first frame: everyone tied, so the activation order with the player last.
    EXPECT_EQ(names(), (Names{"Oliver", "George", "Harry", "You"}));
    expectEachRiderOnceWithThePlayersPlace(order());
    EXPECT_EQ(RaceController::playerCyclePos, 4);

    moveTo("Harry", 12);
    e.run(0.25f);  // the 0.2 s refresh
    EXPECT_EQ(names(), (Names{"Harry", "Oliver", "George", "You"}));

    moveTo("Harry", 10);  // tied again: the previous order holds
    moveTo("Oliver", 11);
    order().ManualUpdate();
    EXPECT_EQ(names(), (Names{"Oliver", "Harry", "George", "You"}));
    moveTo("Oliver", 10);
    order().ManualUpdate();
    order().ManualUpdate();  // a second forced refresh changes nothing
    EXPECT_EQ(names(), (Names{"Oliver", "Harry", "George", "You"}));
    expectEachRiderOnceWithThePlayersPlace(order());

    // The player tied with the leader: one place each, and the player's is the list's.
    moveTo("Oliver", 12);
    moveTo("You", 12);
    order().ManualUpdate();
    expectEachRiderOnceWithThePlayersPlace(order());
    EXPECT_EQ(RaceController::playerCyclePos, 2);
}

TEST_F(OrderTest, AForcedRefreshShowsTheOrderAtOnceAndDropsARemovedRider) {
    moveTo("You", 30);
    order().ManualUpdate();  // no waiting for the next 0.2 s
    EXPECT_EQ(RaceController::playerCyclePos, 1);
    EXPECT_TRUE(order().newwCarlist.front()->isPlayer());
    EXPECT_FLOAT_EQ(rider("You").distance, rider("You").GetDistance());

    // An elimination takes a rider out of allCars; the next refresh leaves it out.
    Car* harry = &rider("Harry");
    std::erase_if(order().allCars, [&](const auto& c) { return c.get() == harry; });
    order().ManualUpdate();
    EXPECT_EQ(order().newwCarlist.size(), 3u);
    expectEachRiderOnceWithThePlayersPlace(order());
}

class RaceOrderScene : public racetest::RaceFixture {};

// Opponents in activation order are the grid's opponents 1, 2, ...: each rides its share of
// the level's strength, some above it and some below.
TEST_F(RaceOrderScene, TheFieldRidesAroundTheLevelsStrengthNotAlike) {
    engine.frame(1.f / 60.f);
    const float level =
        (2.f * static_cast<float>(engine.prefs().getInt("Level")) + 30.f) * vehicle::bicycles().opponent.power_factor;
    float weakest = 1e9f, strongest = 0;
    int number = 0;
    for (const auto& car : order().allCars) {
        if (car->isPlayer()) continue;
        const float legs = car->getComponent<opponents::EnemyMover>()->LegsPower;
        EXPECT_FLOAT_EQ(legs, level * vehicle::bicycles().opponent.strengthOf(++number)) << car->gameObject().name();
        weakest = std::min(weakest, legs);
        strongest = std::max(strongest, legs);
    }
    ASSERT_GE(number, 4);
    EXPECT_LT(weakest, level);
    EXPECT_GT(strongest, level);
}

TEST_F(RaceOrderScene, ANewPlayersFirstThreeRacesLetOpponentsPedalFlatOutThenTheDataSetsTheCap) {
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
            EXPECT_FLOAT_EQ(car->getComponent<opponents::CarEngine>()->maxMotorTorque,
                            vehicle::bicycles().opponent.maxMotorTorque);
        }
    }
}

TEST_F(RaceOrderScene, TheOrderHoldsFromTheFirstFrameInGridOrder) {
    engine.frame(1.f / 60.f);
    expectEachRiderOnceWithThePlayersPlace(order());
    const auto& list = order().newwCarlist;
    for (std::size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1]->GetDistance(), list[i]->GetDistance());
    EXPECT_GT(RaceController::playerCyclePos, 1);  // the player starts in the second row
}

TEST_F(RaceOrderScene, BackingOverTheLineIntoTheLastNodeRanksThePlayerLast) {
    // The field rides off the grid and past node 2 while the player waits.
    runSeconds(4.5f);
    for (int frames = 0; frames < 60 * 20; ++frames) {
        bool allPast = true;
        for (const auto& car : order().allCars) allPast = allPast && (car->isPlayer() || car->currentWaypoint >= 2);
        if (allPast) break;
        engine.frame(1.f / 60.f);
    }
    for (const auto& car : order().allCars) ASSERT_TRUE(car->isPlayer() || car->currentWaypoint >= 2);
    Car& me = *player().getComponent<Car>();
    ridePlayer(layout.length() - 3.f, 8.f);  // over the line: node 1
    ASSERT_EQ(me.currentWaypoint, 1);
    const float pastTheLine = me.GetDistance();

    const float lastNode = layout.nodeDistances().back();
    for (float s = layout.length() + 4.f; s > lastNode - 2.f; s -= 0.2f) {  // backing up, facing the course
        const auto f = layout.frameAt(s);
        player().transform().setPositionAndRotation(f.position + glm::vec3(0, 0.05f, 0),
                                                    glm::quatLookAtLH(f.forward, glm::vec3(0, 1, 0)));
        engine.frame(1.f / 60.f);
        ASSERT_LE(me.GetDistance(), pastTheLine) << s;
    }
    order().ManualUpdate();
    EXPECT_EQ(me.currentWaypoint, 1);
    EXPECT_EQ(RaceController::playerCyclePos, static_cast<int>(order().allCars.size()));
    EXPECT_TRUE(order().newwCarlist.back()->isPlayer());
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
    order().ManualUpdate();  // forced, too
    EXPECT_EQ(RaceController::playerCyclePos, 1);
    EXPECT_EQ(order().newwCarlist, frozen);
}

}  // namespace

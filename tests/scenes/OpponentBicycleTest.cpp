// The opponent prefab: what the race finds on it by tag and by child path.
#include "scenes/prefabs/OpponentBicycle.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "opponents/CarEngine.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyMover.h"
#include "opponents/EnemyPedalControls.h"
#include "racemodel/Car.h"
#include "racemodel/RaceController.h"
#include "scenes/tracks/TrackLayout.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<glm::vec3> shortRoute() { return {{0, 0, 5}, {0, 0, 10}, {0, 0, 15}}; }

TEST(OpponentBicycleTest, OnlyTheRootsCarryTheEnemyTagSoTheRaceFindsOneObjectPerOpponent) {
    engine::Engine e;
    std::vector<engine::GameObject*> built;
    for (int i = 0; i < 3; ++i) built.push_back(&scenes::buildOpponentBicycle({3.f * i, 0, 0}, {}, shortRoute()));
    EXPECT_EQ(engine::GameObject::findGameObjectsWithTag("Enemy"), built);
    for (engine::GameObject* bike : built) {
        // Every collider of the prefab is on the root, where the tag is.
        std::vector<engine::Collider*> colliders;
        bike->getComponentsInChildren<engine::Collider>(colliders, true);
        ASSERT_FALSE(colliders.empty());
        for (const engine::Collider* c : colliders) EXPECT_EQ(&c->gameObject(), bike);
    }
}

TEST(OpponentBicycleTest, TheRaceActivatesAndNamesThePrefabs) {
    engine::Engine e;
    e.loadSceneFrom("Test", [] {
        for (int i = 0; i < 8; ++i) scenes::buildOpponentBicycle({3.f * i, 0, 0}, {}, shortRoute());
        auto& order = engine::GameObject::create("RaceController").addComponent<racemodel::RaceController>();
        order.numOfPlayers = {5};
    });
    e.frame(1.f / 60);
    const auto riders = engine::GameObject::findGameObjectsWithTag("Enemy");
    ASSERT_EQ(riders.size(), 5u);
    EXPECT_EQ(riders[0]->name(), "Oliver");
    EXPECT_EQ(racemodel::RaceController::raceController->allCars.size(), 5u);
}

TEST(OpponentBicycleTest, TheComponentsAreWiredToTheNamedParts) {
    engine::Engine e;
    engine::GameObject& bike = scenes::buildOpponentBicycle({0, 0, 0}, {}, shortRoute());
    const engine::Transform& t = bike.transform();
    for (const char* path :
         {"wheels/coll_front_wheel/bicycle_wheel_front", "wheels/coll_rear_wheel/bicycle_wheel_rear",
          "bicycle_fullSusp_body", "bicycle_fullSusp_body/pendulum_hidden/pendulum", "CoM", "char_anim_Enemy"})
        EXPECT_NE(t.find(path), nullptr) << path;

    auto* mover = bike.getComponent<opponents::EnemyMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->coll_frontWheel.get(),
              t.find("wheels/coll_front_wheel")->gameObject().getComponent<engine::WheelCollider>());
    EXPECT_EQ(mover->steeringWheel.get(), t.find("bicycle_fullSusp_body/handlebar"));
    EXPECT_EQ(mover->suspensionFront_down.get(), t.find("bicycle_fullSusp_body/fork"));
    EXPECT_EQ(mover->CoM.get(), t.find("CoM"));
    EXPECT_EQ(mover->path->childCount(), 3);
    EXPECT_EQ(mover->path->parent(), nullptr);  // the route does not ride along
    EXPECT_NE(bike.getComponent<racemodel::Car>(), nullptr);
    EXPECT_EQ(bike.getComponent<opponents::CarEngine>()->linkToBike.get(), mover);
    auto* pedals = t.find("bicycle_fullSusp_body/crank")->gameObject().getComponent<opponents::EnemyPedalControls>();
    ASSERT_NE(pedals, nullptr);
    EXPECT_EQ(pedals->pedalLeft->transform().parent(), &pedals->transform());
    EXPECT_EQ(pedals->pedalRight->transform().parent(), &pedals->transform());
    EXPECT_EQ(pedals->linkToBike.get(), mover);  // taken from the bicycle when it woke
    EXPECT_EQ(pedals->outsideControls.get(), bike.getComponent<opponents::EnemyControlHub>());
    EXPECT_EQ(pedals->stuntBikeRb.get(), bike.getComponent<engine::Rigidbody>());
}

}  // namespace

namespace {

// The classic track's full field of lines, beside each of its barriers and cones and far from them.
TEST(OpponentLinesTest, MakeRoomBesideBarriersAndConesInTheirOrderAndLeaveTheRestOfTheRoadAlone) {
    std::string error;
    const auto layout = scenes::TrackLayout::load("ClassicRaceMode", error);
    ASSERT_TRUE(layout) << error;
    std::vector<float> lines;
    for (int i = 0; i < 8; ++i) lines.push_back(scenes::opponentLineOffset(i, 8, layout->width()));

    const auto beside = [&](const std::vector<scenes::TrackPlacement>& obstacles, float clearance) {
        for (const scenes::TrackPlacement& o : obstacles) {
            SCOPED_TRACE(o.s);
            float previous = -1e9f;
            for (float line : lines) {
                const float moved = scenes::opponentLineAt(*layout, o.s, line);
                EXPECT_GE(std::fabs(moved - o.offset), clearance - 1e-3f);  // clear of it
                EXPECT_GT(moved - previous, 0.5f);                          // in order, a rider's room apart
                EXPECT_LT(std::fabs(moved), layout->width() / 2);           // on the road
                previous = moved;
            }
        }
    };
    beside(layout->barriers(), scenes::kBarrierClearance);
    beside(layout->cones(), scenes::kConeClearance);

    // Far from every obstacle the lines are their own; and they move over gently on the way:
    // the move alone never turns a rider's bearing past the sharp-turn slow-down (5 degrees of
    // steering at 45 degrees for a point straight aside).
    const float gentle = scenes::opponentRouteSpacing * std::tan(std::asin(5.f / 45.f));
    for (float line : lines) {
        EXPECT_EQ(scenes::opponentLineAt(*layout, 0.f, line), line);
        for (float s = 0; s < layout->length(); s += scenes::opponentRouteSpacing) {
            const float step = scenes::opponentLineAt(*layout, s + scenes::opponentRouteSpacing, line) -
                               scenes::opponentLineAt(*layout, s, line);
            EXPECT_LT(std::fabs(step), gentle) << "at " << s;
        }
    }
}

}  // namespace

// The one bicycle prefab: the player's and the opponents' bicycles have the same parts at the
// same child paths, the rider's attach points, one collider on the tagged root, and the
// numbers of the tuning they were built from.
#include "scenes/prefabs/BicycleBody.h"

#include "bike/bicycle_code.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "opponents/EnemyMover.h"
#include "scenes/prefabs/OpponentBicycle.h"
#include "scenes/prefabs/PlayerBicycle.h"
#include "vehicle/BicycleTuning.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct Prefab {
    const char* name;
    const char* tag;
    std::function<engine::GameObject&(const vehicle::BicycleTuning&)> build;
    /// The riding values the bicycle's own component took from the tuning: air resistance, centre of mass.
    std::function<glm::vec2(engine::GameObject&)> ridingValues;
};

class BicycleBodyTest : public ::testing::TestWithParam<Prefab> {
protected:
    engine::Engine e;
};

TEST_P(BicycleBodyTest, HasEveryPartAtItsFixedPathAndTheRidersAttachPoints) {
    engine::GameObject& bike = GetParam().build(vehicle::bicycles().model(0));
    for (const char* path :
         {"wheels/coll_front_wheel/bicycle_wheel_front", "wheels/coll_rear_wheel/bicycle_wheel_rear",
          "bicycle_fullSusp_body", "bicycle_fullSusp_body/pendulum_hidden/pendulum", "bicycle_fullSusp_body/fork",
          "bicycle_fullSusp_body/handlebar", "bicycle_fullSusp_body/crank", "CoM",
          // where the rider sits, holds on and pedals
          "bicycle_fullSusp_body/saddle", "bicycle_fullSusp_body/handlebar/grip_left",
          "bicycle_fullSusp_body/handlebar/grip_right", "bicycle_fullSusp_body/crank/pedal_left",
          "bicycle_fullSusp_body/crank/pedal_right"})
        EXPECT_NE(bike.transform().find(path), nullptr) << GetParam().name << ": " << path;

    // What the bicycle touches reads the root's tag: frame, wheels and rider are solid, all on the root.
    EXPECT_EQ(bike.tag(), GetParam().tag);
    std::vector<engine::Collider*> colliders;
    bike.getComponentsInChildren<engine::Collider>(colliders, true);
    ASSERT_EQ(colliders.size(), 3u);
    for (const engine::Collider* c : colliders) EXPECT_EQ(&c->gameObject(), &bike);
}

TEST_P(BicycleBodyTest, IsBuiltFromTheTuningItIsGiven) {
    vehicle::BicycleTuning t = vehicle::bicycles().opponent;
    t.mass = 120;
    t.wheelRadius = 0.3f;
    t.suspension.spring = 12000;
    t.airRes = 20;
    t.normalCoM = -0.25f;
    t.rear.forwardFriction.stiffness = 4;
    engine::GameObject& bike = GetParam().build(t);
    e.frame(0.02f);  // start-up
    const auto* body = bike.getComponent<engine::Rigidbody>();
    EXPECT_EQ(body->mass(), 120.f);
    EXPECT_EQ(body->inertiaTensor(), t.inertia);  // kept when the bicycle placed its centre of mass
    EXPECT_EQ(body->centerOfMass().y, -0.25f);
    const auto* rear =
        bike.transform().find("wheels/coll_rear_wheel")->gameObject().getComponent<engine::WheelCollider>();
    EXPECT_EQ(rear->radius(), 0.3f);
    EXPECT_EQ(rear->suspensionSpring().spring, 12000.f);
    EXPECT_EQ(rear->forwardFriction().stiffness, 4.f);
    EXPECT_EQ(GetParam().ridingValues(bike), glm::vec2(20.f, -0.25f));
}

INSTANTIATE_TEST_SUITE_P(
    Riders, BicycleBodyTest,
    ::testing::Values(Prefab{"player", "Player",
                             [](const vehicle::BicycleTuning& t) -> engine::GameObject& {
                                 return scenes::buildPlayerBicycle({}, {}, t);
                             },
                             [](engine::GameObject& b) {
                                 const auto* c = b.getComponent<bike::bicycle_code>();
                                 return glm::vec2(c->airRes, c->normalCoM);
                             }},
                      Prefab{"opponent", "Enemy",
                             [](const vehicle::BicycleTuning& t) -> engine::GameObject& {
                                 return scenes::buildOpponentBicycle({}, {}, {{0, 0, 5}, {0, 0, 10}}, t);
                             },
                             [](engine::GameObject& b) {
                                 const auto* m = b.getComponent<opponents::EnemyMover>();
                                 return glm::vec2(m->airRes, m->normalCoM);
                             }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

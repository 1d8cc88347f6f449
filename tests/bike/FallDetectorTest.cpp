// When the player has fallen: on its side or upside down, or off the road, for long enough;
// and what is not a fall (a hard lean in a corner, a kerb, a jump, a wobble).
#include "BikeTestRig.h"

#include "bike/FallDetector.h"
#include "racemodel/RaceEvents.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace {

using bike_test::Rig;
using shell::GameState;

/// The rig on its road, with every fall the bicycle raises counted.
struct FallRig {
    Rig rig{false};
    int falls = 0;
    engine::Subscription counting = racemodel::RaceEvents::playerFell.subscribe([this] { ++falls; });

    FallRig() { rig.run(0.5f); }  // started and settled on its wheels

    /// A knock sideways: the bicycle starts rolling over at `rate` rad/s.
    void knock(float rate) { rig.body->addRelativeTorque({0.f, 0.f, rate}, engine::ForceMode::VelocityChange); }
    void rideAt(float throttle, float seconds) {
        rig.hub->Vertical = throttle;
        rig.run(seconds);
    }
    /// A stretch of land (not road) across the bicycle's way, from z0 to z1, a centimetre
    /// above the road.
    static void land(float z0, float z1) {
        auto& o = engine::GameObject::create("Land");
        o.transform().setPosition({0.f, -0.24f, (z0 + z1) / 2.f});
        o.addComponent<engine::BoxCollider>(glm::vec3(40.f, 0.5f, z1 - z0));
    }
};

TEST(FallDetectorTest, WhatCountsAsAFall) {
    struct Case {
        const char* what;
        std::function<void(FallRig&)> ride;
        bool fell;
    };
    const Case cases[] = {
        {"knocked onto its side, it stays down",
         [](FallRig& r) {
             r.knock(16.f);
             r.rig.run(2.f);
         },
         true},
        {"put down upside down",
         [](FallRig& r) {
             r.rig.player->transform().setRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 0.f, 1.f)));
             r.rig.player->transform().setPosition({0.f, 1.5f, 0.f});
             r.rig.run(2.f);
         },
         true},
        {"a short wobble past the side angle rights itself",
         [](FallRig& r) {
             r.knock(12.f);
             r.rig.run(3.f);
         },
         false},
        {"a hard lean both ways at full speed, full lock",
         [](FallRig& r) {
             r.rideAt(1.f, 8.f);
             r.rig.hub->Horizontal = 1.f;
             r.rig.run(4.f);
             r.rig.hub->Horizontal = -1.f;
             r.rig.run(4.f);
         },
         false},
        {"over a kerb at speed",
         [](FallRig& r) {
             auto& kerb = engine::GameObject::create("Kerb");
             kerb.setTag("Wall");
             kerb.transform().setPosition({0.f, 0.06f, 40.f});
             kerb.addComponent<engine::BoxCollider>(glm::vec3(40.f, 0.12f, 0.4f));
             r.rideAt(1.f, 8.f);
             ASSERT_GT(r.rig.player->transform().position().z, 45.f);  // it went over
         },
         false},
        {"a jump",
         [](FallRig& r) {
             r.rideAt(1.f, 4.f);
             r.rig.body->setVelocity(r.rig.body->velocity() + glm::vec3(0.f, 5.f, 0.f));
             r.rig.run(3.f);
         },
         false},
        {"across a strip of land off the road and back on",
         [](FallRig& r) {
             FallRig::land(30.f, 50.f);  // 20 m: under 2 s at its speed
             r.rideAt(1.f, 10.f);
         },
         false},
        {"riding on off the road",
         [](FallRig& r) {
             FallRig::land(30.f, 400.f);
             r.rideAt(1.f, 10.f);
         },
         true},
    };
    for (const Case& c : cases) {
        FallRig r;
        c.ride(r);
        EXPECT_EQ(r.falls, c.fell ? 1 : 0) << c.what;
        EXPECT_EQ(r.rig.cycle->crashed, c.fell) << c.what;
        // A fallen bicycle has lost its rider's balance: it lies where it fell, and stays counted once.
        r.rig.run(2.f);
        EXPECT_EQ(bike::FallDetector::lyingDown(r.rig.player->transform(), 50.f), c.fell) << c.what;
        EXPECT_EQ(r.falls, c.fell ? 1 : 0) << c.what;
    }
}

TEST(FallDetectorTest, EachFallIsRaisedOnceAndTheRestartArmsItAgain) {
    FallRig r;
    for (int fall = 1; fall <= 2; ++fall) {
        r.knock(16.f);
        r.rig.run(3.f);  // down for seconds: still the one fall
        EXPECT_EQ(r.falls, fall);
        EXPECT_TRUE(r.rig.cycle->crashed);
        r.rig.cycle->RestartCycle();
        r.rig.run(1.f);
        EXPECT_EQ(r.falls, fall);  // standing again after the restart is no fall
        EXPECT_FALSE(r.rig.cycle->crashed);
        EXPECT_FALSE(r.rig.player->getComponent<bike::FallDetector>()->fallen());
    }
}

TEST(FallDetectorTest, OutsideRacePlayNothingCounts) {
    for (const GameState state : {GameState::gamePause, GameState::gameOver, GameState::defaultState}) {
        FallRig r;
        shell::tarnwell_engine::gameStatus = state;
        r.rig.player->transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0.f, 0.f, 1.f)));
        r.rig.player->transform().setPosition({0.f, 0.5f, 0.f});
        r.rig.run(4.f);  // on its side and off its wheels the whole time
        EXPECT_EQ(r.falls, 0) << shell::toString(state);
        EXPECT_FALSE(r.rig.cycle->crashed) << shell::toString(state);
        // Back in play, the count starts from nothing: it takes the whole time on its side again.
        shell::tarnwell_engine::gameStatus = GameState::gamePlay;
        r.rig.player->transform().setRotation(glm::angleAxis(glm::radians(180.f), glm::vec3(0.f, 0.f, 1.f)));
        r.rig.player->transform().setPosition({0.f, 1.5f, 0.f});
        r.rig.run(0.3f);
        EXPECT_EQ(r.falls, 0) << shell::toString(state);
        r.rig.run(0.3f);
        EXPECT_EQ(r.falls, 1) << shell::toString(state);
    }
}

}  // namespace

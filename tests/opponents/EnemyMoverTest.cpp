// The opponent's bicycle: what its five sensor rays react to, how it steers to its route and
// away from obstacles, backing off when stuck, getting back up after a fall, the sharp-turn throttle cut, its strength
// from the player's level and the brakes of a finished opponent.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/storage/Prefs.h"
#include "opponents/CarEngine.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyMover.h"
#include "opponents/EnemySphereLocator.h"
#include "scenes/prefabs/OpponentBicycle.h"
#include "shell/tarnwell_engine.h"
#include "tests/opponents/OpponentScene.h"
#include "vehicle/BicycleTuning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using opponents::EnemyMover;
using opponents_test::box;
using shell::GameState;

constexpr float kStep = 0.02f;  // one frame = one physics step

glm::quat yaw(float degrees) { return engine::mathf::fromEuler({0, degrees, 0}); }

// One opponent at the origin facing +z on flat ground, racing.
class EnemyMoverTest : public ::testing::Test {
protected:
    EnemyMoverTest() {
        opponents_test::flatGround(240);
        shell::tarnwell_engine::gameStatus = GameState::gamePlay;
    }

    EnemyMover& rider(std::vector<glm::vec3> route = opponents_test::straightRoute(0, 10, 60)) {
        engine::GameObject& bike = scenes::buildOpponentBicycle({0, 0, 0}, {}, std::move(route));
        return *bike.getComponent<EnemyMover>();
    }

    // Another opponent, standing still where it was put (it has finished its race).
    EnemyMover& parkedOpponent(const glm::vec3& at, float heading) {
        engine::GameObject& bike =
            scenes::buildOpponentBicycle(at, yaw(heading), opponents_test::straightRoute(0, 100, 10));
        auto& mover = *bike.getComponent<EnemyMover>();
        mover.is_stop = true;
        return mover;
    }

    // Another opponent across the road just ahead of the rider, wide enough to stay in the
    // rider's right straight ray however far the rider turns away.
    EnemyMover& blocker() { return parkedOpponent({-0.2f, 0, 1.1f}, 90); }
    // Pinned where it stands: a blocked rider's wheels would otherwise edge it round the
    // blocker, and these tests are about what its sensors see and do.
    static void pin(EnemyMover& m) {
        m.getComponent<engine::Rigidbody>()->setConstraints(engine::Rigidbody::FreezePosition |
                                                            engine::Rigidbody::FreezeRotation);
    }

    void steps(int n) {
        for (int i = 0; i < n; ++i) engine.frame(kStep);
    }
    // Steps until `done` holds; the seconds it took, or -1 after `limit` seconds.
    template <typename Pred>
    float stepsUntil(Pred done, float limit) {
        for (float t = 0; t < limit; t += kStep) {
            if (done()) return t;
            engine.frame(kStep);
        }
        return -1;
    }

    static float routeSteer(const EnemyMover& m, const glm::vec3& point) {
        const glm::vec3 local = m.transform().inverseTransformPoint(point);
        return local.x / glm::length(local) * 45.f;
    }

    engine::Engine engine;
};

// --- sensors --------------------------------------------------------------------------------

TEST_F(EnemyMoverTest, AFirstRayOnTheRoadEndsThePassAndTheRiderSteersToItsRoute) {
    // A rise of the road crosses the right straight ray; a barrier stands where the slanted
    // right ray would look next.
    box("Track", {0.2f, 0.7f, 1.8f}, {0.3f, 0.2f, 0.3f});
    box("Barrier", {1.1f, 0.f, 2.1f}, {0.3f, 1.5f, 0.3f});
    const glm::vec3 point{3, 0, 10};
    EnemyMover& m = rider({point, {3, 0, 20}});

    steps(1);
    EXPECT_EQ(m.sensorRaysCast, 1);
    EXPECT_FALSE(m.avoiding);
    EXPECT_NEAR(m.targetSteerAngle, routeSteer(m, point), 0.2f);
    EXPECT_GT(m.targetSteerAngle, 10);
}

TEST_F(EnemyMoverTest, NothingAheadCastsAllFiveRays) {
    EnemyMover& m = rider();
    steps(1);
    EXPECT_EQ(m.sensorRaysCast, 5);
    EXPECT_FALSE(m.avoiding);
}

TEST_F(EnemyMoverTest, AnOpponentOnTheRightStraightRayTurnsTheRiderLeftAt100DegreesASecondAndBrakes) {
    EnemyMover& m = rider();
    pin(m);
    blocker();

    for (int i = 1; i <= 5; ++i) {
        steps(1);
        EXPECT_TRUE(m.avoiding);
        EXPECT_EQ(m.sensorRaysCast, 1);
        EXPECT_NEAR(m.targetSteerAngle, -2.f * static_cast<float>(i), 1e-4f) << "step " << i;
        EXPECT_TRUE(m.outsideEnemyControls->EnemyrearBrakeOn);
        EXPECT_EQ(m.coll_rearWheel->brakeTorque(), 600 * 0.5f);
        EXPECT_EQ(m.rearWheelTint, opponents::WheelTint::Red);
    }
}

TEST_F(EnemyMoverTest, BlockedByAnOpponentForTheStuckSecondsItBacksOffAndSwitchesNothingOff) {
    EnemyMover& m = rider();
    pin(m);
    auto* blocked = blocker().getComponent<engine::BoxCollider>();

    const float stuck = stepsUntil([&] { return m.backingOff > 0; }, 6);
    EXPECT_NEAR(stuck, EnemyMover::stuckSeconds, 0.05f);
    EXPECT_EQ(m.col.get(), blocked);
    EXPECT_EQ(m.Avoid_count, 0);
    EXPECT_TRUE(blocked->enabled());
    // Turning away stops at full lock: a long block does not wind the target round.
    EXPECT_GE(m.targetSteerAngle, -m.maxSteerAngle);
    // Backing off: pedalling backwards, brake off, the wheel turned towards the blocker (to its left).
    steps(2);
    EXPECT_LT(m.coll_rearWheel->motorTorque(), 0);
    EXPECT_EQ(m.coll_rearWheel->brakeTorque(), 0);
    EXPECT_LT(m.targetSteerAngle, 0);
    EXPECT_NEAR(stepsUntil([&] { return m.backingOff <= 0; }, 3), EnemyMover::backOffSeconds, 0.05f);
    EXPECT_EQ(m.backOffs, 1);
}

TEST_F(EnemyMoverTest, SeparateEncountersAddUpToTheStuckSeconds) {
    EnemyMover& m = rider();
    pin(m);
    EnemyMover& other = blocker();

    steps(75);  // 1.5 s blocked
    other.gameObject().setActive(false);
    steps(50);  // 1 s clear
    EXPECT_FALSE(m.avoiding);
    EXPECT_NEAR(m.Avoid_count, 1.5f, 0.03f);
    EXPECT_EQ(m.backOffs, 0);
    other.gameObject().setActive(true);
    EXPECT_NEAR(stepsUntil([&] { return m.backingOff > 0; }, 6), 0.5f, 0.1f);
}

TEST_F(EnemyMoverTest, StandingStillWhileItShouldRideItBacksOffWhateverHoldsIt) {
    EnemyMover& m = rider();
    pin(m);  // held by nothing its rays name
    EXPECT_NEAR(stepsUntil([&] { return m.backingOff > 0; }, 6), EnemyMover::stuckSeconds, 0.1f);
    EXPECT_EQ(m.col.get(), nullptr);
}

TEST_F(EnemyMoverTest, ARiderThatBacksOffAgainAndAgainAtOnePointIsPutBackOnItsRoute) {
    EnemyMover& m = rider();
    pin(m);  // jammed: backing off does not move it
    blocker();
    const float limit =
        (EnemyMover::backOffsBeforePutBack + 1) * (EnemyMover::stuckSeconds + EnemyMover::backOffSeconds);
    ASSERT_GT(stepsUntil([&] { return m.putBackOnRoute > 0; }, limit), 0) << "still jammed";
    EXPECT_EQ(m.backOffs, EnemyMover::backOffsBeforePutBack);
    EXPECT_NEAR(m.transform().position().z, 10.f, 0.05f);  // on the route point ahead of the blocker
}

struct FallCase {
    const char* what;
    glm::vec3 at;
    float roll;  // degrees
};

class EnemyMoverFallTest : public EnemyMoverTest, public ::testing::WithParamInterface<FallCase> {};

TEST_P(EnemyMoverFallTest, IsPutBackUprightAndAtRestOnItsRoute) {
    EnemyMover& m = rider();
    auto* body = m.getComponent<engine::Rigidbody>();
    steps(10);
    m.transform().setPositionAndRotation(GetParam().at, engine::mathf::fromEuler({0, 0, GetParam().roll}));
    body->setVelocity(glm::vec3(0.f));
    const float back = stepsUntil([&] { return m.putBackOnRoute > 0; }, 8);
    ASSERT_GT(back, 0) << "never put back";
    EXPECT_NEAR(back, EnemyMover::fallenSeconds, 0.6f);
    EXPECT_GT((m.transform().rotation() * glm::vec3(0, 1, 0)).y, 0.99f);
    EXPECT_NEAR(m.transform().position().x, 0, 0.05f);               // on its line
    EXPECT_NEAR(m.transform().position().z, GetParam().at.z, 2.5f);  // at the route point nearest to it
    EXPECT_LT(glm::length(body->velocity()), 0.5f);
    // And it rides on from there.
    steps(100);
    EXPECT_GT(m.bikeSpeed, EnemyMover::standingSpeed);
    EXPECT_EQ(m.putBackOnRoute, 1);
}

INSTANTIATE_TEST_SUITE_P(Falls, EnemyMoverFallTest,
                         ::testing::Values(FallCase{"farOffItsLine", {15.f, 0.f, 30.f}, 0.f},
                                           FallCase{"upsideDown", {0.f, 1.6f, 30.f}, 180.f}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EnemyMoverTest, StayingInContactWithABarrierCountsTowardsTheSameStuckSeconds) {
    EnemyMover& m = rider();
    auto* barrier = box("Barrier", {5, 0, 5}, {1, 1, 1}).getComponent<engine::BoxCollider>();
    auto* wall = box("Wall", {-5, 0, 5}, {1, 1, 1}).getComponent<engine::BoxCollider>();
    auto touching = [](engine::Collider& c) {
        engine::Collision contact;
        contact.collider = &c;
        contact.gameObject = &c.gameObject();
        return contact;
    };
    m.Avoid_count = 1;  // an earlier encounter
    for (int i = 0; i < 200; ++i) m.onCollisionStay(touching(*wall));
    EXPECT_EQ(m.Avoid_count, 1);
    int stepsInContact = 0;
    while (m.backingOff <= 0 && stepsInContact < 400) {
        m.onCollisionStay(touching(*barrier));
        ++stepsInContact;
    }
    EXPECT_NEAR(stepsInContact, 50, 1);  // the 1 s still missing
    EXPECT_EQ(m.col.get(), barrier);
    EXPECT_TRUE(barrier->enabled());
    EXPECT_GT(m.backOffSteer, 0);  // the barrier is on its right
}

struct CentreRayCase {
    const char* what;
    const char* tag;
    float faceYaw;         // the obstacle's turn about the vertical, degrees
    float degreesPerStep;  // how the target angle moves each step; 0: ignored
};

class EnemyMoverCentreRayTest : public EnemyMoverTest, public ::testing::WithParamInterface<CentreRayCase> {};

TEST_P(EnemyMoverCentreRayTest, SteersOffTheSideTheSurfaceFaces) {
    const CentreRayCase& c = GetParam();
    // A post narrower than the side rays' spacing, seen by the centre ray alone.
    box(c.tag, {0, 0, 2.f}, {0.12f, 1.5f, 0.12f}).transform().setRotation(yaw(c.faceYaw));
    EnemyMover& m = rider();
    for (int i = 1; i <= 3; ++i) {
        steps(1);
        EXPECT_EQ(m.sensorRaysCast, 5);
        EXPECT_EQ(m.avoiding, c.degreesPerStep != 0);
        EXPECT_NEAR(m.targetSteerAngle, c.degreesPerStep * static_cast<float>(i), 0.05f) << "step " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyMoverCentreRayTest,
                         ::testing::Values(CentreRayCase{"barrierFacingLeft", "Barrier", 30, -1},
                                           CentreRayCase{"barrierFacingRight", "Barrier", -30, 1},
                                           CentreRayCase{"playerFacingRight", "Player", -30, 1},
                                           CentreRayCase{"cone", "Cone", 30, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EnemyMoverTest, AnotherOpponentSeenOnlyByTheCentreRayIsIgnored) {
    EnemyMover& other = parkedOpponent({0, 0, 2.2f}, 0);  // straight ahead, in line
    EnemyMover& m = rider();
    steps(3);
    EXPECT_EQ(m.sensorRaysCast, 5);
    EXPECT_FALSE(m.avoiding);
    EXPECT_TRUE(other.getComponent<engine::BoxCollider>()->enabled());
}

// --- route and drive ------------------------------------------------------------------------

struct SharpTurnCase {
    float target;  // the route's steering angle, degrees
    float drive;   // what reaches the rear wheel, × LegsPower
};

class EnemyMoverSharpTurnTest : public EnemyMoverTest, public ::testing::WithParamInterface<SharpTurnCase> {};

TEST_P(EnemyMoverSharpTurnTest, CutsTheDriveToATenthBeyondFiveDegrees) {
    const SharpTurnCase& c = GetParam();
    const float bearing = std::asin(c.target / 45.f);
    const glm::vec3 point{20.f * std::sin(bearing), 0, 20.f * std::cos(bearing)};
    EnemyMover& m = rider({point, point + glm::vec3(0, 0, 10)});
    engine.prefs().setInt("Game_Play_Count", 10);
    steps(1);                                      // start
    m.outsideEnemyControls->EnemyVertical = 0.5f;  // as the throttle driver had raised it

    steps(1);
    EXPECT_NEAR(m.targetSteerAngle, c.target, 0.05f);
    EXPECT_NEAR(m.coll_rearWheel->motorTorque(), c.drive * m.LegsPower, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyMoverSharpTurnTest,
                         ::testing::Values(SharpTurnCase{6, 0.1f}, SharpTurnCase{-6, 0.1f}, SharpTurnCase{4, 0.5f}));

TEST_F(EnemyMoverTest, ReachesEachRoutePointWithinAMetreAndWrapsToTheFirst) {
    // A closed circle of 20 m radius through the start, turning right.
    std::vector<glm::vec3> circle;
    for (int i = 1; i <= 32; ++i) {
        const float a = 2.f * 3.14159265f * static_cast<float>(i) / 32.f;
        circle.emplace_back(20.f - 20.f * std::cos(a), 0.f, 20.f * std::sin(a));
    }
    engine.prefs().setInt("Game_Play_Count", 10);
    EnemyMover& m = rider(circle);
    ASSERT_GT(stepsUntil([&] { return m.currentNode == 31; }, 40), 0);
    ASSERT_GT(stepsUntil([&] { return m.currentNode == 1; }, 5), 0);
    EXPECT_EQ(m.nodesPassedClose, 33);
    EXPECT_EQ(m.nodesPassedBy, 0);
}

TEST_F(EnemyMoverTest, APointPassedWideIsLeftBehindInsteadOfCircledBack) {
    // Already moving fast, the rider cannot turn onto a point that close and that far aside.
    const std::vector<glm::vec3> route{{2.5f, 0, 4}, {0, 0, 20}, {0, 0, 40}, {0, 0, 60}};
    EnemyMover& m = rider(route);
    m.getComponent<engine::Rigidbody>()->setVelocity({0, 0, 12});

    ASSERT_GT(stepsUntil([&] { return m.currentNode == 2; }, 5), 0);
    EXPECT_GE(m.nodesPassedBy, 1);
    EXPECT_GT(m.transform().position().z, 15);
}

TEST_F(EnemyMoverTest, PointsAreTheRouteObjectsDescendantsDepthFirst) {
    EnemyMover& m = rider({{0, 0, 5}, {0, 0, 10}});
    engine::Transform& first = m.path->child(0);
    engine::GameObject::create("between", &first).transform().setPosition({1, 0, 7});
    steps(1);
    ASSERT_EQ(m.nodes.size(), 3u);
    EXPECT_EQ(m.nodes[0].get(), &first);
    EXPECT_EQ(m.nodes[1]->gameObject().name(), "between");
    EXPECT_EQ(m.nodes[2].get(), &m.path->child(1));
}

// --- strength, stop ---------------------------------------------------------------------------

struct LevelCase {
    int level;
    float legsPower;
};

class EnemyMoverLevelTest : public EnemyMoverTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(EnemyMoverLevelTest, StrengthGrowsWithTheLevelUpToTheCap) {
    engine.prefs().setInt("Level", GetParam().level);
    EnemyMover& m = rider();
    steps(1);
    EXPECT_EQ(m.LegsPower, GetParam().legsPower);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyMoverLevelTest,
                         ::testing::Values(LevelCase{1, 672}, LevelCase{2, 714}, LevelCase{4, 798}, LevelCase{5, 798},
                                           LevelCase{12, 798}));

TEST_F(EnemyMoverTest, TheFirstThreeRacesLetOpponentsPedalFlatOutThenTheDataSetsTheCap) {
    for (int played : {0, 2, 3}) {
        engine.prefs().setInt("Game_Play_Count", played);
        EnemyMover& m = rider();
        steps(1);
        const float cap = played < 3 ? 4.f : vehicle::bicycles().opponent.maxMotorTorque;
        EXPECT_EQ(m.getComponent<opponents::CarEngine>()->maxMotorTorque, cap) << played;
        engine::destroyImmediate(m.gameObject());
    }
}

// The top speed on a long straight, km/h, of an opponent at `level` after `played` races.
class EnemyMoverTopSpeedTest : public EnemyMoverTest {
protected:
    float topSpeed(int level, int played) {
        engine.prefs().setInt("Level", level);
        engine.prefs().setInt("Game_Play_Count", played);
        EnemyMover& m = rider(opponents_test::straightRoute(0, 5, 200));
        float top = 0;
        for (int i = 0; i < 400; ++i) {
            steps(1);
            top = std::max(top, m.bikeSpeed);
        }
        EXPECT_NEAR(m.transform().position().x, 0, 0.3f);
        engine::destroyImmediate(m.gameObject());
        return top;
    }
};

TEST_F(EnemyMoverTopSpeedTest, OpponentsAreNeverSlowerAfterTheFirstThreeRacesAndGrowWithTheLevel) {
    const float firstRaces = topSpeed(1, 0);
    EXPECT_GT(firstRaces, 40);  // a racing speed ...
    EXPECT_LT(firstRaces, 50);  // ... that a player who pedals well can match
    float previous = 0;
    for (int level : {1, 3, 5}) {
        const float early = topSpeed(level, 2), later = topSpeed(level, 3), veteran = topSpeed(level, 40);
        EXPECT_GE(later, early) << "level " << level;
        EXPECT_GE(veteran, early) << "level " << level;
        EXPECT_GT(later, previous) << "level " << level;
        previous = later;
    }
}

class EnemyMoverStopTest : public EnemyMoverTest, public ::testing::WithParamInterface<GameState> {};

TEST_P(EnemyMoverStopTest, AStoppedOpponentHoldsFullBrakesInEveryGameState) {
    EnemyMover& m = rider();
    steps(100);  // riding
    shell::tarnwell_engine::gameStatus = GetParam();
    m.is_stop = true;
    const float steer = m.targetSteerAngle;
    for (int i = 0; i < 100; ++i) {
        steps(1);
        ASSERT_EQ(m.coll_frontWheel->brakeTorque(), EnemyMover::stopBrakeTorque);
        ASSERT_EQ(m.coll_rearWheel->brakeTorque(), EnemyMover::stopBrakeTorque);
    }
    EXPECT_EQ(m.targetSteerAngle, steer);
    EXPECT_LT(glm::length(m.getComponent<engine::Rigidbody>()->velocity()), 0.05f);  // at a standstill
}

INSTANTIATE_TEST_SUITE_P(States, EnemyMoverStopTest,
                         ::testing::Values(GameState::gamePlay, GameState::gamePause, GameState::gameOver,
                                           GameState::defaultState),
                         [](const auto& info) { return std::string(shell::toString(info.param)); });

TEST_F(EnemyMoverTest, OutsideGamePlayTheBicycleIsNotDriven) {
    shell::tarnwell_engine::gameStatus = GameState::gamePause;
    box("Barrier", {0.2f, 0, 2.f}, {1.f, 1.5f, 0.3f});
    EnemyMover& m = rider();
    steps(50);
    EXPECT_FALSE(m.avoiding);
    EXPECT_EQ(m.sensorRaysCast, 0);
    EXPECT_EQ(m.coll_rearWheel->motorTorque(), 0);
    EXPECT_NEAR(m.transform().position().z, 0, 0.05f);
}

TEST_F(EnemyMoverTest, AnUprightOpponentNeverCrashesWhateverItsLean) {
    EnemyMover& m = rider();
    steps(10);
    // Knocked flat after the start: the crash test still reads the pose it was created with.
    m.transform().setRotation(engine::mathf::fromEuler({0, 0, 90}));
    steps(20);
    EXPECT_FALSE(m.crashed);
}

// --- sphere locator ---------------------------------------------------------------------------

TEST_F(EnemyMoverTest, TheLocatorFollowsItsOpponentLevelAndGoesWithIt) {
    EnemyMover& m = rider();
    engine::GameObject& marker = engine::GameObject::create("locator");
    marker.transform().setPosition({0, 50, 0});
    marker.addComponent<opponents::EnemySphereLocator>().associatedEnemy = m.gameObject();

    steps(100);
    const glm::vec3 at = m.transform().position();
    EXPECT_NEAR(marker.transform().position().x, at.x, 1e-4f);
    EXPECT_NEAR(marker.transform().position().z, at.z, 0.5f);  // a frame behind at most
    EXPECT_EQ(marker.transform().position().y, 50);

    engine::Ref<engine::GameObject> locator = marker;
    m.gameObject().setActive(false);
    steps(1);
    EXPECT_FALSE(locator);
}

}  // namespace

// The opponent's crank: its rate from the bicycle's speed, the run-on after pedalling stops,
// the sway it gives the centre of mass and the rider, and the stunt routines' flags.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "opponents/EnemyControlHub.h"
#include "opponents/EnemyMover.h"
#include "opponents/EnemyPedalControls.h"
#include "scenes/prefabs/OpponentBicycle.h"
#include "shell/tarnwell_engine.h"
#include "tests/opponents/OpponentScene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using opponents::EnemyPedalControls;

constexpr float kStep = 0.02f;

float degreesBetween(const glm::quat& a, const glm::quat& b) { return glm::degrees(glm::angle(glm::inverse(a) * b)); }

// One opponent standing on flat ground. Outside gamePlay nothing else writes its speed or its
// drive input, so the tests set them as the bicycle and the throttle driver would.
class EnemyPedalControlsTest : public ::testing::Test {
protected:
    explicit EnemyPedalControlsTest(const glm::quat& placed = {}) {
        opponents_test::flatGround();
        shell::tarnwell_engine::gameStatus = shell::GameState::gamePause;
        bike = &scenes::buildOpponentBicycle({0, 0, 0}, placed, opponents_test::straightRoute(0, 10, 50));
        mover = bike->getComponent<opponents::EnemyMover>();
        hub = bike->getComponent<opponents::EnemyControlHub>();
        pedals = bike->transform().find("bicycle_fullSusp_body/crank")->gameObject().getComponent<EnemyPedalControls>();
        crank = &pedals->transform();
        engine.frame(kStep);  // start
    }

    void ride(float kmh, float drive) {
        mover->bikeSpeed = kmh;
        hub->EnemyVertical = drive;
    }
    // Degrees the crank turns in the next step.
    float stepCrank() {
        const glm::quat before = crank->localRotation();
        engine.frame(kStep);
        return degreesBetween(before, crank->localRotation());
    }
    void freezeFrame() { bike->getComponent<engine::Rigidbody>()->setKinematic(true); }
    void seconds(float s) {
        for (float t = 0; t < s - 1e-4f; t += kStep) engine.frame(kStep);
    }

    engine::Engine engine;
    engine::GameObject* bike = nullptr;
    opponents::EnemyMover* mover = nullptr;
    opponents::EnemyControlHub* hub = nullptr;
    EnemyPedalControls* pedals = nullptr;
    engine::Transform* crank = nullptr;
};

TEST_F(EnemyPedalControlsTest, At30KmhTheCrankTurnsTenDegreesAStepAndThePedalsStayLevel) {
    ride(30, 0.5f);
    // Pedal attitudes on the frame (the frame itself may rock a little as it stands).
    auto onFrame = [&](const engine::GameObject& pedal) {
        return glm::inverse(bike->transform().rotation()) * pedal.transform().rotation();
    };
    const glm::quat leftPedal = onFrame(*pedals->pedalLeft);
    const glm::quat rightPedal = onFrame(*pedals->pedalRight);
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(stepCrank(), 10.f, 1e-3f) << i;
    EXPECT_NEAR(degreesBetween(leftPedal, onFrame(*pedals->pedalLeft)), 0, 0.01f);
    EXPECT_NEAR(degreesBetween(rightPedal, onFrame(*pedals->pedalRight)), 0, 0.01f);
    EXPECT_NEAR(pedals->energy, 0.05f, 1e-5f);
}

TEST_F(EnemyPedalControlsTest, FromFullEnergyTheCrankRunsOnAtTheFullRateThenSlowsAndStops) {
    pedals->energy = EnemyPedalControls::fullEnergy;
    ride(30, 0);
    EXPECT_NEAR(stepCrank(), 10.f, 1e-3f);             // d = 0 at first
    EXPECT_NEAR(stepCrank(), (30 - 0.1f) / 3, 1e-3f);  // then (s - d) / 3
    EXPECT_NEAR(stepCrank(), (30 - 0.2f) / 3, 1e-3f);
    int runOn = 3;
    while (stepCrank() > 0 && runOn < 200) ++runOn;
    EXPECT_NEAR(runOn, 100, 1);
    EXPECT_LE(pedals->energy, 0.f);
    EXPECT_GT(pedals->energy, -0.1f);
}

TEST_F(EnemyPedalControlsTest, AStoppedOpponentDoesNotPedal) {
    mover->is_stop = true;
    ride(30, 0.5f);
    EXPECT_EQ(stepCrank(), 0);
    EXPECT_EQ(pedals->energy, 0);
}

TEST_F(EnemyPedalControlsTest, TheStrokesSwayTheCentreOfMassTwoCentimetresAndTheRiderWithIt) {
    ride(30, 0.5f);
    float lowest = 1, highest = -1;
    for (int i = 0; i < 36; ++i) {  // one crank turn
        const float marker = pedals->CoM->localPosition().x;
        engine.frame(kStep);
        lowest = std::min(lowest, pedals->CoM->localPosition().x);
        highest = std::max(highest, pedals->CoM->localPosition().x);
        // The rider leans with where the marker stood before the stroke.
        float lean = pedals->veloMan->localEulerAngles().z;
        if (lean > 180) lean -= 360;
        EXPECT_NEAR(lean, marker * 200.f, 1e-2f) << i;
    }
    EXPECT_NEAR(lowest, -0.02f, 1e-3f);
    EXPECT_NEAR(highest, 0.02f, 1e-3f);
}

// --- stunts -----------------------------------------------------------------------------------

TEST_F(EnemyPedalControlsTest, HoldingAloneLastsHalfASecond) {
    freezeFrame();
    pedals->startRoutine(pedals->StuntHoldForOneSecond());
    EXPECT_TRUE(pedals->stuntIsOn);
    seconds(0.44f);
    EXPECT_TRUE(pedals->stuntIsOn);
    seconds(0.1f);
    EXPECT_FALSE(pedals->stuntIsOn);
}

TEST_F(EnemyPedalControlsTest, HoldingDuringABackFlipKeepsTheFlagUntilTheFlipEnds) {
    freezeFrame();
    pedals->startRoutine(pedals->StuntBackFlip360());
    seconds(0.2f);
    pedals->startRoutine(pedals->StuntHoldForOneSecond());
    seconds(1.0f);  // well past the hold's half second
    EXPECT_TRUE(pedals->stuntIsOn);
    EXPECT_TRUE(pedals->inStunt);
    float flip = 1.2f;
    while (pedals->stuntIsOn && flip < 3) {
        seconds(kStep);
        flip += kStep;
    }
    EXPECT_NEAR(flip, 1.7f, 0.03f);
    EXPECT_FALSE(pedals->inStunt);
}

TEST_F(EnemyPedalControlsTest, ABunnyHopLiftsBothWheels) {
    pedals->startRoutine(pedals->StuntBunnyHope());
    seconds(0.2f);
    EXPECT_GT(bike->transform().position().y, 0.3f);
    EXPECT_FALSE(mover->coll_frontWheel->isGrounded());
    EXPECT_FALSE(mover->coll_rearWheel->isGrounded());
}

TEST_F(EnemyPedalControlsTest, TheRiderTriggerNamesTheStunt) {
    freezeFrame();
    std::vector<std::string> played;
    pedals->riderTrigger = [&](const std::string& t) { played.push_back(t); };
    pedals->startRoutine(pedals->StuntBackFlip360());
    pedals->startRoutine(pedals->StuntTurnLeft180());
    pedals->startRoutine(pedals->StuntBunnyShiftRight());
    pedals->startRoutine(pedals->StuntHoldForOneSecond());
    EXPECT_EQ(played, (std::vector<std::string>{"backflip360", "rightflip180", "bannyhope"}));
}

// Placed lying on its side, the bicycle counts as fallen from its first racing step on.
class FallenOpponentTest : public EnemyPedalControlsTest {
protected:
    FallenOpponentTest() : EnemyPedalControlsTest(engine::mathf::fromEuler({0, 0, 90})) {}
};

TEST_F(FallenOpponentTest, ABackFlipSuspendsTheCrashTestUntilItEnds) {
    freezeFrame();
    pedals->startRoutine(pedals->StuntBackFlip360());
    shell::tarnwell_engine::gameStatus = shell::GameState::gamePlay;
    seconds(1.66f);
    EXPECT_FALSE(mover->crashed);
    seconds(0.1f);
    EXPECT_TRUE(mover->crashed);
    EXPECT_EQ(mover->coll_rearWheel->motorTorque(), 0);
}

}  // namespace

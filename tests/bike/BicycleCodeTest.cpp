// The bicycle's physics step: what the control hub turns into torques, steering and speed.
#include "BikeTestRig.h"

#include "bike/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Collision.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using bike::bicycle_code;
using bike_test::mpsReadingAs;
using bike_test::Rig;
using shell::GameState;
using shell::tarnwell_engine;

// Fixture on a rig without the player's controls, so nothing but the test writes the hub: a test
// sets hub fields, takes a step and reads torques, steering or speed back. Hub fields keep their
// values between steps until the test changes them. The game state and bikeSpeed are static; each
// new Rig puts the state back to gamePlay, so a test may end in gameOver or gamePause.
class BicycleCodeTest : public ::testing::Test {
protected:
    BicycleCodeTest() { rig.step(); }  // start-up
    /// One physics step taken at `kmh` straight ahead.
    void stepAt(float kmh) {
        // The velocity is overwritten on each call, so speed gained in earlier steps does not
        // carry over. mpsReadingAs picks the float that reads back as exactly kmh, without which a
        // case like 2.5 could land just beside the half.
        rig.body->setVelocity({0.f, 0.f, mpsReadingAs(kmh)});
        rig.step();
    }
    Rig rig{false};
};

TEST_F(BicycleCodeTest, StartUpTakesThePowersFromTheRiderStats) {
    // Profile defaults: pedalling 32, brake 19.
    EXPECT_FLOAT_EQ(rig.cycle->LegsPower, 640.f);
    EXPECT_FLOAT_EQ(rig.cycle->currentLegsPower, 640.f);
    EXPECT_FLOAT_EQ(rig.cycle->frontBrakePower, 570.f);
    EXPECT_LT(rig.body->centerOfMass().y, 0.f);  // below the tyre contacts: the bicycle rights itself
}

TEST_F(BicycleCodeTest, SpeedIsAWholeNumberOfKmhWithHalvesToEven) {
    // Both halves are needed: rounding up would turn 2.5 into 3, and rounding down would turn 3.5
    // into 3. Only ties going to the even number give 2 and 4.
    const std::pair<float, float> cases[] = {{2.5f, 2.f}, {3.5f, 4.f}, {3.4f, 3.f}, {47.6f, 48.f}};
    for (const auto& [kmh, expected] : cases) {
        stepAt(kmh);
        EXPECT_EQ(bicycle_code::bikeSpeed, expected) << kmh;
    }
}

TEST_F(BicycleCodeTest, ThrottleUpToPointNineIsProportionalAndAboveItIsFullPedalling) {
    struct Case {
        float throttle, rear, front;
    };
    // The rear torque is throttle × 640 up to and including 0.9 (0.9 × 640 = 576). Just above, it
    // jumps to 768, which is 1.2 × 640, and stays there however far the throttle goes. The front
    // wheel gets the bare throttle number, not scaled by the power.
    const Case cases[] = {{0.5f, 320.f, 0.5f}, {0.9f, 576.f, 0.9f}, {0.91f, 768.f, 0.91f}, {1.2f, 768.f, 1.2f}};
    for (const Case& c : cases) {
        rig.hub->Vertical = c.throttle;
        stepAt(10.f);
        EXPECT_FLOAT_EQ(rig.rear().motorTorque(), c.rear) << c.throttle;
        EXPECT_FLOAT_EQ(rig.front().motorTorque(), c.front) << c.throttle;
        EXPECT_EQ(rig.rear().brakeTorque(), 0.f);
        EXPECT_EQ(rig.cycle->rearWheelTint, bike::WheelTint::Green);
    }
}

TEST_F(BicycleCodeTest, ReverseGearPushesForwardWhileStillRollingForward) {
    rig.hub->reverse = true;
    rig.hub->Vertical = 0.7f;
    stepAt(20.f);
    EXPECT_TRUE(bicycle_code::isReverseOn);            // the gear, as the bicycle read it from the hub
    EXPECT_FLOAT_EQ(rig.rear().motorTorque(), 776.f);  // 20 × 50 − 0.5 × 640 × 0.7
    // At a standstill the speed term is gone and only −0.5 × 640 × 0.7 = −224 is left, so the
    // bicycle now backs up. By the same formula the sign changes at about 4.5 km/h, where 50 ×
    // speed equals 224.
    stepAt(0.f);
    EXPECT_FLOAT_EQ(rig.rear().motorTorque(), -224.f);
}

TEST_F(BicycleCodeTest, HoldingTheBrakeWithoutThrottleKeepsTheLastMotorTorques) {
    // The pedalled step has to come first: it leaves the 320 on the rear wheel that the braking
    // step is then expected to keep.
    rig.hub->Vertical = 0.5f;
    stepAt(10.f);
    rig.hub->Vertical = 0.f;
    rig.hub->rearBrakeOn = true;
    stepAt(10.f);
    EXPECT_FLOAT_EQ(rig.rear().motorTorque(), 320.f);
    EXPECT_FLOAT_EQ(rig.rear().brakeTorque(), 285.f);  // half of 570
    EXPECT_FLOAT_EQ(rig.front().forceAppPointDistance(), 0.25f);
    EXPECT_EQ(rig.cycle->rearWheelTint, bike::WheelTint::Red);

    rig.hub->cutMotor = true;  // a swipe brake drops them
    // The setting differs from the step before only in cutMotor, so the drop from 320 to 0 is its
    // doing. The brake torque is unaffected.
    stepAt(10.f);
    EXPECT_EQ(rig.rear().motorTorque(), 0.f);
    EXPECT_EQ(rig.front().motorTorque(), 0.f);
    EXPECT_FLOAT_EQ(rig.rear().brakeTorque(), 285.f);
    rig.hub->cutMotor = false;

    rig.hub->rearBrakeOn = false;  // coasting: every torque off
    stepAt(10.f);
    EXPECT_EQ(rig.rear().motorTorque(), 0.f);
    EXPECT_EQ(rig.rear().brakeTorque(), 0.f);
    EXPECT_EQ(rig.cycle->rearWheelTint, bike::WheelTint::Black);
}

// The open throttle is the difference from the swipe brake in the test above. There the cut left 0
// on the wheel; here pedalling writes 320 again after it, so motor and brake torque act together.
TEST_F(BicycleCodeTest, ASwipeBrakeWithTheThrottleOpenIsPedalledThrough) {
    rig.hub->Vertical = 0.5f;
    rig.hub->rearBrakeOn = true;
    rig.hub->cutMotor = true;
    stepAt(10.f);
    EXPECT_FLOAT_EQ(rig.rear().motorTorque(), 320.f);  // the cut comes before the step's pedalling
    EXPECT_FLOAT_EQ(rig.rear().brakeTorque(), 285.f);
}

TEST_F(BicycleCodeTest, FrontForcePointComesDownWithSpeedButNotBelowAMillimetre) {
    struct Case {
        float builtApd, kmh, expected;
    };
    // The expected distance is the built one less a thousandth of the speed in km/h: 0.5 − 0.2 =
    // 0.3 and 0.05 − 0.03 = 0.02. For 0.05 at 200 km/h that would be −0.15, so the floor of 0.001
    // applies.
    const Case cases[] = {{0.5f, 200.f, 0.3f}, {0.05f, 200.f, 0.001f}, {0.05f, 0.f, 0.05f}, {0.05f, 30.f, 0.02f}};
    for (const Case& c : cases) {
        rig.cycle->frontWheelAPD = c.builtApd;
        stepAt(c.kmh);
        EXPECT_NEAR(rig.front().forceAppPointDistance(), c.expected, 1e-6f) << c.builtApd << " at " << c.kmh;
    }
}

TEST_F(BicycleCodeTest, SteeringLimitFallsFromTwentyDegreesStandingToOneAtAHundredMph) {
    // The limit falls in a straight line, 20 − 19 × mph / 100, which gives 10.5 at 50 mph. From
    // 100 mph on it stays at 1, so some steering is left at any speed.
    const std::pair<float, float> cases[] = {{0.f, 20.f}, {50.f, 10.5f}, {100.f, 1.f}, {150.f, 1.f}};
    for (const auto& [mph, degrees] : cases) {
        // These cases are in mph, so the speed is set here with 2.237 mph to the m/s and not
        // through stepAt, which takes km/h.
        rig.body->setVelocity({0.f, 0.f, mph / 2.237f});
        rig.step();
        EXPECT_NEAR(rig.cycle->tempMaxWheelAngle, degrees, 1e-4f) << mph;
    }
}

TEST_F(BicycleCodeTest, SteeringEasesTowardsTheLimitAndCentresWhenReleased) {
    rig.hub->Horizontal = 1.f;
    stepAt(0.f);
    EXPECT_NEAR(rig.front().steerAngle(), 20.f * 0.2f, 1e-4f);  // 10 × 0.02 of the way
    // If each step closes a fifth of the remaining gap, 31 steps leave 20 × 0.8^31, about 0.02
    // degrees, well inside the tolerance of 0.1.
    for (int i = 0; i < 30; ++i) stepAt(0.f);
    EXPECT_NEAR(rig.front().steerAngle(), 20.f, 0.1f);
    rig.hub->Horizontal = 0.f;
    // Release is not eased: a single step takes the angle from about 20 degrees to exactly 0.
    stepAt(0.f);
    EXPECT_EQ(rig.front().steerAngle(), 0.f);
}

TEST_F(BicycleCodeTest, WeightShiftMovesTheCentreOfMassAndLettingGoRecentresIt) {
    rig.hub->VerticalMassShift = 1.f;
    rig.hub->HorizontalMassShift = -1.f;
    stepAt(0.f);
    // A full shift moves the centre of mass 0.08 along the bicycle and 0.025 sideways, the sign
    // following the input. It reaches the body within one step, whereas the recentring below takes
    // two.
    EXPECT_NEAR(rig.body->centerOfMass().z, 0.08f, 1e-6f);
    EXPECT_NEAR(rig.body->centerOfMass().x, -0.025f, 1e-6f);
    rig.hub->VerticalMassShift = rig.hub->HorizontalMassShift = 0.f;
    stepAt(0.f);  // the marker re-centres ...
    stepAt(0.f);  // ... and the body takes it over at its next write
    EXPECT_EQ(rig.body->centerOfMass(), glm::vec3(0.f, rig.cycle->normalCoM, 0.f));
}

TEST_F(BicycleCodeTest, AfterTheRaceIsOverTheBicycleIsHeldStillEveryStep) {
    rig.hub->Vertical = 1.f;
    stepAt(30.f);
    tarnwell_engine::gameStatus = GameState::gameOver;
    for (int i = 0; i < 3; ++i) {
        // The bicycle is pushed back to 8 m/s, or 28.8 km/h, before each step. Stopping it once at
        // the finish would therefore not pass; every step after the race has to stop it anew.
        rig.body->setVelocity({0.f, 0.f, 8.f});
        rig.step();
        EXPECT_LT(rig.kmh(), 1.f);  // only what one step of gravity and contact adds back
        EXPECT_EQ(rig.rear().motorTorque(), 0.f);
        EXPECT_EQ(rig.front().motorTorque(), 0.f);
    }
}

TEST_F(BicycleCodeTest, OutsidePlayNothingIsWritten) {
    rig.hub->Vertical = 0.5f;
    stepAt(10.f);
    tarnwell_engine::gameStatus = GameState::gamePause;
    rig.hub->Vertical = 1.f;
    // Speed is never negative, so −1 is a marker that any write by the step would replace; in play
    // this step would have written 20. Likewise the rear torque would have gone from 320 to 768
    // with the throttle now at 1.
    bicycle_code::bikeSpeed = -1;
    stepAt(20.f);
    EXPECT_FLOAT_EQ(rig.rear().motorTorque(), 320.f);
    EXPECT_EQ(bicycle_code::bikeSpeed, -1);
}

TEST_F(BicycleCodeTest, BoosterMultipliesThePedallingPowerAndFreeingRestoresIt) {
    rig.cycle->BoostCycle();
    // The boost is five times the pedalling power: 5 × 640 = 3200.
    EXPECT_FLOAT_EQ(rig.cycle->LegsPower, 3200.f);
    rig.cycle->MakeCycleBoosterFree();
    EXPECT_FLOAT_EQ(rig.cycle->LegsPower, 640.f);
    std::vector<std::string> lines;
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    // callBooster only logs; the power stays at 640. The whole list of lines is compared, so one
    // more log line from this call would fail the test.
    rig.cycle->callBooster();
    EXPECT_EQ(lines, std::vector<std::string>{"nitro booster Called"});
    EXPECT_FLOAT_EQ(rig.cycle->LegsPower, 640.f);
}

// Stands in for the sound manager and notes which impact sound was asked for, in order, so the
// choice can be checked without playing audio.
class ImpactRecorder : public bike::SoundManager {
public:
    std::vector<std::string> played;
    void enemy_cycle_sound() override { played.push_back("enemy"); }
    void track_sound() override { played.push_back("track"); }
    void barrier_sound() override { played.push_back("barrier"); }
    void cone_sound() override { played.push_back("cone"); }
};

TEST_F(BicycleCodeTest, ContactsPlayTheSoundOfWhatWasHitExceptAfterTheRace) {
    auto& sounds = engine::GameObject::create("SoundManager").addComponent<ImpactRecorder>();
    // Six contacts give four sounds. A wall uses the track sound, while touching the track itself
    // or an untagged object plays nothing; otherwise riding along the road would sound like an
    // impact.
    const char* tags[] = {"Enemy", "Wall", "Barrier", "Cone", "Track", "Untagged"};
    for (const char* tag : tags) {
        engine::GameObject& other = engine::GameObject::create(tag);
        other.setTag(tag);
        engine::Collision hit;
        hit.gameObject = &other;
        rig.cycle->onCollisionEnter(hit);
    }
    EXPECT_EQ(sounds.played, (std::vector<std::string>{"enemy", "track", "barrier", "cone"}));

    tarnwell_engine::gameStatus = GameState::gameOver;
    engine::GameObject& wall = engine::GameObject::create("wall");
    wall.setTag("Wall");
    engine::Collision hit;
    hit.gameObject = &wall;
    rig.cycle->onCollisionEnter(hit);
    // The same wall tag added an entry during play, so a count still at 4 shows that the finished
    // race silenced it.
    EXPECT_EQ(sounds.played.size(), 4u);
}

TEST_F(BicycleCodeTest, WheelMeshesSpinWithTheWheelsAndTheFrontOneSteers) {
    rig.e.setRenderer([] {});  // the meshes turn only where something draws them
    rig.hub->Vertical = 1.f;
    rig.hub->Horizontal = 0.5f;
    for (int i = 0; i < 20; ++i) rig.step();
    engine::Transform* frontMesh = rig.player->transform().find("wheels/coll_front_wheel/bicycle_wheel_front");
    engine::Transform* rearMesh = rig.player->transform().find("wheels/coll_rear_wheel/bicycle_wheel_rear");
    ASSERT_TRUE(frontMesh && rearMesh);
    // Checked before the mesh, so that a wheel that never turned is not mistaken for a mesh that
    // failed to follow it.
    EXPECT_GT(rig.rear().rpm(), 10.f);
    EXPECT_NE(rearMesh->localRotation(), glm::quat(1.f, 0.f, 0.f, 0.f));
    // The front mesh's heading is the steer angle; its spin is about its own x axis.
    const glm::vec3 heading = frontMesh->localRotation() * glm::vec3(1.f, 0.f, 0.f);
    // A turn about the vertical by an angle a takes the x axis to (cos a, 0, −sin a), hence the
    // minus on z. At 10 degrees that is about (0.985, 0, −0.174), and atan2 gives 10 back.
    EXPECT_NEAR(glm::degrees(std::atan2(-heading.z, heading.x)), rig.front().steerAngle(), 0.5f);
}

TEST_F(BicycleCodeTest, HeadlessTheWheelMeshesStayAsBuiltWhileTheWheelsTurnAndSteer) {
    engine::Transform* frontMesh = rig.player->transform().find("wheels/coll_front_wheel/bicycle_wheel_front");
    engine::Transform* rearMesh = rig.player->transform().find("wheels/coll_rear_wheel/bicycle_wheel_rear");
    ASSERT_TRUE(frontMesh && rearMesh);
    // Taken before the ride, since the meshes are later compared with exactly these rotations. The
    // wheel checks further down make sure there was turning and steering for the meshes to ignore.
    const glm::quat front = frontMesh->localRotation(), rear = rearMesh->localRotation();
    rig.hub->Vertical = 1.f;
    rig.hub->Horizontal = 0.5f;
    for (int i = 0; i < 20; ++i) rig.step();
    ASSERT_FALSE(rig.e.drawing());
    EXPECT_GT(rig.rear().rpm(), 10.f);
    EXPECT_NE(rig.front().steerAngle(), 0.f);
    EXPECT_EQ(frontMesh->localRotation(), front);
    EXPECT_EQ(rearMesh->localRotation(), rear);
}

}  // namespace

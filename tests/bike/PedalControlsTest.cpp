// The player's pedal assembly: the crank and pedals turning with the speed, the run-on from
// the store once pedalling stops, the two loop sounds' pitch ramps and the "sound" setting,
// the sway of the rider's body, and where the assembly does nothing.
#include "bike/CycleSound.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "bike/pedalControls.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Prefs.h"
#include "shell/tarnwell_engine.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bike::pedalControls;
using engine::GameObject;
using shell::GameState;
using shell::tarnwell_engine;

engine::AudioClip loop(const char* name) {
    return engine::AudioClip::fromSamples(std::vector<float>(4000, 0.5f), 8000, name);
}

// The signed turn about x from `a` to `b`, degrees.
float turnAboutX(const glm::quat& a, const glm::quat& b) {
    const glm::quat d = glm::inverse(a) * b;
    return glm::degrees(2.f * std::atan2(d.x, d.w));
}

// A crank with its two pedals, the sway marker and the rider's body, the hub on
// "gameScenario" and the bicycle's loop sounds; no bicycle, so the test sets its speed.
class PedalControlsTest : public ::testing::Test {
protected:
    void build(int sound = 0, const char* tag = "Player") {
        engine::prefs().setInt("sound", sound);
        hub = &GameObject::create("gameScenario").addComponent<bike::controlHub>();
        GameObject& bicycle = GameObject::create("Bicycle");
        sound_ = &bicycle.addComponent<bike::CycleSound>(loop("rolling"), loop("chain"), loop("music"));
        GameObject& crank = GameObject::create("crank", &bicycle.transform());
        crank.setTag(tag);
        pedals = &crank.addComponent<pedalControls>();
        pedals->pedalLeft = GameObject::create("pedal_left", &crank.transform());
        pedals->pedalRight = GameObject::create("pedal_right", &crank.transform());
        pedals->CoM = GameObject::create("sway", &bicycle.transform()).transform();
        pedals->veloMan = GameObject::create("rider", &bicycle.transform()).transform();
        step();
        tarnwell_engine::gameStatus = GameState::gamePlay;
    }
    void TearDown() override {
        tarnwell_engine::gameStatus = GameState::defaultState;
        bike::bicycle_code::bikeSpeed = 0;
    }
    void ride(float kmh, float drive) {
        bike::bicycle_code::bikeSpeed = kmh;
        hub->Vertical = drive;
    }
    void step() { e.frame(e.timeState().fixedDeltaTime); }
    // Degrees the crank, the right and the left pedal turn in the next step.
    glm::vec3 stepTurns() {
        const glm::quat c = pedals->transform().localRotation();
        const glm::quat r = pedals->pedalRight->transform().localRotation();
        const glm::quat l = pedals->pedalLeft->transform().localRotation();
        step();
        return {turnAboutX(c, pedals->transform().localRotation()),
                turnAboutX(r, pedals->pedalRight->transform().localRotation()),
                turnAboutX(l, pedals->pedalLeft->transform().localRotation())};
    }
    engine::AudioSource& speedLoop() { return *sound_->speedSound; }
    engine::AudioSource& chainLoop() { return *sound_->chainSound; }

    engine::Engine e;
    bike::controlHub* hub = nullptr;
    bike::CycleSound* sound_ = nullptr;
    pedalControls* pedals = nullptr;
};

TEST_F(PedalControlsTest, PedallingTurnsTheCrankWithTheSpeed) {
    build();
    const struct { float kmh, degrees; } cases[] = {{60.f, 20.f}, {30.f, 10.f}, {4.5f, 1.5f}, {0.f, 0.f}};
    for (const auto& c : cases) {
        ride(c.kmh, 1.f);
        const glm::vec3 turns = stepTurns();
        EXPECT_NEAR(turns.x, c.degrees, 1e-3f) << c.kmh << " km/h";
        EXPECT_NEAR(turns.y, c.degrees, 1e-3f) << "the right pedal with the crank";
        EXPECT_NEAR(turns.z, -c.degrees, 1e-3f) << "the left pedal against it";
    }
    // The store fills by 0.01 a step while pedalling, up to 10.
    EXPECT_NEAR(pedals->energy, 0.04f, 1e-5f);
    pedals->energy = 9.995f;
    stepTurns();
    EXPECT_NEAR(pedals->energy, 10.005f, 1e-4f);
    stepTurns();
    EXPECT_NEAR(pedals->energy, 10.005f, 1e-4f);
}

TEST_F(PedalControlsTest, FromAFullStoreTheCrankRunsOnSlowingDown) {
    build();
    ride(20.f, 1.f);
    for (int i = 0; i < 30; ++i) step();  // the loops play
    ASSERT_TRUE(speedLoop().isPlaying());
    const float chainPitch = chainLoop().pitch();
    ASSERT_GT(chainPitch, 1.f);
    pedals->energy = 10.f;
    ride(10.f, 0.f);
    EXPECT_NEAR(stepTurns().x, 10.f / 3.f, 1e-3f);
    EXPECT_FALSE(speedLoop().isPlaying()) << "below 15 km/h the speed loop stops at once";
    EXPECT_TRUE(chainLoop().isPlaying());
    EXPECT_LT(chainLoop().pitch(), chainPitch) << "the chain eases towards 0.5";
    EXPECT_GT(chainLoop().pitch(), 0.5f);
    EXPECT_NEAR(stepTurns().x, 9.9f / 3.f, 1e-3f);
    EXPECT_NEAR(stepTurns().x, 9.8f / 3.f, 1e-3f);
    // The store lasts about 100 steps, then the crank stands.
    int turning = 3;
    while (turning < 200 && std::abs(stepTurns().x) > 0.f) ++turning;
    EXPECT_NEAR(turning, 100, 1);
    EXPECT_LE(pedals->energy, 0.f);
    ride(4.f, 0.f);
    step();
    EXPECT_FALSE(chainLoop().isPlaying()) << "at 5 km/h and below the chain stops";
}

TEST_F(PedalControlsTest, PedallingRaisesTheLoopsPitchesUpTo2_5) {
    build();
    ride(30.f, 1.f);
    step();
    EXPECT_TRUE(speedLoop().isPlaying());
    EXPECT_TRUE(chainLoop().isPlaying());
    const float before = speedLoop().pitch();
    step();
    EXPECT_NEAR(speedLoop().pitch() - before, 0.01f * e.timeState().fixedDeltaTime, 1e-6f);
    speedLoop().setPitch(2.6f);
    step();
    EXPECT_FLOAT_EQ(speedLoop().pitch(), 2.6f);
}

TEST_F(PedalControlsTest, WithSoundOffNoLoopIsStarted) {
    build(1);
    ride(30.f, 1.f);
    for (int i = 0; i < 20; ++i) step();
    EXPECT_FALSE(speedLoop().isPlaying());
    EXPECT_FALSE(chainLoop().isPlaying());
    EXPECT_NEAR(stepTurns().x, 10.f, 1e-3f) << "the crank turns all the same";
}

TEST_F(PedalControlsTest, TheRiderSwaysWithTheStrokesAndShiftsIntoTheTurn) {
    build();
    ride(45.f, 1.f);
    hub->Horizontal = -0.5f;
    for (int i = 0; i < 40; ++i) {
        step();
        const glm::quat q = pedals->transform().localRotation();
        EXPECT_NEAR(pedals->CoM->localPosition().x, std::abs(q.x) / 25.f - 0.02f, 1e-6f);
        EXPECT_NEAR(pedals->veloMan->localPosition().x, -0.05f, 1e-6f);
    }
    // The marker swings between -0.02 and 0.02: the body rolls up to 4 degrees each way.
    const float roll = pedals->veloMan->localEulerAngles().z;
    EXPECT_TRUE(roll <= 4.01f || roll >= 355.99f) << roll;
    hub->Vertical = 0.f;
    hub->Horizontal = 0.3f;
    step();
    EXPECT_NEAR(pedals->veloMan->localPosition().x, 0.03f, 1e-6f) << "coasting shifts it too";
}

TEST_F(PedalControlsTest, DoesNothingOnAnOpponent) {
    build(0, "Enemy");
    ride(60.f, 1.f);
    EXPECT_EQ(stepTurns().x, 0.f);
    EXPECT_FALSE(speedLoop().isPlaying());
    EXPECT_EQ(pedals->energy, 0.f);
}

TEST_F(PedalControlsTest, DoesNothingOutOfPlay) {
    build();
    tarnwell_engine::gameStatus = GameState::gamePause;
    ride(60.f, 1.f);
    EXPECT_EQ(stepTurns().x, 0.f);
    EXPECT_FALSE(speedLoop().isPlaying());
    EXPECT_EQ(pedals->energy, 0.f);
}

}  // namespace

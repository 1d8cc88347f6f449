// The player's controls: taps pedal, swipes brake, reverse and nitro, keys and tilt.
#include "BikeTestRig.h"

#include "bike/ClickScript.h"
#include "bike/Click_Event.h"
#include "bike/Power_Player.h"
#include "bike/SoundManager.h"
#include "bike/SwipeDrawer.h"
#include "bike/keyboardControls.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using bike::InputKey;
using bike::TouchPhase;
using bike_test::Rig;
using shell::GameState;
using shell::tarnwell_engine;

// One frame at 60 Hz. Tests count time in whole frames, so a rate per second turns into a step:
// 1.2 a second is 0.02 a frame.
constexpr float frameTime = 1.f / 60.f;
// They lie on either side of the middle at x = 640, so going from one to the other changes halves.
constexpr float leftX = 200.f, rightX = 1080.f;  // on a 1280-pixel-wide screen

// The shared bench for these tests: a test writes what the player does into input.next, runs
// frames, and reads the result from the hub, the controls or the bicycle.
class KeyboardControlsTest : public ::testing::Test {
protected:
    KeyboardControlsTest() {
        rig.scenario->getComponent<bike::PlayerInput>()->plug(input);
        controls = rig.scenario->getComponent<bike::keyboardControls>();
        frame();  // start-up
    }
    // input is declared after rig and so is destroyed before it; unplugging here keeps the rig
    // from holding on to a source that is gone.
    ~KeyboardControlsTest() override { rig.scenario->getComponent<bike::PlayerInput>()->unplug(input); }

    void frame() { rig.e.frame(frameTime); }
    // The small tolerance absorbs rounding in the summed frame times: wait(0.1f) runs 6 frames,
    // where a sum just short of 0.1 would otherwise add a seventh.
    void wait(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += frameTime) frame();
    }
    // Each touch event gets a frame of its own, so the time between two events is the number of
    // frames between them.
    void touch(bike::TouchPhase phase, glm::vec2 at, int finger = 0) {
        input.next.addTouch(finger, at, phase);
        frame();
    }
    /// A touch down in one frame and up in the next.
    void tap(float x, int finger = 0) {
        touch(TouchPhase::Began, {x, 300.f}, finger);
        touch(TouchPhase::Ended, {x, 300.f}, finger);
    }
    float throttle() const { return rig.hub->Vertical; }

    Rig rig{true};
    bike_test::ScriptedInput input;
    bike::keyboardControls* controls = nullptr;
};

// The frame in which a tap ends also takes that frame's throttle decay.
constexpr float oneFrameOfDecay = 1.2f * frameTime;

// The stroke sets 0.7 and the same frame takes 0.02 off, which leaves 0.68.
TEST_F(KeyboardControlsTest, TheFirstTapOfARacePedalsAtTheRidersThrottle) {
    tap(leftX);
    EXPECT_NEAR(throttle(), 0.7f - oneFrameOfDecay, 1e-4f);
}

TEST_F(KeyboardControlsTest, AlternatingTapsATenthOfASecondApartGiveFullPedalling) {
    tap(leftX);
    // Five frames pass here and the next touch begins in the sixth, which makes 6 / 60 = 0.1 s
    // since the last one ended.
    wait(0.1f - frameTime);  // the next touch begins 0.1 s after the last one ended
    tap(rightX);
    // 0.01 / 0.1 × 5 + 0.7
    EXPECT_NEAR(controls->tapTime, 0.1f, 1e-4f);
    // 1.2 less one frame's 0.02 is 1.18.
    EXPECT_NEAR(throttle(), 1.2f - oneFrameOfDecay, 1e-3f);
    EXPECT_TRUE(controls->tapped);
}

// The first row is the stroke that counts. Each later row changes just one thing about it (the
// half, the pause or a moving finger), so a failure points at the rule that broke.
TEST_F(KeyboardControlsTest, ATapThatIsNoPedalStrokeLeavesTheThrottleAlone) {
    struct Case {
        const char* what;
        float secondX;
        float pause;  // s between the first tap's end and the second touch
        bool moved;
        bool pedals;
    };
    const Case cases[] = {
        {"other half", rightX, 0.7f, false, true},
        {"same half", leftX, 0.7f, false, false},
        {"pause over a second", rightX, 1.2f, false, false},
        {"finger moved", rightX, 0.7f, true, false},
    };
    for (const Case& c : cases) {
        // A new rig for each row, because the controls remember the last tap and a row must not
        // inherit it from the row before.
        Rig fresh{true};
        bike_test::ScriptedInput scripted;
        fresh.scenario->getComponent<bike::PlayerInput>()->plug(scripted);
        auto step = [&] { fresh.e.frame(frameTime); };
        auto touchAt = [&](TouchPhase p, float x) {
            scripted.next.addTouch(0, {x, 300.f}, p);
            step();
        };
        step();
        touchAt(TouchPhase::Began, leftX);
        touchAt(TouchPhase::Ended, leftX);
        // The count starts at one frame because the frame of the next touch completes the pause:
        // for 0.7 s, 41 frames run here and the 42nd carries the touch. The throttle left by the
        // first tap, 0.68, is gone after 34 of them.
        for (float t = frameTime; t < c.pause - 1e-4f; t += frameTime) step();  // the throttle decays to 0
        // With the throttle at exactly zero, whatever is measured after the second tap comes from
        // that tap alone.
        ASSERT_EQ(fresh.hub->Vertical, 0.f) << c.what;
        touchAt(TouchPhase::Began, c.secondX);
        // The finger goes sideways and ends where it began, so it is the movement itself that
        // spoils the tap, not a different end point or a downward swipe.
        if (c.moved) touchAt(TouchPhase::Moved, c.secondX + 40.f);
        touchAt(TouchPhase::Ended, c.secondX);
        EXPECT_EQ(fresh.hub->Vertical > 0.5f, c.pedals) << c.what;
        fresh.scenario->getComponent<bike::PlayerInput>()->unplug(scripted);
    }
}

// From 0.68, a quarter of a second takes 0.25 × 1.2 = 0.3 and leaves 0.38. The following second
// could take 1.2, far more than is left, so the throttle must stop at zero and not go negative.
TEST_F(KeyboardControlsTest, BetweenTapsTheThrottleFallsAtOnePointTwoASecond) {
    tap(leftX);
    const float before = throttle();
    wait(0.25f);
    EXPECT_NEAR(before - throttle(), 0.3f, 1e-3f);
    wait(1.f);
    EXPECT_EQ(throttle(), 0.f);  // and stops at zero
}

// A finger kept on the screen does not hold the throttle up: a stationary frame costs the same
// 0.02 as a frame without touches.
TEST_F(KeyboardControlsTest, ARestingFingerLetsTheThrottleFall) {
    tap(leftX);
    wait(0.1f);
    touch(TouchPhase::Began, {rightX, 300.f});
    const float held = throttle();
    touch(TouchPhase::Stationary, {rightX, 300.f});
    EXPECT_NEAR(throttle(), held - oneFrameOfDecay, 1e-4f);
}

// Ids 12 and -1 fall outside the range and 9 inside it. The two rejected taps are on alternate
// halves, so they would have pedalled with an accepted id, and the last tap still counts as a
// first stroke.
TEST_F(KeyboardControlsTest, FingerIdsBeyondTheTablesAreIgnored) {
    tap(leftX, 12);
    tap(rightX, -1);
    EXPECT_EQ(throttle(), 0.f);
    tap(leftX, 9);
    EXPECT_GT(throttle(), 0.6f);
}

TEST_F(KeyboardControlsTest, AShortDownSwipeDoesNothingAndALongOneBrakesAndCutsTheMotor) {
    rig.hub->Vertical = 1.f;
    // Thirty frames of decay take 0.6 off the throttle, so about 0.4 still drives the wheel when
    // the swipe starts; the motor has to be running for the cut to show.
    wait(0.5f);
    ASSERT_GT(rig.rear().motorTorque(), 0.f);
    touch(TouchPhase::Began, {640.f, 400.f});
    // Touch y falls as the finger moves down the screen.
    touch(TouchPhase::Moved, {640.f, 385.f});  // 15 px
    frame();
    EXPECT_FALSE(rig.hub->rearBrakeOn);
    EXPECT_GT(rig.rear().motorTorque(), 0.f);

    // This move is itself only 15 px, like the one before; it counts because the distance is taken
    // from the first touch.
    touch(TouchPhase::Moved, {640.f, 370.f});  // 30 px from where it began: a swipe, braked on in its frame
    EXPECT_TRUE(rig.hub->rearBrakeOn);
    EXPECT_TRUE(rig.hub->cutMotor);
    // The request is used up in the frame that applies the brake, which is why the next frame lets
    // go again.
    EXPECT_FALSE(bike::SwipeDrawer::isSwipeDown);
    frame();
    EXPECT_FALSE(rig.hub->rearBrakeOn);  // one swipe brakes for one frame
    EXPECT_FALSE(rig.hub->cutMotor);
}

TEST_F(KeyboardControlsTest, HoldingReverseAtThirtyBrakesToAStopThenReversesNearFiveKmh) {
    // Dividing by 3.6 turns km/h into m/s: 30 km/h is about 8.33 m/s.
    rig.body->setVelocity(rig.player->transform().forward() * (30.f / 3.6f));
    bike::Click_Event button;
    button.OnClick_Down();
    frame();
    EXPECT_TRUE(rig.hub->rearBrakeOn);
    // While the bicycle still rolls forward the button only brakes; the reverse gear has to wait
    // for the stop.
    EXPECT_FALSE(bike::bicycle_code::isReverseOn);
    float t = 0;
    // The time limit turns a bicycle that never stops into a failed test instead of an endless
    // loop.
    while (rig.kmh() >= 0.5f && t < 15.f) {
        EXPECT_TRUE(rig.hub->rearBrakeOn);
        frame();
        t += frameTime;
    }
    ASSERT_LT(t, 15.f) << "never came to rest";
    wait(0.1f);
    EXPECT_TRUE(controls->is_stop);
    EXPECT_TRUE(bike::bicycle_code::isReverseOn);
    float fastest = 0;
    for (int i = 0; i < 6 * 60; ++i) {
        frame();
        fastest = std::max(fastest, rig.kmh());
    }
    // The dot product with the forward direction gives the speed a sign, so a negative value means
    // rolling backwards.
    const float along = glm::dot(rig.body->velocity(), rig.player->transform().forward());
    EXPECT_LT(along, 0.f);  // backwards
    EXPECT_GT(fastest, 3.f);
    EXPECT_LT(fastest, 6.5f);

    button.OnClick_UP();
    frame();
    EXPECT_FALSE(rig.hub->reverse);
    EXPECT_FALSE(controls->is_stop);
    rig.step();  // the bicycle takes the gear over at its next step
    EXPECT_FALSE(bike::bicycle_code::isReverseOn);
}

// No frame runs between the calls, so the release itself clears the flag; a swipe left pending
// would brake in the next frame.
TEST_F(KeyboardControlsTest, ReleasingReverseClearsAPendingSwipeBrake) {
    bike::Click_Event button;
    button.OnClick_Down();
    bike::SwipeDrawer::isSwipeDown = true;
    button.OnClick_UP();
    EXPECT_FALSE(bike::SwipeDrawer::isSwipeDown);
    EXPECT_FALSE(bike::keyboardControls::is_reverse);

    tarnwell_engine::gameStatus = GameState::gamePause;  // the button is dead outside play
    button.OnClick_Down();
    EXPECT_FALSE(bike::keyboardControls::is_reverse);
}

TEST_F(KeyboardControlsTest, KeysPedalBrakeAndShiftTheRidersWeight) {
    input.next.setKey(InputKey::UpArrow, true);
    input.next.setKey(InputKey::X, true);
    input.next.setKey(InputKey::F, true);
    input.next.setKey(InputKey::Q, true);
    // Thirty frames at 0.1 each would add up to 3, so the shifts below also prove the limit of 1
    // in both directions.
    wait(0.5f);
    EXPECT_NEAR(throttle(), 0.7f - oneFrameOfDecay, 1e-5f);  // set every frame, then that frame's decay
    EXPECT_TRUE(rig.hub->rearBrakeOn);
    EXPECT_FLOAT_EQ(rig.hub->VerticalMassShift, 1.f);  // 0.1 a frame, at most 1
    EXPECT_FLOAT_EQ(rig.hub->HorizontalMassShift, -1.f);
    // Letting go of all keys returns both shifts to zero in a single frame, although they built up
    // gradually.
    input.next.held.reset();
    frame();
    EXPECT_FALSE(rig.hub->rearBrakeOn);
    EXPECT_EQ(rig.hub->VerticalMassShift, 0.f);
    EXPECT_EQ(rig.hub->HorizontalMassShift, 0.f);
}

TEST_F(KeyboardControlsTest, TheDownAxisGrowsTheThrottleOnlyUpToItsCeiling) {
    tap(leftX);
    wait(0.1f - frameTime);
    tap(rightX);
    input.next.verticalAxis = -1.f;
    // Left alone, the throttle of 1.18 would be gone in about a second, so staying above 1.1 for
    // two shows the axis outweighing the decay.
    wait(2.f);
    EXPECT_LE(throttle(), controls->downAxisThrottleCeiling + 1e-5f);
    EXPECT_GT(throttle(), 1.1f);
}

TEST_F(KeyboardControlsTest, SteeringFollowsTheAxisOnTheDesktopAndTheTiltOnThePhone) {
    input.next.horizontalAxis = -0.4f;
    frame();
    EXPECT_FLOAT_EQ(rig.hub->Horizontal, -0.4f);

    controls->tiltSteering = true;
    // Tilt is measured from the resting position in initialAcceleration, so only the 0.1 added
    // here steers.
    input.next.acceleration = controls->initialAcceleration + glm::vec3(0.1f, 0.f, 0.f);
    wait(0.1f);
    EXPECT_GT(rig.hub->Horizontal, 0.f);
    EXPECT_LT(rig.hub->Horizontal, 0.6f);  // smoothed on the way ...
    wait(3.f);
    EXPECT_NEAR(rig.hub->Horizontal, 0.6f, 1e-3f);  // ... to 0.1 × 6
    // Six times this tilt is far beyond full lock, so the steering stops at 1.
    input.next.acceleration.x = 1.f;
    wait(3.f);
    EXPECT_FLOAT_EQ(rig.hub->Horizontal, 1.f);
}

// Adds the nitro button and the booster object to the bench; shown collects the boost counts the
// button reports, in order.
class NitroTest : public KeyboardControlsTest {
protected:
    NitroTest() {
        engine::GameObject& button = engine::GameObject::create("Nitro");
        nitro = &button.addComponent<bike::ClickScript>();
        nitro->showBoostCount = [this](engine::GameObject&, int n) { shown.push_back(n); };
        power = rig.player->getComponent<bike::Power_Player>();
        power->Booster = &engine::GameObject::create("Booster");
        frame();
    }
    bike::ClickScript* nitro = nullptr;
    bike::Power_Player* power = nullptr;
    std::vector<int> shown;
};

TEST_F(NitroTest, AFullMeterGivesFiveSecondsOfThrustAndRefillsInTwentyFive) {
    nitro->OnPointerDown();
    wait(4.9f);
    EXPECT_TRUE(bike::ClickScript::nitroPressed);
    // No decay is taken off here: the throttle stays at exactly 0.7 while the nitro runs.
    EXPECT_FLOAT_EQ(throttle(), 0.7f);
    EXPECT_GT(rig.kmh(), 40.f);  // pedalling at 0.7 alone tops out near 36; the thrust adds to it
    wait(0.2f);
    EXPECT_FALSE(bike::ClickScript::nitroPressed);  // empty: the nitro ends by itself
    EXPECT_LT(nitro->clickMeterFill, 0.01f);
    // Refilling takes 1 / 25 = 0.04 a second. About 0.1 s of it has already passed, so after 24.8
    // s more the meter is near 0.996, and the last 0.3 s fills it and stops it at 1.
    wait(24.8f);
    EXPECT_LT(nitro->clickMeterFill, 1.f);
    wait(0.3f);
    EXPECT_EQ(nitro->clickMeterFill, 1.f);
}

// The nitro announces itself; the scene's sound manager hums its loop from press to end.
class LoopRecorder : public bike::SoundManager {
public:
    // The calls in order, without the clip, so a missing, doubled or misplaced start or stop shows
    // up in one comparison.
    std::vector<std::string> calls;
    void loop_start(const engine::AudioClip&) override { calls.push_back("start"); }
    void loop_stop() override { calls.push_back("stop"); }
};

TEST_F(NitroTest, TheNitroLoopSoundsFromThePressUntilReleaseOrAnEmptyMeter) {
    auto& sound = engine::GameObject::create("SoundManager").addComponent<LoopRecorder>();
    frame();
    nitro->OnPointerDown();
    wait(1.f);
    nitro->OnPointerUp();
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"start", "stop"}));

    nitro->OnPointerDown();
    // The first second used a fifth of the meter, so about 4 s are left. The button is not
    // released this time; the second stop comes from the meter running out.
    wait(5.f);  // the rest of the meter runs out while held
    EXPECT_FALSE(bike::ClickScript::nitroPressed);
    EXPECT_EQ(sound.calls, (std::vector<std::string>{"start", "stop", "start", "stop"}));
}

TEST_F(NitroTest, StoredBoostsRefillAnEmptyMeterAtOnceOncePerBoost) {
    power->Boost_count = 2;
    for (int press = 0; press < 2; ++press) {
        nitro->OnPointerDown();
        wait(5.1f);
        // The boost refills the meter but does not carry the thrust on: the nitro has ended and
        // needs a new press.
        EXPECT_FALSE(bike::ClickScript::nitroPressed);
        EXPECT_EQ(nitro->clickMeterFill, 1.f) << press;
    }
    EXPECT_EQ(power->Boost_count, 0);
    // Only the first boost reports a count, the 1 that remains. Using the last one reports nothing
    // and switches the booster object off.
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_FALSE(power->Booster->activeSelf());

    nitro->OnPointerDown();  // no boosts left: the meter refills slowly
    wait(5.1f);
    EXPECT_LT(nitro->clickMeterFill, 0.01f);
}

TEST_F(NitroTest, EndingTheNitroEndsTheBoosterToo) {
    // The release comes first and leaves about 0.8 in the meter; that lasts 4 s, so the 5.1 s of
    // the second round still empty it.
    for (bool emptied : {false, true}) {
        nitro->OnPointerDown();
        rig.cycle->BoostCycle();
        wait(emptied ? 5.1f : 1.f);
        EXPECT_EQ(bike::ClickScript::nitroPressed, !emptied);
        if (!emptied) {
            EXPECT_FLOAT_EQ(rig.cycle->LegsPower, 5.f * rig.cycle->currentLegsPower);
            nitro->OnPointerUp();
        }
        // The leg power goes back only when the bicycle itself runs a step, so checking straight
        // after the release would still find it five times as high.
        rig.step();  // the bicycle sees the nitro end
        EXPECT_FLOAT_EQ(rig.cycle->LegsPower, rig.cycle->currentLegsPower) << emptied;
        if (!emptied) {
            EXPECT_NEAR(nitro->clickMeterFill, 0.8f, 0.01f);
        }
    }
}

// The nitro's push as it has always been: about 5 m/s² on top of the pedalling (250 × the
// step time), the same top speed however it is gathered.
struct NitroRide {
    bike::InputKey key;
    float afterOneSecond, topSpeed;  // km/h from a standstill; the average over 10..20 s
};

class NitroRideTest : public KeyboardControlsTest, public ::testing::WithParamInterface<NitroRide> {};

TEST_P(NitroRideTest, PushesAsHardAndAsFastAsEver) {
    input.next.setKey(GetParam().key, true);
    float average = 0;
    for (int i = 1; i <= 20 * 60; ++i) {
        frame();
        // Frame 60 is the end of the first second.
        if (i == 60) {
            EXPECT_NEAR(rig.kmh(), GetParam().afterOneSecond, 0.5f);
        }
        // Adds a 600th of the speed in each of the last 600 frames, which gives the mean over
        // seconds 10 to 20, once the bicycle is up to speed.
        if (i > 10 * 60) average += rig.kmh() / (10 * 60);
    }
    EXPECT_NEAR(average, GetParam().topSpeed, 0.3f);
}

// In the first second the nitro is worth 27.2 − 11 = 16.2 km/h, or 4.5 m/s, over pedalling alone.
// The names must differ, since each one becomes part of a test's name.
INSTANTIATE_TEST_SUITE_P(Keys, NitroRideTest,
                         ::testing::Values(NitroRide{InputKey::UpArrow, 11.f, 35.84f},
                                           NitroRide{InputKey::B, 27.2f, 57.86f}),
                         [](const auto& info) { return info.param.key == InputKey::B ? "nitro" : "pedallingAlone"; });

// The desktop's pedals through the real input layer: Z and C pressed in turn pedal exactly as
// taps on the left and right halves of the screen do, at the same rhythm.
// Every way a desktop player pedals in turn, a tenth of a second apart, gives the throttle of a
// phone's alternating taps at that rhythm.
TEST(DesktopPedals, AlternatePedalKeysGiveTheSameThrottleAsAlternatingTaps) {
    using Press = std::function<void(engine::Input&, bool left, bool down)>;
    const glm::vec2 leftHalf{320.f, 360.f}, rightHalf{960.f, 360.f};
    const Press taps = [&](engine::Input& in, bool left, bool down) {
        in.injectTouch(0, down ? engine::TouchPhase::Began : engine::TouchPhase::Ended, left ? leftHalf : rightHalf);
    };
    // Rides twelve alternate strokes on a rig of its own, so no ride inherits another's last tap,
    // and returns the throttle after each stroke.
    auto ride = [](const Press& press, bool rebind) {
        Rig rig{true};
        engine::Input& in = rig.e.input();
        in.setScreenSize(1280, 720);
        rig.e.frame(frameTime);  // the controls start, with the profile's bindings
        // Rebinding comes after the first frame because that frame puts the profile's bindings in
        // place and would undo an earlier change.
        if (rebind) {
            in.bind(engine::Action::PedalLeft, {engine::Key::LeftShift, engine::GamepadButton::Count});
            in.bind(engine::Action::PedalRight, {engine::Key::RightControl, engine::GamepadButton::Count});
        }
        std::vector<float> throttles;
        for (int stroke = 0; stroke < 12; ++stroke) {
            const bool left = stroke % 2 == 0;
            press(in, left, true);
            rig.e.frame(frameTime);
            press(in, left, false);
            rig.e.frame(frameTime);
            for (float t = frameTime; t < 0.1f - 1e-4f; t += frameTime) rig.e.frame(frameTime);  // 0.1 s apart
            // Read just before the next stroke, after six frames of decay: a full stroke of 1.2
            // shows as 1.2 − 0.12 = 1.08, hence the check for more than 1 below.
            throttles.push_back(rig.hub->Vertical);
        }
        return throttles;
    };
    struct Case {
        const char* what;
        Press press;
        bool rebind = false;
    };
    const Case cases[] = {
        {"Z and C",
         [](engine::Input& in, bool left, bool down) { in.injectKey(left ? engine::Key::Z : engine::Key::C, down); }},
        {"the shoulder buttons",
         [](engine::Input& in, bool left, bool down) {
             in.injectGamepadButton(left ? engine::GamepadButton::LeftShoulder : engine::GamepadButton::RightShoulder,
                                    down);
         }},
        {"rebound keys",
         [](engine::Input& in, bool left, bool down) {
             // These must be the same two keys that ride binds when rebind is set.
             in.injectKey(left ? engine::Key::LeftShift : engine::Key::RightControl, down);
         },
         true},
    };
    const std::vector<float> tapped = ride(taps, false);
    EXPECT_GT(tapped.back(), 1.f) << "a 0.1 s rhythm is full pedalling";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<float> pedalled = ride(c.press, c.rebind);
        ASSERT_EQ(tapped.size(), pedalled.size());
        // Comparing every stroke, not just the last, also catches a way of pedalling that starts
        // differently and catches up later.
        for (std::size_t i = 0; i < tapped.size(); ++i) EXPECT_NEAR(pedalled[i], tapped[i], 1e-5f) << "stroke " << i;
    }
}

}  // namespace

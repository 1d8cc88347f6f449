// Swipe recognition, the swipe brake and the on-screen twin joystick.
#include "BikeTestRig.h"

#include "bike/SwipeDetector.h"
#include "bike/SwipeDrawer.h"
#include "bike/controlHub.h"
#include "bike/mobileControls.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using bike::SwipeDirection;

TEST(SwipeDetectorTest, ASwipeGoesTheWayOfItsLongerSideOnceItIsLongEnough) {
    engine::Engine e;
    auto& detector = engine::GameObject::create("swipes").addComponent<bike::SwipeDetector>();
    std::vector<SwipeDirection> heard;
    auto listening =
        bike::SwipeDetector::OnSwipe.subscribe([&](const bike::SwipeData& d) { heard.push_back(d.Direction); });
    struct Case {
        glm::vec2 by;
        std::vector<SwipeDirection> expected;
    };
    const Case cases[] = {
        {{0.f, -15.f}, {}},  // too short
        {{0.f, -25.f}, {SwipeDirection::Down}},
        {{0.f, 25.f}, {SwipeDirection::Up}},
        {{-30.f, 10.f}, {SwipeDirection::Left}},
        {{30.f, -29.f}, {SwipeDirection::Right}},
        {{21.f, 21.f}, {SwipeDirection::Right}},  // a tie goes sideways
    };
    for (const Case& c : cases) {
        heard.clear();
        detector.fingerUpPosition = {500.f, 500.f};
        detector.fingerDownPosition = detector.fingerUpPosition + c.by;
        detector.DetectSwipe();
        EXPECT_EQ(heard, c.expected) << c.by.x << ", " << c.by.y;
    }
}

TEST(SwipeDetectorTest, ALongDragIsASwipeEveryTwentyPixelsAndTheDrawerRaisesTheBrakeForDownOnes) {
    engine::Engine e;
    auto& obj = engine::GameObject::create("swipes");
    auto& detector = obj.addComponent<bike::SwipeDetector>();
    obj.addComponent<bike::SwipeDrawer>();
    int swipes = 0;
    auto counting = bike::SwipeDetector::OnSwipe.subscribe([&](const bike::SwipeData&) { ++swipes; });
    detector.fingerUpPosition = detector.fingerDownPosition = {400.f, 600.f};
    for (int y = 600; y >= 500; y -= 7) {
        detector.fingerDownPosition = {400.f, static_cast<float>(y)};
        detector.DetectSwipe();
    }
    EXPECT_EQ(swipes, 4);  // 21, 21, 21, 21 pixels of the 98 dragged
    EXPECT_TRUE(bike::SwipeDrawer::isSwipeDown);

    obj.getComponent<bike::SwipeDrawer>()->setEnabled(false);  // a disabled drawer no longer listens
    bike::SwipeDrawer::isSwipeDown = false;
    detector.fingerDownPosition = detector.fingerUpPosition - glm::vec2(0.f, 40.f);
    detector.DetectSwipe();
    EXPECT_FALSE(bike::SwipeDrawer::isSwipeDown);
}

// A quick flick down right after pedalling, played through the input layer as a finger would:
// it brakes once, and then the throttle falls as it would have without the flick.
TEST(SwipeBrakeTest, AFlickDownAfterPedallingBrakesOnceAndLeavesTheThrottleToFall) {
    struct Ride {
        float throttle, kmh;
        bool braked;
    };
    auto ride = [](bool flick) {
        bike_test::Rig rig{true};
        engine::Input& input = rig.e.input();
        auto frame = [&] { rig.e.frame(1.f / 60.f); };
        auto wait = [&](float s) {
            for (int i = 0; i < static_cast<int>(s * 60.f + 0.5f); ++i) frame();
        };
        // Down in one frame, up in the next (the input layer holds the release back a frame).
        auto stroke = [&](glm::vec2 from, glm::vec2 to) {
            input.injectTouch(0, engine::TouchPhase::Began, from);
            input.injectTouch(0, engine::TouchPhase::Ended, to);
            frame();
            frame();
        };
        frame();
        stroke({200.f, 300.f}, {200.f, 300.f});  // left
        wait(0.1f);
        stroke({1080.f, 300.f}, {1080.f, 300.f});  // right: full pedalling
        bool braked = false;
        if (flick) {
            input.injectTouch(0, engine::TouchPhase::Began, {1000.f, 420.f});
            input.injectTouch(0, engine::TouchPhase::Ended, {1000.f, 340.f});  // 80 px down
            for (int i = 0; i < 3; ++i) {
                frame();
                braked = braked || rig.hub->rearBrakeOn;
            }
        }
        wait(6.f);  // no further input
        return Ride{rig.hub->Vertical, rig.kmh(), braked};
    };
    const Ride plain = ride(false);
    const Ride flicked = ride(true);
    EXPECT_EQ(plain.throttle, 0.f);
    EXPECT_TRUE(flicked.braked);
    EXPECT_EQ(flicked.throttle, 0.f);
    EXPECT_LE(flicked.kmh, plain.kmh + 0.5f) << "plain " << plain.kmh;
}

TEST(MobileControlsTest, TheRightStickPedalsAndSteersTheLeftShiftsWeightAndLettingGoCentresAll) {
    engine::Engine e;
    auto& hub = engine::GameObject::create("gameScenario").addComponent<bike::controlHub>();
    auto& sticks = engine::GameObject::create("Joystick").addComponent<bike::mobileControls>();
    sticks.bgImgJoyRight = {{1200.f, 40.f}, {200.f, 200.f}, {}};
    sticks.bgImgJoyLeft = {{280.f, 20.f}, {200.f, 140.f}, {}};
    e.frame(1.f / 60);
    const float width = 1280.f;

    sticks.OnPointerDown({1150.f, 190.f}, "Stick", width);  // up and a little left of the right pad's centre
    EXPECT_NEAR(hub.Vertical, 0.5f, 1e-5f);
    EXPECT_NEAR(hub.Horizontal, 0.5f, 1e-5f);
    EXPECT_NEAR(sticks.bgImgJoyRight.knobPosition.x, 50.f, 1e-4f);

    sticks.OnDrag({1200.f, 240.f}, width);  // far corner: held to length 1
    EXPECT_NEAR(glm::length(sticks.inputVector), 1.f, 1e-5f);

    sticks.OnDrag({230.f, 125.f}, width);  // left pad, inside the bottom 170 pixels
    EXPECT_NEAR(hub.VerticalMassShift, 0.5f, 1e-5f);
    EXPECT_NEAR(hub.HorizontalMassShift, 0.5f, 1e-5f);
    sticks.OnDrag({230.f, 400.f}, width);  // above the strip: ignored
    EXPECT_NEAR(hub.VerticalMassShift, 0.5f, 1e-5f);

    sticks.OnPointerDown({}, "Button_X", width);
    sticks.OnPointerDown({}, "Button_Rf", width);
    EXPECT_TRUE(hub.rearBrakeOn);
    EXPECT_TRUE(hub.fullRestartBike);

    sticks.OnPointerUp();
    EXPECT_EQ(hub.Vertical, 0.f);
    EXPECT_EQ(hub.Horizontal, 0.f);
    EXPECT_EQ(hub.VerticalMassShift, 0.f);
    EXPECT_FALSE(hub.rearBrakeOn);
    EXPECT_FALSE(hub.fullRestartBike);
    EXPECT_EQ(sticks.bgImgJoyRight.knobPosition, glm::vec2(0.f));
}

}  // namespace

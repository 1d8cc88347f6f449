/*
 * Drives Input through an Engine the way a running game would: events are injected between frames,
 * engine.frame applies them, and the queries then describe that frame. The first tests cover
 * touches, pointer events, keys, axes, the gamepad, acceleration and text. Others send SDL events
 * through SdlInputBridge, which turns them into the same injections, and check focus changes and
 * rebinding. Name lookups are tested without an engine. Most expectations depend on exactly how
 * many frames have run since the injection, so adding or removing a frame call changes what a test
 * means.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/SdlInputBridge.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using engine::Input;
using engine::Key;
using engine::PointerEvent;
using engine::TouchPhase;

namespace {

// Axis expectations build on this length: at three units a second an axis moves 0.05 a frame.
constexpr float kFrame = 1.f / 60.f;

// Input as the game sees it: inject between frames, read during the frame.
class InputFrames : public ::testing::Test {
protected:
    engine::Engine engine;
    // Refers into the engine above, so it must stay declared after it: members are initialised in
    // declaration order.
    Input& input = engine.input();

    void frame() { engine.frame(kFrame); }
    // Searches by finger id, because a finger's index can change when another one leaves. A
    // missing finger records a failure and still returns Canceled, a phase no test here expects,
    // so the caller's comparison fails too.
    TouchPhase phaseOf(int finger) {
        for (const auto& t : input.touches())
            if (t.fingerId == finger) return t.phase;
        ADD_FAILURE() << "no touch for finger " << finger;
        return TouchPhase::Canceled;
    }
};

}  // namespace

TEST_F(InputFrames, InjectedEventsWaitForTheNextFrame) {
    frame();
    input.injectKey(Key::A, true);
    input.injectTouch(0, TouchPhase::Began, {10, 20});
    // Nothing is visible yet. State that changed in the middle of a frame could give two readers
    // in that frame different answers.
    EXPECT_FALSE(input.getKey(Key::A));
    EXPECT_EQ(input.touchCount(), 0);
    frame();
    EXPECT_TRUE(input.getKey(Key::A));
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputFrames, AHeldFingerGoesThroughItsPhasesFrameByFrame) {
    input.injectTouch(3, TouchPhase::Began, {100, 50});
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    // The index is 0 although the finger id is 3: getTouch takes a position in the list, not an
    // id.
    EXPECT_EQ(input.getTouch(0).fingerId, 3);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(input.getTouch(0).position, glm::vec2(100, 50));

    frame();  // held still
    EXPECT_EQ(phaseOf(3), TouchPhase::Stationary);
    EXPECT_EQ(input.getTouch(0).deltaPosition, glm::vec2(0, 0));

    // The delta counts from the last frame's position, not from the last event: (100, 50) to (130,
    // 40) gives (30, -10), where the second move alone would give (20, -5).
    input.injectTouch(3, TouchPhase::Moved, {110, 45});
    input.injectTouch(3, TouchPhase::Moved, {130, 40});
    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Moved);
    EXPECT_EQ(input.getTouch(0).deltaPosition, glm::vec2(30, -10));  // both moves of the frame

    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Stationary);

    input.injectTouch(3, TouchPhase::Ended, {130, 40});
    frame();
    EXPECT_EQ(phaseOf(3), TouchPhase::Ended);
    frame();  // an ended touch is reported for one frame only
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrames, ATapWithinOneFrameIsSeenBeganThenEnded) {
    // Both events are waiting when the frame starts, but a touch has one phase per frame. The end
    // is therefore held back to the next frame; otherwise a game that polls would never see the
    // finger go down.
    input.injectTouch(0, TouchPhase::Began, {5, 5});
    input.injectTouch(0, TouchPhase::Ended, {5, 5});
    frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Began);
    frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrames, FingersAreListedInTheOrderTheyWentDown) {
    input.injectTouch(2, TouchPhase::Began, {1, 1});
    input.injectTouch(0, TouchPhase::Began, {2, 2});
    frame();
    // The lifted finger keeps its place while its Ended phase is reported, and the new finger goes
    // to the end of the list. One frame later the list closes up and finger 0 moves from index 1
    // to index 0.
    input.injectTouch(2, TouchPhase::Ended, {1, 1});
    input.injectTouch(1, TouchPhase::Began, {3, 3});
    frame();
    ASSERT_EQ(input.touchCount(), 3);
    EXPECT_EQ(input.getTouch(0).fingerId, 2);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(input.getTouch(1).phase, TouchPhase::Stationary);
    EXPECT_EQ(input.getTouch(2).fingerId, 1);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
}

TEST_F(InputFrames, FingerIdsOutsideTheTrackedRangeAreIgnoredWithOneLine) {
    std::vector<std::string> lines;
    // Declared after lines, so it is destroyed first and its callback never outlives the vector it
    // writes to.
    engine::LogCapture capture([&](const std::string& l) { lines.push_back(l); });
    input.injectTouch(10, TouchPhase::Began, {1, 1});
    input.injectTouch(-1, TouchPhase::Began, {1, 1});
    frame();
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(InputFrames, PointerEventsListTheFramesTransitions) {
    input.injectTouch(0, TouchPhase::Began, {10, 10});
    frame();
    ASSERT_EQ(input.pointerEvents().size(), 1u);
    EXPECT_EQ(input.pointerEvents()[0].type, PointerEvent::Type::Down);
    // Unlike the touch list, which has one phase per finger, pointer events keep both transitions
    // of a frame in order. The finger went down in an earlier frame, so its release is not held
    // back here.
    input.injectTouch(0, TouchPhase::Moved, {20, 10});
    input.injectTouch(0, TouchPhase::Ended, {20, 10});
    frame();
    ASSERT_EQ(input.pointerEvents().size(), 2u);
    EXPECT_EQ(input.pointerEvents()[0].type, PointerEvent::Type::Move);
    EXPECT_EQ(input.pointerEvents()[1].type, PointerEvent::Type::Up);
    EXPECT_EQ(input.pointerEvents()[1].position, glm::vec2(20, 10));
    frame();
    EXPECT_TRUE(input.pointerEvents().empty());
}

TEST_F(InputFrames, KeysAreDownForOneFrameAndUpForOneFrame) {
    input.injectKey(Key::Space, true);
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::Space));
    EXPECT_TRUE(input.getKey(Key::Space));
    // Space is the default key for "Brake", so the named button must follow the key's held and
    // released states.
    EXPECT_TRUE(input.getButton("Brake"));
    frame();
    EXPECT_FALSE(input.getKeyDown(Key::Space));
    EXPECT_TRUE(input.getKey(Key::Space));
    input.injectKey(Key::Space, false);
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::Space));
    EXPECT_FALSE(input.getKey(Key::Space));
    EXPECT_TRUE(input.getButtonUp("Brake"));
}

TEST_F(InputFrames, AKeyPressedAndReleasedBetweenFramesIsHeldForOneFrame) {
    // Like the quick tap, the release waits one frame. Applying both at once would leave the key
    // up before anything had read it.
    input.injectKey(Key::F3, true);
    input.injectKey(Key::F3, false);
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::F3));
    EXPECT_TRUE(input.getKey(Key::F3));
    EXPECT_FALSE(input.getKeyUp(Key::F3));
    frame();
    EXPECT_TRUE(input.getKeyUp(Key::F3));
    EXPECT_FALSE(input.getKey(Key::F3));
}

TEST_F(InputFrames, AxisMovesAtThreePerSecondAndSnapsThroughZero) {
    input.injectKey(Key::RightArrow, true);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), 10 * 3 * kFrame, 1e-5f);  // 0.5 after 1/6 s
    // Without a limit these thirty frames would add another 1.5 and bring the axis to 2.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), 1.f);  // never past the target

    // Right released, left (as A) pressed: no glide back through the centre.
    input.injectKey(Key::RightArrow, false);
    input.injectKey(Key::A, true);
    frame();
    // One frame after the reversal the axis is at -0.05: it jumped from 1 to 0 and then moved one
    // step. Gliding back would have given 0.95.
    EXPECT_NEAR(input.getAxis("Horizontal"), -3 * kFrame, 1e-5f);

    input.injectKey(Key::A, false);
    // The first of these frames already brings -0.05 back to 0. The other four check that the axis
    // stays there and does not swing past.
    for (int i = 0; i < 5; ++i) frame();
    EXPECT_NEAR(input.getAxis("Horizontal"), 0.f, 1e-6f);  // falls back to rest at the same speed
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 0.f);
    EXPECT_FLOAT_EQ(input.getAxis("NoSuchAxis"), 0.f);
}

TEST_F(InputFrames, TheGamepadSteersAndPedals) {
    // The axis must settle at the stick's own position, -0.5, and not run on to a full -1 as a key
    // would. Thirty frames are enough to cross the whole range at key speed.
    input.injectGamepadAxis(engine::GamepadAxis::LeftX, -0.5f);
    input.injectGamepadAxis(engine::GamepadAxis::RightTrigger, 1.f);
    input.injectGamepadButton(engine::GamepadButton::South, true);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(input.getAxis("Horizontal"), -0.5f);
    EXPECT_FLOAT_EQ(input.getAxis("Vertical"), 1.f);
    EXPECT_TRUE(input.getButton("Nitro"));
    EXPECT_FALSE(input.getButton("Reverse"));
}

TEST_F(InputFrames, AccelerationIsAbsentUntilInjected) {
    frame();
    EXPECT_FALSE(input.accelerationAvailable());
    input.injectAcceleration({0.2f, 0.f, -1.f});
    // Availability waits for the frame too, so it never turns true before the value can be read.
    EXPECT_FALSE(input.accelerationAvailable());
    frame();
    EXPECT_TRUE(input.accelerationAvailable());
    EXPECT_EQ(input.acceleration(), glm::vec3(0.2f, 0.f, -1.f));
}

TEST_F(InputFrames, TypedTextLastsOneFrame) {
    input.injectText("Ri");
    // Pieces injected before the same frame are joined in order, and the accented letter comes
    // through whole.
    input.injectText("dé");
    frame();
    EXPECT_EQ(input.inputString(), "Ridé");
    frame();
    EXPECT_EQ(input.inputString(), "");
}

TEST(KeyNames, ReadBackAndAcceptCommonSpellings) {
    // Starts at 1 to skip the enumerator with value 0; Count is only the bound.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        EXPECT_EQ(engine::keyFromName(engine::keyName(static_cast<Key>(k))), static_cast<Key>(k)) << k;
    // "ENTER" is accepted as another spelling of Return, and an unknown name gives None rather
    // than an error.
    EXPECT_EQ(engine::keyFromName("ENTER"), Key::Return);
    EXPECT_EQ(engine::keyFromName("F3"), Key::F3);
    EXPECT_EQ(engine::keyFromName("nonsense"), Key::None);
}

// The window's event pump feeds Input through the same injection calls automation uses.
TEST_F(InputFrames, AMousePressAndReleaseMakeATouchBeganAndEnded) {
    engine::SdlInputBridge bridge;
    bridge.setSizes({200, 100}, {400, 200}, input);  // a HiDPI window: 2 pixels a unit
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 20;
    bridge.translate(e, input);
    frame();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.getTouch(0).fingerId, 0);
    EXPECT_EQ(input.getTouch(0).phase, TouchPhase::Began);
    // The window point (10, 20) doubles to the pixel (20, 40) from the top. Input counts y
    // upwards, so y becomes 200 - 40 = 160.
    EXPECT_EQ(input.getTouch(0).position, glm::vec2(20, 160));  // pixels, from the bottom left
    EXPECT_EQ(input.screenWidth(), 400);

    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 20;
    bridge.translate(e, input);
    // SDL_Event is a union, so the motion fields share their bytes with the button fields.
    // Clearing it keeps remains of the motion out of the release.
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 20;
    bridge.translate(e, input);
    frame();
    EXPECT_EQ(phaseOf(0), TouchPhase::Ended);
    // The move and the release fall in one frame: the phase shows only the end, but the delta
    // still carries the move, from x 20 to x 60.
    EXPECT_EQ(input.getTouch(0).deltaPosition, glm::vec2(40, 0));
    frame();
    EXPECT_EQ(input.touchCount(), 0);

    // SDL's mouse copies of real touches are not a second finger.
    e.type = SDL_MOUSEBUTTONDOWN;
    // SDL marks mouse events it makes from touches with this id. Passing them on would report one
    // finger twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    bridge.translate(e, input);
    frame();
    EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputFrames, KeyEventsFromTheWindowUsePhysicalKeys) {
    engine::SdlInputBridge bridge;
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    // Only the scancode is set and the layout-dependent key code stays zero, so the bridge has to
    // go by the key's position.
    e.key.keysym.scancode = SDL_SCANCODE_W;
    bridge.translate(e, input);
    e.key.repeat = 1;  // auto-repeat adds nothing
    bridge.translate(e, input);
    frame();
    EXPECT_TRUE(input.getKeyDown(Key::W));
    EXPECT_GT(input.getAxis("Vertical"), 0.f);

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    // The bridge does not switch the window itself; it returns the action for its caller to carry
    // out.
    EXPECT_EQ(bridge.translate(e, input), engine::SdlInputBridge::Action::ToggleFullscreen);
}

// The window's and the phone's word on focus reaches the engine's signal; a loss lets go of
// what was held.
TEST_F(InputFrames, FocusEventsFromTheWindowAndThePhoneReachTheEngine) {
    engine::SdlInputBridge bridge;
    std::vector<bool> heard;
    // The callback writes to heard, so the subscription is declared after it and is destroyed
    // before it.
    engine::Subscription s = engine.focusChanged().subscribe([&](bool focused) { heard.push_back(focused); });
    auto windowEvent = [](SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        return e;
    };
    auto appEvent = [](SDL_EventType type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    struct Case {
        const char* what;
        SDL_Event event;
        bool focused;
    };
    // The cases must alternate between loss and gain, starting with a loss. The signal reports
    // changes only, so two losses in a row would leave heard empty the second time.
    for (const Case& c : {Case{"focus lost", windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), false},
                          {"focus gained", windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), true},
                          {"minimised", windowEvent(SDL_WINDOWEVENT_MINIMIZED), false},
                          {"restored", windowEvent(SDL_WINDOWEVENT_RESTORED), true},
                          {"to the background", appEvent(SDL_APP_WILLENTERBACKGROUND), false},
                          {"to the foreground", appEvent(SDL_APP_DIDENTERFOREGROUND), true}}) {
        SCOPED_TRACE(c.what);
        // W is pressed and a frame run first, so the key is really held when the focus event
        // arrives.
        input.injectKey(Key::W, true);
        frame();
        heard.clear();
        bridge.translate(c.event, input);
        EXPECT_EQ(heard, std::vector<bool>{c.focused});
        EXPECT_EQ(engine.focused(), c.focused);
        frame();
        EXPECT_EQ(input.getKey(Key::W), c.focused);  // lost: nothing stays held
        // After a gain the key is still down; letting go here gives the next case a fresh press.
        input.injectKey(Key::W, false);
        frame();
    }
    heard.clear();
    bridge.translate(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), input);  // already focused: no news
    bridge.translate(windowEvent(SDL_WINDOWEVENT_MOVED), input);
    EXPECT_TRUE(heard.empty());
}

// Each action answers to its bound key and pad button only; binding takes effect at once and
// a reset brings the defaults back.
TEST_F(InputFrames, ActionsFollowTheirBindings) {
    using engine::Action;
    using engine::GamepadButton;
    input.bind(Action::PedalLeft, {Key::S, GamepadButton::LeftTrigger});
    // Count stands for no pad button, so this action answers to its key alone.
    input.bind(Action::SteerLeft, {Key::J, GamepadButton::Count});
    struct Case {
        const char* what;
        std::function<void(bool)> press;
        const char* button;  // held while pressed
        float horizontal;    // the steering axis after a quarter second of it
    };
    // A null button means that neither action may respond. The trigger goes to 0.8, which is past
    // the half-way mark where it counts as pressed.
    const Case cases[] = {
        {"the new pedal key", [&](bool d) { input.injectKey(Key::S, d); }, "PedalLeft", 0.f},
        {"the old pedal key", [&](bool d) { input.injectKey(Key::Z, d); }, nullptr, 0.f},
        {"the left trigger", [&](bool d) { input.injectGamepadAxis(engine::GamepadAxis::LeftTrigger, d ? 0.8f : 0.f); },
         "PedalLeft", 0.f},
        {"the old shoulder", [&](bool d) { input.injectGamepadButton(GamepadButton::LeftShoulder, d); }, nullptr, 0.f},
        {"the new steer key", [&](bool d) { input.injectKey(Key::J, d); }, "SteerLeft", -0.75f},
        {"A, no longer steering", [&](bool d) { input.injectKey(Key::A, d); }, nullptr, 0.f},
        {"the left arrow, always steering", [&](bool d) { input.injectKey(Key::LeftArrow, d); }, nullptr, -0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.press(true);
        // Fifteen frames of 0.05 give the 0.75 in the table.
        for (int i = 0; i < 15; ++i) frame();
        // Checking both names in each case also catches an input that sets off the wrong action.
        // The null test comes first because a std::string must not be built from a null pointer.
        for (const char* b : {"PedalLeft", "SteerLeft"})
            EXPECT_EQ(input.getButton(b), c.button && b == std::string(c.button)) << b;
        EXPECT_NEAR(input.getAxis("Horizontal"), c.horizontal, 1e-4f);
        c.press(false);
        // The axis needs fifteen frames to return from 0.75 to 0; thirty leave a margin so that no
        // case leaks into the next.
        for (int i = 0; i < 30; ++i) frame();
    }
    input.resetBindings();
    // Z did nothing after the rebinding above; with the defaults back it works the pedal again.
    input.injectKey(Key::Z, true);
    frame();
    EXPECT_TRUE(input.getButtonDown("PedalLeft"));
}

// A trigger is a button past half way and lets go below 0.3, so a trigger resting between the
// two marks neither chatters nor sticks.
TEST_F(InputFrames, ATriggerReadsAsAButtonWithAGap) {
    using engine::GamepadAxis;
    using engine::GamepadButton;
    struct Step {
        float value;
        bool held;
    };
    // The answer depends on history: 0.4 reads as released on the way up but as held after 0.6.
    // Once 0.2 has let go, 0.45 is not enough to press again.
    const Step steps[] = {{0.4f, false}, {0.6f, true}, {0.4f, true}, {0.35f, true}, {0.2f, false}, {0.45f, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.value);
        input.injectGamepadAxis(GamepadAxis::RightTrigger, s.value);
        frame();
        EXPECT_EQ(input.gamepadButton(GamepadButton::RightTrigger), s.held);
    }
    input.injectGamepadAxis(GamepadAxis::RightTrigger, 1.f);
    frame();
    // No axis event returns the trigger to 0, so releaseAll itself must clear the button, here
    // seen after the next frame.
    input.releaseAll();
    frame();
    EXPECT_FALSE(input.gamepadButton(GamepadButton::RightTrigger));
}

TEST(InputNames, PadButtonsAndActionsReadBackTheirNames) {
    // Runs up to and including Count, which is a valid binding meaning no button and so needs a
    // name that reads back. The action loop stops before Count, which there only marks an unknown
    // name.
    for (int i = 0; i <= static_cast<int>(engine::GamepadButton::Count); ++i) {
        const auto b = static_cast<engine::GamepadButton>(i);
        EXPECT_EQ(engine::padButtonFromName(engine::padButtonName(b)), b);
    }
    for (int i = 0; i < static_cast<int>(engine::Action::Count); ++i) {
        const auto a = static_cast<engine::Action>(i);
        EXPECT_EQ(engine::actionFromName(engine::actionName(a)), a);
    }
    EXPECT_EQ(engine::padButtonFromName("RightTrigger"), engine::GamepadButton::RightTrigger);
    EXPECT_EQ(engine::padButtonFromName("grip"), engine::GamepadButton::Count);
    EXPECT_EQ(engine::actionFromName("Skip"), engine::Action::Count);
}

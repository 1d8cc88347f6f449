/*
 * Polls one input snapshot per frame and turns it into throttle, brake, reverse and weight shift
 * on the hub, while steering is written separately in the physics step. Most steps write the same
 * few hub fields, so their order in update decides who wins: the swipe step settles the brake
 * first, then the X key and the reverse sequence may set it again, and the throttle's fall comes
 * last. The flags acc and ifswiped carry the touch state between frames, and the throttle falls
 * only while both are false. The reverse button and the swipe arrive through static flags that
 * update picks up.
 */
#include "bike/keyboardControls.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"

#include "bike/ClickScript.h"
#include "bike/PlayerInput.h"
#include "bike/RiderStats.h"
#include "bike/SwipeDrawer.h"
#include "bike/bicycle_code.h"
#include "bike/controlHub.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "platform/DeviceFacts.h"
#include "shell/ControlBindings.h"
#include "shell/ControlScheme.h"
#include "shell/tarnwell_engine.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace bike {

bool keyboardControls::ifswiped = false;
bool keyboardControls::is_reverse = false;
engine::Ref<keyboardControls> keyboardControls::KBC;

namespace {
// These statics outlive any one component, so a process reset has to put them back by hand.
const bool registered = engine::registerProcessReset([] {
    keyboardControls::ifswiped = false;
    keyboardControls::is_reverse = false;
    keyboardControls::KBC.reset();
});

using shell::GameState;
using shell::tarnwell_engine;

constexpr float throttleDecayPerSecond = 1.2f;
constexpr float downAxisGrowth = 1.112f;
constexpr float swipeBrakeThrottleDrop = 3.f;  // per second
constexpr float weightShiftStep = 0.1f;
constexpr int reverseSpeedLimitKmh = 5;

bool inPlay() { return tarnwell_engine::gameStatus == GameState::gamePlay; }

// True while at least one touch is still down; a touch reported as ended or cancelled in this
// snapshot no longer counts.
bool fingerOnScreen(const InputSnapshot& in) {
    for (int i = 0; i < in.touchCount; ++i) {
        const TouchPhase phase = in.touches[static_cast<std::size_t>(i)].phase;
        if (phase != TouchPhase::Ended && phase != TouchPhase::Canceled) return true;
    }
    return false;
}

// Moves a weight shift by 0.1 per call, so a held key takes about ten frames from 0 to the bound.
// With both keys held, up wins; with neither, the shift snaps straight back to 0 instead of
// easing.
float stepTowardsBound(float value, bool up, bool down) {
    if (up) return std::min(value + weightShiftStep, 1.f);
    if (down) return std::max(value - weightShiftStep, -1.f);
    return 0.f;
}
}  // namespace

bool keyboardControls::defaultTiltSteering() {
#ifdef __ANDROID__
    return shell::storedControlScheme() == shell::ControlScheme::Tilt;
#else
    return false;
#endif
}

void keyboardControls::awake() { KBC = this; }

void keyboardControls::start() {
    if (engine::GameObject* scenario = engine::GameObject::find("gameScenario")) {
        outsideControls = scenario->getComponent<controlHub>();
        input_ = scenario->getComponent<PlayerInput>();
        // Adds the component when the scenario has none, so input_ is empty only if the scenario
        // object itself is missing; update and fixedUpdate then do nothing.
        if (!input_) input_ = &scenario->addComponent<PlayerInput>();
    }
    if (engine::GameObject* player = engine::GameObject::findWithTag("Player")) {
        cycleCode = player->getComponent<bicycle_code>();
        playerRb = player->getComponent<engine::Rigidbody>();
    }
    timeTouchBegan.fill(0.f);
    touchDidMove.fill(false);
    showHints(false, false);
    applySteeringSensitivity();
    // Must precede labelHints, which prints the bindings held by the input layer.
    shell::applyStoredBindings(engine::Engine::current().input());
    labelHints();
    ShowTutorialTapping();
    userMaxSpeed_ = riderStats().userMaxSpeed;
    // fixedUpdate subtracts this reading, so the way the phone is held at start becomes straight
    // ahead.
    if (input_) initialAcceleration = input_->snapshot().acceleration;
}

void keyboardControls::update() {
    if (!outsideControls || !input_) return;
    const InputSnapshot& in = input_->snapshot();
    controlHub& hub = *outsideControls;
    if (inPlay()) {
        nitro(in);
        touches(in);
        decayTapBonus();
    } else {
        showHints(false, false);
    }
    throttleKeys(in);
    weightShiftKeys(in);
    // Runs before the X key and the reverse sequence because, without a swipe, it clears
    // rearBrakeOn; placed after them it would wipe out their braking.
    swipeBrake();
    if (in.key(InputKey::X)) hub.rearBrakeOn = true;
    if (in.key(InputKey::R) || is_reverse) reverseSequence();
    else leaveReverse();
    hub.restartBike = in.key(InputKey::R);
    hub.fullRestartBike = in.key(InputKey::RightShift);
    // The upper clamp bound is the current value, so this step can only lower a positive throttle,
    // and it stops at 0. At 0.02 s a frame the fall is 0.024.
    if (!acc && !ifswiped)
        hub.Vertical =
            engine::mathf::clamp(hub.Vertical - throttleDecayPerSecond * engine::Time::deltaTime(), 0.f, hub.Vertical);
}

void keyboardControls::nitro(const InputSnapshot& in) {
    // The bicycle pushes itself while the hub's nitro is set.
    outsideControls->nitro = (ClickScript::nitroPressed || in.key(InputKey::B)) && !is_reverse;
    // Rewritten on each frame the nitro is on, which outweighs the fall at the end of update.
    if (outsideControls->nitro) outsideControls->Vertical = userMaxSpeed_;
}

void keyboardControls::touches(const InputSnapshot& in) {
    for (int i = 0; i < in.touchCount; ++i) {
        const TouchPoint& touch = in.touches[static_cast<std::size_t>(i)];
        const int f = touch.fingerId;
        if (f < 0 || f >= fingerSlots) continue;  // the finger tables hold ids 0..9 only
        switch (touch.phase) {
        case TouchPhase::Began: touchBegan(in, f, touch.position); break;
        case TouchPhase::Moved: touchDidMove[static_cast<std::size_t>(f)] = true; break;
        // A finger resting still lets go of the throttle, which starts to fall although the screen
        // is still touched.
        case TouchPhase::Stationary:
            acc = false;
            ifswiped = false;
            break;
        case TouchPhase::Ended: touchEnded(in, f, touch.position); break;
        case TouchPhase::Canceled: break;
        }
    }
}

void keyboardControls::touchBegan(const InputSnapshot& in, int finger, glm::vec2 position) {
    const float now = engine::Time::time();
    const auto f = static_cast<std::size_t>(finger);
    // Measured from the screen centre: negative on the left half, positive on the right.
    currTouchPos = position.x - std::floor(in.screenWidth / 2.f);
    // The hint points at the half to tap next.
    const bool rightHalf = position.x > in.screenWidth / 2.f;
    showHints(rightHalf, !rightHalf);
    ifswiped = true;
    acc = true;
    timeTouchBegan[f] = now;
    // Until a touch has ended there is no pause to measure, and tapTime keeps its initial 0.
    if (timeTouchEnd > 0) tapTime = now - timeTouchEnd;
    // The product is negative only when the two taps lie on opposite sides. On a 1000 pixel wide
    // screen, a last tap at 800 gives 300 and a new one at 300 gives -200, so p is -60000 and the
    // tap pedals. Before any touch has ended lasttouchPos is 0, so p is 0 and the tap pedals too,
    // but tapped stays false.
    const float p = lasttouchPos * currTouchPos;
    if (p < 0) {
        tapped = true;
        touchDidMove[f] = false;
    } else {
        touchDidMove[f] = p != 0;  // same half as the last tap: no pedal stroke; the very first tap is one
    }
}

void keyboardControls::touchEnded(const InputSnapshot& in, int finger, glm::vec2 position) {
    const auto f = static_cast<std::size_t>(finger);
    acc = false;
    ifswiped = false;
    lasttouchPos = position.x - std::floor(in.screenWidth / 2.f);
    timeTouchEnd = engine::Time::time();
    // tapTime is the pause before this touch, not how long it lasted. The up key rules a tap out
    // because throttleKeys sets the throttle itself.
    if (tapTime <= tapTimeThreshold && !touchDidMove[f] && !in.key(InputKey::UpArrow)) {
        touch_factor += 0.5f * engine::Time::fixedDeltaTime();
        // A shorter pause gives a larger bonus: with touch_factor at 0.02, a pause of 0.2 s adds
        // 0.5 and one of 0.5 s adds 0.2. The zero test avoids dividing by zero on the first tap.
        outsideControls->Vertical = (tapTime > 0 ? touch_factor / tapTime * 5.f : 0.f) + userMaxSpeed_;
    }
}

// Runs after touches, so a tap uses the rhythm it has just built up before this frame's share is
// taken off. Remainders of 0.01 or less snap to 0.
void keyboardControls::decayTapBonus() {
    if (touch_factor > 0.01f) touch_factor -= 0.25f * engine::Time::fixedDeltaTime();
    else touch_factor = 0;
}

void keyboardControls::throttleKeys(const InputSnapshot& in) {
    controlHub& hub = *outsideControls;
    const bool up = in.key(InputKey::UpArrow);
    if (!up && in.verticalAxis < 0) {
        // Grows the throttle a frame at a time; bounded so holding it cannot run away.
        const float grown = hub.Vertical * downAxisGrowth;
        // The inner max keeps a throttle already above the ceiling where it is. With a ceiling of
        // 1.2, 1.0 grows to 1.112 and then stops at 1.2, while 3 stays 3; a throttle of 0 stays 0.
        hub.Vertical = std::min(grown, std::max(hub.Vertical, downAxisThrottleCeiling));
    }
    if (up) {
        hub.Vertical = userMaxSpeed_;
        // acc starts out true, so clearing it here lets the throttle fall once the key is
        // released.
        acc = false;
    }
}

void keyboardControls::weightShiftKeys(const InputSnapshot& in) {
    controlHub& hub = *outsideControls;
    hub.VerticalMassShift = stepTowardsBound(hub.VerticalMassShift, in.key(InputKey::F), in.key(InputKey::V));
    hub.HorizontalMassShift = stepTowardsBound(hub.HorizontalMassShift, in.key(InputKey::E), in.key(InputKey::Q));
}

void keyboardControls::swipeBrake() {
    controlHub& hub = *outsideControls;
    // No swipe this frame: both brake outputs return to off, which is what ends the previous
    // swipe's braking.
    if (!SwipeDrawer::isSwipeDown) {
        hub.rearBrakeOn = false;
        hub.cutMotor = false;
        return;
    }
    // The swipe holds the throttle as a touch does, and only while a finger is on the screen:
    // a flick lifted in this frame brakes once and leaves the throttle to fall.
    if (input_ && fingerOnScreen(input_->snapshot())) {
        ifswiped = true;
        acc = true;
    }
    hub.Vertical =
        engine::mathf::clamp(hub.Vertical - swipeBrakeThrottleDrop * engine::Time::deltaTime(), 0.f, hub.Vertical);
    hub.cutMotor = true;  // the bicycle drops its motor torques
    hub.rearBrakeOn = true;
    // Consumes the swipe, so braking goes on only if the flag is raised again before the next
    // frame.
    SwipeDrawer::isSwipeDown = false;
}

// Built from the length of the velocity, so riding backwards also reads as positive; without a
// body it is 0.
int keyboardControls::speedKmh() const {
    return playerRb ? engine::mathf::wholeKmh(glm::length(playerRb->velocity())) : 0;
}

// Advances at most one stage per frame, with is_stop remembering that rest was reached. At 12 km/h
// it brakes, at 0 it sets is_stop, and from the next frame it drives backwards while the speed is
// 5 or less. At 6 no branch applies: the gear stays in but the throttle is not renewed.
void keyboardControls::reverseSequence() {
    controlHub& hub = *outsideControls;
    if (speedKmh() > 0 && !is_stop) {
        hub.rearBrakeOn = true;  // brake to a stop first
    } else if (speedKmh() <= 0 && !is_stop) {
        is_stop = true;
    } else if (speedKmh() <= reverseSpeedLimitKmh && is_stop) {
        hub.Vertical = userMaxSpeed_;
        hub.reverse = true;
        setRiderReverse(true);
        hub.rearBrakeOn = false;
    }
}

// Runs on each frame reverse is not asked for, so the next request has to brake to rest again.
void keyboardControls::leaveReverse() {
    outsideControls->reverse = false;
    setRiderReverse(false);
    is_stop = false;
}

// The rider's animation keeps its own reverse flag; it reads bicycle_code::isReverseOn (the
// hub's reverse, as the bicycle took it over) until the rider component is on the bicycle.
void keyboardControls::setRiderReverse(bool on) { (void)on; }

void keyboardControls::fixedUpdate() {
    if (!inPlay() || !outsideControls || !input_) return;
    const InputSnapshot& in = input_->snapshot();
    if (tiltSteering) {
        const glm::vec3 tilt = in.acceleration - initialAcceleration;
        // Low-pass filter against hand shake: with a 0.02 s step and smooth at 0.4, each step
        // closes 5% of the gap to the measured tilt.
        currentAcceleration = engine::mathf::lerp(currentAcceleration, tilt, engine::Time::fixedDeltaTime() / smooth);
        // With a gain of 6, a smoothed tilt of 0.1 steers 0.6, and about 0.17 is already full
        // lock.
        outsideControls->Horizontal = engine::mathf::clamp(currentAcceleration.x * sensitivity, -1.f, 1.f);
    } else {
        outsideControls->Horizontal = in.horizontalAxis;
    }
}

void keyboardControls::applySteeringSensitivity() {
    engine::Input& input = engine::Engine::current().input();
    const float wanted = engine::prefs().getFloat(steeringSensitivityKey, engine::Input::kAxisSpeed);
    if (wanted != input.steeringSensitivity()) input.setSteeringSensitivity(wanted);
}

// On a desktop the hints name the pedal keys as bound now.
void keyboardControls::labelHints() {
    if (platform::deviceFacts().touchScreen) return;
    const engine::Input& input = engine::Engine::current().input();
    const std::pair<engine::GameObject*, engine::Action> sides[] = {{leftImage.get(), engine::Action::PedalLeft},
                                                                    {rightImage.get(), engine::Action::PedalRight}};
    for (const auto& [hint, action] : sides) {
        if (!hint) continue;
        engine::Transform* key = hint->transform().find("Key");
        // A hint without a "Key" child or a Text on it is skipped and keeps its label.
        auto* text = key ? key->gameObject().getComponent<engine::ui::Text>() : nullptr;
        if (text) text->setText(shell::keyLabel(input.binding(action).key));
    }
}

void keyboardControls::showHints(bool left, bool right) {
    if (leftImage) leftImage->setActive(left);
    if (rightImage) rightImage->setActive(right);
}

void keyboardControls::ShowTutorialTapping() {
    if (!tapped) startRoutine(TutorialTapping(), "TutorialTapping");
}

engine::Routine keyboardControls::TutorialTapping() {
    co_await engine::until([] { return inPlay(); });
    // Once the player pedals in turn the hints follow the taps instead (touchBegan).
    for (bool left = true; !tapped; left = !left) {
        co_await engine::seconds(1);
        // Checked again because the player may have tapped during the one-second wait, and
        // touchBegan then owns the hints.
        if (!tapped) showHints(left, !left);
    }
}

// Only raises the flag; the reverse sequence itself runs from update for as long as it stays set.
void keyboardControls::Reverse_pressed() {
    is_reverse = true;
    engine::logLine("Reverse_pressed True");
}

void keyboardControls::Reverse_release() {
    is_reverse = false;
    engine::logLine("Reverse_release False");
}

}  // namespace bike

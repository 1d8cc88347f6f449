/*
 * Rebuilds the snapshot from the engine's input in layers: fixed keys first, then the rebindable
 * actions on top of them, then axes, touches and tilt, and last the pedal buttons turned into
 * touches. Everything goes into the caller's snapshot, so the controls that read it need no
 * knowledge of which device an input came from.
 */
#include "bike/InputSnapshot.h"

#include "engine/input/Input.h"

#include <array>
#include <utility>

namespace bike {

namespace {
// The bicycle's keys and the input layer's names for them.
constexpr std::array<std::pair<InputKey, engine::Key>, InputSnapshot::keyCount> kKeys{{
    {InputKey::UpArrow, engine::Key::UpArrow},
    {InputKey::DownArrow, engine::Key::DownArrow},
    {InputKey::LeftArrow, engine::Key::LeftArrow},
    {InputKey::RightArrow, engine::Key::RightArrow},
    {InputKey::W, engine::Key::W},
    {InputKey::A, engine::Key::A},
    {InputKey::S, engine::Key::S},
    {InputKey::D, engine::Key::D},
    {InputKey::R, engine::Key::R},
    {InputKey::Space, engine::Key::Space},
    {InputKey::B, engine::Key::B},
    {InputKey::X, engine::Key::X},
    {InputKey::F, engine::Key::F},
    {InputKey::V, engine::Key::V},
    {InputKey::E, engine::Key::E},
    {InputKey::Q, engine::Key::Q},
    {InputKey::RightShift, engine::Key::RightShift},
}};

// The two enums are mapped by name, so their order may differ. A value outside the list ends the
// touch as Canceled.
TouchPhase phaseOf(engine::TouchPhase p) {
    switch (p) {
    case engine::TouchPhase::Began: return TouchPhase::Began;
    case engine::TouchPhase::Moved: return TouchPhase::Moved;
    case engine::TouchPhase::Stationary: return TouchPhase::Stationary;
    case engine::TouchPhase::Ended: return TouchPhase::Ended;
    case engine::TouchPhase::Canceled: return TouchPhase::Canceled;
    }
    return TouchPhase::Canceled;
}
// The bicycle's fixed keys and the rebindable actions that work beside them.
constexpr std::array<std::pair<InputKey, engine::Action>, 7> kActionKeys{{
    {InputKey::X, engine::Action::Brake},
    {InputKey::B, engine::Action::Nitro},
    {InputKey::R, engine::Action::Reverse},
    {InputKey::F, engine::Action::LeanForward},
    {InputKey::V, engine::Action::LeanBack},
    {InputKey::E, engine::Action::LeanRight},
    {InputKey::Q, engine::Action::LeanLeft},
}};

// A pedal button as a finger at the middle of its half of the screen: down, held, up.
void addPedalTouch(const engine::Input& input, const char* button, int finger, float across, InputSnapshot& out) {
    // On a 1280 by 720 screen, across 0.25 gives the point (320, 360) and 0.75 gives (960, 360).
    const glm::vec2 at{across * static_cast<float>(out.screenWidth), 0.5f * static_cast<float>(out.screenHeight)};
    const bool down = input.getButtonDown(button), up = input.getButtonUp(button);
    // A press and release within one frame adds Began and then Ended, so a quick tap is not lost.
    if (down) out.addTouch(finger, at, TouchPhase::Began);
    if (up) out.addTouch(finger, at, TouchPhase::Ended);
    if (!down && !up && input.getButton(button)) out.addTouch(finger, at, TouchPhase::Stationary);
}
}  // namespace

void readEngineInput(engine::Input& input, InputSnapshot& out) {
    // Must come first, because addTouch appends and last frame's touches would otherwise stay in
    // the list.
    out.clearFrame();
    // A key added to InputKey needs a row in kKeys too. The table is sized by keyCount, so a
    // missing row would be zero-filled and write UpArrow a second time.
    for (const auto& [mine, theirs] : kKeys) {
        out.setKey(mine, input.getKey(theirs));
        out.pressed.set(static_cast<std::size_t>(mine), input.getKeyDown(theirs));
    }
    for (const auto& [mine, action] : kActionKeys) {
        const char* name = engine::actionName(action);
        // Only sets and does not clear, so the fixed key or the action alone is enough. Storing
        // the button's state directly would release a key that is held on the keyboard.
        if (input.getButton(name)) out.setKey(mine, true);
        if (input.getButtonDown(name)) out.pressed.set(static_cast<std::size_t>(mine));
    }
    out.horizontalAxis = input.getAxis("Horizontal");
    out.verticalAxis = input.getAxis("Vertical");
    for (int i = 0; i < input.touchCount(); ++i) {
        const engine::Touch& t = input.getTouch(i);
        // Real touches take their places first; if they fill all 16, the pedal touches added below
        // are dropped.
        out.addTouch(t.fingerId, t.position, phaseOf(t.phase));
    }
    out.acceleration = input.acceleration();
    out.accelerationAvailable = input.accelerationAvailable();
    // The size has to be stored before the addPedalTouch calls, which work out their positions
    // from it.
    out.screenWidth = input.screenWidth();
    out.screenHeight = input.screenHeight();
    addPedalTouch(input, "PedalLeft", InputSnapshot::leftPedalFinger, 0.25f, out);
    addPedalTouch(input, "PedalRight", InputSnapshot::rightPedalFinger, 0.75f, out);
}

}  // namespace bike

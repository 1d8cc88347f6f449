/*
 * Feeds SDL's events into Input and reports back what the window itself has to do. translate() is
 * the entry: it sorts an event by type, maps its codes through the small lookup functions,
 * converts positions with toPixels() and injects the result. It relies on the sizes from
 * setSizes(), which has to be called again after a Resized action. Between events the bridge
 * remembers whether the left button is down, which finger holds which slot and which controllers
 * are open.
 */
#include "engine/render/SdlInputBridge.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// Letters, 1 to 9 and F1 to F12 are mapped by offset, so these runs must stay consecutive in Key
// as they are in SDL_Scancode: D is three past A in both. SDL places 0 after 9, outside the run
// that starts at 1, so it has its own case.
Key keyFromScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
    case SDL_SCANCODE_0: return Key::Alpha0;
    case SDL_SCANCODE_LEFT: return Key::LeftArrow;
    case SDL_SCANCODE_RIGHT: return Key::RightArrow;
    case SDL_SCANCODE_UP: return Key::UpArrow;
    case SDL_SCANCODE_DOWN: return Key::DownArrow;
    case SDL_SCANCODE_SPACE: return Key::Space;
    case SDL_SCANCODE_ESCAPE: return Key::Escape;
    case SDL_SCANCODE_AC_BACK: return Key::Escape;  // the phone's back button
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return Key::Return;
    case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
    case SDL_SCANCODE_TAB: return Key::Tab;
    case SDL_SCANCODE_DELETE: return Key::Delete;
    case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
    case SDL_SCANCODE_RSHIFT: return Key::RightShift;
    case SDL_SCANCODE_LCTRL: return Key::LeftControl;
    case SDL_SCANCODE_RCTRL: return Key::RightControl;
    case SDL_SCANCODE_LALT: return Key::LeftAlt;
    case SDL_SCANCODE_RALT: return Key::RightAlt;
    default: return Key::None;
    }
}

namespace {
float axisValue(Sint16 raw) { return std::max(static_cast<float>(raw) / 32767.f, -1.f); }

bool padAxis(Uint8 sdlAxis, GamepadAxis& out) {
    switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX: out = GamepadAxis::LeftX; return true;
    case SDL_CONTROLLER_AXIS_LEFTY: out = GamepadAxis::LeftY; return true;
    case SDL_CONTROLLER_AXIS_RIGHTX: out = GamepadAxis::RightX; return true;
    case SDL_CONTROLLER_AXIS_RIGHTY: out = GamepadAxis::RightY; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: out = GamepadAxis::LeftTrigger; return true;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: out = GamepadAxis::RightTrigger; return true;
    default: return false;
    }
}

// The D-pad is left to dpadArrow(); buttons with no case, such as the stick clicks, return false
// with `out` untouched.
bool padButton(Uint8 sdlButton, GamepadButton& out) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: out = GamepadButton::South; return true;
    case SDL_CONTROLLER_BUTTON_B: out = GamepadButton::East; return true;
    case SDL_CONTROLLER_BUTTON_X: out = GamepadButton::West; return true;
    case SDL_CONTROLLER_BUTTON_Y: out = GamepadButton::North; return true;
    case SDL_CONTROLLER_BUTTON_START: out = GamepadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_BACK: out = GamepadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: out = GamepadButton::LeftShoulder; return true;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: out = GamepadButton::RightShoulder; return true;
    default: return false;
    }
}
Key dpadArrow(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return Key::LeftArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return Key::RightArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return Key::UpArrow;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return Key::DownArrow;
    default: return Key::None;
    }
}

// 1: the window has the player again, 0: it lost them, -1: no word on focus.
int focusOf(Uint8 windowEvent) {
    switch (windowEvent) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED: return 1;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED: return 0;
    default: return -1;
    }
}

// The running engine hears of it (and lets go of the input on a loss); with no engine, the
// input still lets go.
void tellFocus(bool focused, Input& input) {
    if (Engine::exists()) Engine::current().setFocused(focused);
    else if (!focused) input.releaseAll();
}
}  // namespace

SdlInputBridge::SdlInputBridge() { controllers_.reserve(4); }
// Destroying controllers_ closes the pads through ControllerCloser, so the bridge must go before
// SDL's controller subsystem is shut down.
SdlInputBridge::~SdlInputBridge() = default;

void SdlInputBridge::setSizes(glm::ivec2 windowSize, glm::ivec2 pixelSize, Input& input) {
    // The floor of 1 keeps the division in toPixels() valid when a size of 0 is passed in.
    windowSize_ = glm::max(windowSize, glm::ivec2(1));
    pixelSize_ = glm::max(pixelSize, glm::ivec2(1));
    input.setScreenSize(pixelSize_.x, pixelSize_.y);
}

// Scales first, then flips y against the drawable's height. With a 1280x720 window over 2560x1440
// pixels the scale is 2, so (100, 50) becomes (200, 1440 - 100) = (200, 1340).
glm::vec2 SdlInputBridge::toPixels(float x, float y) const {
    const glm::vec2 scale = glm::vec2(pixelSize_) / glm::vec2(windowSize_);
    return {x * scale.x, static_cast<float>(pixelSize_.y) - y * scale.y};
}

// Finds the slot a finger already holds, or with `claim` gives it a free one, which it keeps until
// it lifts, so a touch has one steady index. Without `claim` an unknown finger yields -1; that
// drops the movement of a finger that found no slot, even if one has come free since.
int SdlInputBridge::fingerSlot(SDL_FingerID id, bool claim) {
    // Slot 0 belongs to the mouse; touch-screen fingers take the lowest free slot after it.
    for (int i = 1; i < Input::kMaxFingers; ++i)
        if (fingerUsed_[static_cast<std::size_t>(i)] && fingers_[static_cast<std::size_t>(i)] == id) return i;
    if (!claim) return -1;
    for (int i = 1; i < Input::kMaxFingers; ++i)
        if (!fingerUsed_[static_cast<std::size_t>(i)]) {
            fingerUsed_[static_cast<std::size_t>(i)] = true;
            fingers_[static_cast<std::size_t>(i)] = id;
            return i;
        }
    return Input::kMaxFingers;  // an eleventh finger: Input ignores it
}

// Takes a device index, which is only good for opening; closeController() takes the instance id,
// which is what SDL sends on removal.
void SdlInputBridge::openController(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) {
        logf("input: game controller {} does not open: {}", deviceIndex, SDL_GetError());
        return;
    }
    // SDL sends axis and button events only for opened pads, so the handle has to be kept.
    controllers_.emplace_back(c);
}

// Erasing the entry closes the pad through its deleter. An id that matches none, such as that of a
// pad that failed to open, changes nothing.
void SdlInputBridge::closeController(SDL_JoystickID instance) {
    std::erase_if(controllers_, [instance](const auto& c) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c.get())) == instance;
    });
}

SdlInputBridge::Action SdlInputBridge::translate(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_QUIT: return Action::Quit;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) return Action::Resized;
        if (const int focus = focusOf(e.window.event); focus >= 0) tellFocus(focus == 1, input);
        return Action::None;
    // The phone sends the game to the background and brings it back.
    case SDL_APP_WILLENTERBACKGROUND: tellFocus(false, input); return Action::None;
    case SDL_APP_DIDENTERFOREGROUND: tellFocus(true, input); return Action::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        const SDL_Scancode sc = e.key.keysym.scancode;
        // The shortcut returns before the injection, so the press that toggles the window does not
        // also reach the game as F11 or Return. The repeat test keeps a held key from toggling
        // again and again.
        if (down && !e.key.repeat &&
            (sc == SDL_SCANCODE_F11 || (sc == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT))))
            return Action::ToggleFullscreen;
        // Auto-repeats are dropped, so holding a key is one press and one release; typed
        // characters come through SDL_TEXTINPUT instead.
        if (!e.key.repeat) input.injectKey(keyFromScancode(sc), down);
        return Action::None;
    }
    case SDL_TEXTINPUT: input.injectText(e.text.text); return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Touches arrive as finger events too; skip SDL's mouse copies of them.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Action::None;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        input.injectTouch(0, mouseDown_ ? TouchPhase::Began : TouchPhase::Ended,
                          toPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        return Action::None;
    case SDL_MOUSEMOTION:
        // Movement counts only while the left button is down, since a hovering mouse has no touch
        // to move.
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return Action::None;
        input.injectTouch(0, TouchPhase::Moved,
                          toPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        return Action::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
        if (slot < 0) return Action::None;
        // SDL gives finger positions as fractions of the window, so they are first turned into
        // window units. At 1280x720 with twice the pixels, (0.5, 0.25) is (640, 180) and then
        // (1280, 1080).
        const glm::vec2 pos =
            toPixels(e.tfinger.x * static_cast<float>(windowSize_.x), e.tfinger.y * static_cast<float>(windowSize_.y));
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        input.injectTouch(slot, phase, pos);
        if (e.type == SDL_FINGERUP && slot < Input::kMaxFingers) fingerUsed_[static_cast<std::size_t>(slot)] = false;
        return Action::None;
    }
    case SDL_CONTROLLERDEVICEADDED: openController(e.cdevice.which); return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED:
        closeController(e.cdevice.which);
        // A button held as the pad is unplugged could otherwise stay held. This lets go of all
        // input, not just that pad's.
        input.releaseAll();
        return Action::None;
    case SDL_CONTROLLERAXISMOTION: {
        GamepadAxis a;
        if (padAxis(e.caxis.axis, a)) input.injectGamepadAxis(a, axisValue(e.caxis.value));
        return Action::None;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        GamepadButton b;
        const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (padButton(e.cbutton.button, b)) input.injectGamepadButton(b, down);
        // The D-pad reads as the arrow keys: menus and the race steer by them alike.
        if (const Key arrow = dpadArrow(e.cbutton.button); arrow != Key::None) input.injectKey(arrow, down);
        return Action::None;
    }
    case SDL_SENSORUPDATE:
        // Phones report m/s^2; the game reads g.
        input.injectAcceleration(glm::vec3(e.sensor.data[0], e.sensor.data[1], e.sensor.data[2]) /
                                 SDL_STANDARD_GRAVITY);
        return Action::None;
    default: return Action::None;
    }
}

}  // namespace engine

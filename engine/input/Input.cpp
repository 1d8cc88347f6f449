/*
 * Turns key, touch, pad, text and tilt reports into a state that game code can poll during a
 * frame. The inject calls only queue events or fill pending values; beginFrame then moves these
 * into the visible state and steps the two smoothed axes. Within one frame a key, finger or pad
 * button goes down or up at most once, and an event that would change it again waits for the next
 * frame, with the later ones behind it. Tables at the top tie enum values to names and default
 * bindings, which the virtual buttons and the horizontal axis rely on.
 */
#include "engine/input/Input.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// One row a group of keys.
// clang-format off
constexpr const char* kKeyNames[] = {
    "none",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r", "s", "t",
    "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "left", "right", "up", "down",
    "space", "escape", "return", "backspace", "tab", "delete",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "leftshift", "rightshift", "leftctrl", "rightctrl", "leftalt", "rightalt",
};
// clang-format on
static_assert(std::size(kKeyNames) == static_cast<std::size_t>(Key::Count));

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal walks b for as long as a lasts and would run
    // past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, so a plain char goes through unsigned
               // char first.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Holds for i up to 31; finger ids and pad buttons both stay below that.
constexpr std::uint32_t bit(unsigned i) { return 1u << i; }

// A stick or trigger reading below this counts as resting: worn pads never read exactly 0.
constexpr float kPadDeadZone = 0.15f;
// The value is not rescaled past the zone: 0.14 gives 0, while 0.15 comes through as 0.15.
float deadZoned(float v) { return std::fabs(v) < kPadDeadZone ? 0.f : v; }

constexpr const char* kPadButtonNames[] = {"south", "east",         "west",          "north",       "start",
                                           "back",  "leftshoulder", "rightshoulder", "lefttrigger", "righttrigger"};
// This checks the count only. The rows must also follow the enum's order, because an index is cast
// straight to a GamepadButton.
static_assert(std::size(kPadButtonNames) == static_cast<std::size_t>(GamepadButton::Count));

struct ActionRow {
    const char* name;
    Binding binding;
};
// Each action's name and what a new profile binds it to.
constexpr ActionRow kActions[] = {
    {"PedalLeft", {Key::Z, GamepadButton::LeftShoulder}}, {"PedalRight", {Key::C, GamepadButton::RightShoulder}},
    {"SteerLeft", {Key::A, GamepadButton::Count}},        {"SteerRight", {Key::D, GamepadButton::Count}},
    {"Brake", {Key::Space, GamepadButton::East}},         {"Nitro", {Key::N, GamepadButton::South}},
    {"Reverse", {Key::None, GamepadButton::West}},        {"LeanForward", {Key::None, GamepadButton::Count}},
    {"LeanBack", {Key::None, GamepadButton::Count}},      {"LeanLeft", {Key::None, GamepadButton::Count}},
    {"LeanRight", {Key::None, GamepadButton::Count}},     {"Pause", {Key::P, GamepadButton::Start}},
};
// Lookups index kActions by the Action value, so a new action needs its row at the same position;
// the count alone cannot catch two swapped rows.
static_assert(std::size(kActions) == static_cast<std::size_t>(Action::Count));

// The intro skip and the menus' press: fixed, so a player can never lose them.
constexpr Binding kSkip{Key::Return, GamepadButton::South};

// A trigger reads as down past this and as up again below the lower mark.
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.3f;

}  // namespace

Key keyFromName(std::string_view name) {
    // Two aliases that the table lacks; keyName still gives "return" and "escape" for these keys.
    if (equalsIgnoreCase(name, "enter")) return Key::Return;
    if (equalsIgnoreCase(name, "esc")) return Key::Escape;
    for (std::size_t i = 1; i < std::size(kKeyNames); ++i)
        if (equalsIgnoreCase(name, kKeyNames[i])) return static_cast<Key>(i);
    return Key::None;
}

const char* keyName(Key key) {
    const auto i = static_cast<std::size_t>(key);
    return i < std::size(kKeyNames) ? kKeyNames[i] : "none";
}

GamepadButton padButtonFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kPadButtonNames); ++i)
        if (equalsIgnoreCase(name, kPadButtonNames[i])) return static_cast<GamepadButton>(i);
    return GamepadButton::Count;
}

const char* padButtonName(GamepadButton button) {
    const auto i = static_cast<std::size_t>(button);
    return i < std::size(kPadButtonNames) ? kPadButtonNames[i] : "none";
}

const char* actionName(Action action) {
    const auto i = static_cast<std::size_t>(action);
    return i < std::size(kActions) ? kActions[i].name : "";
}

Action actionFromName(std::string_view name) {
    // Unlike key and pad names, action names must match exactly, including case.
    for (std::size_t i = 0; i < std::size(kActions); ++i)
        if (name == kActions[i].name) return static_cast<Action>(i);
    return Action::Count;
}

Binding defaultBinding(Action action) {
    const auto i = static_cast<std::size_t>(action);
    return i < std::size(kActions) ? kActions[i].binding : Binding{};
}

Input::Input() {
    queue_.reserve(64);
    deferred_.reserve(16);
    // Room for a full queue_ and a full deferred_ together (64 + 16), so an ordinary frame does
    // not allocate.
    work_.reserve(80);
    touches_.reserve(kMaxFingers);
    pointerEvents_.reserve(32);
    pendingText_.reserve(32);
    inputString_.reserve(32);
    resetBindings();
}

void Input::resetBindings() {
    for (std::size_t i = 0; i < bindings_.size(); ++i) bindings_[i] = kActions[i].binding;
}

void Input::bind(Action action, Binding b) {
    if (action >= Action::Count) return;
    // Out-of-range values become the unbound marks, so bindingState can use a stored key as a bit
    // index without checking it again.
    if (b.key >= Key::Count) b.key = Key::None;
    if (b.pad > GamepadButton::Count) b.pad = GamepadButton::Count;
    bindings_[static_cast<std::size_t>(action)] = b;
}

bool Input::keyBit(const KeyBits& bits, Key k) {
    const auto i = static_cast<unsigned>(k);
    // Word i / 64, bit i % 64: RightAlt is 64 and so sits in word 1, bit 0. There is no range
    // check here, so the key must be below 128.
    return (bits[i / 64] >> (i % 64)) & 1u;
}

void Input::setKeyBit(KeyBits& bits, Key k, bool on) {
    const auto i = static_cast<unsigned>(k);
    const std::uint64_t mask = std::uint64_t{1} << (i % 64);
    bits[i / 64] = on ? bits[i / 64] | mask : bits[i / 64] & ~mask;
}

// ---------------------------------------------------------------------------------------
// The frame step.

void Input::beginFrame() { beginFrame(Engine::exists() ? Time::unscaledDeltaTime() : 0.f); }

// The order matters. Last frame's edges and finished touches go first, so that applyEvents starts
// clean, and the pad axes are copied before moveAxes because axisTarget reads them.
void Input::beginFrame(float unscaledSeconds) {
    pressed_ = {};
    released_ = {};
    padPressed_ = padReleased_ = 0;
    pointerEvents_.clear();
    retireFinishedTouches();
    applyEvents();
    padAxes_ = pendingPadAxes_;
    acceleration_ = pendingAcceleration_;
    accelerationAvailable_ = pendingAccelerationAvailable_;
    // The swap hands over the typed text without copying; pendingText_ then holds last frame's
    // text until it is cleared.
    inputString_.swap(pendingText_);
    pendingText_.clear();
    // A negative, zero or non-finite time counts as 0, so the axes do not glide in that frame.
    moveAxes(std::isfinite(unscaledSeconds) && unscaledSeconds > 0 ? unscaledSeconds : 0.f);
}

void Input::retireFinishedTouches() {
    // An ended touch stays readable for the whole frame in which it ended and is dropped here, at
    // the start of the next. The others keep their order.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        // Began and Moved last one frame; a finger with no new events reads as Stationary with no
        // movement.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.f);
    }
}

void Input::applyEvents() {
    // Last frame's leftovers go first, then this frame's events, in the order they came.
    work_.clear();
    work_.insert(work_.end(), deferred_.begin(), deferred_.end());
    work_.insert(work_.end(), queue_.begin(), queue_.end());
    // Both lists are emptied before the loop because the loop fills deferred_ again for the next
    // frame.
    deferred_.clear();
    queue_.clear();
    changedKeys_ = {};
    changedFingers_ = changedPad_ = 0;
    // What already has a waiting event in this pass. Blocking is per key, finger or button, so one
    // that waits does not hold up the others.
    KeyBits blockedKeys{};
    std::uint32_t blockedFingers = 0, blockedPad = 0;
    for (const Event& e : work_) {
        // Once one event of a key or finger waits, the later ones wait behind it.
        bool blocked = false;
        switch (e.kind) {
        case Event::Kind::Key: blocked = keyBit(blockedKeys, static_cast<Key>(e.code)); break;
        case Event::Kind::Touch: blocked = blockedFingers & bit(e.code); break;
        case Event::Kind::PadButton: blocked = blockedPad & bit(e.code); break;
        }
        // Two quick taps queued together (down, up, down, up) play out over four frames, one event
        // each. Without the block, the second down would meet a key still held, pass for
        // auto-repeat and be lost.
        if (!blocked && applyEvent(e)) continue;
        deferred_.push_back(e);
        switch (e.kind) {
        case Event::Kind::Key: setKeyBit(blockedKeys, static_cast<Key>(e.code), true); break;
        case Event::Kind::Touch: blockedFingers |= bit(e.code); break;
        case Event::Kind::PadButton: blockedPad |= bit(e.code); break;
        }
    }
}

bool Input::applyEvent(const Event& e) {
    switch (e.kind) {
    case Event::Kind::Key: return applyKey(e);
    case Event::Kind::Touch: return applyTouch(e);
    case Event::Kind::PadButton: return applyPadButton(e);
    }
    return true;
}

bool Input::applyKey(const Event& e) {
    const auto k = static_cast<Key>(e.code);
    if (e.down == held(k)) return true;  // auto-repeat or a stray release
    // A key that went down this frame stays down for this frame: the release waits, so a
    // quick tap still shows getKey and getKeyDown once.
    if (keyBit(changedKeys_, k)) return false;
    // Marked for both directions, so a release followed by a new press in the same frame is also
    // spread over two frames.
    setKeyBit(changedKeys_, k, true);
    setKeyBit(held_, k, e.down);
    setKeyBit(e.down ? pressed_ : released_, k, true);
    return true;
}

// The same rule as applyKey, kept in 32-bit masks: a repeat is consumed, and a second change in
// one frame waits.
bool Input::applyPadButton(const Event& e) {
    const std::uint32_t m = bit(e.code);
    // The cast matters: the masked value may be 4 or 8, which would not compare equal to a true
    // e.down.
    if (e.down == static_cast<bool>(padHeld_ & m)) return true;
    if (changedPad_ & m) return false;
    changedPad_ |= m;
    padHeld_ = e.down ? padHeld_ | m : padHeld_ & ~m;
    (e.down ? padPressed_ : padReleased_) |= m;
    return true;
}

Touch* Input::findTouch(int fingerId) {
    for (Touch& t : touches_)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

// Returns false when the event must wait. Events for a finger that is not down, other than Began,
// are consumed without effect.
bool Input::applyTouch(const Event& e) {
    const int id = e.code;
    Touch* t = findTouch(id);
    const bool finished = t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
    const bool changed = changedFingers_ & bit(e.code);
    switch (e.phase) {
    case TouchPhase::Began:
        if (finished) return false;  // lifted this frame: the new touch starts next frame
        if (!t) {
            touches_.push_back({id, e.pos, glm::vec2(0.f), TouchPhase::Began});
            changedFingers_ |= bit(e.code);
            pointerEvents_.push_back({PointerEvent::Type::Down, id, e.pos});
            return true;
        }
        [[fallthrough]];  // a second down for a finger that is down: a move
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
        if (!t || finished) return true;
        if (e.pos != t->position) {
            // Several moves in one frame add up: x going 10, 13, 18 leaves a delta of 8, though
            // each step is also its own pointer event.
            t->deltaPosition += e.pos - t->position;
            t->position = e.pos;
            // A touch that began this frame keeps Began even if it has moved since, so readers of
            // the phase do not miss its start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            pointerEvents_.push_back({PointerEvent::Type::Move, id, e.pos});
        }
        return true;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        if (!t || finished) return true;
        if (changed) return false;  // went down this frame: it is seen down once first
        // The way to the lifting point still counts as movement, with no separate Move event for
        // it.
        t->deltaPosition += e.pos - t->position;
        t->position = e.pos;
        t->phase = e.phase;
        changedFingers_ |= bit(e.code);
        // The UI gets Up for a cancelled touch as well; only the touch's phase tells the two
        // apart.
        pointerEvents_.push_back({PointerEvent::Type::Up, id, e.pos});
        return true;
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Axes and virtual buttons.

float Input::axisTarget(int axis) const {
    float keys = 0, pad = 0;
    if (axis == 0) {
        const bool right = held(Key::RightArrow) || bindingState(binding(Action::SteerRight), 0);
        const bool left = held(Key::LeftArrow) || bindingState(binding(Action::SteerLeft), 0);
        // Opposite keys held together cancel out to 0.
        keys = (right ? 1.f : 0.f) - (left ? 1.f : 0.f);
        pad = deadZoned(gamepadAxis(GamepadAxis::LeftX));
    } else {
        // W and S are fixed here, whereas the horizontal axis takes its letter keys from the
        // bindings.
        keys = (held(Key::UpArrow) || held(Key::W) ? 1.f : 0.f) - (held(Key::DownArrow) || held(Key::S) ? 1.f : 0.f);
        pad = deadZoned(gamepadAxis(GamepadAxis::RightTrigger));  // the right trigger pedals
    }
    // Keys and pad are added: a held right key with the stick at -0.4 gives 0.6, and with the
    // stick at 0.6 the sum of 1.6 is cut to 1.
    return std::clamp(keys + pad, -1.f, 1.f);
}

void Input::moveAxes(float dt) {
    for (int a = 0; a < 2; ++a) {
        float& v = axes_[static_cast<std::size_t>(a)];
        const float target = axisTarget(a);
        // Turning the other way starts from the centre at once instead of gliding through it.
        if ((target > 0 && v < 0) || (target < 0 && v > 0)) v = 0;
        // At the default speed of 3 and a frame of 1/60 s the step is 0.05, so a full swing from
        // rest takes 20 frames. From 0.8 with a target of -1, the reset above makes the first
        // result -0.05.
        v = mathf::moveTowards(v, target, axisSpeeds_[static_cast<std::size_t>(a)] * dt);
    }
}

void Input::setSteeringSensitivity(float unitsPerSecond) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(unitsPerSecond >= 0.5f && unitsPerSecond <= 20.f)) {
        logf("input: steering sensitivity {} refused (0.5 to 20); kept {}", unitsPerSecond, axisSpeeds_[0]);
        return;
    }
    axisSpeeds_[0] = unitsPerSecond;
}

float Input::getAxis(std::string_view name) const {
    if (name == "Horizontal") return axes_[0];
    if (name == "Vertical") return axes_[1];
    return 0.f;
}

// which: 0 held, 1 went down this frame, 2 went up this frame.
bool Input::bindingState(Binding b, int which) const {
    const bool padBound = b.pad < GamepadButton::Count;
    // An unbound pad side gives an empty mask, which makes each pad test below false.
    const std::uint32_t m = padBound ? bit(static_cast<unsigned>(b.pad)) : 0u;
    const bool keyBound = b.key != Key::None;
    switch (which) {
    case 0: return (keyBound && held(b.key)) || (padHeld_ & m);
    case 1: return (keyBound && getKeyDown(b.key)) || (padPressed_ & m);
    default: return (keyBound && getKeyUp(b.key)) || (padReleased_ & m);
    }
}

bool Input::buttonState(std::string_view name, int which) const {
    if (name == "Skip") return bindingState(kSkip, which);
    const Action a = actionFromName(name);
    // The range test has to come first, because binding() indexes its array unchecked. An unknown
    // name therefore reads as not pressed.
    return a < Action::Count && bindingState(binding(a), which);
}

bool Input::getButton(std::string_view name) const { return buttonState(name, 0); }
bool Input::getButtonDown(std::string_view name) const { return buttonState(name, 1); }
bool Input::getButtonUp(std::string_view name) const { return buttonState(name, 2); }

// A trigger crossing its upper mark counts too, since it arrives as a pad button; touches do not.
bool Input::anyKeyDown() const { return pressed_[0] || pressed_[1] || padPressed_; }

// ---------------------------------------------------------------------------------------
// Injection.

void Input::injectKey(Key k, bool down) {
    // Key::None never enters the queue, so its bit stays clear and getKey(Key::None) is false.
    if (k == Key::None || k >= Key::Count) return;
    queue_.push_back({Event::Kind::Key, static_cast<std::uint8_t>(k), down, TouchPhase::Began, glm::vec2(0.f)});
}

void Input::injectTouch(int fingerId, TouchPhase phase, glm::vec2 pixelPos) {
    // The limit also keeps the id within the event's 8-bit code and the 32-bit finger masks.
    if (fingerId < 0 || fingerId >= kMaxFingers) {
        logf("input: finger id {} ignored (ids 0..{} are tracked)", fingerId, kMaxFingers - 1);
        return;
    }
    if (!std::isfinite(pixelPos.x) || !std::isfinite(pixelPos.y)) {
        logf("input: touch of finger {} at a non-finite position ignored", fingerId);
        return;
    }
    queue_.push_back({Event::Kind::Touch, static_cast<std::uint8_t>(fingerId), false, phase, pixelPos});
}

void Input::injectAcceleration(glm::vec3 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        logLine("input: non-finite acceleration ignored");
        return;
    }
    // Only the latest reading before a frame survives; tilt is a level, not a series of events.
    pendingAcceleration_ = g;
    pendingAccelerationAvailable_ = true;
}

void Input::clearAcceleration() {
    pendingAcceleration_ = glm::vec3(0.f);
    pendingAccelerationAvailable_ = false;
}

void Input::injectText(std::string_view utf8) { pendingText_.append(utf8); }

void Input::injectGamepadAxis(GamepadAxis a, float value) {
    if (a >= GamepadAxis::Count || !std::isfinite(value)) return;
    pendingPadAxes_[static_cast<std::size_t>(a)] = std::clamp(value, -1.f, 1.f);
    // Checked on each report, not once a frame: a trigger pulled and let go between two frames
    // still queues its press and release, though the axis keeps only the last value.
    triggerAsButton(a, value);
}

// A trigger pressed past half way is also a button, so it can pedal as a shoulder does; the gap
// between the marks keeps a trigger resting near one from chattering.
void Input::triggerAsButton(GamepadAxis a, float value) {
    if (a != GamepadAxis::LeftTrigger && a != GamepadAxis::RightTrigger) return;
    const bool left = a == GamepadAxis::LeftTrigger;
    bool& down = pendingTriggerDown_[left ? 0 : 1];
    // Going 0.55, 0.4, 0.3, 0.45 reads down, down, up, up: 0.4 is still above the lower mark, and
    // 0.45 does not reach the upper one.
    const bool now = down ? value > kTriggerUp : value > kTriggerDown;
    if (now == down) return;
    down = now;
    injectGamepadButton(left ? GamepadButton::LeftTrigger : GamepadButton::RightTrigger, now);
}

void Input::injectGamepadButton(GamepadButton b, bool down) {
    if (b >= GamepadButton::Count) return;
    queue_.push_back({Event::Kind::PadButton, static_cast<std::uint8_t>(b), down, TouchPhase::Began, glm::vec2(0.f)});
}

void Input::setScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    screenWidth_ = width;
    screenHeight_ = height;
}

// Releases are queued like ordinary input, so getKeyUp and the Canceled phase show up at a
// following beginFrame rather than at once.
void Input::releaseAll() {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (held(static_cast<Key>(k))) injectKey(static_cast<Key>(k), false);
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        if (padHeld_ & bit(static_cast<unsigned>(b))) injectGamepadButton(static_cast<GamepadButton>(b), false);
    for (const Touch& t : touches_) injectTouch(t.fingerId, TouchPhase::Canceled, t.position);
    pendingPadAxes_ = {};
    // Matches the trigger releases queued above. Were a mark left set, the next pull would look
    // like no change and queue no press.
    pendingTriggerDown_ = {};
}

}  // namespace engine

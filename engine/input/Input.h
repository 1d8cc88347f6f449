#pragma once
// Keys, axes, touches, gamepad and tilt as the game reads them during a frame.
//
// Everything arrives through the inject* calls, from the window's event pump and from
// automation alike, and is queued: what is injected between frames takes effect at the next
// beginFrame (the first step of every frame), so a frame sees one consistent picture.
// Positions are pixels with the origin at the BOTTOM left of the screen. Time base: the
// engine's unscaled frame time (axes keep moving while the game is paused).
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Key : std::uint8_t {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Delete,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Count
};

/// The key named `name` ("a", "7", "space", "escape", "return", "left", "f3", "leftshift"...),
/// case-insensitive; Key::None when unknown.
Key keyFromName(std::string_view name);
/// The lower-case name keyFromName reads back.
const char* keyName(Key key);

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};       // pixels, origin bottom left
    glm::vec2 deltaPosition{0.f};  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

/// One pointer transition of this frame, for the UI.
struct PointerEvent {
    enum class Type : std::uint8_t { Down, Move, Up };
    Type type = Type::Down;
    int fingerId = 0;
    glm::vec2 position{0.f};  // pixels, origin bottom left
};

enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
/// The pad's buttons; the triggers also read as buttons, down past half way.
enum class GamepadButton : std::uint8_t {
    South,
    East,
    West,
    North,
    Start,
    Back,
    LeftShoulder,
    RightShoulder,
    LeftTrigger,
    RightTrigger,
    Count
};

/// The pad button named `name` ("south", "leftshoulder", "righttrigger"...), case-insensitive;
/// GamepadButton::Count when unknown. "none" is GamepadButton::Count too.
GamepadButton padButtonFromName(std::string_view name);
/// The lower-case name padButtonFromName reads back; "none" for GamepadButton::Count.
const char* padButtonName(GamepadButton button);

/// What a player can bind a keyboard key and a pad button to, beside the keys that always work
/// (the arrows, X, B, R, F/V, E/Q, Escape).
enum class Action : std::uint8_t {
    PedalLeft,
    PedalRight,
    SteerLeft,
    SteerRight,
    Brake,
    Nitro,
    Reverse,
    LeanForward,
    LeanBack,
    LeanLeft,
    LeanRight,
    Pause,
    Count
};
/// "PedalLeft", "SteerRight", ... (the names getButton takes).
const char* actionName(Action action);
/// The action named `name`; Action::Count when unknown.
Action actionFromName(std::string_view name);

/// One action's key and pad button; Key::None or GamepadButton::Count leave that side unbound.
struct Binding {
    Key key = Key::None;
    GamepadButton pad = GamepadButton::Count;
};
/// The bindings a new profile starts with.
Binding defaultBinding(Action action);

class Input {
public:
    /// Fingers 0..kMaxFingers-1 are tracked; others are ignored (one log line).
    static constexpr int kMaxFingers = 10;
    /// How fast an axis follows its target by default, in units per second: a key held for
    /// 1/3 s reaches the full value, and a released one falls back as fast.
    static constexpr float kAxisSpeed = 3.f;
    /// The steering sensitivity: how fast "Horizontal" follows its keys, units per second
    /// (0.5..20; other values are refused, one log line).
    void setSteeringSensitivity(float unitsPerSecond);
    float steeringSensitivity() const { return axisSpeeds_[0]; }

    Input();

    /// Start of a frame: applies what was injected since the last frame, ages touches and
    /// moves the axes by the engine's unscaled frame time.
    void beginFrame();
    /// The same with an explicit frame time in seconds (for use without an engine).
    void beginFrame(float unscaledSeconds);

    // Reading, during a frame.
    bool getKey(Key k) const { return held(k); }
    bool getKeyDown(Key k) const { return keyBit(pressed_, k); }
    bool getKeyUp(Key k) const { return keyBit(released_, k); }
    bool anyKeyDown() const;
    /// "Horizontal" or "Vertical", in [-1, 1]; 0 for an unknown name.
    float getAxis(std::string_view name) const;
    /// Virtual buttons: every Action by its name ("PedalLeft", "Brake", ...), held by its bound
    /// key or pad button, and "Skip" (Return or the pad's South, not rebindable).
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;

    int touchCount() const { return static_cast<int>(touches_.size()); }
    /// The i-th current touch, in the order the fingers went down.
    const Touch& getTouch(int i) const { return touches_[static_cast<std::size_t>(i)]; }
    const std::vector<Touch>& touches() const { return touches_; }
    /// This frame's pointer downs, moves and ups, in the order they happened.
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }
    /// Text typed this frame (UTF-8).
    const std::string& inputString() const { return inputString_; }

    /// Device acceleration in g (a phone lying flat reads (0, 0, -1)); zero when absent.
    glm::vec3 acceleration() const { return acceleration_; }
    bool accelerationAvailable() const { return accelerationAvailable_; }
    /// A pad button held / pressed this frame.
    bool gamepadButton(GamepadButton b) const {
        return b < GamepadButton::Count && (padHeld_ & (1u << static_cast<unsigned>(b)));
    }
    bool gamepadButtonDown(GamepadButton b) const {
        return b < GamepadButton::Count && (padPressed_ & (1u << static_cast<unsigned>(b)));
    }
    /// A gamepad axis in [-1, 1] (triggers 0..1).
    float gamepadAxis(GamepadAxis a) const { return padAxes_[static_cast<std::size_t>(a)]; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Injection: the window's event pump and automation use the same calls.
    void injectKey(Key k, bool down);
    /// Began, Moved or Ended (Canceled ends the touch as cancelled) for finger `fingerId`.
    void injectTouch(int fingerId, TouchPhase phase, glm::vec2 pixelPos);
    void injectAcceleration(glm::vec3 g);
    /// Forgets the acceleration device again (the desktop default).
    void clearAcceleration();
    void injectText(std::string_view utf8);
    void injectGamepadAxis(GamepadAxis a, float value);
    void injectGamepadButton(GamepadButton b, bool down);
    /// Screen size in pixels; applies at once (the window reports it on resize).
    void setScreenSize(int width, int height);
    /// Releases every key, finger and pad control (focus lost, device gone).
    void releaseAll();

    // Bindings: take effect at once.
    void bind(Action action, Binding binding);
    Binding binding(Action action) const { return bindings_[static_cast<std::size_t>(action)]; }
    void resetBindings();

private:
    using KeyBits = std::array<std::uint64_t, 2>;
    static_assert(static_cast<int>(Key::Count) <= 128);

    struct Event {
        enum class Kind : std::uint8_t { Key, Touch, PadButton } kind;
        std::uint8_t code = 0;  // Key, finger id or pad button
        bool down = false;
        TouchPhase phase = TouchPhase::Began;
        glm::vec2 pos{0.f};
    };

    static bool keyBit(const KeyBits& bits, Key k);
    static void setKeyBit(KeyBits& bits, Key k, bool on);
    bool held(Key k) const { return keyBit(held_, k); }

    void retireFinishedTouches();
    void applyEvents();
    bool applyEvent(const Event& e);  // false: the event waits for the next frame
    bool applyKey(const Event& e);
    bool applyPadButton(const Event& e);
    bool applyTouch(const Event& e);
    Touch* findTouch(int fingerId);
    void moveAxes(float dt);
    float axisTarget(int axis) const;
    bool buttonState(std::string_view name, int which) const;
    bool bindingState(Binding b, int which) const;
    void triggerAsButton(GamepadAxis a, float value);

    std::vector<Event> queue_;     // injected since the last beginFrame
    std::vector<Event> deferred_;  // events that must wait one more frame
    std::vector<Event> work_;      // the events being applied (reused)
    KeyBits held_{}, pressed_{}, released_{}, changedKeys_{};
    std::uint32_t padHeld_ = 0, padPressed_ = 0, padReleased_ = 0, changedPad_ = 0;
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> padAxes_{};
    std::array<float, static_cast<std::size_t>(GamepadAxis::Count)> pendingPadAxes_{};
    std::array<bool, 2> pendingTriggerDown_{};  // the left and right triggers past half way
    std::array<Binding, static_cast<std::size_t>(Action::Count)> bindings_{};
    std::array<float, 2> axes_{};  // Horizontal, Vertical
    std::array<float, 2> axisSpeeds_{kAxisSpeed, kAxisSpeed};
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pointerEvents_;
    std::uint32_t changedFingers_ = 0;  // fingers that went down or up this frame
    std::string pendingText_, inputString_;
    glm::vec3 acceleration_{0.f}, pendingAcceleration_{0.f};
    bool accelerationAvailable_ = false, pendingAccelerationAvailable_ = false;
    int screenWidth_ = 1280, screenHeight_ = 720;
};

}  // namespace engine

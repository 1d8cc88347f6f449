#pragma once
// One frame of the player's raw input as the bicycle's controls read it: keys, the two
// axes, touches, tilt and the screen size. Filled once a frame either from the engine's
// input (readEngineInput) or by a rider that plays through the same controls (the
// autopilot, tests). Fixed size: filling it never allocates.
#include <glm/glm.hpp>

#include <array>
#include <bitset>
#include <cstdint>

namespace engine {
class Input;
}

namespace bike {

/// The keys the bicycle's controls listen to.
enum class InputKey : std::uint8_t {
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    W,
    A,
    S,
    D,
    R,
    Space,
    B,
    X,
    F,
    V,
    E,
    Q,
    RightShift,
    Count
};

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int fingerId = 0;
    glm::vec2 position{0.f};  // pixels, origin at the bottom left of the screen
    TouchPhase phase = TouchPhase::Began;
};

struct InputSnapshot {
    static constexpr int maxTouches = 16;
    /// The desktop's two pedals play these fingers, on the left and right halves of the screen.
    static constexpr int leftPedalFinger = 8, rightPedalFinger = 9;
    static constexpr std::size_t keyCount = static_cast<std::size_t>(InputKey::Count);

    std::bitset<keyCount> held;     // down in this frame
    std::bitset<keyCount> pressed;  // went down in this frame
    float horizontalAxis = 0.f;     // "Horizontal", -1 .. 1
    float verticalAxis = 0.f;       // "Vertical", -1 .. 1
    std::array<TouchPoint, maxTouches> touches{};
    int touchCount = 0;
    glm::vec3 acceleration{0.f};  // device tilt, g
    bool accelerationAvailable = false;
    int screenWidth = 1280;  // pixels
    int screenHeight = 720;

    bool key(InputKey k) const { return held.test(static_cast<std::size_t>(k)); }
    bool keyDown(InputKey k) const { return pressed.test(static_cast<std::size_t>(k)); }
    void setKey(InputKey k, bool down) { held.set(static_cast<std::size_t>(k), down); }
    /// Appends a touch; touches beyond maxTouches are dropped.
    void addTouch(int fingerId, glm::vec2 position, TouchPhase phase) {
        if (touchCount < maxTouches) touches[static_cast<std::size_t>(touchCount++)] = {fingerId, position, phase};
    }
    /// Everything released and centred; the screen size stays.
    void clearFrame() {
        held.reset();
        pressed.reset();
        horizontalAxis = verticalAxis = 0.f;
        touchCount = 0;
    }
};

/// Copies this frame's state of the engine's input into `out`: the one place where the
/// bicycle's controls meet the input layer. The desktop's pedal keys (Z and C, or a pad's
/// shoulder buttons) arrive as touches of their own fingers on the left and right halves of the
/// screen: pressed in turn they pedal exactly as a phone's alternating taps do.
void readEngineInput(engine::Input& input, InputSnapshot& out);

}  // namespace bike

#pragma once
// Turns SDL events into Input injections: keys (by physical position, so WASD works on any
// layout), typed text, the left mouse button as finger 0, touch-screen fingers as 1..9,
// game controllers (sticks, triggers, buttons) and tilt from a device accelerometer. The
// window's focus (lost or minimised, regained or restored) and the phone's trips to the
// background go to the running engine's focus signal.
// Window coordinates (origin top left) become pixels with the origin at the bottom left.
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class SdlInputBridge {
public:
    /// What an event asks of the window besides input.
    enum class Action { None, Quit, ToggleFullscreen, Resized };

    SdlInputBridge();
    ~SdlInputBridge();
    SdlInputBridge(const SdlInputBridge&) = delete;
    SdlInputBridge& operator=(const SdlInputBridge&) = delete;

    /// The window's size in window units and in drawable pixels (they differ on HiDPI).
    void setSizes(glm::ivec2 windowSize, glm::ivec2 pixelSize, Input& input);
    Action translate(const SDL_Event& e, Input& input);

private:
    glm::vec2 toPixels(float x, float y) const;
    int fingerSlot(SDL_FingerID id, bool claim);
    void openController(int deviceIndex);
    void closeController(SDL_JoystickID instance);

    struct ControllerCloser {
        void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
    };
    glm::ivec2 windowSize_{1280, 720}, pixelSize_{1280, 720};
    bool mouseDown_ = false;
    std::array<SDL_FingerID, Input::kMaxFingers> fingers_{};
    std::array<bool, Input::kMaxFingers> fingerUsed_{};
    std::vector<std::unique_ptr<SDL_GameController, ControllerCloser>> controllers_;
};

/// The engine key for an SDL scancode; Key::None for keys the game does not know.
Key keyFromScancode(SDL_Scancode sc);

}  // namespace engine

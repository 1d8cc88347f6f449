#pragma once
// The game's window and its OpenGL 3.3 core context (through SDL2; functions via libepoxy).
// Offscreen windows use SDL's offscreen video driver: a real GL context (Mesa) with no
// display, drawing the same frames for tests and screenshots.
#include "engine/render/SdlInputBridge.h"

#include <SDL2/SDL.h>
#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Input;

struct WindowConfig {
    std::string title = "Zorvik";
    int width = 1280;  // pixels
    int height = 720;
    bool offscreen = false;
    bool vsync = true;
    bool resizable = true;
};

class Window {
public:
    /// Opens the window and makes its context current; null (and one log line) on failure.
    static std::unique_ptr<Window> open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Hands every pending SDL event to `input`; false once the window was asked to close.
    bool pumpEvents(Input& input);
    /// Shows the frame just drawn.
    void present();
    /// The drawable size in pixels.
    glm::ivec2 pixelSize() const;
    bool offscreen() const { return config_.offscreen; }
    void toggleFullscreen();
    bool fullscreen() const { return fullscreen_; }

    /// Reads the pixels drawn so far into `rgba` (rows top to bottom, 4 bytes a pixel).
    bool readPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size) const;
    /// Writes what was drawn so far as a PNG; false (and one log line) when it cannot.
    bool writePng(const std::string& path) const;

private:
    struct SdlVideo;  // keeps the SDL video subsystem up while the window lives
    Window(const WindowConfig& config, std::unique_ptr<SdlVideo> video, SDL_Window* window, SDL_GLContext context);
    void refreshSizes(Input& input);

    WindowConfig config_;
    std::unique_ptr<SdlVideo> video_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    unsigned generation_ = 0;
    bool fullscreen_ = false;
    SdlInputBridge bridge_;
};

}  // namespace engine

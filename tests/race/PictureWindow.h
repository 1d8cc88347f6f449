#pragma once
// An offscreen window the engine draws every frame into, for the picture tests that write
// PNGs to look at. The engine's input takes the window's size; the engine stops drawing
// into it when it goes.
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Window.h"
#include "engine/ui/FramePainter.h"

#include <memory>
#include <string>

namespace racetest {

class PictureWindow {
public:
    PictureWindow(engine::Engine& engine, int width = 1280, int height = 720) : engine_(engine) {
        engine::WindowConfig config;
        config.offscreen = true;
        config.width = width;
        config.height = height;
        window_ = engine::Window::open(config);
        if (!window_) return;
        painter_ = std::make_unique<engine::ui::FramePainter>();
        const glm::ivec2 size = window_->pixelSize();
        engine.input().setScreenSize(size.x, size.y);
        engine.setRenderer([this, size] { painter_->paint(engine_, size, engine::Time::deltaTime()); });
    }
    PictureWindow(const PictureWindow&) = delete;
    PictureWindow& operator=(const PictureWindow&) = delete;
    ~PictureWindow() { engine_.setRenderer({}); }

    bool open() const { return window_ != nullptr; }
    /// The last frame drawn, as a PNG.
    bool write(const std::string& path) const { return window_->writePng(path); }

private:
    engine::Engine& engine_;
    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::ui::FramePainter> painter_;
};

}  // namespace racetest

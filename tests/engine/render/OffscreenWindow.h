#pragma once
// A small offscreen window for the tests that draw frames and read them back; null where
// there is no OpenGL (the tests skip).
#include "engine/render/Window.h"

#include <memory>

namespace rendertest {

inline std::unique_ptr<engine::Window> offscreenWindow(int width, int height) {
    engine::WindowConfig config;
    config.offscreen = true;
    config.width = width;
    config.height = height;
    return engine::Window::open(config);
}

}  // namespace rendertest

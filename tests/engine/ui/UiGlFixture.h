#pragma once
// A hidden GL 3.3 core context on SDL's offscreen driver with an RGBA framebuffer object
// bound, for tests that draw UI and read the pixels back. Tests skip when no context can be
// made (a machine with no EGL).
//
// One context serves the whole test run and is never torn down: unloading the GL driver
// mid-run would leave the driver's own small allocations looking like leaks to the leak
// checker (with no module to name). Each test gets a fresh framebuffer and default state.
#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include "stb_image_write.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

struct SharedGlContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;
};

inline SharedGlContext& sharedGlContext() {
    static SharedGlContext gl = [] {
        SharedGlContext g;
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            g.error = std::string("no video: ") + SDL_GetError();
            return g;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        g.window = SDL_CreateWindow("ui-test", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (g.window) g.context = SDL_GL_CreateContext(g.window);
        if (!g.context) g.error = std::string("no GL context: ") + SDL_GetError();
        return g;
    }();
    return gl;
}

class UiGlFixture : public ::testing::Test {
protected:
    void SetUp() override {
        SharedGlContext& gl = sharedGlContext();
        if (!gl.context) GTEST_SKIP() << gl.error;
        SDL_GL_MakeCurrent(gl.window, gl.context);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glActiveTexture(GL_TEXTURE0);
        resize(1280, 720);
    }

    void TearDown() override { releaseTarget(); }

    /// Makes (or remakes) the bound framebuffer `w` x `h` px and clears it to `clear`.
    void resize(int w, int h, glm::vec4 clear = {0.f, 0.f, 0.f, 1.f}) {
        releaseTarget();
        width_ = w, height_ = h;
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glGenRenderbuffers(1, &color_);
        glBindRenderbuffer(GL_RENDERBUFFER, color_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glViewport(0, 0, w, h);
        glClearColor(clear.r, clear.g, clear.b, clear.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    /// The pixel at (x, y), bottom-left origin, as 0..255 channels.
    glm::ivec4 pixel(int x, int y) const {
        std::uint8_t p[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    /// Every pixel, bottom row first.
    std::vector<std::uint8_t> readPixels() const {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(width_ * height_ * 4));
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return px;
    }

    /// Writes the framebuffer as a PNG (top row first, as images are).
    bool writePng(const std::string& path) const {
        const auto px = readPixels();
        const int stride = width_ * 4;
        return stbi_write_png(path.c_str(), width_, height_, 4,
                              px.data() + static_cast<std::ptrdiff_t>(stride) * (height_ - 1), -stride) != 0;
    }

    int width_ = 0, height_ = 0;

private:
    void releaseTarget() {
        if (color_) glDeleteRenderbuffers(1, &color_);
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        color_ = fbo_ = 0;
    }

    GLuint fbo_ = 0, color_ = 0;
};

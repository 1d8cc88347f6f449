/*
 * Redirects the 3D pass into a smaller framebuffer and back. begin() picks the size, has
 * makeTarget() build the textures only when that size changed, and remembers the framebuffer bound
 * at that moment; compose() blits back to it. The two belong in pairs, with the pass drawn between
 * them. One failed build sets broken_, after which the pass keeps drawing into the window.
 */
#include "engine/render/SceneTarget.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The floor of one pixel matters for tiny windows: a side of 1 at 0.25 rounds to 0 and becomes 1.
// 1280x720 at 0.5 gives 640x360, and a scale of 0.1 counts as 0.25, giving 320x180.
glm::ivec2 SceneTarget::scaledSize(glm::ivec2 window, float scale) {
    const float s = std::clamp(scale, kMinScale, 1.f);
    return {std::max(1, static_cast<int>(std::lround(static_cast<float>(window.x) * s))),
            std::max(1, static_cast<int>(std::lround(static_cast<float>(window.y) * s)))};
}

glm::ivec2 SceneTarget::begin(glm::ivec2 window, float scale) {
    window_ = window;
    offscreen_ = false;
    const glm::ivec2 size = scaledSize(window, scale);
    if (size == window || broken_ || window.x <= 0 || window.y <= 0) return window;
    if (size != size_ && !makeTarget(size)) return window;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &windowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    offscreen_ = true;
    return size_;
}

void SceneTarget::compose() {
    if (!offscreen_) return;
    offscreen_ = false;
    const auto window = static_cast<GLuint>(windowFramebuffer_);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_.get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, window);
    glDisable(GL_SCISSOR_TEST);  // a blit is clipped by the scissor
    // Only colour is copied; GL refuses a linear filter for a depth blit.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, window_.x, window_.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, window);
}

bool SceneTarget::makeTarget(glm::ivec2 size) {
    auto texture = [&](GLint format, GLenum layout, GLenum type) {
        GlTexture t = GlTexture::make();
        glBindTexture(GL_TEXTURE_2D, t.get());
        glTexImage2D(GL_TEXTURE_2D, 0, format, size.x, size.y, 0, layout, type, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    };
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    color_ = texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
    depth_ = texture(GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!framebuffer_) framebuffer_ = GlFramebuffer::make();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.get(), 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.get(), 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // begin() reads the binding after this returns, so leaving the new framebuffer bound would
    // make it be taken for the window.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete || !GlContext::uploaded("the scaled scene target")) {
        logf("render: no {}x{} scene target; the scene draws at full size", size.x, size.y);
        broken_ = true;
        size_ = glm::ivec2(0);
        return false;
    }
    // Set last, so a size_ that matches in begin() stands for a complete target.
    size_ = size;
    return true;
}

}  // namespace engine

#pragma once
// Where a frame's 3D pass draws: at a render scale of 1 straight into the window, below 1 into
// an offscreen colour and depth target of the window's size times the scale, which compose()
// then stretches over the window with a linear filter. What is drawn after (the HUD, menus,
// overlays) goes to the window at its full resolution. Needs a current GL context.
#include "engine/render/GlHandle.h"

#include <glm/glm.hpp>

namespace engine {

class SceneTarget {
public:
    static constexpr float kMinScale = 0.25f;

    /// The size of the target the 3D pass of a `window`-sized frame draws at `scale` (clamped
    /// to kMinScale..1), bound as the current framebuffer. At 1, or when the offscreen target
    /// cannot be made, the window itself.
    glm::ivec2 begin(glm::ivec2 window, float scale);
    /// Stretches what was drawn since begin() over the window and makes the window the
    /// current framebuffer again; nothing to do when the pass drew into the window.
    void compose();

    /// The target's size for a `window` at `scale`: each side rounded, at least one pixel.
    static glm::ivec2 scaledSize(glm::ivec2 window, float scale);

private:
    bool makeTarget(glm::ivec2 size);

    GlFramebuffer framebuffer_;
    GlTexture color_, depth_;
    glm::ivec2 size_{0}, window_{0};
    GLint windowFramebuffer_ = 0;  // what was bound when the frame began
    bool offscreen_ = false;       // this frame's pass draws into the offscreen target
    bool broken_ = false;          // the driver refused the target: draw into the window
};

}  // namespace engine

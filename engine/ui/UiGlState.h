#pragma once
// Saves the GL state the UI pass changes and puts it back when it goes out of scope, so the
// pass assumes nothing but a bound framebuffer and leaves the 3D renderer's state as found.
#include <epoxy/gl.h>

namespace engine::ui {

class UiGlState {
public:
    UiGlState();
    ~UiGlState();
    UiGlState(const UiGlState&) = delete;
    UiGlState& operator=(const UiGlState&) = delete;

private:
    GLboolean blend_, depthTest_, cullFace_, scissorTest_, stencilTest_, depthMask_;
    GLint blendSrcRgb_, blendDstRgb_, blendSrcAlpha_, blendDstAlpha_, blendEqRgb_, blendEqAlpha_;
    GLint program_, vertexArray_, arrayBuffer_, activeTexture_, texture2d_, sampler_, unpackAlignment_;
    GLint viewport_[4];
    GLboolean colorMask_[4];
};

}  // namespace engine::ui

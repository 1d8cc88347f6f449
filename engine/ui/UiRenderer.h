#pragma once
// Draws every active canvas over the current framebuffer, after the 3D pass, with its own
// small batched shader (GL 3.3 core; the GLSL is also valid GLSL ES 3.00). One vertex buffer
// grows to the largest frame and is reused; the built-in sprite sheet, the glyph atlases and
// the panel sprites are uploaded when first needed or re-baked. GL objects are made at the first draw, owned by handles
// that free them while their context lives (and skip it once it is gone).
#include "engine/render/GlHandle.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/UiMeshBuilder.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine::ui {

class UiRenderer {
public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    /// Lays out and draws all active canvases for a `screenW` x `screenH` px framebuffer.
    /// Blending on, depth test off; every state it touches is restored. False when the GL
    /// resources cannot be made (logged once).
    bool draw(int screenW, int screenH);

    UiMeshBuilder& builder() { return builder_; }
    /// Draw calls and vertices of the last frame.
    std::size_t lastBatchCount() const { return builder_.mesh().batches().size(); }
    std::size_t lastVertexCount() const { return builder_.mesh().vertices().size(); }

private:
    bool ensureResources();
    bool buildProgram();
    // Textures made from numbered slots that are re-baked now and then (glyph atlases, panel
    // sprites), and the generation of each that was uploaded.
    struct SlotTextures {
        std::vector<GlTexture> textures;
        std::vector<std::uint32_t> generations;
    };
    template <typename Source>
    static void uploadChanged(SlotTextures& slots, std::size_t count, const Source& source);
    void uploadChangedTextures();
    void uploadVertices();
    GLuint textureFor(const UiTexture& t) const;

    UiMeshBuilder builder_;
    bool failed_ = false;
    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer vbo_;
    GlTexture spriteTexture_;
    GLint screenLoc_ = -1, textureLoc_ = -1, alphaOnlyLoc_ = -1;
    std::size_t vboCapacity_ = 0;  // vertices
    SlotTextures atlases_, panels_;
};

}  // namespace engine::ui

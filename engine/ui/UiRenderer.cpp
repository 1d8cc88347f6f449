/*
 * Draws the UI over the bound framebuffer. draw() has the builder mesh the canvases on the CPU,
 * saves the GL state, uploads changed textures and the frame's vertices, then issues one draw call
 * per batch. The program, buffers and sprite texture are created on the first draw and kept. Glyph
 * atlases and panel sprites are mirrored as one GL texture per slot, and a batch's texture id is
 * the slot's index.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiGlState.h"

#include <cstddef>
#include <string>

namespace engine::ui {

namespace {
// The body is shared by desktop GL 3.3 and GLSL ES 3.00; only the version line differs.
constexpr const char* kVertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uAlphaOnly is 1 for one-channel textures, which sample as (r, 0, 0, 1): mix() then swaps in
// white with r as its alpha, so the colour comes from the vertices alone. At 0 the texel passes
// unchanged.
constexpr const char* kFragmentBody = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform float uAlphaOnly;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    t = mix(t, vec4(1.0, 1.0, 1.0, t.r), uAlphaOnly);
    fragColor = t * vColor;
}
)";

// GL's default minifying filter expects mipmaps, which are not made here, so without GL_LINEAR the
// texture would be incomplete. It is left bound for the caller's glTexImage2D.
GlTexture makeTexture() {
    GlTexture t = GlTexture::make();
    glBindTexture(GL_TEXTURE_2D, t.get());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}
}  // namespace

UiRenderer::~UiRenderer() = default;

bool UiRenderer::buildProgram() {
    program_ = ShaderProgram::build("ui", kVertexBody, kFragmentBody);
    if (!program_) return false;
    screenLoc_ = program_.location("uScreen");
    textureLoc_ = program_.location("uTexture");
    alphaOnlyLoc_ = program_.location("uAlphaOnly");
    return true;
}

// program_ doubles as the sign that setup is done, and failed_ keeps a broken shader from being
// compiled again on each frame.
bool UiRenderer::ensureResources() {
    if (program_) return true;
    if (failed_) return false;
    if (!buildProgram()) {
        failed_ = true;
        return false;
    }
    vao_ = GlVertexArray::make();
    vbo_ = GlBuffer::make();
    // glVertexAttribPointer stores the buffer bound at that moment in the vertex array, so both
    // are bound first. uploadVertices() later resizes this same buffer object, so the pointers
    // stay valid.
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, rgba)));

    const SpriteSheet& sheet = SpriteSheet::builtin();
    spriteTexture_ = makeTexture();
    // At the default alignment of 4, GL would expect a row of 5 one-byte texels to take 8 bytes; 1
    // means rows without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, SpriteSheet::kWidth, SpriteSheet::kHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 sheet.alpha().data());
    return true;
}

// Uploads each of `count` slots whose generation changed since its last upload, then lets
// the slot free its bitmap.
template <typename Source>
void UiRenderer::uploadChanged(SlotTextures& slots, std::size_t count, const Source& source) {
    // A new slot records generation 0, which stands for not uploaded, so a source has to report
    // something other than 0 once it has pixels.
    if (slots.textures.size() < count) {
        slots.textures.resize(count);
        slots.generations.resize(count, 0);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t i = 0; i < count; ++i) {
        if (!source.present(i) || slots.generations[i] == source.generation(i)) continue;
        if (!slots.textures[i]) slots.textures[i] = makeTexture();
        glBindTexture(GL_TEXTURE_2D, slots.textures[i].get());
        source.upload(i);
        GlContext::uploaded(source.what);
        slots.generations[i] = source.generation(i);  // a refused upload is not retried every frame
        source.release(i);
    }
}

// The two local structs give uploadChanged() one interface over different sources: atlases are
// one-channel and their slots can be empty, while panel sprites are RGBA and count as present in
// each slot.
void UiRenderer::uploadChangedTextures() {
    GlyphAtlasCache& glyphs = builder_.glyphs();
    struct Atlases {
        GlyphAtlasCache& cache;
        const char* what = "a glyph atlas";
        bool present(std::size_t i) const { return cache.atlasInSlot(i) != nullptr; }
        std::uint32_t generation(std::size_t i) const { return cache.generationOf(i); }
        void upload(std::size_t i) const {
            const GlyphAtlas& a = *cache.atlasInSlot(i);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width(), a.height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                         a.pixels().data());
        }
        void release(std::size_t i) const { cache.releasePixels(i); }
    };
    uploadChanged(atlases_, glyphs.slotCount(), Atlases{glyphs});
    PanelSprites& panels = builder_.panels();
    struct Panels {
        PanelSprites& sprites;
        const char* what = "a panel sprite";
        bool present(std::size_t) const { return true; }
        std::uint32_t generation(std::size_t i) const { return sprites.generationOf(i); }
        void upload(std::size_t i) const {
            const glm::ivec2 size = sprites.sizeOf(i);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         sprites.pixelsOf(i).data());
        }
        void release(std::size_t i) const { sprites.releasePixels(i); }
    };
    uploadChanged(panels_, panels.slotCount(), Panels{panels});
}

void UiRenderer::uploadVertices() {
    const auto& vertices = builder_.mesh().vertices();
    glBindBuffer(GL_ARRAY_BUFFER, vbo_.get());
    // Capacity is in vertices and gets half as much again: 1000 vertices reserve 1500, so small
    // growth in later frames needs no new allocation.
    if (vertices.size() > vboCapacity_) {
        vboCapacity_ = vertices.size() + vertices.size() / 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_ * sizeof(UiVertex)), nullptr,
                     GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data());
    if (!GlContext::uploaded("the UI's vertices")) vboCapacity_ = 0;  // reallocate next frame
}

// Slot ids past the end of the tables give 0, GL's default texture; an External id is already a GL
// name.
GLuint UiRenderer::textureFor(const UiTexture& t) const {
    switch (t.kind) {
    case UiTexture::Kind::SpriteSheet: return spriteTexture_.get();
    case UiTexture::Kind::GlyphAtlas: return t.id < atlases_.textures.size() ? atlases_.textures[t.id].get() : 0;
    case UiTexture::Kind::PanelSprite: return t.id < panels_.textures.size() ? panels_.textures[t.id].get() : 0;
    case UiTexture::Kind::External: return t.id;
    }
    return 0;
}

// Returns false for an empty screen or when the shader program cannot be built, but true when
// there is simply nothing to draw.
bool UiRenderer::draw(int screenW, int screenH) {
    if (screenW <= 0 || screenH <= 0) return false;
    builder_.build(screenW, screenH);
    const UiMesh& mesh = builder_.mesh();
    // Must come before ensureResources(), which already changes bindings; the destructor restores
    // them on each return below.
    UiGlState saved;
    if (!ensureResources()) return false;
    if (mesh.vertices().empty()) return true;
    uploadChangedTextures();

    glViewport(0, 0, screenW, screenH);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_FALSE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glEnable(GL_BLEND);
    glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
    // Alpha has its own factors: source alpha 0.5 over an opaque target gives 0.5 + 1 * 0.5 = 1,
    // while GL_SRC_ALPHA in place of GL_ONE would give 0.75 and leave the target partly
    // see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    program_.use();
    // The shader maps pixels to clip space with this size: on a screen 1280 wide, x 320 becomes
    // 320 / 1280 * 2 - 1 = -0.5.
    glUniform2f(screenLoc_, static_cast<float>(screenW), static_cast<float>(screenH));
    glUniform1i(textureLoc_, 0);
    glBindVertexArray(vao_.get());
    uploadVertices();
    glActiveTexture(GL_TEXTURE0);
    // A sampler object left on unit 0 would override the filters set in makeTexture().
    glBindSampler(0, 0);
    for (const UiBatch& b : mesh.batches()) {
        glBindTexture(GL_TEXTURE_2D, textureFor(b.texture));
        // The glyph atlases and the sprite sheet hold only alpha, on white.
        const bool alphaOnly =
            b.texture.kind == UiTexture::Kind::GlyphAtlas || b.texture.kind == UiTexture::Kind::SpriteSheet;
        glUniform1f(alphaOnlyLoc_, alphaOnly ? 1.f : 0.f);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }
    return true;
}

}  // namespace engine::ui

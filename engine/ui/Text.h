#pragma once
// A string drawn in its rect with one of the two DejaVu faces. Size is the em size in
// canvas units. With wrapping, lines break at spaces to fit the rect's width; with best fit,
// the size shrinks (down to bestFitMinSize) until the block fits the rect. An outline or a
// drop shadow keeps white type legible over a busy 3D scene. The layout is cached and only
// rebuilt when the string, a setting or the rect's size changes. Texts are not raycast
// targets unless asked, so labels never steal a touch from what they label.
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine::ui {

class GlyphAtlas;

enum class TextEffect { None, Outline, Shadow };

class Text final : public Graphic {
public:
    Text();

    /// The most a text holds, in code points: a longer string keeps its start (no screen shows
    /// more, and the glyph layout and its buffers stay bounded whatever the string's source).
    static constexpr std::size_t maxCodePoints = 4096;

    const std::string& text() const { return text_; }
    void setText(std::string_view s);
    float fontSize() const { return size_; }
    /// Em size in canvas units, > 0 (else refused).
    void setFontSize(float size);
    FontStyle fontStyle() const { return style_; }
    void setFontStyle(FontStyle s) {
        style_ = s;
        dirty_ = true;
    }
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a) {
        alignment_ = a;
        dirty_ = true;
    }
    bool wrap() const { return wrap_; }
    void setWrap(bool w) {
        wrap_ = w;
        dirty_ = true;
    }
    float lineSpacing() const { return lineSpacing_; }
    void setLineSpacing(float s) {
        lineSpacing_ = s > 0.f ? s : lineSpacing_;
        dirty_ = true;
    }
    bool bestFit() const { return bestFit_; }
    /// Shrinks the size (whole units, down to `minSize`) until the text fits its rect.
    void setBestFit(bool on, float minSize = 10.f);

    TextEffect effect() const { return effect_; }
    /// Outline: `distance` is the outline width; Shadow: the shadow's offset (x right, y down).
    void setEffect(TextEffect e, const glm::vec4& color = {0.f, 0.f, 0.f, 0.8f}, glm::vec2 distance = {2.f, 2.f});
    glm::vec4 effectColor() const { return effectColor_; }
    glm::vec2 effectDistance() const { return effectDistance_; }

    /// A text-entry caret after the last character (InputField blinks it).
    bool caretVisible() const { return caretVisible_; }
    void setCaretVisible(bool v) { caretVisible_ = v; }

    /// The layout for a rect of `box` canvas units (cached until something changes).
    const TextLayout& layoutFor(glm::vec2 box) const;
    /// The layout for the object's current rect.
    const TextLayout& layout() const;

    void appendMesh(UiDrawContext& ctx, const Rect& rect, const glm::mat3& toScreen) override;

private:
    void rebuild(glm::vec2 box) const;
    void appendGlyphs(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, const TextLayout& layout,
                      const GlyphAtlas& atlas, glm::vec2 offset, std::uint32_t rgba) const;
    void appendHalos(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, const TextLayout& layout,
                     const GlyphAtlas& atlas, std::uint32_t rgba) const;
    void appendQuads(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, const TextLayout& layout,
                     const GlyphAtlas& atlas, glm::vec2 offset, std::uint32_t rgba, bool halos) const;
    float haloPixels(float scaleFactor) const;
    static glm::vec4 haloColour(const glm::vec4& fx);
    void appendCaret(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, const TextLayout& layout) const;
    static GlyphSet glyphSetOf(const TextLayout& layout);

    std::string text_;
    float size_ = 32.f;
    FontStyle style_ = FontStyle::Regular;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1.f;
    bool bestFit_ = false;
    float bestFitMin_ = 10.f;
    TextEffect effect_ = TextEffect::None;
    glm::vec4 effectColor_{0.f, 0.f, 0.f, 0.8f};
    glm::vec2 effectDistance_{2.f, 2.f};
    bool caretVisible_ = false;

    mutable TextLayout layout_;
    mutable glm::vec2 layoutBox_{-1.f};
    mutable bool dirty_ = true;
};

}  // namespace engine::ui

/*
 * Turns a string into textured quads for the canvas mesh. Changes that affect the layout only mark
 * the cached one stale; the next layoutFor call, from a query or from appendMesh, rebuilds it,
 * best-fit search included. appendMesh then asks for an atlas matching the resulting size on
 * screen and adds the effect, the glyphs and the caret in that order, so later quads lie over
 * earlier ones. The layout and its cache key are mutable, which lets const queries refresh them.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/GlyphAtlasCache.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiMesh.h"

#include <array>
#include <cmath>

namespace engine::ui {

Text::Text() { setRaycastTarget(false); }

void Text::setText(std::string_view s) {
    // Cut before comparing, so setting the same over-long string again still matches the stored
    // start and costs no rebuild.
    s = utf8::prefix(s, maxCodePoints);
    if (s == text_) return;
    text_.assign(s);
    dirty_ = true;
}

void Text::setFontSize(float size) {
    // Written as a negation so that NaN is refused too.
    if (!(size > 0.f)) {
        logf("ui: font size {} refused", size);
        return;
    }
    size_ = size;
    dirty_ = true;
}

void Text::setBestFit(bool on, float minSize) {
    bestFit_ = on;
    // A minimum of zero or less keeps the previous one.
    bestFitMin_ = minSize > 0.f ? minSize : bestFitMin_;
    dirty_ = true;
}

// Leaves the layout valid: the effect is no layout parameter and is read afresh on each
// appendMesh.
void Text::setEffect(TextEffect e, const glm::vec4& color, glm::vec2 distance) {
    effect_ = e;
    effectColor_ = color;
    effectDistance_ = distance;
}

void Text::rebuild(glm::vec2 box) const {
    TextLayout::Params p;
    p.font = Font::get(style_);
    p.size = size_;
    p.box = box;
    p.anchor = alignment_;
    p.wrap = wrap_;
    p.lineSpacing = lineSpacing_;
    layout_.build(text_, p);
    if (!bestFit_ || !layout_.overflows()) return;
    // The largest whole size that fits, by bisection (the block grows with the size).
    int lo = static_cast<int>(std::ceil(std::min(bestFitMin_, size_))), hi = static_cast<int>(size_) - 1;
    // If no probed size fits, the minimum stays chosen and the text overflows. With size 32 and
    // minimum 10 the first probe is 20; if that fits the search goes on in 21..31, otherwise in
    // 10..19.
    int best = lo;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        p.size = static_cast<float>(mid);
        layout_.build(text_, p);
        if (layout_.overflows()) {
            hi = mid - 1;
        } else {
            best = mid;
            lo = mid + 1;
        }
    }
    // The last probe may have been a size that overflowed, so the layout is built once more at the
    // chosen one.
    p.size = static_cast<float>(best);
    layout_.build(text_, p);
}

const TextLayout& Text::layoutFor(glm::vec2 box) const {
    if (dirty_ || box != layoutBox_) {
        rebuild(box);
        layoutBox_ = box;
        dirty_ = false;
    }
    return layout_;
}

const TextLayout& Text::layout() const {
    const auto* rt = getComponent<RectTransform>();
    // Without a RectTransform the box of the last layout is used again.
    return layoutFor(rt ? rt->rect().size : layoutBox_);
}

void Text::appendMesh(UiDrawContext& ctx, const Rect& rect, const glm::mat3& toScreen) {
    const TextLayout& layout = layoutFor(rect.size);
    const glm::vec4 color = drawColor();
    if (layout.glyphs().empty() && !caretVisible_) return;
    std::uint32_t slot = 0;
    // Uses the layout's size rather than size_, since best fit may have shrunk it: 32 units at a
    // scale factor of 1.5 ask for 48 px.
    const int px = static_cast<int>(std::lround(layout.size() * ctx.scaleFactor));
    const float halo = effect_ == TextEffect::Outline ? haloPixels(ctx.scaleFactor) : 0.f;
    const GlyphAtlas* atlas = ctx.glyphs.get(style_, px, slot, halo, glyphSetOf(layout));
    // With no atlas the glyphs are skipped, but the caret below is still drawn.
    if (atlas && !layout.glyphs().empty() && color.a > 0.f) {
        ctx.mesh.useTexture(UiTexture{UiTexture::Kind::GlyphAtlas, slot});
        // The effect's alpha is multiplied by the text's, so both fade out together.
        const glm::vec4 fx{glm::vec3(effectColor_), effectColor_.a * color.a};
        if (effect_ == TextEffect::Shadow) {
            // The distance counts y downwards while canvas y runs up, hence the sign change.
            appendGlyphs(ctx, rect, toScreen, layout, *atlas, {effectDistance_.x, -effectDistance_.y},
                         UiVertex::pack(fx));
        } else if (effect_ == TextEffect::Outline && atlas->haloRadius() > 0.f) {
            appendHalos(ctx, rect, toScreen, layout, *atlas, UiVertex::pack(haloColour(fx)));
        }
        appendGlyphs(ctx, rect, toScreen, layout, *atlas, {0.f, 0.f}, UiVertex::pack(color));
    }
    if (caretVisible_) appendCaret(ctx, rect, toScreen, layout);
}

// The smallest glyph set that holds every glyph laid out.
GlyphSet Text::glyphSetOf(const TextLayout& layout) {
    for (const PlacedGlyph& g : layout.glyphs())
        if (GlyphAtlas::setFor(g.codepoint) == GlyphSet::Latin) return GlyphSet::Latin;
    return GlyphSet::Basic;
}

// The outline's width on screen in pixels (a quarter pixel at least).
float Text::haloPixels(float scaleFactor) const { return std::max(0.25f, effectDistance_.x * scaleFactor); }

// A halo is one layer where the outline used to be eight overlapping copies: it is drawn a
// little more opaque so that the rim reads as strongly as theirs did.
glm::vec4 Text::haloColour(const glm::vec4& fx) {
    // Equals three stacked layers of the same alpha: 0.5 becomes 1 - 0.125 = 0.875, while 0 and 1
    // stay as they are.
    const float clear = 1.f - std::clamp(fx.a, 0.f, 1.f);
    return {glm::vec3(fx), 1.f - clear * clear * clear};
}

void Text::appendGlyphs(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, const TextLayout& layout,
                        const GlyphAtlas& atlas, glm::vec2 offset, std::uint32_t rgba) const {
    appendQuads(ctx, rect, m, layout, atlas, offset, rgba, false);
}

void Text::appendHalos(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, const TextLayout& layout,
                       const GlyphAtlas& atlas, std::uint32_t rgba) const {
    appendQuads(ctx, rect, m, layout, atlas, {0.f, 0.f}, rgba, true);
}

void Text::appendQuads(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, const TextLayout& layout,
                       const GlyphAtlas& atlas, glm::vec2 offset, std::uint32_t rgba, bool halos) const {
    // Glyph offsets are in atlas pixels and pens in canvas units; at size 32 with a 48 px atlas
    // one pixel is 2/3 of a unit.
    const float unitsPerPixel = layout.size() / static_cast<float>(atlas.pixelSize());
    // Without rotation or shear, glyph corners are moved onto whole pixels: the atlas is
    // baked at the on-screen size, so this keeps every stem sharp.
    const bool axisAligned = m[0][1] == 0.f && m[1][0] == 0.f;
    auto lookUp = [&](char32_t cp) { return halos ? atlas.findHalo(cp) : atlas.find(cp); };
    for (const PlacedGlyph& g : layout.glyphs()) {
        const BakedGlyph* b = lookUp(g.codepoint);
        // A character the atlas lacks is drawn as a question mark, or left out if that is missing
        // as well.
        if (!b) b = lookUp(U'?');
        if (!b) continue;
        const glm::vec2 lo = rect.min + g.pen + offset + b->offsetMin * unitsPerPixel;
        const glm::vec2 hi = rect.min + g.pen + offset + b->offsetMax * unitsPerPixel;
        glm::vec2 p0 = glm::vec2(m * glm::vec3(lo, 1.f));
        glm::vec2 p1 = glm::vec2(m * glm::vec3(hi.x, lo.y, 1.f));
        glm::vec2 p2 = glm::vec2(m * glm::vec3(hi, 1.f));
        glm::vec2 p3 = glm::vec2(m * glm::vec3(lo.x, hi.y, 1.f));
        if (axisAligned) {
            // All four corners move by the same amount, so the quad keeps its size: p0 at (10.3,
            // 20.6) shifts everything by (-0.3, 0.4).
            const glm::vec2 snap = glm::round(p0) - p0;
            p0 += snap, p1 += snap, p2 += snap, p3 += snap;
        }
        ctx.mesh.addQuad(UiVertex{p0, b->uvMin, rgba}, UiVertex{p1, {b->uvMax.x, b->uvMin.y}, rgba},
                         UiVertex{p2, b->uvMax, rgba}, UiVertex{p3, {b->uvMin.x, b->uvMax.y}, rgba});
    }
}

void Text::appendCaret(UiDrawContext& ctx, const Rect& rect, const glm::mat3& m, const TextLayout& layout) const {
    const Sprite& white = SpriteSheet::builtin().sprite(BuiltinSprite::White);
    // 8% of the text size but at least 2 units: size 32 gives 2.56, size 20 gives 2. The caret
    // starts half its width after the pen, leaving a gap to the last character.
    const float w = std::max(2.f, layout.size() * 0.08f);
    const glm::vec2 lo = rect.min + layout.caret() + glm::vec2(w * 0.5f, layout.descent() * 0.8f);
    const glm::vec2 hi = rect.min + layout.caret() + glm::vec2(w * 1.5f, layout.ascent() * 0.9f);
    const std::uint32_t rgba = UiVertex::pack(drawColor());
    auto at = [&](glm::vec2 p) { return glm::vec2(m * glm::vec3(p, 1.f)); };
    // The caret samples the sprite sheet, so the mesh has to leave the glyph atlas before its quad
    // is added.
    ctx.mesh.useTexture(white.texture);
    ctx.mesh.addQuad(UiVertex{at(lo), white.uvMin, rgba}, UiVertex{at({hi.x, lo.y}), white.uvMin, rgba},
                     UiVertex{at(hi), white.uvMax, rgba}, UiVertex{at({lo.x, hi.y}), white.uvMax, rgba});
}

}  // namespace engine::ui

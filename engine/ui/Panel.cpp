/*
 * Draws a rounded face with shadow and edge line, either as one baked sprite or as three sliced
 * images. appendMesh takes the current look, checks that the face is large enough and sits on
 * whole pixels, and asks the context's sprite cache for a match. If any of that fails it falls
 * back to appendLayers. The four Image members are scratch drawers whose colours, scales or sprite
 * are set again before they draw.
 */
#include "engine/ui/Panel.h"

#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiDrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Panel::Panel() {
    shadow_.setSprite(BuiltinSprite::SoftShadow);
    face_.setSprite(BuiltinSprite::RoundedLarge);
    edgeLine_.setSprite(BuiltinSprite::Outline);
    edgeLine_.setFillCenter(false);
    for (Image* i : {&shadow_, &face_, &edgeLine_, &whole_}) i->setType(ImageType::Sliced);
}

void Panel::setShadow(float alpha, float drop) {
    // Both values stay in range, and the drop limit is also the one PanelSprites::get demands
    // before it bakes.
    shadowAlpha_ = std::clamp(alpha, 0.f, 1.f);
    shadowDrop_ = std::clamp(drop, 0.f, SpriteSheet::kShadowSpread);
}

void Panel::setRadiusScale(float s) {
    if (s > 0.f) radiusScale_ = s;
}

PanelLook Panel::look() const { return {drawColor(), edge_, shadowAlpha_, shadowDrop_, radiusScale_}; }

namespace {
// True when `r` lands on whole screen pixels at the canvas's own scale, unturned: the baked
// sprite's texels then fall on the pixels the layers would have been filtered onto. A panel
// between pixels, or scaled or turned by a tween, draws its layers.
bool onWholePixels(const Rect& r, const glm::mat3& toScreen, float scale) {
    constexpr float kTolerance = 1.f / 64.f;
    auto near = [](float a, float b) { return std::abs(a - b) < kTolerance; };
    if (!near(toScreen[0][0], scale) || !near(toScreen[1][1], scale) || !near(toScreen[0][1], 0.f) ||
        !near(toScreen[1][0], 0.f))
        return false;
    // With turning ruled out above, two opposite corners fix all four edges.
    for (const glm::vec2 corner : {r.min, r.max()}) {
        const glm::vec2 p = glm::vec2(toScreen * glm::vec3(corner, 1.f));
        if (!near(p.x, std::round(p.x)) || !near(p.y, std::round(p.y))) return false;
    }
    return true;
}
}  // namespace

void Panel::appendMesh(UiDrawContext& ctx, const Rect& rect, const glm::mat3& toScreen) {
    const PanelLook l = look();
    const PanelReach reach = PanelSprites::reachOf(l);
    // The baked sprite includes the shadow, so its rect is the face grown by the reach on each
    // side.
    const Rect all{rect.min - glm::vec2(reach.left, reach.bottom),
                   rect.size + glm::vec2(reach.left + reach.right, reach.bottom + reach.top)};
    const glm::vec2 smallest = PanelSprites::smallestFace(l);
    std::uint32_t slot = 0;
    const bool fits = ctx.panels && rect.size.x >= smallest.x && rect.size.y >= smallest.y &&
                      onWholePixels(all, toScreen, ctx.scaleFactor);
    const Sprite* baked = fits ? ctx.panels->get(l, ctx.scaleFactor, slot) : nullptr;
    if (!baked) {
        appendLayers(ctx, rect, toScreen, l);
        return;
    }
    whole_.setSprite(*baked);
    // Baked borders are stored in texels, canvas units times the scale; at scale 2 a border of 96
    // texels comes back to 48 units.
    whole_.setBorderScale(1.f / ctx.scaleFactor);  // a texel a screen pixel
    whole_.appendMesh(ctx, all, toScreen);
}

void Panel::appendLayers(UiDrawContext& ctx, const Rect& rect, const glm::mat3& toScreen, const PanelLook& l) {
    constexpr float kSpread = SpriteSheet::kShadowSpread;
    shadow_.setColor({0.f, 0.f, 0.f, l.shadowAlpha});
    face_.setColor(l.face);
    edgeLine_.setColor(l.edge);
    face_.setBorderScale(l.radiusScale);
    edgeLine_.setBorderScale(l.radiusScale);
    // y points up, so subtracting the drop lowers the shadow. It goes first because the later
    // layers are blended over it.
    shadow_.appendMesh(ctx, Rect{rect.min - glm::vec2(kSpread, kSpread + l.shadowDrop), rect.size + 2.f * kSpread},
                       toScreen);
    face_.appendMesh(ctx, rect, toScreen);
    edgeLine_.appendMesh(ctx, rect, toScreen);
}

}  // namespace engine::ui

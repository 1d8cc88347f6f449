#include "engine/ui/PanelSprites.h"

#include "engine/ui/Rect.h"
#include "engine/ui/SpriteSheet.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {
constexpr float kSpread = SpriteSheet::kShadowSpread;

// One of the three layers as an Image would draw it: a 9-sliced sprite over `rect`.
struct Layer {
    const Sprite& sprite;
    Rect rect;
    float borderScale;
    bool centre;  // false: the middle cell is left out
    glm::vec4 color;
};

// Where along one axis of a 9-sliced sprite over [lo, lo + size] the point x samples, as a
// texture coordinate, and which of the three cells it is in; the borders shrink as Image
// shrinks them when they do not fit.
float slicedCoordinate(float x, float lo, float size, float border0, float border1, float uv0, float uv1,
                       float spriteSize, int& cell) {
    const float fit = border0 + border1 > size ? size / (border0 + border1) : 1.f;
    const float b0 = border0 * fit, b1 = border1 * fit;
    // The borders' share of the sprite stays what it is; only their size on screen shrinks.
    const float inner0 = uv0 + (uv1 - uv0) * border0 / spriteSize;
    const float inner1 = uv1 - (uv1 - uv0) * border1 / spriteSize;
    if (x < lo + b0) {
        cell = 0;
        return uv0 + (inner0 - uv0) * (x - lo) / b0;
    }
    if (x > lo + size - b1) {
        cell = 2;
        return uv1 - (uv1 - inner1) * (lo + size - x) / b1;
    }
    cell = 1;
    const float middle = size - b0 - b1;
    return middle > 0.f ? inner0 + (inner1 - inner0) * (x - lo - b0) / middle : inner0;
}

// The sheet's alpha at a texture coordinate, filtered as the GPU filters it (bilinear,
// clamped at the sheet's edge).
float sheetAlpha(glm::vec2 uv) {
    const SpriteSheet& sheet = SpriteSheet::builtin();
    const glm::vec2 t = uv * glm::vec2(SpriteSheet::kWidth, SpriteSheet::kHeight) - 0.5f;
    const glm::vec2 base = glm::floor(t), f = t - base;
    auto at = [&](int dx, int dy) {
        const int x = std::clamp(static_cast<int>(base.x) + dx, 0, SpriteSheet::kWidth - 1);
        const int y = std::clamp(static_cast<int>(base.y) + dy, 0, SpriteSheet::kHeight - 1);
        return static_cast<float>(sheet.alphaAt(x, y)) / 255.f;
    };
    return glm::mix(glm::mix(at(0, 0), at(1, 0), f.x), glm::mix(at(0, 1), at(1, 1), f.x), f.y);
}

// How much of `layer` covers the point p (canvas units), times its colour's alpha.
float coverage(const Layer& layer, glm::vec2 p) {
    const Rect& r = layer.rect;
    if (p.x < r.min.x || p.y < r.min.y || p.x > r.max().x || p.y > r.max().y) return 0.f;
    const Sprite& s = layer.sprite;
    const glm::vec4 b = s.border * layer.borderScale;
    int cx = 0, cy = 0;
    const glm::vec2 uv{
        slicedCoordinate(p.x, r.min.x, r.size.x, b.x, b.z, s.uvMin.x, s.uvMax.x, s.size.x * layer.borderScale, cx),
        slicedCoordinate(p.y, r.min.y, r.size.y, b.y, b.w, s.uvMin.y, s.uvMax.y, s.size.y * layer.borderScale, cy)};
    if (!layer.centre && cx == 1 && cy == 1) return 0.f;
    return sheetAlpha(uv) * layer.color.a;
}

std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// The 9-slice borders of the baked sprite, in canvas units: each holds every layer's corner.
glm::vec4 bakedBorders(const PanelLook& look) {
    const PanelReach reach = PanelSprites::reachOf(look);
    const float corner = SpriteSheet::builtin().sprite(BuiltinSprite::RoundedLarge).border.x * look.radiusScale;
    const float shadowBorder = 2.f * kSpread;  // the shadow sprite's border, spread either side of the core
    return {std::max(shadowBorder, reach.left + corner), std::max(shadowBorder, reach.bottom + corner),
            std::max(shadowBorder, reach.right + corner), std::max(shadowBorder, reach.top + corner)};
}
}  // namespace

PanelReach PanelSprites::reachOf(const PanelLook& look) {
    return {kSpread, kSpread + look.shadowDrop, kSpread, kSpread - look.shadowDrop};
}

glm::vec2 PanelSprites::smallestFace(const PanelLook& look) {
    const glm::vec4 b = bakedBorders(look);
    const PanelReach reach = reachOf(look);
    return {b.x + b.z + 2.f - reach.left - reach.right, b.y + b.w + 2.f - reach.bottom - reach.top};
}

const Sprite* PanelSprites::get(const PanelLook& look, float scale, std::uint32_t& slot) {
    for (std::size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].look == look && slots_[i].scale == scale) {
            slot = static_cast<std::uint32_t>(i);
            return &slots_[i].sprite;
        }
    const bool bakeable = look.shadowDrop >= 0.f && look.shadowDrop <= kSpread && look.radiusScale > 0.f &&
                          std::isfinite(scale) && scale > 0.f && scale <= 8.f;
    if (!bakeable || slots_.size() >= kMaxLooks) return nullptr;
    slots_.push_back({look, scale, {}, {}, {}, 1});
    slot = static_cast<std::uint32_t>(slots_.size() - 1);
    bake(slots_.back(), slot);
    return &slots_.back().sprite;
}

void PanelSprites::releasePixels(std::size_t slot) {
    if (slot >= slots_.size()) return;
    slots_[slot].pixels.clear();
    slots_[slot].pixels.shrink_to_fit();
}

// A panel just big enough for every border, the face in the middle and its shadow round it,
// painted a texel a screen pixel: each texel the three layers blended over nothing.
void PanelSprites::bake(Slot& slot, std::uint32_t index) const {
    const PanelLook& look = slot.look;
    const float k = slot.scale;  // texels a canvas unit
    const glm::vec4 border = bakedBorders(look);
    const PanelReach reach = reachOf(look);
    const glm::ivec2 size{static_cast<int>(std::ceil((border.x + border.z) * k)) + 4,
                          static_cast<int>(std::ceil((border.y + border.w) * k)) + 4};
    const glm::vec2 extent = glm::vec2(size) / k;  // canvas units
    const Rect face{{reach.left, reach.bottom},
                    {extent.x - reach.left - reach.right, extent.y - reach.bottom - reach.top}};
    const SpriteSheet& sheet = SpriteSheet::builtin();
    const Layer layers[] = {
        {sheet.sprite(BuiltinSprite::SoftShadow),
         Rect{face.min - glm::vec2(kSpread, kSpread + look.shadowDrop), face.size + glm::vec2(2.f * kSpread)},
         1.f,
         true,
         {0.f, 0.f, 0.f, look.shadowAlpha}},
        {sheet.sprite(BuiltinSprite::RoundedLarge), face, look.radiusScale, true, look.face},
        {sheet.sprite(BuiltinSprite::Outline), face, look.radiusScale, false, look.edge},
    };
    slot.size = size;
    slot.pixels.assign(static_cast<std::size_t>(size.x * size.y * 4), 0);
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const glm::vec2 p = (glm::vec2(x, y) + 0.5f) / k;
            glm::vec3 rgb(0.f);  // premultiplied
            float alpha = 0.f;
            for (const Layer& layer : layers) {
                const float a = coverage(layer, p);
                rgb = glm::vec3(layer.color) * a + rgb * (1.f - a);
                alpha = a + alpha * (1.f - a);
            }
            std::uint8_t* texel = &slot.pixels[static_cast<std::size_t>((y * size.x + x) * 4)];
            const glm::vec3 straight = alpha > 0.f ? rgb / alpha : glm::vec3(1.f);
            texel[0] = toByte(straight.r), texel[1] = toByte(straight.g), texel[2] = toByte(straight.b);
            texel[3] = toByte(alpha);
        }
    Sprite& s = slot.sprite;
    s.texture = UiTexture{UiTexture::Kind::PanelSprite, index};
    s.uvMin = glm::vec2(0.f);
    s.uvMax = glm::vec2(1.f);
    s.size = glm::vec2(size);
    s.border = border * k;
}

}  // namespace engine::ui

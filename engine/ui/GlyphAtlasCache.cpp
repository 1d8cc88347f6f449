/*
 * Finds or bakes the atlas for a face, size, halo and glyph set. get() normalises the request,
 * searches the slots, and bakes only on a miss, storing the result in the slot slotToFill() picks.
 * Stamping each hit and bake with frame_ is what protects a slot from reuse, so beginFrame() has
 * to run once per frame.
 */
#include "engine/ui/GlyphAtlasCache.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

const GlyphAtlas* GlyphAtlasCache::get(FontStyle style, int pixelSize, std::uint32_t& slot, float haloRadius,
                                       GlyphSet set) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    const float halo = std::isfinite(haloRadius) ? std::clamp(haloRadius, 0.f, GlyphAtlas::kMaxHalo) : 0.f;
    // Rounding lets nearly equal radii share an atlas: 1.3 px becomes 5 quarters and is baked at
    // 1.25 px.
    const int haloQuarters = static_cast<int>(std::lround(halo * 4.f));
    // A Latin atlas serves basic texts too, and is preferred so the basic one falls out of use.
    std::size_t found = slots_.size();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.atlas || s.style != style || s.pixelSize != pixelSize || s.haloQuarters != haloQuarters) continue;
        // A basic match is only provisional; the search goes on in case a Latin atlas sits in a
        // later slot.
        if (s.atlas->set() == GlyphSet::Latin || set == GlyphSet::Basic) found = i;
        if (s.atlas->set() == GlyphSet::Latin) break;
    }
    if (found < slots_.size()) {
        slots_[found].lastUsed = frame_;
        slot = static_cast<std::uint32_t>(found);
        return slots_[found].atlas.get();
    }
    const Font* font = Font::get(style);
    if (!font) return nullptr;
    auto atlas = std::make_unique<GlyphAtlas>();
    // Baked before a slot is chosen, so a failure leaves the cached atlases untouched.
    if (!atlas->bake(*font, pixelSize, static_cast<float>(haloQuarters) / 4.f, set)) return nullptr;
    const std::size_t i = slotToFill();
    Slot& s = slots_[i];
    s.style = style;
    s.pixelSize = pixelSize;
    s.haloQuarters = haloQuarters;
    s.atlas = std::move(atlas);
    s.lastUsed = frame_;
    ++s.generation;
    slot = static_cast<std::uint32_t>(i);
    return s.atlas.get();
}

void GlyphAtlasCache::releasePixels(std::size_t slot) {
    if (slot < slots_.size() && slots_[slot].atlas) slots_[slot].atlas->releasePixels();
}

std::size_t GlyphAtlasCache::slotToFill() {
    if (slots_.size() < kPreferredSlots) {
        slots_.emplace_back();
        return slots_.size() - 1;
    }
    std::size_t oldest = 0;
    for (std::size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i].lastUsed < slots_[oldest].lastUsed) oldest = i;
    if (slots_[oldest].lastUsed == frame_) {  // every slot is in this frame's mesh: grow
        // Growth moves the Slot records but not the atlases they own, so pointers already handed
        // out stay valid.
        slots_.emplace_back();
        return slots_.size() - 1;
    }
    return oldest;
}

}  // namespace engine::ui

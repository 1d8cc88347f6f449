#pragma once
// Baked glyph atlases by face and pixel size, baked on first use. Text is baked at the size
// it appears on screen (its em size x the canvas scale), so it stays crisp at every window
// size; a transform's scale (a punch animation) only stretches the bitmap. Each atlas has a
// slot number the mesh names and a generation that changes when the slot is re-baked, so
// the renderer knows what to upload. An atlas holds the basic glyph set until a text asks for
// Latin letters: then a Latin atlas is baked beside it (never over it: this frame's mesh may
// already use the basic one) and serves every text of that face and size from then on. Slots
// not used for a while are recycled once the cache is full; a slot used in the current frame
// never is.
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ui {

class GlyphAtlasCache {
public:
    static constexpr std::size_t kPreferredSlots = 12;

    /// Marks the start of a frame (for recycling).
    void beginFrame() { ++frame_; }
    /// The atlas for `style` at `pixelSize` (clamped to 4..256), with halos of `haloRadius`
    /// pixels (to the nearest quarter pixel, clamped to 0..GlyphAtlas::kMaxHalo; 0: none), and
    /// its slot, holding at least `set`; null when the face is missing.
    const GlyphAtlas* get(FontStyle style, int pixelSize, std::uint32_t& slot, float haloRadius = 0,
                          GlyphSet set = GlyphSet::Basic);

    std::size_t slotCount() const { return slots_.size(); }
    const GlyphAtlas* atlasInSlot(std::size_t slot) const { return slots_[slot].atlas.get(); }
    std::uint32_t generationOf(std::size_t slot) const { return slots_[slot].generation; }
    /// Frees the bitmap of the atlas in `slot` once the renderer has uploaded it.
    void releasePixels(std::size_t slot);

private:
    struct Slot {
        FontStyle style = FontStyle::Regular;
        int pixelSize = 0;
        int haloQuarters = 0;  // the halo radius in quarter pixels
        std::unique_ptr<GlyphAtlas> atlas;
        std::uint64_t lastUsed = 0;
        std::uint32_t generation = 0;
    };
    std::size_t slotToFill();

    std::vector<Slot> slots_;
    std::uint64_t frame_ = 1;
};

}  // namespace engine::ui

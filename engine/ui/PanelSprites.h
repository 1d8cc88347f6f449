#pragma once
// A house panel's three layers (its soft shadow, its rounded face and the line round its edge)
// baked into one 9-slice sprite a look, so a panel fills its pixels once instead of three times.
// Each texel is what the three sprites, drawn as the three Images would draw them, blend to at
// that pixel, so the picture stays as it was; baked at the screen's scale, a texel a pixel.
// Looks are few (a colour scheme a kind of panel) and kept for the renderer's life; each has a
// slot number the mesh names and a generation that tells the renderer what to upload.
// GL-free.
#include "engine/ui/Sprite.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

/// How a panel's layers look, in canvas units and straight-alpha colours.
struct PanelLook {
    glm::vec4 face{1.f};
    glm::vec4 edge{1.f};
    float shadowAlpha = 0.5f;
    float shadowDrop = 0.f;   // how far the shadow is shifted down
    float radiusScale = 1.f;  // canvas units per pixel of the face's and the edge's sprites
    bool operator==(const PanelLook&) const = default;
};

/// Where a look's layers reach round the face, in canvas units: the shadow's spread on every
/// side, shifted down by the drop.
struct PanelReach {
    float left, bottom, right, top;
};

class PanelSprites {
public:
    static constexpr std::size_t kMaxLooks = 32;

    /// The smallest face (canvas units) the one sprite draws a look for exactly: a smaller
    /// face squeezes the layers' corners, and draws them one by one.
    static glm::vec2 smallestFace(const PanelLook& look);
    static PanelReach reachOf(const PanelLook& look);

    /// The sprite of `look` at `scale` screen pixels a canvas unit, baked on first use, and its
    /// slot; null when the look cannot be baked (a shadow dropped further than it spreads, or
    /// the cache full), and the panel draws its layers one by one.
    const Sprite* get(const PanelLook& look, float scale, std::uint32_t& slot);

    std::size_t slotCount() const { return slots_.size(); }
    glm::ivec2 sizeOf(std::size_t slot) const { return slots_[slot].size; }
    /// RGBA8, straight alpha, bottom row first; empty once released.
    const std::vector<std::uint8_t>& pixelsOf(std::size_t slot) const { return slots_[slot].pixels; }
    std::uint32_t generationOf(std::size_t slot) const { return slots_[slot].generation; }
    /// Frees the bitmap once the renderer has uploaded it.
    void releasePixels(std::size_t slot);

private:
    struct Slot {
        PanelLook look;
        float scale = 1.f;
        glm::ivec2 size{0};
        std::vector<std::uint8_t> pixels;
        Sprite sprite;
        std::uint32_t generation = 0;
    };
    void bake(Slot& slot, std::uint32_t index) const;

    std::vector<Slot> slots_;
};

}  // namespace engine::ui

#pragma once
// Procedural textures, drawn at start: no image files ship with the game.
// Colours are RGBA 0..255; sizes in pixels.
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {

class TextureFactory {
public:
    /// `cells` x `cells` squares alternating a and b, a in the bottom-left corner.
    static std::shared_ptr<Texture> checker(int size, int cells, glm::u8vec4 a, glm::u8vec4 b);
    /// `count` bands of equal width alternating a and b across x (vertical bands) or y.
    static std::shared_ptr<Texture> stripes(int size, int count, glm::u8vec4 a, glm::u8vec4 b, bool vertical = true);
    /// From `bottom` at row 0 to `top` at the last row.
    static std::shared_ptr<Texture> gradient(int width, int height, glm::u8vec4 bottom, glm::u8vec4 top);
    /// Perlin noise blended between a and b, tiling seamlessly (`frequency` features across).
    static std::shared_ptr<Texture> noise(int size, int frequency, glm::u8vec4 a, glm::u8vec4 b, int seed = 0);
    /// A white disc fading to transparent at the edge (particles).
    static std::shared_ptr<Texture> softDot(int size);
};

}  // namespace engine

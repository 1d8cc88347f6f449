/*
 * Paints patterns, gradients and a particle sprite pixel by pixel into new textures. Each builder
 * loops over the size the texture reports, because the constructor raises sizes below 1, and sets
 * the filter or wrap where the default does not suit. The upload waits for the first bind.
 */
#include "engine/render/TextureFactory.h"

#include "stb_perlin.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Rounds because the conversion to bytes truncates: halfway from 0 to 255 is 127.5, stored as 128.
glm::u8vec4 mixColor(glm::u8vec4 a, glm::u8vec4 b, float t) {
    const glm::vec4 c = glm::mix(glm::vec4(a), glm::vec4(b), std::clamp(t, 0.f, 1.f));
    return glm::u8vec4(glm::round(c));
}
}  // namespace

std::shared_ptr<Texture> TextureFactory::checker(int size, int cells, glm::u8vec4 a, glm::u8vec4 b) {
    auto t = std::make_shared<Texture>(size, size, a, "Checker");
    cells = std::max(cells, 1);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            // Multiplying before dividing spreads uneven sizes: 10 pixels in 3 cells give widths
            // 4, 3 and 3.
            const int cx = x * cells / t->width(), cy = y * cells / t->height();
            t->setPixel(x, y, (cx + cy) % 2 == 0 ? a : b);
        }
    t->filter = Texture::Filter::Nearest;
    return t;
}

std::shared_ptr<Texture> TextureFactory::stripes(int size, int count, glm::u8vec4 a, glm::u8vec4 b, bool vertical) {
    auto t = std::make_shared<Texture>(size, size, a, "Stripes");
    count = std::max(count, 1);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            const int along = vertical ? x : y;
            // Width serves for both directions because the image is square.
            t->setPixel(x, y, (along * count / t->width()) % 2 == 0 ? a : b);
        }
    t->filter = Texture::Filter::Nearest;
    return t;
}

std::shared_ptr<Texture> TextureFactory::gradient(int width, int height, glm::u8vec4 bottom, glm::u8vec4 top) {
    auto t = std::make_shared<Texture>(width, height, bottom, "Gradient");
    for (int y = 0; y < t->height(); ++y) {
        // Dividing by height - 1 lets the last row reach 1; a single row would divide by zero, so
        // it takes `bottom`.
        const float f = t->height() > 1 ? static_cast<float>(y) / static_cast<float>(t->height() - 1) : 0.f;
        for (int x = 0; x < t->width(); ++x) t->setPixel(x, y, mixColor(bottom, top, f));
    }
    // Repeating would let linear filtering blend the top row into the bottom one.
    t->wrap = Texture::Wrap::Clamp;
    return t;
}

std::shared_ptr<Texture> TextureFactory::noise(int size, int frequency, glm::u8vec4 a, glm::u8vec4 b, int seed) {
    auto t = std::make_shared<Texture>(size, size, a, "Noise");
    frequency = std::clamp(frequency, 1, 256);
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            const float fx = static_cast<float>(x) * static_cast<float>(frequency) / static_cast<float>(t->width());
            const float fy = static_cast<float>(y) * static_cast<float>(frequency) / static_cast<float>(t->height());
            // Wrapping the noise at `frequency` makes the texture tile without a seam.
            const float n = stb_perlin_noise3_seed(fx, fy, 0.5f, frequency, frequency, 0, seed);
            // Maps noise 0 to an even mix and 0.5 to 0.85; mixColor clamps whatever falls outside
            // 0..1.
            t->setPixel(x, y, mixColor(a, b, n * 0.7f + 0.5f));
        }
    return t;
}

std::shared_ptr<Texture> TextureFactory::softDot(int size) {
    auto t = std::make_shared<Texture>(size, size, glm::u8vec4(255, 255, 255, 0), "SoftDot");
    const float c = static_cast<float>(t->width() - 1) * 0.5f;
    for (int y = 0; y < t->height(); ++y)
        for (int x = 0; x < t->width(); ++x) {
            // The floor of 1 avoids dividing by zero in a one-pixel image.
            const float d = std::hypot(static_cast<float>(x) - c, static_cast<float>(y) - c) / std::max(c, 1.f);
            const float a = std::clamp(1.f - d, 0.f, 1.f);
            // Squaring softens the falloff: at size 5, one pixel right of the centre has a = 0.5
            // and alpha 64. Colour stays white under zero alpha, so filtering brings in no dark
            // fringe.
            t->setPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(255.f * a * a))});
        }
    t->wrap = Texture::Wrap::Clamp;
    return t;
}

}  // namespace engine

#pragma once
// An RGBA8 image on the CPU (row 0 at the bottom, as GL reads it), copied to the GPU lazily
// on first use and again after a change.
#include "engine/render/GlHandle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    enum class Filter { Nearest, Linear };
    enum class Wrap { Repeat, Clamp };

    /// A width x height image, every pixel `fill`. Sizes below 1 become 1.
    Texture(int width, int height, glm::u8vec4 fill = {255, 255, 255, 255}, std::string name = "Texture");
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Filter filter = Filter::Linear;
    Wrap wrap = Wrap::Repeat;

    /// Pixel (x, y), clamped to the image.
    glm::u8vec4 pixel(int x, int y) const;
    void setPixel(int x, int y, glm::u8vec4 rgba);
    /// Rows bottom to top, 4 bytes a pixel.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

    /// Makes the GPU copy current and binds it to texture unit `unit`; false without a context.
    bool bind(int unit) const;

private:
    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    mutable GlTexture gpu_;
    mutable bool dirty_ = true;
};

}  // namespace engine

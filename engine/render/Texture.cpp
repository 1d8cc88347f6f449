/*
 * Keeps an image in CPU memory and brings its GL texture up to date when it is bound. Edits mark
 * the image dirty, and the next bind with a live context uploads all of it, rebuilds the mipmaps
 * and clears the mark. The filter and wrap fields reach GL during that upload, so set them before
 * the first bind.
 */
#include "engine/render/Texture.h"

#include "engine/render/GlContext.h"

#include <algorithm>

namespace engine {

// The buffer is sized from the clamped members, which works because the header declares them
// before pixels_.
Texture::Texture(int width, int height, glm::u8vec4 fill, std::string name)
    : name_(std::move(name)),
      width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4)
        for (int c = 0; c < 4; ++c) pixels_[i + static_cast<std::size_t>(c)] = fill[c];
}

glm::u8vec4 Texture::pixel(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

void Texture::setPixel(int x, int y, glm::u8vec4 rgba) {
    // Unlike pixel(), which clamps, a write outside the image is dropped and leaves dirty_ alone.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    for (int c = 0; c < 4; ++c) pixels_[i + static_cast<std::size_t>(c)] = rgba[c];
    dirty_ = true;
}

bool Texture::bind(int unit) const {
    if (!GlContext::currentGeneration()) return false;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (!dirty_ && gpu_.usable()) {
        glBindTexture(GL_TEXTURE_2D, gpu_.get());
        return true;
    }
    if (!gpu_.usable()) gpu_ = GlTexture::make();
    glBindTexture(GL_TEXTURE_2D, gpu_.get());
    // Rows are stored without padding; a larger alignment set elsewhere could skew them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
    GlContext::uploaded("a texture");
    const bool linear = filter == Filter::Linear;
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint w = wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    dirty_ = false;
    return true;
}

}  // namespace engine

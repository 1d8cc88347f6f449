#pragma once
// How a surface looks: a colour (RGBA 0..1; alpha below 1 draws blended, after the opaque
// surfaces), an optional texture multiplied in, and lit (sun + ambient) or unlit.
// Renderers hold materials by shared pointer: one material shared by many renderers is
// drawn as one batch.
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace engine {

class Material {
public:
    explicit Material(glm::vec4 color = glm::vec4(1.f), bool lit = true, std::string name = "Material")
        : color(color), lit(lit), name_(std::move(name)) {}

    /// A new material with this one's values (a per-instance copy).
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    bool transparent() const { return color.a < 0.999f; }

    glm::vec4 color{1.f};
    std::shared_ptr<Texture> texture;  // null: colour only
    glm::vec2 textureScale{1.f};       // uv repeats
    bool lit = true;
    /// Opaque surfaces take fog; switch off for overlays and map views.
    bool fog = true;

private:
    std::string name_;
};

/// A shorthand for the common case.
inline std::shared_ptr<Material> makeMaterial(glm::vec4 color, bool lit = true, std::string name = "Material") {
    return std::make_shared<Material>(color, lit, std::move(name));
}

}  // namespace engine

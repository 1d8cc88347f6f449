#pragma once
// The sun: a directional light shining along its object's forward (+z) axis. The first
// enabled light found lights the scene; ambient light comes from the RenderSettings.
#include "engine/render/Visual.h"

#include <glm/glm.hpp>

namespace engine {

class Light final : public Visual {
public:
    Kind visualKind() const override { return Kind::Light; }

    glm::vec3 color{1.f, 0.96f, 0.88f};  // linear RGB
    float intensity = 1.f;
};

}  // namespace engine

#pragma once
// A scene's sky, ambient light and fog. Put one on any object of the scene; without one the
// defaults below apply (a bright day).
#include "engine/render/Visual.h"

#include <glm/glm.hpp>

namespace engine {

class RenderSettings final : public Visual {
public:
    Kind visualKind() const override { return Kind::Settings; }

    // The sky gradient behind everything, for cameras that clear to the sky.
    glm::vec3 skyTop{0.25f, 0.52f, 0.95f};
    glm::vec3 skyHorizon{0.78f, 0.90f, 1.0f};
    glm::vec3 skyGround{0.55f, 0.62f, 0.58f};
    // Ambient light from above and from below (blended by the surface's facing).
    glm::vec3 ambientSky{0.42f, 0.48f, 0.58f};
    glm::vec3 ambientGround{0.30f, 0.27f, 0.22f};
    // Linear distance fog, m from the camera.
    bool fog = true;
    glm::vec3 fogColor{0.78f, 0.90f, 1.0f};
    float fogStart = 60.f;
    float fogEnd = 400.f;
};

}  // namespace engine

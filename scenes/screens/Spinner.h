#pragma once
// Turns its object about one of its own axes at a steady rate (wheels, windmills).
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace scenes {

class Spinner final : public engine::Behaviour {
public:
    glm::vec3 axis{1.f, 0.f, 0.f};  // local
    float degreesPerSecond = 90.f;

    void update() override;
};

}  // namespace scenes

#pragma once
// Circles its object around a point, looking at it: the showroom's turntable camera.
#include "engine/core/Behaviour.h"

#include <glm/glm.hpp>

namespace scenes {

class OrbitCamera final : public engine::Behaviour {
public:
    glm::vec3 target{0.f};
    float radius = 12.f;  // m
    float height = 4.f;   // m above the target
    float degreesPerSecond = 12.f;
    float angle = 200.f;  // degrees round +y, 0 = behind the target (looking +z)

    void start() override { place(); }
    void lateUpdate() override;

private:
    void place();
};

}  // namespace scenes

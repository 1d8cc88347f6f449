#pragma once
// Small scenes for the opponent tests: flat ground, boxes to ride into, straight routes.
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace opponents_test {

/// A flat road surface about `size` m square round the origin, its top at y = 0, tagged
/// "Track". It is laid in 40 m tiles: ray casts against one very large box are noisy far
/// from its centre, enough to shake a wheel's suspension.
inline void flatGround(float size = 120.f) {
    constexpr float tile = 40.f;
    const int n = static_cast<int>(size / tile) + 1;
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < n; ++k) {
            engine::GameObject& g = engine::GameObject::create("ground");
            g.setTag("Track");
            const float half = 0.5f * tile * static_cast<float>(n - 1);
            g.transform().setPosition(
                {tile * static_cast<float>(i) - half, -0.5f, tile * static_cast<float>(k) - half});
            g.addComponent<engine::BoxCollider>(glm::vec3(tile, 1.f, tile));
        }
}

/// A static box standing on the ground at `at` (its base centre), tagged `tag`.
inline engine::GameObject& box(const std::string& tag, const glm::vec3& at, const glm::vec3& size) {
    engine::GameObject& b = engine::GameObject::create(tag);
    b.setTag(tag);
    b.transform().setPosition(at + glm::vec3(0.f, size.y * 0.5f, 0.f));
    b.addComponent<engine::BoxCollider>(size);
    return b;
}

/// Points every `spacing` m along +z at x, from z0 for `length` m.
inline std::vector<glm::vec3> straightRoute(float x, float z0, float length, float spacing = 4.f) {
    std::vector<glm::vec3> out;
    for (float z = z0; z <= z0 + length; z += spacing) out.emplace_back(x, 0.f, z);
    return out;
}

}  // namespace opponents_test

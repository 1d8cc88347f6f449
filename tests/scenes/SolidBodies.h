#pragma once
// How deep two solid boxes overlap, for the tests that check that nothing rides through
// anything: a box collider as it stands in the world, and the separating-axis depth of two.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "scenes/tracks/TrackLayout.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace solidtest {

struct WorldBox {
    glm::vec3 centre{0.f};
    std::array<glm::vec3, 3> axes{};  // unit, world
    glm::vec3 half{0.f};
};

inline WorldBox worldBox(const engine::BoxCollider& c) {
    const engine::Transform& t = c.transform();
    const glm::quat r = t.rotation();
    return {t.position() + r * c.center(),
            {r * glm::vec3(1, 0, 0), r * glm::vec3(0, 1, 0), r * glm::vec3(0, 0, 1)},
            c.size() * t.lossyScale() * 0.5f};
}

inline std::vector<WorldBox> boxesOf(const engine::GameObject& o) {
    std::vector<engine::BoxCollider*> colliders;
    o.getComponentsInChildren<engine::BoxCollider>(colliders);
    std::vector<WorldBox> out;
    for (const engine::BoxCollider* c : colliders)
        if (!c->isTrigger()) out.push_back(worldBox(*c));
    return out;
}

/// How far the two boxes overlap along the axis that separates them best, m (0 when apart).
inline float overlapDepth(const WorldBox& a, const WorldBox& b) {
    const auto radius = [](const WorldBox& x, const glm::vec3& axis) {
        return x.half.x * std::fabs(glm::dot(x.axes[0], axis)) + x.half.y * std::fabs(glm::dot(x.axes[1], axis)) +
               x.half.z * std::fabs(glm::dot(x.axes[2], axis));
    };
    const glm::vec3 d = b.centre - a.centre;
    float depth = 1e30f;
    const auto test = [&](glm::vec3 axis) {
        const float len = glm::length(axis);
        if (len < 1e-5f) return;
        axis /= len;
        depth = std::min(depth, radius(a, axis) + radius(b, axis) - std::fabs(glm::dot(d, axis)));
    };
    for (int i = 0; i < 3; ++i) {
        test(a.axes[static_cast<std::size_t>(i)]);
        test(b.axes[static_cast<std::size_t>(i)]);
        for (int j = 0; j < 3; ++j)
            test(glm::cross(a.axes[static_cast<std::size_t>(i)], b.axes[static_cast<std::size_t>(j)]));
    }
    return std::max(depth, 0.f);
}

/// The deepest overlap between any box of `a` and any box of `b`, m.
inline float deepestOverlap(const std::vector<WorldBox>& a, const std::vector<WorldBox>& b) {
    float worst = 0;
    for (const WorldBox& x : a)
        for (const WorldBox& y : b) worst = std::max(worst, overlapDepth(x, y));
    return worst;
}

/// Counts the physics steps in which the bicycle it sits on, leant less than 30 degrees,
/// touches the road ("Track") with its body: riding, only the wheels (ray suspensions) may.
class RoadTouches : public engine::Behaviour {
public:
    int steps = 0;
    void onCollisionEnter(const engine::Collision& c) override { note(c); }
    void onCollisionStay(const engine::Collision& c) override { note(c); }

private:
    void note(const engine::Collision& c) {
        const bool upright = (transform().rotation() * glm::vec3(0, 1, 0)).y > std::cos(glm::radians(30.f));
        if (upright && c.gameObject && c.gameObject->compareTag("Track")) ++steps;
    }
};

/// How far `p` is from the course's centre line, across the road, m.
inline float lateralOffset(const scenes::TrackLayout& t, const glm::vec3& p) {
    const scenes::TrackFrame f = t.frameAt(t.nearestS(p));
    return std::fabs(glm::dot(p - f.position, f.right));
}

}  // namespace solidtest

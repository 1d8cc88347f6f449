/*
 * Scales the full edge lengths, refuses degenerate ones and hands back a Bullet box with its
 * volume; a size change only stores the value and requests a rebuild, so bad sizes surface in
 * buildShape.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsProxies.h"

#include <algorithm>

namespace engine {

void BoxCollider::setSize(const glm::vec3& size) {
    size_ = size;
    shapeChanged();
}

bool BoxCollider::buildShape(const glm::vec3& scale, physics_detail::PhysicsShape& out) const {
    // A mirrored scale counts by magnitude: -2 doubles the edge.
    const glm::vec3 full = size_ * glm::abs(scale);
    if (!positiveSize(full.x) || !positiveSize(full.y) || !positiveSize(full.z)) {
        logf("BoxCollider: \"{}\" has a degenerate size ({}, {}, {}); it stays inert", name(), full.x, full.y, full.z);
        return false;
    }
    // btBoxShape takes half extents.
    const glm::vec3 half = full * 0.5f;
    auto box = std::make_unique<btBoxShape>(physics_detail::toBt(half));
    // Bullet keeps the margin inside the box; keep it small against thin boxes.
    box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
    out.shape = std::move(box);
    out.volume = full.x * full.y * full.z;
    return true;
}

}  // namespace engine

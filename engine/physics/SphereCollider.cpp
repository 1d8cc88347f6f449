/*
 * Turns the radius and the object's world scale into a Bullet sphere and its volume, leaving the
 * collider without a shape when the scaled radius is degenerate.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsProxies.h"

#include <algorithm>
#include <numbers>

namespace engine {

void SphereCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}

bool SphereCollider::buildShape(const glm::vec3& scale, physics_detail::PhysicsShape& out) const {
    const glm::vec3 s = glm::abs(scale);
    // Mirrored scales count by size: radius 0.5 at scale (1, -3, 2) gives 1.5.
    const float r = radius_ * std::max({s.x, s.y, s.z});
    if (!positiveSize(r)) {
        logf("SphereCollider: \"{}\" has a degenerate radius {}; it stays inert", name(), r);
        return false;
    }
    out.shape = std::make_unique<btSphereShape>(r);
    out.volume = 4.f / 3.f * std::numbers::pi_v<float> * r * r * r;
    return true;
}

}  // namespace engine

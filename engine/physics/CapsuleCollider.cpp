/*
 * Builds a Bullet capsule and its volume from radius, full height and axis under a world scale;
 * the setters store unchecked values and request a rebuild, and buildShape refuses degenerate
 * results.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsProxies.h"

#include <algorithm>
#include <numbers>

namespace engine {

void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    shapeChanged();
}
void CapsuleCollider::setHeight(float h) {
    height_ = h;
    shapeChanged();
}
void CapsuleCollider::setDirection(Axis a) {
    direction_ = a;
    shapeChanged();
}

bool CapsuleCollider::buildShape(const glm::vec3& scale, physics_detail::PhysicsShape& out) const {
    const glm::vec3 s = glm::abs(scale);
    // Keeps the subscripts below in range even for a stray enum value.
    const int axis = std::clamp(static_cast<int>(direction_), 0, 2);
    // A capsule stays round, so the larger cross scale wins: along Y, scale (2, 3, 1) turns radius
    // 0.5 into 1 and height 2 into 6.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    const float r = radius_ * across;
    const float h = height_ * s[axis];
    if (!positiveSize(r) || !positiveSize(h)) {
        logf("CapsuleCollider: \"{}\" has a degenerate radius {} or height {}; it stays inert", name(), r, h);
        return false;
    }
    // Bullet's height leaves out the caps: radius 0.5 and height 2 give 1.
    const float cylinder = std::max(0.f, h - 2.f * r);
    switch (axis) {
    case 0: out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
    case 2: out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
    default: out.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
    }
    const float pi = std::numbers::pi_v<float>;
    out.volume = pi * r * r * cylinder + 4.f / 3.f * pi * r * r * r;
    return true;
}

}  // namespace engine

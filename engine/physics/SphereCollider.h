#pragma once
// A sphere collider of `radius` m (times the largest axis of the object's world scale).
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : radius_(radius) {}

    float radius() const { return radius_; }
    void setRadius(float r);

    bool buildShape(const glm::vec3& scale, physics_detail::PhysicsShape& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine

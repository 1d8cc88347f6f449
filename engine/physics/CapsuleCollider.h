#pragma once
// A capsule collider: a cylinder with half-sphere caps along one local axis. `height` is the
// full length including both caps, m; a height below 2 × radius makes it a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, Axis direction = Y)
        : radius_(radius), height_(height), direction_(direction) {}

    float radius() const { return radius_; }
    float height() const { return height_; }
    Axis direction() const { return direction_; }
    void setRadius(float r);
    void setHeight(float h);
    void setDirection(Axis a);

    bool buildShape(const glm::vec3& scale, physics_detail::PhysicsShape& out) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.f;
    Axis direction_ = Y;
};

}  // namespace engine

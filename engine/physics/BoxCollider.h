#pragma once
// A box collider: `size` is the full edge length along each local axis, m.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size) : size_(size) {}

    glm::vec3 size() const { return size_; }
    void setSize(const glm::vec3& size);

    bool buildShape(const glm::vec3& scale, physics_detail::PhysicsShape& out) const override;

private:
    glm::vec3 size_{1.f};
};

}  // namespace engine

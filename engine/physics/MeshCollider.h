#pragma once
// A static triangle mesh (tracks, terrain, walls). Triangles are index triples into the
// vertex list (object-local, m); both faces collide. A mesh collider never moves with a
// rigid body: under one it is refused with one log line and stays inert.
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

class MeshCollider : public Collider {
public:
    MeshCollider() = default;
    MeshCollider(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices)
        : vertices_(std::move(vertices)), indices_(std::move(indices)) {}

    /// Replaces the mesh; the shape is rebuilt at the next step.
    void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }

    bool buildShape(const glm::vec3& scale, physics_detail::PhysicsShape& out) const override;
    bool staticOnly() const override { return true; }

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace engine

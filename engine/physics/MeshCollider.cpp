/*
 * Stores a triangle list and builds a static-style Bullet mesh shape from a scaled copy of it. All
 * validation waits for buildShape, which refuses the whole mesh if one index or vertex is bad.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsProxies.h"

namespace engine {

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    shapeChanged();
}

namespace {
bool triangleHasArea(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    // The squared cross product is four times the squared area, so the limit is an area of about
    // 5e-10 square metres.
    return glm::dot(glm::cross(b - a, c - a), glm::cross(b - a, c - a)) > 1e-18f;
}
}  // namespace

bool MeshCollider::buildShape(const glm::vec3& scale, physics_detail::PhysicsShape& out) const {
    const std::size_t triangles = indices_.size() / 3;
    bool ok = triangles > 0 && indices_.size() % 3 == 0 && physics_detail::finite(scale);
    for (const glm::vec3& v : vertices_) ok = ok && physics_detail::finite(v);
    for (std::uint32_t i : indices_) ok = ok && i < vertices_.size();
    bool anyArea = false;
    // One triangle with area is enough. The loop runs only when ok holds, since it uses the
    // indices as subscripts.
    for (std::size_t t = 0; ok && !anyArea && t < triangles; ++t)
        anyArea = triangleHasArea(vertices_[indices_[3 * t]] * scale, vertices_[indices_[3 * t + 1]] * scale,
                                  vertices_[indices_[3 * t + 2]] * scale);
    if (!ok || !anyArea) {
        logf("MeshCollider: \"{}\" has no valid triangles ({} vertices, {} indices); it stays inert", name(),
             vertices_.size(), indices_.size());
        return false;
    }
    // Bullet's vertex array keeps pointers instead of copying, so the scaled data lives in out and
    // must neither move nor be freed while the shape exists.
    out.vertices.reserve(vertices_.size() * 3);
    for (const glm::vec3& v : vertices_) {
        const glm::vec3 s = v * scale;
        out.vertices.insert(out.vertices.end(), {s.x, s.y, s.z});
    }
    out.indices.assign(indices_.begin(), indices_.end());
    out.mesh = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(triangles), out.indices.data(), static_cast<int>(3 * sizeof(int)),
        static_cast<int>(vertices_.size()), out.vertices.data(), static_cast<int>(3 * sizeof(btScalar)));
    // The flags turn on quantized bounds and build the search tree at once, which needs the filled
    // buffers.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.mesh.get(), true, true);
    out.volume = 0.f;
    return true;
}

}  // namespace engine

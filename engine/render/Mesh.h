#pragma once
// Vertex data on the CPU (positions in m, unit normals, uvs, RGBA colours, one bone index a
// vertex) with one index list per sub-mesh. The GPU copy is made lazily the first time the
// mesh is drawn and again after any change; it is freed with the mesh. Attributes that were
// never given take no room: they read as their defaults on the GPU.
#include "engine/render/GlHandle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A sphere around the mesh's vertices, in mesh space (m).
struct BoundingSphere {
    glm::vec3 center{0.f};
    float radius = 0.f;
};

class Mesh {
public:
    explicit Mesh(std::string name = "Mesh") : name_(std::move(name)) {}
    Mesh(const Mesh& o);  // copies the vertex data; the copy makes its own GPU buffers
    Mesh& operator=(const Mesh&) = delete;

    const std::string& name() const { return name_; }

    // Vertex attributes. Missing normals, uvs or colours read as (0,1,0), (0,0) and white.
    void setPositions(std::vector<glm::vec3> p);
    void setNormals(std::vector<glm::vec3> n);
    void setUvs(std::vector<glm::vec2> uv);
    void setColors(std::vector<glm::vec4> c);
    /// Index into the skinned renderer's bone list, one a vertex.
    void setBoneIndices(std::vector<std::uint8_t> b);
    const std::vector<glm::vec3>& positions() const { return positions_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uvs() const { return uvs_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<std::uint8_t>& boneIndices() const { return bones_; }
    int vertexCount() const { return static_cast<int>(positions_.size()); }

    // Sub-meshes: triangle lists, drawn with the material of the same slot.
    void setSubMeshCount(int count);
    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    /// Indices out of range of the vertices are refused (false, one log line).
    bool setIndices(int subMesh, std::vector<std::uint32_t> indices);
    const std::vector<std::uint32_t>& indices(int subMesh) const;

    /// Per-face normals from the triangles (smooth where vertices are shared).
    void recalculateNormals();
    /// Drawn faceted: the GPU copy gives every triangle three vertices of its own with the
    /// face's normal (the look MeshFactory::makeFlatShaded gives), while the CPU copy keeps
    /// the shared vertices, a third to a sixth of the size. Given normals are not drawn then.
    void setFaceted(bool faceted);
    bool faceted() const { return faceted_; }
    /// The unit normal of the triangle a-b-c as it faces out (clockwise seen from the front);
    /// straight up for a triangle with no area.
    static glm::vec3 faceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    const BoundingSphere& bounds() const { return bounds_; }
    /// The widest angle between the normals of one triangle's corners, in degrees, over all
    /// triangles: 0 when faces are shaded flat (one normal a face), small on a gently curved
    /// surface, where lighting worked out at the corners and blended across is the lighting
    /// per pixel to within a shade; 180 when too few normals are given to trust. Worked out
    /// the first time it is asked after a change.
    float normalBend() const;
    /// True when every triangle's three corners share one normal (a bend under a degree).
    bool flatShaded() const;
    /// The longest edge of any triangle (m, mesh space): how coarse the mesh is.
    float longestEdge() const;

    /// Appends another mesh's vertices and its sub-mesh 0 to our sub-mesh `subMesh`,
    /// moved by `transform` (building one mesh out of several shapes).
    void append(const Mesh& other, const glm::mat4& transform, int subMesh = 0);

    /// Makes the GPU copy current; false when there is nothing to draw. Needs a GL context.
    bool upload() const;
    /// The vertex array to draw with (after upload()).
    GLuint vertexArray() const;
    /// Where sub-mesh i's indices start in the index buffer (bytes) and how many there are.
    std::size_t indexOffsetBytes(int subMesh) const;
    int indexCount(int subMesh) const;
    /// GL_UNSIGNED_SHORT or GL_UNSIGNED_INT: how the index buffer holds its indices.
    GLenum indexType() const;
    /// The vertices of the GPU copy (a faceted mesh has three a triangle there).
    int gpuVertexCount() const;
    /// Points the per-instance attributes at `byteOffset` into `instanceBuffer`
    /// (the vertex array must be bound).
    static void bindInstanceAttributes(GLuint instanceBuffer, std::size_t byteOffset);

private:
    struct Gpu;
    void changed();
    void recalculateBounds();
    void uploadIndices(const std::vector<std::uint32_t>& all, std::size_t vertexCount) const;

    std::string name_;
    std::vector<glm::vec3> positions_, normals_;
    std::vector<glm::vec2> uvs_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint8_t> bones_;
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    BoundingSphere bounds_;
    mutable std::shared_ptr<Gpu> gpu_;
    mutable bool dirty_ = true;
    bool faceted_ = false;
    void measureTriangles() const;
    mutable bool measured_ = false;  // since the last change
    mutable float normalBend_ = 0.f, longestEdge_ = 0.f;
};

/// The vertex attribute slots every mesh shader reads.
namespace attrib {
inline constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3, kBone = 4;
inline constexpr GLuint kModel = 5;         // 4 slots: per-instance model matrix columns
inline constexpr GLuint kNormalMatrix = 9;  // 3 slots: per-instance normal matrix columns
}  // namespace attrib

/// The per-instance data of one drawn copy: model matrix and its normal matrix.
struct InstanceData {
    glm::mat4 model{1.f};
    glm::vec3 normal0{1, 0, 0}, normal1{0, 1, 0}, normal2{0, 0, 1};
};

}  // namespace engine

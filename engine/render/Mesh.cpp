/*
 * Keeps a mesh's vertex lists and sub-mesh indices on the CPU, derives normals, bounds and
 * triangle measures from them, and copies them to GPU buffers on demand. Setters end in changed(),
 * which marks both the GPU copy and the measures stale; upload() and measureTriangles() redo that
 * work when next asked. Positions have to be set before indices, because setIndices checks against
 * the current vertex count. The getters used for drawing read the record of the last upload, not
 * the lists, so they lag behind an edit until upload() runs.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/render/GlContext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {
// One interleaved vertex as the GPU reads it, 32 bytes: the normal in 10 bits an axis and the
// colour in a byte a channel are finer than the shading of a pixel shows.
struct GpuVertex {
    glm::vec3 position;
    std::uint32_t normal;  // signed 10:10:10:2, normalised
    glm::vec2 uv;
    std::uint8_t color[4];  // normalised
    std::uint8_t bone;
    std::uint8_t unused[3];
};
// The size is also the stride of the vertex attributes: 12 + 4 + 8 + 4 + 1 + 3 bytes, with no
// hidden padding.
static_assert(sizeof(GpuVertex) == 32);

// Scales each axis to -511..511 and keeps its low ten bits in two's complement, x lowest. An axis
// of -1 becomes -511, stored as 0x201; the normal (0, 1, 0) packs to 511 << 10 = 0x7FC00. The top
// two bits stay 0.
std::uint32_t packNormal(const glm::vec3& n) {
    auto axis = [](float v) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(std::clamp(v, -1.f, 1.f) * 511.f))) &
               0x3FFu;
    };
    return axis(n.x) | axis(n.y) << 10 | axis(n.z) << 20;
}

// Clamping comes before the cast so that 1.5 gives 255 instead of wrapping round; 0.5 gives 128.
std::uint8_t packUnit(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Writes into the bound vertex array and captures the buffer bound to GL_ARRAY_BUFFER, so both
// must be bound before the call.
void attribute(GLuint slot, int size, GLenum type, bool normalised, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, type, normalised ? GL_TRUE : GL_FALSE, static_cast<GLsizei>(sizeof(GpuVertex)),
                          reinterpret_cast<const void*>(offset));
}

template <class T>
T orDefault(const std::vector<T>& list, std::size_t i, const T& fallback) {
    // Lets an attribute list be empty or shorter than the positions.
    return i < list.size() ? list[i] : fallback;
}
}  // namespace

glm::vec3 Mesh::faceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    // A triangle without area has no direction, and normalising its zero vector would give NaN, so
    // it faces up.
    return glm::length(n) > 1e-12f ? glm::normalize(n) : glm::vec3(0, 1, 0);
}

// The GL objects of one upload with the ranges to draw from them. The handles delete their objects
// when the last owner of the record lets go.
struct Mesh::Gpu {
    GlVertexArray vao = GlVertexArray::make();
    GlBuffer vertices = GlBuffer::make();
    GlBuffer indices = GlBuffer::make();
    // Counted in indices, not bytes; indexOffsetBytes converts.
    std::vector<std::size_t> firsts;  // per sub-mesh, the first index
    std::vector<int> counts;
    GLenum indexType = GL_UNSIGNED_INT;
    std::size_t indexBytes = sizeof(std::uint32_t);
    int vertexCount = 0;
};

// Copies the CPU data only. gpu_ and the two cache flags keep their initial values, so the copy
// does not share the source's buffers.
Mesh::Mesh(const Mesh& o)
    : name_(o.name_),
      positions_(o.positions_),
      normals_(o.normals_),
      uvs_(o.uvs_),
      colors_(o.colors_),
      bones_(o.bones_),
      subMeshes_(o.subMeshes_),
      bounds_(o.bounds_),
      faceted_(o.faceted_) {}

void Mesh::changed() {
    dirty_ = true;
    measured_ = false;
}

// The largest angle, in degrees, between the normals at two corners of one triangle. It is
// measured on first use after a change.
float Mesh::normalBend() const {
    if (!measured_) measureTriangles();
    return normalBend_;
}

bool Mesh::flatShaded() const {
    constexpr float kFlat = 0.8f;  // degrees
    // Faceted meshes and meshes without normals have a bend of 0 and pass.
    return normalBend() <= kFlat;
}

float Mesh::longestEdge() const {
    if (!measured_) measureTriangles();
    return longestEdge_;
}

void Mesh::measureTriangles() const {
    // Without normals every vertex reads (0,1,0); a short list is not worth guessing about.
    const bool normals = !normals_.empty();
    // A list shorter than the positions could be read past its end below, so it is left alone and
    // the bend becomes 180, the largest possible.
    const bool trusted = !normals || normals_.size() >= positions_.size();
    // The cosine falls as the angle grows, so the smallest cosine belongs to the largest bend: a
    // cosine of 0 means 90 degrees.
    float longest2 = 0.f, leastCos = 1.f;
    auto cosBetween = [&](std::uint32_t a, std::uint32_t b) {
        const float lengths = glm::length(normals_[a]) * glm::length(normals_[b]);
        // A zero-length normal counts as opposite, which gives a bend of 180 and avoids a division
        // by zero.
        return lengths > 0.f ? glm::dot(normals_[a], normals_[b]) / lengths : -1.f;
    };
    for (const auto& list : subMeshes_)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const glm::vec3 &a = positions_[list[i]], &b = positions_[list[i + 1]], &c = positions_[list[i + 2]];
            // Squared lengths are enough for comparing; the one root is taken at the end.
            longest2 = std::max({longest2, glm::dot(b - a, b - a), glm::dot(c - b, c - b), glm::dot(a - c, a - c)});
            if (trusted && normals)
                leastCos = std::min({leastCos, cosBetween(list[i], list[i + 1]), cosBetween(list[i + 1], list[i + 2]),
                                     cosBetween(list[i + 2], list[i])});
        }
    if (faceted_) leastCos = 1.f;  // every triangle drawn with its own face normal
    // Rounding can carry a cosine just past 1, where acos returns NaN, hence the clamp.
    normalBend_ = trusted || faceted_ ? glm::degrees(std::acos(std::clamp(leastCos, -1.f, 1.f))) : 180.f;
    longestEdge_ = std::sqrt(longest2);
    measured_ = true;
}

// Only the bounds follow the new positions. Normals and the other lists keep their old contents,
// so a caller that moves vertices has to renew the normals itself.
void Mesh::setPositions(std::vector<glm::vec3> p) {
    positions_ = std::move(p);
    recalculateBounds();
    changed();
}
void Mesh::setNormals(std::vector<glm::vec3> n) {
    normals_ = std::move(n);
    changed();
}
void Mesh::setUvs(std::vector<glm::vec2> uv) {
    uvs_ = std::move(uv);
    changed();
}
void Mesh::setColors(std::vector<glm::vec4> c) {
    colors_ = std::move(c);
    changed();
}
void Mesh::setBoneIndices(std::vector<std::uint8_t> b) {
    bones_ = std::move(b);
    changed();
}
void Mesh::setFaceted(bool faceted) {
    faceted_ = faceted;
    changed();
}

void Mesh::setSubMeshCount(int count) {
    // At least one sub-mesh remains, even for a count of 0 or less. Shrinking drops the last
    // lists, and growing adds empty ones.
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
    changed();
}

// All or nothing: on failure the sub-mesh keeps its old list. With 4 vertices, index 3 is accepted
// and index 4 is refused.
bool Mesh::setIndices(int subMesh, std::vector<std::uint32_t> indices) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        logf("mesh {}: no sub-mesh {}", name_, subMesh);
        return false;
    }
    const auto n = static_cast<std::uint32_t>(positions_.size());
    if (std::any_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; })) {
        logf("mesh {}: sub-mesh {} refers past its {} vertices", name_, subMesh, n);
        return false;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    changed();
    return true;
}

// An unknown sub-mesh gives a shared empty list, so the returned reference is valid in either
// case.
const std::vector<std::uint32_t>& Mesh::indices(int subMesh) const {
    static const std::vector<std::uint32_t> none;
    return subMesh >= 0 && subMesh < subMeshCount() ? subMeshes_[static_cast<std::size_t>(subMesh)] : none;
}

// Sums the face normals at every vertex and normalises at the end. The cross products keep their
// length, twice the triangle's area, so large triangles weigh more. Vertices at the same place but
// with different indices are not merged, which keeps hard edges hard.
void Mesh::recalculateNormals() {
    std::vector<glm::vec3> n(positions_.size(), glm::vec3(0.f));
    for (const auto& list : subMeshes_)
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            const glm::vec3 &a = positions_[list[i]], &b = positions_[list[i + 1]], &c = positions_[list[i + 2]];
            // Clockwise seen from the front in our left-handed frame: (b-a) x (c-a) faces out.
            const glm::vec3 face = glm::cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) n[list[i + static_cast<std::size_t>(k)]] += face;
        }
    // A vertex that no triangle uses, or whose faces cancel out, has a sum of zero and gets the up
    // vector.
    for (auto& v : n) v = glm::length(v) > 1e-12f ? glm::normalize(v) : glm::vec3(0, 1, 0);
    setNormals(std::move(n));
}

// Centres a sphere on the middle of the bounding box and reaches to the farthest vertex. That can
// be tighter than the box's half diagonal: points at -1 and 1 on the x and y axes give a radius of
// 1, not 1.41.
void Mesh::recalculateBounds() {
    if (positions_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = positions_[0], hi = positions_[0];
    for (const auto& p : positions_) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_.center = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const auto& p : positions_) r2 = std::max(r2, glm::dot(p - bounds_.center, p - bounds_.center));
    bounds_.radius = std::sqrt(r2);
}

namespace {
// Makes room in `list` for `added` more entries when either mesh has the attribute; a mesh
// that never had it, appending one without it, keeps it absent.
template <class T>
bool growAttribute(std::vector<T>& list, const std::vector<T>& other, std::size_t count, std::size_t added,
                   const T& fallback) {
    if (list.empty() && other.empty()) return false;
    list.reserve(count + added);
    // Gives earlier vertices without a value the fallback, so that the appended entries start
    // exactly at index count and stay in step with the positions.
    list.resize(count, fallback);
    return true;
}
}  // namespace

// Adds all of the other mesh's vertices, moved by transform, but only the triangles of its
// sub-mesh 0. The target sub-mesh is created when it lies past the end; it must not be negative.
void Mesh::append(const Mesh& other, const glm::mat4& transform, int subMesh) {
    if (subMesh >= subMeshCount()) setSubMeshCount(subMesh + 1);
    const std::size_t count = positions_.size(), added = other.positions_.size();
    // Taken before the positions grow, this shifts the added indices: with 4 vertices already
    // here, the triangle 0, 1, 2 becomes 4, 5, 6.
    const auto base = static_cast<std::uint32_t>(count);
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling. It
    // needs a transform that can be inverted.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const glm::vec3 up{0, 1, 0};
    positions_.reserve(count + added);
    for (const glm::vec3& p : other.positions_) positions_.push_back(glm::vec3(transform * glm::vec4(p, 1.f)));
    if (growAttribute(normals_, other.normals_, count, added, up))
        for (std::size_t i = 0; i < added; ++i)
            normals_.push_back(i < other.normals_.size() ? glm::normalize(normalMatrix * other.normals_[i]) : up);
    if (growAttribute(uvs_, other.uvs_, count, added, glm::vec2(0.f)))
        for (std::size_t i = 0; i < added; ++i) uvs_.push_back(orDefault(other.uvs_, i, glm::vec2(0.f)));
    if (growAttribute(colors_, other.colors_, count, added, glm::vec4(1.f)))
        for (std::size_t i = 0; i < added; ++i) colors_.push_back(orDefault(other.colors_, i, glm::vec4(1.f)));
    if (growAttribute(bones_, other.bones_, count, added, std::uint8_t{0}))
        for (std::size_t i = 0; i < added; ++i) bones_.push_back(orDefault(other.bones_, i, std::uint8_t{0}));
    auto& list = subMeshes_[static_cast<std::size_t>(subMesh)];
    const auto& from = other.indices(0);
    list.reserve(list.size() + from.size());
    for (std::uint32_t i : from) list.push_back(base + i);
    recalculateBounds();
    changed();
}

// Brings the GPU copy up to date and returns false when there are no vertices or no live context.
// An unchanged mesh returns early, but only if its vertex array belongs to the live context; after
// a context change everything is built again.
bool Mesh::upload() const {
    if (positions_.empty()) return false;
    if (!dirty_ && gpu_ && gpu_->vao.usable()) return true;
    if (!GlContext::currentGeneration()) return false;
    // A fresh record with new GL names replaces the old one instead of refilling it.
    gpu_ = std::make_shared<Gpu>();
    const auto gpuVertex = [this](std::size_t i, const glm::vec3& normal) {
        GpuVertex g{};
        g.position = positions_[i];
        g.normal = packNormal(normal);
        g.uv = orDefault(uvs_, i, glm::vec2(0.f));
        const glm::vec4 c = orDefault(colors_, i, glm::vec4(1.f));
        for (int k = 0; k < 4; ++k) g.color[k] = packUnit(c[k]);
        g.bone = orDefault(bones_, i, std::uint8_t{0});
        return g;
    };
    std::vector<GpuVertex> v;
    std::vector<std::uint32_t> all;
    // A vertex carries one normal, so corners shared between faces have to be split: a cube of 8
    // vertices and 12 triangles uploads 36. The stored normals are not used here.
    if (faceted_) {
        // Three vertices a triangle, in order: the index list counts up.
        for (const auto& list : subMeshes_) {
            gpu_->firsts.push_back(all.size());
            // Rounds down to whole triangles, as the loop below does: 8 indices count as 6.
            gpu_->counts.push_back(static_cast<int>(list.size() / 3 * 3));
            for (std::size_t t = 0; t + 2 < list.size(); t += 3) {
                const glm::vec3 n = faceNormal(positions_[list[t]], positions_[list[t + 1]], positions_[list[t + 2]]);
                for (std::size_t k = 0; k < 3; ++k) {
                    all.push_back(static_cast<std::uint32_t>(v.size()));
                    v.push_back(gpuVertex(list[t + k], n));
                }
            }
        }
    } else {
        v.reserve(positions_.size());
        for (std::size_t i = 0; i < positions_.size(); ++i)
            v.push_back(gpuVertex(i, orDefault(normals_, i, glm::vec3(0, 1, 0))));
        for (const auto& list : subMeshes_) {
            // All sub-meshes share one index buffer, end to end: lists of 6 and 12 indices start
            // at 0 and 6.
            gpu_->firsts.push_back(all.size());
            gpu_->counts.push_back(static_cast<int>(list.size()));
            all.insert(all.end(), list.begin(), list.end());
        }
    }
    gpu_->vertexCount = static_cast<int>(v.size());
    // Bound before the index buffer and the attributes because it records both. Unbinding it at
    // the end keeps later calls from changing it by accident.
    glBindVertexArray(gpu_->vao.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu_->vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(GpuVertex)), v.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu_->indices.get());
    uploadIndices(all, v.size());
    GlContext::uploaded("a mesh");
    attribute(attrib::kPosition, 3, GL_FLOAT, false, offsetof(GpuVertex, position));
    // GL accepts this packed type only with four components, so the unused two bits are passed
    // along too.
    attribute(attrib::kNormal, 4, GL_INT_2_10_10_10_REV, true, offsetof(GpuVertex, normal));
    attribute(attrib::kUv, 2, GL_FLOAT, false, offsetof(GpuVertex, uv));
    attribute(attrib::kColor, 4, GL_UNSIGNED_BYTE, true, offsetof(GpuVertex, color));
    attribute(attrib::kBone, 1, GL_UNSIGNED_BYTE, false, offsetof(GpuVertex, bone));
    // These slots advance once per instance instead of once per vertex. Only the divisors are set
    // here; the pointers come from bindInstanceAttributes, which has to run before an instanced
    // draw.
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(attrib::kModel + i);
        glVertexAttribDivisor(attrib::kModel + i, 1);
    }
    glBindVertexArray(0);
    dirty_ = false;
    return true;
}

// Indices of 16 bits where the vertices allow it: half the GPU copy of every mesh we make.
void Mesh::uploadIndices(const std::vector<std::uint32_t>& all, std::size_t vertexCount) const {
    // Exactly 65536 vertices still fit, as their highest index is 65535.
    constexpr std::size_t kShortLimit = 1u << 16;
    if (vertexCount > kShortLimit) {
        gpu_->indexType = GL_UNSIGNED_INT;
        gpu_->indexBytes = sizeof(std::uint32_t);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(std::uint32_t)), all.data(),
                     GL_STATIC_DRAW);
        return;
    }
    // Narrowing loses nothing as long as each index is below vertexCount.
    const std::vector<std::uint16_t> shorts(all.begin(), all.end());
    gpu_->indexType = GL_UNSIGNED_SHORT;
    gpu_->indexBytes = sizeof(std::uint16_t);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(shorts.size() * sizeof(std::uint16_t)), shorts.data(),
                 GL_STATIC_DRAW);
}

GLuint Mesh::vertexArray() const { return gpu_ ? gpu_->vao.get() : 0; }

// The byte position a draw call needs: a first index of 6 is byte 12 with 16-bit indices and byte
// 24 with 32-bit ones. It is 0 before an upload or for an unknown sub-mesh.
std::size_t Mesh::indexOffsetBytes(int subMesh) const {
    return gpu_ && subMesh >= 0 && subMesh < static_cast<int>(gpu_->firsts.size())
               ? gpu_->firsts[static_cast<std::size_t>(subMesh)] * gpu_->indexBytes
               : 0;
}

GLenum Mesh::indexType() const { return gpu_ ? gpu_->indexType : GL_UNSIGNED_INT; }

int Mesh::gpuVertexCount() const { return gpu_ ? gpu_->vertexCount : 0; }

// Reads the uploaded count, which in a faceted mesh can be smaller than the list. An unknown
// sub-mesh gives 0.
int Mesh::indexCount(int subMesh) const {
    return gpu_ && subMesh >= 0 && subMesh < static_cast<int>(gpu_->counts.size())
               ? gpu_->counts[static_cast<std::size_t>(subMesh)]
               : 0;
}

// Points the per-instance slots at InstanceData records starting at byteOffset, so several batches
// can share one buffer: an offset of 10 * sizeof(InstanceData) begins at record 10. The mesh's
// vertex array must be bound first, since the pointers are stored in it.
void Mesh::bindInstanceAttributes(GLuint instanceBuffer, std::size_t byteOffset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    constexpr std::size_t s = sizeof(InstanceData);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(attrib::kModel + c, 4, GL_FLOAT, GL_FALSE, s,
                              reinterpret_cast<const void*>(byteOffset + c * sizeof(glm::vec4)));
    // Steps from normal0 in strides of one vec3, so the three normal columns must lie back to back
    // in InstanceData.
    for (GLuint c = 0; c < 3; ++c)
        glVertexAttribPointer(
            attrib::kNormalMatrix + c, 3, GL_FLOAT, GL_FALSE, s,
            reinterpret_cast<const void*>(byteOffset + offsetof(InstanceData, normal0) + c * sizeof(glm::vec3)));
}

}  // namespace engine

#pragma once
// The triangles of one UI frame, in drawing order, cut into batches that share a texture.
// Storage is kept between frames: after the first frames, building a steady UI allocates
// nothing.
#include "engine/ui/UiTexture.h"
#include "engine/ui/UiVertex.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace engine::ui {

struct UiBatch {
    UiTexture texture;
    std::uint32_t first = 0;  // first vertex
    std::uint32_t count = 0;  // vertices (a multiple of 3)
};

class UiMesh {
public:
    /// Empties the mesh, keeping its storage.
    void clear();
    /// Following triangles sample `texture`.
    void useTexture(UiTexture texture);
    void addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c);
    /// A quad from its four corners in order (bottom-left, bottom-right, top-right, top-left).
    void addQuad(const UiVertex& bl, const UiVertex& br, const UiVertex& tr, const UiVertex& tl);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiBatch>& batches() const { return batches_; }
    std::size_t triangleCount() const { return vertices_.size() / 3; }
    /// Sum of the triangles' areas (square pixels), for geometry checks.
    float area() const;

private:
    void openBatchIfNeeded();

    std::vector<UiVertex> vertices_;
    std::vector<UiBatch> batches_;
    UiTexture texture_;
};

}  // namespace engine::ui

/*
 * Appends triangles to one flat vertex list and cuts it into batches wherever the texture changes.
 * A batch opens on the first triangle that needs it, so useTexture() calls with no triangles
 * between them leave no empty batch.
 */
#include "engine/ui/UiMesh.h"

#include <cmath>

namespace engine::ui {

void UiMesh::clear() {
    vertices_.clear();
    batches_.clear();
    texture_ = UiTexture{};
}

void UiMesh::useTexture(UiTexture texture) { texture_ = texture; }

void UiMesh::openBatchIfNeeded() {
    if (batches_.empty() || !(batches_.back().texture == texture_))
        batches_.push_back(UiBatch{texture_, static_cast<std::uint32_t>(vertices_.size()), 0});
}

void UiMesh::addTriangle(const UiVertex& a, const UiVertex& b, const UiVertex& c) {
    openBatchIfNeeded();
    vertices_.push_back(a);
    vertices_.push_back(b);
    vertices_.push_back(c);
    batches_.back().count += 3;
}

// Six vertices, with both triangles sharing the bl-tr diagonal.
void UiMesh::addQuad(const UiVertex& bl, const UiVertex& br, const UiVertex& tr, const UiVertex& tl) {
    addTriangle(bl, br, tr);
    addTriangle(bl, tr, tl);
}

// The absolute value makes winding irrelevant, and overlapping triangles count each time.
float UiMesh::area() const {
    float sum = 0.f;
    for (std::size_t i = 0; i + 2 < vertices_.size(); i += 3) {
        const glm::vec2 a = vertices_[i].position, b = vertices_[i + 1].position, c = vertices_[i + 2].position;
        sum += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    }
    return sum;
}

}  // namespace engine::ui

#pragma once
// A world-space polyline drawn as a flat ribbon of `width` m turned towards the camera
// (seen from above it lies on the ground: the minimap path). `loop` joins the last point
// back to the first. Unlit, one colour.
#include "engine/render/Visual.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class LineRenderer final : public Visual {
public:
    Kind visualKind() const override { return Kind::Line; }

    void setPositions(std::vector<glm::vec3> points) { points_ = std::move(points); }
    const std::vector<glm::vec3>& positions() const { return points_; }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void setPosition(int i, const glm::vec3& p) {
        if (i >= 0 && i < positionCount()) points_[static_cast<std::size_t>(i)] = p;
    }

    float width = 0.5f;  // m
    bool loop = false;
    glm::vec4 color{1.f};

private:
    std::vector<glm::vec3> points_;
};

}  // namespace engine

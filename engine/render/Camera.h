#pragma once
// A perspective camera at its object's transform, looking along +z with +y up. It draws the
// layers in its culling mask into its viewport rect (fractions of the screen, origin bottom
// left); cameras draw in order of depth, lowest first, so a higher one lands on top.
#include "engine/render/Visual.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Camera final : public Visual {
public:
    enum class ClearMode { Sky, SolidColor, DepthOnly, Nothing };

    Kind visualKind() const override { return Kind::Camera; }

    float fieldOfView = 60.f;     // vertical, degrees
    float nearClipPlane = 0.3f;   // m
    float farClipPlane = 1000.f;  // m
    ClearMode clearMode = ClearMode::Sky;
    glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.f};  // for SolidColor
    std::uint32_t cullingMask = 0xffffffffu;              // bit i: layer i is drawn
    glm::vec4 rect{0.f, 0.f, 1.f, 1.f};                   // x, y, width, height in 0..1
    float depth = 0.f;
    /// Map and overlay cameras high above the scene switch fog off.
    bool useFog = true;

    bool seesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }
    /// World to camera space (left-handed: +z into the screen).
    glm::mat4 viewMatrix() const;
    /// Camera to clip space for a viewport of this aspect (width / height).
    glm::mat4 projectionMatrix(float aspect) const;
    /// The viewport in pixels (x, y, width, height; origin bottom left) on a w x h screen.
    glm::ivec4 pixelRect(int screenWidth, int screenHeight) const;
    /// Where a world point lands: x, y in screen pixels (origin bottom left), z the distance
    /// in front of the camera in m (negative: behind).
    glm::vec3 worldToScreenPoint(const glm::vec3& world, int screenWidth, int screenHeight) const;
};

}  // namespace engine

/*
 * Turns a camera's transform and lens fields into view and projection matrices, and maps world
 * points to screen pixels with them. worldToScreenPoint chains the other methods: the pixel rect
 * gives the aspect, the aspect shapes the projection, and the rect then places the result. Fields
 * are limited where they are used and not written back.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const glm::vec3 eye = t.position();
    return glm::lookAtLH(eye, eye + t.forward(), t.up());
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float a = std::isfinite(aspect) && aspect > 0 ? aspect : 1.f;
    const float fov = std::clamp(fieldOfView, 1.f, 179.f);
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    // Keeps far beyond near, since the projection divides by their difference.
    const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(glm::radians(fov), a, nearPlane, farPlane);
}

glm::ivec4 Camera::pixelRect(int w, int h) const {
    const glm::vec4 r = glm::clamp(rect, glm::vec4(0.f), glm::vec4(1.f));
    const int x0 = static_cast<int>(std::lround(r.x * static_cast<float>(w)));
    const int y0 = static_cast<int>(std::lround(r.y * static_cast<float>(h)));
    // Edges are rounded, not the size, so neighbouring viewports meet: with w = 101, one ending
    // and one starting at 0.5 both use pixel 51.
    const int x1 = static_cast<int>(std::lround(std::min(r.x + r.z, 1.f) * static_cast<float>(w)));
    const int y1 = static_cast<int>(std::lround(std::min(r.y + r.w, 1.f) * static_cast<float>(h)));
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, int w, int h) const {
    const glm::ivec4 px = pixelRect(w, h);
    const float aspect = px.w > 0 ? static_cast<float>(px.z) / static_cast<float>(px.w) : 1.f;
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.f);
    const glm::vec4 clip = projectionMatrix(aspect) * view;
    // In the camera's own plane w is 0 and the division below has no result.
    if (std::fabs(clip.w) < 1e-9f) return {0.f, 0.f, view.z};
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {static_cast<float>(px.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(px.z),
            static_cast<float>(px.y) + (ndc.y * 0.5f + 0.5f) * static_cast<float>(px.w), view.z};
}

}  // namespace engine

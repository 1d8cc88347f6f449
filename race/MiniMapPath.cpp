/*
 * Builds the closed course line once at start, then moves the minimap view and the marker over the
 * player on every update. References left unset are looked up at start before the line is laid
 * from them, and one that stays unset is skipped.
 */
#include "race/MiniMapPath.h"

#include "engine/core/GameObject.h"
#include "engine/render/LineRenderer.h"

#include <vector>

namespace race {

namespace {
void followOver(engine::GameObject* follower, const glm::vec3& target) {
    if (!follower) return;
    const glm::vec3 p = follower->transform().position();
    follower->transform().setPosition({target.x, p.y, target.z});
}
}  // namespace

void MiniMapPath::start() {
    if (!lineRenderer) lineRenderer = getComponent<engine::LineRenderer>();
    if (!trackPath) trackPath = &gameObject();
    if (!player) player = engine::GameObject::findWithTag("Player");
    buildLine();
}

void MiniMapPath::buildLine() {
    if (!lineRenderer || !trackPath) return;
    const auto& points = trackPath->transform().children();
    std::vector<glm::vec3> line;
    line.reserve(points.size() + 1);
    for (const engine::Transform* p : points) {
        const glm::vec3 at = p->position();
        line.push_back({at.x, kPathHeight, at.z});
    }
    // The empty check matters because front() on an empty vector is undefined. Points A, B, C give
    // A, B, C, A.
    if (!line.empty()) line.push_back(line.front());
    lineRenderer->setPositions(std::move(line));
    lineRenderer->width = kPathWidth;
}

void MiniMapPath::update() {
    if (!player) return;
    const glm::vec3 at = player->transform().position();
    followOver(miniMap.get(), at);
    followOver(playersphere.get(), at);
}

}  // namespace race

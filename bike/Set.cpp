#include "bike/Set.h"

#include "bike/NodePath.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

#include <optional>

namespace bike {

float Set::regularOffset = 1.3f;

namespace {
const bool registered = engine::registerProcessReset([] { Set::regularOffset = 1.3f; });
constexpr float groundSearch = 10000.f;  // m: as far down as a ray looks for the ground
}  // namespace

void Set::start() {
    if (snapOnStart) Set1();
}

void Set::Set1() {
    path = transform();
    nodes = nodesBelow(*path);
    // Every ray first, from where the nodes hang now; then the moves. A node moved first
    // carries the nodes nested under it, which must still find the ground under themselves.
    std::vector<std::optional<glm::vec3>> snapped;
    snapped.reserve(nodes.size());
    for (const auto& node : nodes) {
        engine::RaycastHit hit;
        const glm::vec3 p = node ? node->position() : glm::vec3(0.f);
        const bool found = node && engine::Physics::raycast(p, {0.f, -1.f, 0.f}, groundSearch, hit);
        snapped.push_back(found ? std::optional(glm::vec3(p.x, hit.point.y + regularOffset, p.z)) : std::nullopt);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (snapped[i]) nodes[i]->setPosition(*snapped[i]);
}

}  // namespace bike

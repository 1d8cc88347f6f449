#include "bike/Set.h"

#include "bike/NodePath.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"

namespace bike {

float Set::regularOffset = 1.3f;

namespace {
const bool registered = engine::registerProcessReset([] { Set::regularOffset = 1.3f; });
constexpr float groundSearch = 10000.f;  // m: as far down as a ray looks for the ground
}  // namespace

void Set::Set1() {
    path = transform();
    nodes = nodesBelow(*path);
    for (const auto& node : nodes) {
        if (!node) continue;
        const glm::vec3 p = node->position();
        engine::RaycastHit hit;
        if (engine::Physics::raycast(p, {0.f, -1.f, 0.f}, groundSearch, hit))
            node->setPosition({p.x, hit.point.y + regularOffset, p.z});
    }
}

}  // namespace bike

/*
 * Gathers the active transforms below a root depth first, each parent ahead of its own children.
 * An inactive child is skipped with everything under it, and the root itself is not included.
 */
#include "bike/NodePath.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace bike {

namespace {
void collect(const engine::Transform& t, std::vector<engine::Ref<engine::Transform>>& out) {
    for (engine::Transform* child : t.children()) {
        if (!child->gameObject().activeInHierarchy()) continue;
        out.emplace_back(child);
        collect(*child, out);
    }
}
}  // namespace

std::vector<engine::Ref<engine::Transform>> nodesBelow(const engine::Transform& root) {
    std::vector<engine::Ref<engine::Transform>> nodes;
    collect(root, nodes);
    return nodes;
}

}  // namespace bike

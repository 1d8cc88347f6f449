#include "bike/CopyPool.h"

#include "engine/core/GameObject.h"

namespace bike {

engine::GameObject& CopyPool::take(const engine::GameObject& original, const glm::vec3& position,
                                   const glm::quat& rotation, bool& woken) {
    for (Copy& c : copies_) {
        if (!c.spare || c.original.get() != &original || !c.copy) continue;
        c.spare = false;
        c.copy->transform().setPositionAndRotation(position, rotation);
        c.copy->setActive(true);
        woken = true;
        return *c.copy;
    }
    std::erase_if(copies_, [](const Copy& c) { return !c.copy; });
    engine::GameObject& made = engine::instantiate(original, position, rotation);
    copies_.push_back({&original, &made, false});
    woken = false;
    return made;
}

void CopyPool::putBack(engine::GameObject& copy) {
    for (Copy& c : copies_)
        if (c.copy.get() == &copy) {
            c.spare = true;
            copy.setActive(false);
            return;
        }
    engine::destroy(copy);
}

}  // namespace bike

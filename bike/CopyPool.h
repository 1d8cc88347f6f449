#pragma once
// Copies of a few templates kept for reuse: a copy that is done is put away inactive, and the
// next call for a copy of the same template wakes it at its new place instead of making one.
// Once a race has made as many as it holds at a time, dealing and bursting allocate nothing.
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace bike {

class CopyPool {
public:
    /// A copy of `original` at the given pose, active: a spare one woken, or a new one. `woken`
    /// tells which, so the caller can reset what the copy's first start set up.
    engine::GameObject& take(const engine::GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                             bool& woken);
    /// Puts `copy` away inactive; a copy this pool did not make is destroyed.
    void putBack(engine::GameObject& copy);

private:
    struct Copy {
        engine::Ref<const engine::GameObject> original;
        engine::Ref<engine::GameObject> copy;
        bool spare = false;
    };
    std::vector<Copy> copies_;
};

}  // namespace bike

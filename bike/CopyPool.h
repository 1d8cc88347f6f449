#pragma once
// Copies of a few templates kept for reuse: a copy that is done is put away inactive, and the
// next call for a copy of the same template wakes it at its new place instead of making one.
// Copies can also be made ahead (keepSpare), when the track is built, so that a race that
// never holds more at a time than were made ahead allocates nothing to deal and burst.
#include "engine/core/Ref.h"

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace bike {

class CopyPool {
public:
    /// A copy of `original` at the given pose, active: a spare one woken, or a new one. `woken`
    /// tells whether it has been in use before, so the caller can reset what the copy's first
    /// start set up (a copy made ahead starts as a new one does).
    engine::GameObject& take(const engine::GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                             bool& woken);
    /// A copy of `original`, active, left where it was put away (or, new, where instantiate
    /// under `parent` puts it) and drawn after its siblings.
    engine::GameObject& take(const engine::GameObject& original, engine::Transform* parent, bool& woken);
    /// Makes copies of `original` ahead, inactive under `parent` (null: at the top), until
    /// `count` of them are spare; `ready` (if any) readies each new one.
    void keepSpare(const engine::GameObject& original, int count, engine::Transform* parent = nullptr,
                   const std::function<void(engine::GameObject&)>& ready = {});
    /// Puts `copy` away inactive; a copy this pool did not make is destroyed.
    void putBack(engine::GameObject& copy);

private:
    struct Copy {
        engine::Ref<const engine::GameObject> original;
        engine::Ref<engine::GameObject> copy;
        bool spare = false;
        bool used = false;  // has been taken: its behaviours have started
    };
    Copy* spareOf(const engine::GameObject& original);
    engine::GameObject& wake(Copy& c, bool& woken);
    engine::GameObject& keepNew(const engine::GameObject& original, engine::GameObject& made, bool& woken);
    int spareCount(const engine::GameObject& original) const;

    std::vector<Copy> copies_;
};

}  // namespace bike

/*
 * Binds the accessors of a transform, or a caller's own, to tweens on the running engine's
 * manager. The getters are not called here but when the tween starts, so a delayed or sequenced
 * tween sets off from the value of that moment.
 */
#include "engine/tween/TweenFactories.h"

namespace engine {

Sequence& makeSequence(Ref<Object> target) { return Engine::current().tweens().sequence(std::move(target)); }

Tween& doMove(Transform& t, glm::vec3 end, float duration) {
    Transform* tr = &t;  // guarded: the tween never runs once the transform is destroyed
    return tweenTo<glm::vec3>(
        tr, [tr] { return tr->position(); }, [tr](glm::vec3 p) { tr->setPosition(p); }, end, duration);
}

Tween& doLocalMove(Transform& t, glm::vec3 end, float duration) {
    Transform* tr = &t;
    return tweenTo<glm::vec3>(
        tr, [tr] { return tr->localPosition(); }, [tr](glm::vec3 p) { tr->setLocalPosition(p); }, end, duration);
}

Tween& doScale(Transform& t, glm::vec3 end, float duration) {
    Transform* tr = &t;
    return tweenTo<glm::vec3>(
        tr, [tr] { return tr->localScale(); }, [tr](glm::vec3 s) { tr->setLocalScale(s); }, end, duration);
}

// The one number fills all three axes: 2 becomes (2, 2, 2).
Tween& doScale(Transform& t, float end, float duration) { return doScale(t, glm::vec3(end), duration); }

Tween& doPunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato, float elasticity) {
    Transform* tr = &t;
    // `punch` is an offset from the starting scale, not a scale to reach: 0.2 on a scale of 1
    // peaks below 1.2.
    return punchTo<glm::vec3>(
        tr, [tr] { return tr->localScale(); }, [tr](glm::vec3 s) { tr->setLocalScale(s); }, punch, duration, vibrato,
        elasticity);
}

Tween& doFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration,
               Ref<Object> target) {
    // With no target, no object's death ends this tween, so whatever `get` and `set` capture must
    // live until it finishes or is killed.
    return tweenTo<float>(std::move(target), std::move(get), std::move(set), end, duration);
}

}  // namespace engine

#pragma once
// Ready-made tweens on the running engine's TweenManager. Each returns the new tween for
// chaining its setup: doMove(t, {0, 2, 0}, 0.5f).setEase(Ease::OutBack).onComplete(...).
// Durations in s; positions in m. The Transform is the target: the tween dies with it.
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <functional>
#include <type_traits>

namespace engine {

/// A tween of any animatable value on the running engine (see TweenManager::to).
template <TweenValue T>
Tween& tweenTo(Ref<Object> target, std::type_identity_t<std::function<T()>> get,
               std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    return Engine::current().tweens().to<T>(std::move(target), std::move(get), std::move(set), end, duration);
}

/// A punch of any animatable value on the running engine (see TweenManager::punch).
template <TweenValue T>
Tween& punchTo(Ref<Object> target, std::type_identity_t<std::function<T()>> get,
               std::type_identity_t<std::function<void(T)>> set, T punch, float duration, int vibrato = 10,
               float elasticity = 1) {
    return Engine::current().tweens().punch<T>(std::move(target), std::move(get), std::move(set), punch, duration,
                                               vibrato, elasticity);
}

/// An empty sequence on the running engine; with a target, all of it dies with that object.
Sequence& makeSequence(Ref<Object> target = {});

/// Moves the world position to `end`.
Tween& doMove(Transform& t, glm::vec3 end, float duration);
/// Moves the position relative to the parent to `end`.
Tween& doLocalMove(Transform& t, glm::vec3 end, float duration);
/// Scales the local scale to `end` (or to `end` on every axis).
Tween& doScale(Transform& t, glm::vec3 end, float duration);
Tween& doScale(Transform& t, float end, float duration);
/// Swings the local scale by up to `punch` and back `vibrato` times, ending exactly on the
/// scale it started from; `elasticity` 0..1 scales the swings below it.
Tween& doPunchScale(Transform& t, glm::vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Blends a float to `end`; with a target it dies with that object.
Tween& doFloat(std::function<float()> get, std::function<void(float)> set, float end, float duration,
               Ref<Object> target = {});

}  // namespace engine

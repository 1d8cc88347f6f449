/*
 * Defines the advance and kill entry points, both with empty bodies.
 */
#include "engine/TweenManager.h"

namespace engine {
void TweenManager::advance(float, float) {}
void TweenManager::killAll() {}
} // namespace engine

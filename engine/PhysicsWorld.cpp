/*
 * Defines the stepping and callback entry points, both with empty bodies.
 */
#include "engine/PhysicsWorld.h"

namespace engine {
void PhysicsWorld::step(float) {}
void PhysicsWorld::dispatchCallbacks() {}
} // namespace engine

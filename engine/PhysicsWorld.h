#pragma once
// The physics world of one scene. (Placeholder until the Bullet world lands.)
namespace engine {

class PhysicsWorld {
public:
    /// One fixed step of `dt` seconds.
    void step(float dt);
    /// Trigger and contact callbacks found by the last step.
    void dispatchCallbacks();
};

} // namespace engine

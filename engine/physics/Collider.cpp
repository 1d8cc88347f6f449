/*
 * Ties a collider to its scene's physics world: enabling attaches it, disabling or destroying it
 * detaches it, and changes to trigger, centre or size ask the world for a new shape.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::~Collider() {
    if (world_) world_->detach(*this);
}

void Collider::setTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    shapeChanged();
}

void Collider::setCenter(const glm::vec3& c) {
    // A NaN or infinite centre is refused here, so the last good one stays in use.
    if (!physics_detail::finite(c)) {
        logf("Collider: centre of \"{}\" is not finite; kept", name());
        return;
    }
    center_ = c;
    shapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const { return proxy_ && proxy_->body ? proxy_->body->owner : nullptr; }

bool Collider::inWorld() const { return proxy_ && proxy_->placed; }

void Collider::onEnable() {
    if (Scene* s = gameObject().scene()) s->physics().attach(*this);
}

void Collider::onDisable() {
    if (world_) world_->detach(*this);
}

// Outside a world this does nothing; buildShape reads the stored sizes whenever it next runs.
void Collider::shapeChanged() {
    if (world_) world_->shapeChanged(*this);
}

}  // namespace engine

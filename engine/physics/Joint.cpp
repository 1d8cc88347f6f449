/*
 * Finds the body a joint connects to and enters or leaves the physics world as the joint is
 * enabled, disabled or destroyed.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollRoot.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Joint::~Joint() {
    if (world_) world_->detach(*this);
}

void Joint::awake() {
    if (connectedBody || connectedPath.empty()) return;
    // The search starts at the parent and ends at the nearest RagdollRoot: if the path is not
    // found there, connectedBody stays null and outer roots are not tried.
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (!t->gameObject().getComponent<RagdollRoot>()) continue;
        if (Transform* other = t->find(connectedPath)) connectedBody = other->gameObject().getComponent<Rigidbody>();
        return;
    }
}

void Joint::onEnable() {
    if (Scene* s = gameObject().scene()) s->physics().attach(*this);
}

void Joint::onDisable() {
    if (world_) world_->detach(*this);
}

bool Joint::linked() const { return world_ && world_->linked(*this); }

}  // namespace engine

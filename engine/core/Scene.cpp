/*
 * Lists a scene's parentless objects by scanning them all on each call, and creates its physics
 * world on demand.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}

// Defaulted here, where both owned types are complete, as unique_ptr needs to delete them.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

PhysicsWorld& Scene::physics() {
    if (!physics_) physics_ = std::make_unique<PhysicsWorld>();
    return *physics_;
}

}  // namespace engine

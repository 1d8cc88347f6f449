/*
 * Builds the ragdoll for a thrown rider: it records the rider's bone rotations, instantiates the
 * template at the rider's place, applies the pose and materials, then activates the copy and gives
 * its bodies the bicycle's velocity.
 */
#include "vehicle/RiderRagdoll.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"

#include <string>
#include <vector>

namespace vehicle {

namespace {
// Each of the copy's capsules named after a rider part ("Jerkin_geo", ...) wears what that
// part wears now: the rider's dressing, not the template's.
void wearRiderParts(const engine::Transform& rider, engine::GameObject& copy) {
    const engine::Transform* character = rider.find("Cyclist_Man_Character");
    if (!character) return;
    std::vector<engine::Renderer*> renderers;
    copy.getComponentsInChildren<engine::Renderer>(renderers, true);
    for (engine::Renderer* r : renderers) {
        const engine::Transform* part = character->find(r->gameObject().name());
        const auto* worn = part ? part->gameObject().getComponent<engine::Renderer>() : nullptr;
        // Without a matching part, renderer or material, the copy keeps the template's own
        // material.
        if (worn && worn->sharedMaterial()) r->setSharedMaterial(worn->sharedMaterial());
    }
}
}  // namespace

engine::GameObject& RiderRagdoll::spawn(engine::Transform& rider, const engine::GameObject& ragdoll,
                                        const RagdollBonePaths& paths, engine::Transform* parent,
                                        engine::Rigidbody* bicycle) {
    std::array<glm::quat, 11> pose{};
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const engine::Transform* bone = rider.find(paths[i]);
        // A path the rider lacks records the identity rotation, which is still applied to the
        // copy's bone if that one exists. The rotations are local, so they hold wherever the
        // copy's root is placed.
        pose[i] = bone ? bone->localRotation() : glm::quat(1, 0, 0, 0);
    }
    engine::GameObject& copy = engine::instantiate(ragdoll, rider.position(), rider.rotation());
    if (parent) copy.transform().setParent(parent, true);
    for (std::size_t i = 0; i < paths.size(); ++i)
        if (engine::Transform* bone = copy.transform().find(paths[i])) bone->setLocalRotation(pose[i]);
    wearRiderParts(rider, copy);
    copy.setActive(true);
    std::vector<engine::Rigidbody*> bodies;
    copy.getComponentsInChildren<engine::Rigidbody>(bodies, true);
    for (engine::Rigidbody* b : bodies) {
        if (!bicycle) continue;
        // Every body starts with the same velocity, so the parts set off together; without a
        // bicycle, neither the velocity nor the collision exemption is set.
        b->setVelocity(bicycle->velocity());
        if (engine::Scene* scene = copy.scene()) scene->physics().ignoreCollision(*b, *bicycle);
    }
    return copy;
}

}  // namespace vehicle

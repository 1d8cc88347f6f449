/*
 * Checks its target each frame before reading its position; a target never assigned counts as
 * gone, so set associatedEnemy before the first update.
 */
#include "opponents/EnemySphereLocator.h"

#include "engine/core/GameObject.h"

namespace opponents {

void EnemySphereLocator::update() {
    engine::GameObject* enemy = associatedEnemy.get();
    if (!enemy || !enemy->activeInHierarchy()) {
        engine::destroy(gameObject());
        return;
    }
    const glm::vec3 at = enemy->transform().position();
    const glm::vec3 own = transform().position();
    transform().setPosition({at.x, own.y, at.z});
}

}  // namespace opponents

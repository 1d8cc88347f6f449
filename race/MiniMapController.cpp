#include "race/MiniMapController.h"

#include "engine/core/GameObject.h"

namespace race {

void MiniMapController::start() { followed_ = static_cast<bool>(player); }

void MiniMapController::lateUpdate() {
    if (!player) {
        // What it followed has left the scene (an opponent left out of the race).
        if (followed_) gameObject().setActive(false);
        return;
    }
    followed_ = true;
    const glm::vec3 at = player->position();
    const glm::vec3 own = transform().position();
    transform().setPosition({at.x, own.y, at.z});
}

}  // namespace race

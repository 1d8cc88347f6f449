#include "bike/rear_suspensionAmmo.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace bike {

void rear_suspensionAmmo::update() {
    if (!engine::Engine::current().drawing()) return;  // the shock's mesh only shows in the picture
    if (target) transform().lookAt(target->position());
    if (ammoSpring && pendulumAngle) {
        const float qx = pendulumAngle->localRotation().x;
        ammoSpring->setLocalScale({1.f, 0.5f - 5.f * qx, 1.f});
    }
}

}  // namespace bike

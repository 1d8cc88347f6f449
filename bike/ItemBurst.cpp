#include "bike/ItemBurst.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace bike {

void ItemBurst::start() {
    auto* sparks = getComponent<engine::ParticleSystem>();
    float lifetime = 0.f;
    if (sparks) {
        sparks->emitting = false;
        sparks->emit(count);
        lifetime = sparks->lifetime;
    }
    invoke("gone", lifetime, [this] { engine::destroy(gameObject()); });
}

}  // namespace bike

/*
 * Switches off continuous emission, emits count sparks in one go and schedules its own removal
 * after the system's lifetime. Without a particle system the delay is 0.
 */
#include "bike/ItemBurst.h"

#include "bike/Power_Ups.h"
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
    invoke("gone", lifetime, [this] {
        if (Power_Ups* track = Power_Ups::instance.get()) track->putAway(gameObject());
        else engine::destroy(gameObject());
    });
}

}  // namespace bike
